// Multiple proportion CIs: binom.test's exact intervals (multipleprop_reference.R), the
// selection errors, and the window's table and plot.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>

#include "analyses/univariate/multiplePropCalc.h"
#include "analyses/univariate/multiplePropUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/textboxes.h"

TEST(MultipleProportions, ExactIntervalsAgreeWithBinomTest) {
    const TarrayDD arr = {{}, {0, 25, 4}, {0, 0, 10}, {0, 100, 20}, {0, missing, 10}};
    const multipleprop::MultipleProps r = multipleprop::multipleprops(arr, 4, 2);
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_NEAR(r.lovec[1], 0.00630946321, 1e-8);
    EXPECT_NEAR(r.hivec[1], 0.80587955032, 1e-8);
    EXPECT_EQ(r.lovec[2], 0.0);
    EXPECT_NEAR(r.hivec[2], 0.3084971078, 1e-8);
    EXPECT_NEAR(r.lovec[3], 0.831566529, 1e-8);
    EXPECT_EQ(r.hivec[3], 1.0);
    EXPECT_EQ(r.lovec[4], missing);
    EXPECT_EQ(r.hivec[4], missing);
}

// Sample sizes of 2^31 and more, beyond the int range: the intervals from qbeta (the
// Clopper-Pearson bounds; binom.test gives the same for the first), multipleprop_reference.R.
TEST(MultipleProportions, SampleSizesBeyondTheIntRange) {
    struct Case {
        double percent, n, lower, upper;
    } cases[] = {
        {25, 2147483648.0, 0.249981686079, 0.250018314594},  // d = 2^29
        {30, 4294967296.0, 0.299986295104, 0.300013705259},  // d = 1288490188.8 rounded up
        {0, 3e9, 0, 1.22962648395e-09},
        {100, 3e9, 0.99999999877, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        const TarrayDD arr = {{}, {0, c.percent, c.n}};
        const multipleprop::MultipleProps r = multipleprop::multipleprops(arr, 1, 2);
        ASSERT_TRUE(r.error.isEmpty());
        EXPECT_EQ(r.nvec[1], c.n);
        // The grid shows 6 digits; the F quantiles at these degrees of freedom hold about 10.
        EXPECT_NEAR(r.lovec[1], c.lower, 1e-10);
        EXPECT_NEAR(r.hivec[1], c.upper, 1e-10);
    }
}

TEST(MultipleProportions, RefusedSelections) {
    struct Case {
        TarrayDD arr;
        int M, N;
        const char* error;
    } cases[] = {
        {{{}, {0, 25, 4, 1}}, 1, 3, "Two columns (proportions and N) must be selected"},
        {{{}, {0, 101, 4}}, 1, 2, "Illegal proportion (percentage) value"},
        {{{}, {0, -1, 4}}, 1, 2, "Illegal proportion (percentage) value"},
        {{{}, {0, 50, 1}}, 1, 2, "Illegal value for sample size N (must be >1)"},
        // Beyond 2^32 the interval's quantiles no longer hold the digits shown.
        {{{}, {0, 50, 4294967297.0}},
         1,
         2,
         "Illegal value for sample size N (must be at most 4294967296)"},
        {{{}, {0, 50, 1e300}},
         1,
         2,
         "Illegal value for sample size N (must be at most 4294967296)"},
    };
    for (const Case& c : cases) {
        const multipleprop::MultipleProps r = multipleprop::multipleprops(c.arr, c.M, c.N);
        EXPECT_FALSE(r.error.isEmpty());
        EXPECT_EQ(r.error, c.error);
    }
}

namespace {
class MultiplePropWindow : public MainFormTest {};
}  // namespace

TEST_F(MultiplePropWindow, TableAndPlot) {
    fill("\tp\tN\na\t25\t4\nb\t\t10\nc\t100\t20\nd\t25\t2147483648\n");
    select("A1:B4");
    form().menuAction("Univariate>Multiple proportion CIs")->trigger();
    auto* w = form().findChild<TmultiplePropForm*>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->numbersGrid->Cells(2, 0), "95% CI, lower");
    EXPECT_EQ(w->numbersGrid->Cells(2, 1), "0.00630946");
    EXPECT_EQ(w->numbersGrid->Cells(3, 1), "0.80588");
    EXPECT_EQ(w->numbersGrid->Cells(1, 2), "?");
    EXPECT_EQ(w->numbersGrid->Cells(2, 2), "?");
    // A sample size of 2^31 is shown whole, with its interval.
    EXPECT_EQ(w->numbersGrid->Cells(4, 4), "2147483648");
    EXPECT_EQ(w->numbersGrid->Cells(2, 4), "0.249982");
    EXPECT_EQ(w->numbersGrid->Cells(3, 4), "0.250018");
    // The row names are plain cells, not a header column; columns 103 pixels wide.
    EXPECT_FALSE(w->numbersGrid->isFixedCell(0, 1));
    EXPECT_EQ(w->numbersGrid->DefaultColumnWidth(), 103);
    ASSERT_TRUE(w->plot.grc);
    // Three dots and three bars (no point and no bar for the unknown percentage).
    const std::size_t withBars = w->plot.grc->grobjects.size();
    w->confidenceCheck->setChecked(false);
    EXPECT_EQ(withBars - w->plot.grc->grobjects.size(), 3u);

    select("A1:A3");
    dialogs().clear();
    form().menuAction("Univariate>Multiple proportion CIs")->trigger();
    EXPECT_EQ(dialogs().errors(), QStringList{"Two columns (proportions and N) must be selected"});
}

// The value axis carries the text "Proportion": at the left, turned, or below the plot when the
// axes are flipped. Read from the exported SVG, measured with the font's metrics.
TEST_F(MultiplePropWindow, ProportionTextOnTheValueAxis) {
    fill("\tp\tN\na\t25\t4\nb\t60\t10\nc\t100\t20\n");
    select("A1:B3");
    form().menuAction("Univariate>Multiple proportion CIs")->trigger();
    auto* w = form().findChild<TmultiplePropForm*>();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    for (const bool flip : {false, true}) {
        SCOPED_TRACE(flip ? "flipped" : "upright");
        w->flipCheck->setChecked(flip);
        const QString path = dir.filePath(flip ? "flipped.svg" : "upright.svg");
        ASSERT_TRUE(w->saveGraphSvg(w->plot.page.page, path));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(testkit::textCollisions(svg).isEmpty())
            << testkit::textCollisions(svg).join("\n").toStdString();
        const QRectF paint = testkit::svgPaintBox(svg);
        std::vector<QRectF> found;
        for (const testkit::TextBox& t : testkit::svgTextBoxes(svg))
            if (t.text == "Proportion") found.push_back(t.box);
        ASSERT_EQ(found.size(), 1u);
        const QRectF& box = found.front();
        if (flip) {
            EXPECT_GT(box.width(), box.height());
            EXPECT_GT(box.top(), paint.bottom() - 50);  // under the x axis's tick labels
        } else {
            EXPECT_GT(box.height(), box.width());  // turned
            EXPECT_LT(box.right(), 60);            // left of the y axis
        }
    }
}
