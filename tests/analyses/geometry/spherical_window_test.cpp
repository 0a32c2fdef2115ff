// The stereonet window through its menu command: the points, the mean cross and label, the
// density contours, and the refusals.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "analyses/geometry/sphericalUnit.h"
#include "main/mainUnit.h"
#include "platform/paintbox.h"
#include "support/mainkit.h"

namespace {

// Trend and plunge of five lines (spherical_reference.R); row 3 has a gap; column C is short.
const char* const sphericalWindowLines =
    "\tTrend\tPlunge\tShort\n1\t10\t20\t1\n2\t30\t40\t2\n3\t100\t\t\n4\t350\t10\t\n"
    "5\t200\t5\t\n6\t45\t60\t\n";

int sphericalCount(const grcontext* g, otype type, TAlphaColor color = 0) {
    return int(std::count_if(g->grobjects.begin(), g->grobjects.end(), [&](const grobjectP& o) {
        return o->otyp == type && (color == 0 || o->Color == color);
    }));
}

class SphericalWindow : public MainFormTest {
protected:
    TsphericalForm* run(const QString& range) {
        fill(sphericalWindowLines);
        select(range);
        form().menuAction("Geometry>Directional analysis>Spherical, one sample")->trigger();
        return form().findChild<TsphericalForm*>();
    }
};

}  // namespace

TEST_F(SphericalWindow, PointsMeanAndContours) {
    TsphericalForm* w = run("A1:B6");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("|").toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->nData, 5);
    EXPECT_EQ(w->meanLabel->text(), "11.1; 46.4");  // R: 11.109, 46.358
    const grcontext* g = w->plot.grc.get();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->title, "Stereoplot");
    EXPECT_EQ(sphericalCount(g, otype::Ellipse), 1);
    EXPECT_EQ(sphericalCount(g, otype::Line), 4);  // the ticks
    EXPECT_EQ(sphericalCount(g, otype::Txt), 5);
    EXPECT_DOUBLE_EQ(g->xscaleend, 112.5);
    // The foot holds Close, Copy, Graph settings and Print, in that order.
    auto* foot = qobject_cast<QHBoxLayout*>(w->buttonBar->layout());
    ASSERT_NE(foot, nullptr);
    const auto* settings = w->findChild<QPushButton*>("graphsetButton");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(foot->indexOf(const_cast<QPushButton*>(settings)), foot->indexOf(w->copyButton) + 1);
    EXPECT_EQ(foot->indexOf(w->printButton), foot->indexOf(w->copyButton) + 2);

    w->meanCheck->setChecked(true);
    EXPECT_EQ(sphericalCount(w->plot.grc.get(), otype::Line), 6);
    w->contourCheck->setChecked(true);
    EXPECT_GT(sphericalCount(w->plot.grc.get(), otype::Line), 6);
    w->mapCheck->setChecked(true);
    EXPECT_EQ(sphericalCount(w->plot.grc.get(), otype::Matrix), 1);
}

TEST_F(SphericalWindow, Refusals) {
    const struct {
        const char* range;
        const char* message;
    } cases[] = {
        {"A1:A6", "Two columns not selected"},
        {"B1:C6", "Equal number of values in the two columns required"},
        {"A1:B1", "More than one value pair must be given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        dialogs().clear();
        TsphericalForm* w = run(c.range);
        EXPECT_EQ(dialogs().errors(), QStringList({c.message}));
        EXPECT_TRUE(w == nullptr || !w->isVisible());
    }
}

// Resizing the window keeps the plot 20 pixels taller than wide, on a tall and a narrower window;
// on a page too short for that the plot fills the page's height.
TEST_F(SphericalWindow, PlotHeightFollowsWidth) {
    TsphericalForm* w = run("A1:B6");
    ASSERT_NE(w, nullptr);
    const TPaintBox* box = w->plot.page.paintBox;
    // At the window's first size the net is round: the box is 20 pixels taller than wide (it
    // opened 620 x 532, and the net an ellipse, in a window of 800 x 600).
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(box->height(), box->width() + 20) << box->width() << "x" << box->height();
    for (const QSize size : {QSize(700, 1100), QSize(520, 1100), QSize(900, 1300)}) {
        w->resize(size);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        EXPECT_GT(box->width(), 200) << size.width();
        EXPECT_EQ(box->height(), box->width() + 20) << size.width() << "x" << size.height();
    }
    w->resize(1000, 500);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_LT(box->height(), box->width() + 20);
    EXPECT_GT(box->height(), 300);
}

TEST_F(SphericalWindow, FormatAndProjectionLists) {
    // Where the first line (10, 20) lands on the net of radius 90, by hand: a line of plunge p
    // lies at radius sqrt(2) sin((90 - p) / 2) (equal area) or tan((90 - p) / 2) (equal angle)
    // along its trend (x east, y north); a plane (dip azimuth 10 or strike 10, dip 20) is drawn
    // by its pole, plunging 70 along 190 or 280.
    //   python3: R = 90; r = sqrt(2) * sin(radians(35)); R * r * sin(radians(10)), ...
    const struct {
        int format, projection;
        double x, y;
    } cases[] = {
        {0, 0, 12.6770743850, 71.8952614857},   // trend, plunge; equal area
        {0, 1, 10.9430786699, 62.0612831112},   // trend, plunge; equal angle: R tan 35
        {1, 0, -3.8379381118, -21.7660286383},  // dip azimuth, dip: R sqrt(2) sin 10 at 190
        {2, 0, -21.7660286383, 3.8379381118},   // strike, dip (right hand): at 280
    };
    TsphericalForm* w = run("A1:B6");
    ASSERT_NE(w, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << "/" << c.projection);
        w->formatCombo->setCurrentIndex(c.format);
        w->projectCombo->setCurrentIndex(c.projection);
        const grcontext* g = w->plot.grc.get();
        const auto first = std::find_if(g->grobjects.begin(), g->grobjects.end(),
                                        [](const grobjectP& o) { return o->otyp == otype::Txt; });
        ASSERT_NE(first, g->grobjects.end());
        EXPECT_NEAR((*first)->x1, c.x, 1e-8);
        EXPECT_NEAR((*first)->y1, c.y, 1e-8);
    }
}
