/*
 * Checks the conversion between colour texts and 32-bit ARGB values in both directions, with Qt as
 * the reference for names and fixed values for hex forms.
 */
#include "core/colors.h"

#include <QColor>

#include "support/testkit.h"

// Every named colour agrees with the SVG colour keywords as Qt knows them.
TEST(Colors, NamesAgreeWithTheSvgKeywords) {
    for (const QString& name : alphaColorNames()) {
        TAlphaColor c = 0;
        ASSERT_TRUE(stringToAlphaColor(name, c)) << name.toStdString();
        const QColor q = QColor::fromString(name.toLower());
        ASSERT_TRUE(q.isValid()) << name.toStdString();
        EXPECT_EQ(c, q.rgba()) << name.toStdString();
    }
    EXPECT_EQ(alphaColorNames().size(), 147);
}

TEST(Colors, TheFileColoursConvertBothWays) {
    for (const char* name :
         {"Black", "Red", "Blue", "Green", "Aqua", "Purple", "Lime", "Olive", "Maroon", "Fuchsia",
          "Navy", "Teal", "Yellow", "Gray", "SkyBlue", "Silver"}) {
        TAlphaColor c = 0;
        ASSERT_TRUE(stringToAlphaColor(name, c)) << name;
        // Aqua shares 0xFF00FFFF with Cyan, and Fuchsia and Gray also have twins, so the reverse
        // lookup must pick these spellings.
        EXPECT_EQ(alphaColorToString(c), name);
    }
}

TEST(Colors, TextsThatAreNoColour) {
    // The 7 shows that a failed parse leaves the output untouched.
    TAlphaColor c = 7;
    for (const char* text : {"", "  ", "blackish", "#12345", "#GGGGGG", "$1234567890"})
        EXPECT_FALSE(stringToAlphaColor(text, c)) << text;
    EXPECT_EQ(c, 7u);
    EXPECT_EQ(colorOrBlack("nonsense"), 0xFF000000u);
    EXPECT_TRUE(stringToAlphaColor("#80102030", c));
    EXPECT_EQ(c, 0x80102030u);
    // Six digits carry no alpha, so FF is filled in.
    EXPECT_TRUE(stringToAlphaColor("$102030", c));
    EXPECT_EQ(c, 0xFF102030u);
    EXPECT_EQ(alphaColorToString(0xFF102030u), "#FF102030");
    EXPECT_EQ(colorOrBlack(" red "), 0xFFFF0000u);
}
