// The one-sample circular window through its menu command on Fisher (1993) data set B.12, the
// vanishing directions of 15 homing pigeons (numbers from circone_reference.R): the report, the
// plot options and the refusals.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "analyses/geometry/circoneUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "platform/paintbox.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace {

const char* const circoneWindowPigeons =
    "\tDir\tOther\n1\t85\t1\n2\t135\t2\n3\t135\t3\n4\t140\t4\n5\t145\t5\n6\t150\t6\n7\t150\t7\n"
    "8\t150\t8\n9\t160\t9\n10\t285\t10\n11\t200\t11\n12\t210\t12\n13\t220\t13\n14\t225\t14\n"
    "15\t270\t15\n";

int circoneCount(const grcontext* g, otype type, TAlphaColor color = 0) {
    return int(std::count_if(g->grobjects.begin(), g->grobjects.end(), [&](const grobjectP& o) {
        return o->otyp == type && (color == 0 || o->Color == color);
    }));
}

class CirconeWindow : public MainFormTest {
protected:
    TcirconeForm* run(const QString& range) {
        fill(circoneWindowPigeons);
        select(range);
        form().menuAction("Geometry>Directional analysis>Circular, one sample")->trigger();
        return form().findChild<TcirconeForm*>();
    }
};

}  // namespace

TEST_F(CirconeWindow, ReportAndPlotOptions) {
    TcirconeForm* w = run("A1:A15");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    const testkit::ReportValues v(w->statisticsText->Text());
    EXPECT_EQ(v.text("Circular mean"), "172.12");
    EXPECT_EQ(v.text("95% confidence"), "(141.2, 203.1)");
    EXPECT_NEAR(v.value("kappa"), 1.59953, 2e-4);  // bisection to 0.0001
    EXPECT_EQ(v.text("Rayleigh´s R"), "0.6374");
    EXPECT_EQ(v.text("p (uniform)"), "0.001318");
    EXPECT_EQ(v.text("Rao´s U"), "199");
    EXPECT_EQ(v.text("p (von Mises)"), "0.01<p<0.025");

    // Rose: 10 sectors; the largest bin (144-180) holds 5 angles.
    const grcontext* g = w->plot.grc.get();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->title, "Dir");
    EXPECT_EQ(circoneCount(g, otype::Sector), 10);
    EXPECT_DOUBLE_EQ(g->xscaleend, 1.25 * 5);

    w->circleCheck->setChecked(true);
    w->meanCheck->setChecked(true);
    g = w->plot.grc.get();
    EXPECT_EQ(circoneCount(g, otype::Ellipse), 2);
    EXPECT_EQ(circoneCount(g, otype::Arc, 0xFFFF0000), 1);
    EXPECT_EQ(circoneCount(g, otype::Line, 0xFFFF0000), 1);

    w->arrowRadio->setChecked(true);
    g = w->plot.grc.get();
    EXPECT_EQ(circoneCount(g, otype::Line, 0xFF0000FF), 15);
    EXPECT_EQ(circoneCount(g, otype::Ellipse), 1);
    EXPECT_EQ(circoneCount(g, otype::Sector), 0);

    // A bins text that is not a positive integer leaves the plot as it is, and so does a count
    // beyond 10000 sectors (two thousand million would not end).
    const std::size_t objects = g->grobjects.size();
    for (const char* bins : {"x", "0", "2000000000", "10001"}) {
        w->plotbinsEdit->setText(bins);
        EXPECT_EQ(w->plot.grc->grobjects.size(), objects) << bins;
    }
    w->plotbinsEdit->setText("10");

    // Axial data recompute: the mean of the doubled angles, halved.
    w->orientCheck->setChecked(true);
    EXPECT_NE(testkit::ReportValues(w->statisticsText->Text()).text("Circular mean"), "172.12");
    // The geographic convention changes the plot only.
    w->orientCheck->setChecked(false);
    const QString plain = w->statisticsText->Text();
    w->geoCheck->setChecked(true);
    const testkit::ReportValues geo(w->statisticsText->Text());
    EXPECT_EQ(geo.text("U2"), testkit::ReportValues(plain).text("U2"));
    EXPECT_EQ(geo.text("Circular mean"), "172.12");
}

TEST_F(CirconeWindow, TwoColumnsRefused) {
    TcirconeForm* w = run("A1:B15");
    EXPECT_EQ(dialogs().errors(), QStringList({"One column not selected"}));
    EXPECT_TRUE(w == nullptr || !w->isVisible());
}

// Resizing the window keeps the plot 20 pixels taller than wide, on a tall and a narrower window;
// on a page too short for that the plot fills the page's height.
TEST_F(CirconeWindow, PlotHeightFollowsWidth) {
    TcirconeForm* w = run("A1:A15");
    ASSERT_NE(w, nullptr);
    const TPaintBox* box = w->plot.page.paintBox;
    // Round at the window's first size too.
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

// Angles that a von Mises distribution fits well: Watson's U2 falls below every critical value,
// and the report's "&gt;0.5" reaches the clipboard as ">0.5".
TEST_F(CirconeWindow, CopiedReportDecodesEntities) {
    fill("\tDir\n1\t60\n2\t75\n3\t82\n4\t88\n5\t90\n6\t92\n7\t98\n8\t105\n9\t120\n");
    select("A1:A9");
    form().menuAction("Geometry>Directional analysis>Circular, one sample")->trigger();
    auto* w = form().findChild<TcirconeForm*>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->statisticsText->Text().contains("&gt;0.5"));
    w->showPage(w->statisticsText->parentWidget());
    QApplication::clipboard()->clear();
    w->copyButton->click();
    const QString copied = QApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains("\t>0.5\r\n")) << copied.toStdString();
    EXPECT_FALSE(copied.contains("&gt;")) << copied.toStdString();
}
