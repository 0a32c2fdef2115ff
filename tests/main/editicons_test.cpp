// The Edit buttons of the main window's tool bar have pictures on a desktop without an icon
// theme: the program's own, drawn where the theme has none.
#include <QIcon>
#include <QImage>
#include <QToolButton>

#include "main/editicons.h"
#include "main/mainUnit.h"
#include "support/mainkit.h"

namespace {

// The share of the image's pixels that are drawn (not transparent).
double inkedShare(const QImage& img) {
    int inked = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) inked += qAlpha(img.pixel(x, y)) > 0 ? 1 : 0;
    return double(inked) / (img.width() * img.height());
}

const char* const editIconNames[] = {"edit-cut", "edit-copy", "edit-paste", "edit-select-all"};

// A theme of this name exists nowhere: every lookup falls back to the drawn pictures.
class EditIconsWithoutTheme : public MainFormTest {
protected:
    void SetUp() override {
        previousTheme = QIcon::themeName();
        QIcon::setThemeName("vorn-test-no-such-theme");
        MainFormTest::SetUp();
    }
    void TearDown() override {
        MainFormTest::TearDown();
        QIcon::setThemeName(previousTheme);
    }
    QString previousTheme;
};

}  // namespace

TEST_F(EditIconsWithoutTheme, EachButtonShowsItsOwnPicture) {
    const char* const buttons[] = {"cutButton", "copyButton", "pasteButton", "selectallButton"};
    QList<QImage> pictures;
    for (const char* name : buttons) {
        SCOPED_TRACE(name);
        auto* b = form().findChild<QToolButton*>(name);
        ASSERT_NE(b, nullptr);
        ASSERT_FALSE(b->icon().isNull());
        for (const int size : {16, 32}) {
            const QImage img = b->icon().pixmap(size, size).toImage();
            ASSERT_EQ(img.width(), size);
            // A picture, not a blot or a speck.
            EXPECT_GT(inkedShare(img), 0.15);
            EXPECT_LT(inkedShare(img), 0.9);
        }
        const QImage img = b->icon().pixmap(32, 32).toImage();
        for (const QImage& other : pictures) EXPECT_NE(img, other);
        pictures << img;
    }
}

TEST(EditIcons, DrawnOnlyForTheEditNames) {
    for (const char* name : editIconNames) EXPECT_FALSE(editicons::drawn(name).isNull()) << name;
    EXPECT_TRUE(editicons::drawn("document-open").isNull());
}
