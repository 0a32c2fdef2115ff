// Tangent-angle Fourier coefficients through the test driver, on the 76 T2 vertebra outlines of
// the mouse data of Dryden and Mardia (R package shapes, data(mice);
// tests/data/mouse_t2_outlines.tsv): every outline gives its row of 23 harmonics under each
// starting-point option, and the shape page draws one outline.
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using HangleEndToEnd = VornTest;

TEST_F(HangleEndToEnd, MouseVertebraOutlines) {
    for (const char* start : {"Match all (Hmatch)", "Match all (Htree)", "None"}) {
        SCOPED_TRACE(start);
        QString out;
        QTextStream stream(&out);
        const int rc = runDriver(
            {"--paste", QStringLiteral(VORN_TEST_DATA) + "/mouse_t2_outlines.tsv", "--select",
             "A1:DP76", "--command", "Geometry>Hangle Fourier (2D outlines)>Hangle coefficients",
             "--set", QString("startCombo=") + start},
            stream);
        EXPECT_EQ(rc, 0) << out.toStdString();
        // The vertebrae have sharp corners: the warning comes once per computation (the
        // opening one and the one the option starts), and nothing else.
        const QString corner = "ERROR: Warning: Angle between segments exceed 90 degrees, row c1";
        EXPECT_GE(out.count(corner), 1) << out.toStdString();
        EXPECT_EQ(out.count("ERROR: "), out.count(corner)) << out.toStdString();
        EXPECT_TRUE(out.contains("=== Coefficients\n\tcos 2\tsin 2\tcos 3\t")) << out.toStdString();
        const int at = out.indexOf("\ns76\t");
        ASSERT_GE(at, 0) << out.toStdString();
        EXPECT_EQ(out.mid(at + 1, out.indexOf('\n', at + 1) - at - 1).split('\t').size(), 47);
        EXPECT_TRUE(out.contains("=== Shapes\ngraph: ")) << out.toStdString();
        EXPECT_TRUE(out.contains("\ngraph title: Shape 1\n")) << out.toStdString();
    }
}
