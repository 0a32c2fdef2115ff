// The Histogram window through the menu: default bins, start and end boxes, several columns,
// the curves, flip and the selection errors. Bins and counts from R (noted at each case).
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

#include "analyses/plots/histogramUnit.h"
#include "plotwindowkit.h"

namespace {

class HistogramWindowTest : public PlotWindowTest {
protected:
    ThistogramForm* run(const QString& range) {
        return PlotWindowTest::run<ThistogramForm>("Plot>Histogram", range);
    }
    static std::vector<double> heights(const ThistogramForm* h) {
        std::vector<double> v;
        for (const grobject* o : objects(h, otype::Rec)) v.push_back(o->y2);
        return v;
    }
};

}  // namespace

TEST_F(HistogramWindowTest, DefaultBinsStartAndEnd) {
    fill("\tA\tB\nr1\t1\t10\nr2\t2\t20\nr3\t2\t\nr4\t3\t\nr5\t3\t\nr6\t3\t\nr7\t9\t\n");
    ThistogramForm* h = run("A1:A7");
    expectShown(h);
    EXPECT_EQ(h->windowTitle(), "Histogram");
    // R: Scott's width 3.49 * min(sd, (3 - 2)/1.349) * 7^(-1/3) = 1.3524: 8/1.3524 -> 6 bins;
    // hist(x, breaks = seq(1, 9, length.out = 7), right = FALSE) counts 3 3 0 0 0 1.
    EXPECT_EQ(h->binsSpin->value(), 6);
    EXPECT_EQ(h->startEdit->text(), "1");
    EXPECT_EQ(h->endEdit->text(), "9");
    EXPECT_EQ(heights(h), std::vector<double>({3, 3, 0, 0, 0, 1}));
    const auto bars = objects(h, otype::Rec);
    expectRec(bars[1], 1 + 8.0 / 6, 0, 1 + 16.0 / 6, 3);
    EXPECT_EQ(bars[0]->Color, 0xFF0000FFu);
    EXPECT_EQ(h->grc->ylabeltext, "Frequency");
    EXPECT_TRUE(h->grc->xlabeltext.isEmpty());
    // Both axes rounded: 1..9 gives 1..10, counts 0..3 give 0..4.
    expectRanges(h, 1, 10, 0, 4);

    // One bin from start to end.
    h->binsSpin->setValue(1);
    EXPECT_EQ(heights(h), std::vector<double>({7}));
    // Curves: the fitted normal and the kernel density, one polyline each.
    h->binsSpin->setValue(6);
    h->normalCheck->setChecked(true);
    h->kernelCheck->setChecked(true);
    EXPECT_EQ(objects(h, otype::Polyline).size(), 2u);
    // Flipped: the bars lie along x.
    h->flipCheck->setChecked(true);
    EXPECT_TRUE(h->grc->flipaxes);
    expectRec(objects(h, otype::Rec)[0], 0, 1, 3, 1 + 8.0 / 6);
}

TEST_F(HistogramWindowTest, TypedStartAndEndInTheUsersLocale) {
    testkit::setLocale("de_DE");
    fill("\tA\nr1\t1\nr2\t2\nr3\t3\nr4\t4\n");
    ThistogramForm* h = run("A1:A4");
    ASSERT_NE(h, nullptr);
    h->binsSpin->setValue(2);
    h->startEdit->setText("2,5");
    EXPECT_DOUBLE_EQ(h->startbin, 2.5);
    // 2.5..4 in two bins of 0.75: [2.5, 3.25) holds 3 and also 2, less than one bin width
    // below the start (the bin number is truncated toward zero); the last bin holds 4.
    EXPECT_EQ(heights(h), std::vector<double>({2, 1}));
    EXPECT_DOUBLE_EQ(objects(h, otype::Rec)[0]->x1, 2.5);
    // Half-typed or wrong texts change nothing.
    for (const char* text : {"abc", "", "2,5x"}) {
        h->startEdit->setText(text);
        EXPECT_DOUBLE_EQ(h->startbin, 2.5) << text;
    }
    h->endEdit->setText("3");
    EXPECT_DOUBLE_EQ(h->endbin, 3);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(HistogramWindowTest, TwoColumnsAlternateInTheirColours) {
    fill("\tA\tB\nr1\t0\t4\nr2\t1\t3\nr3\t4\t4\n");
    ThistogramForm* h = run("A1:B3");
    ASSERT_NE(h, nullptr);
    h->binsSpin->setValue(2);
    const auto bars = objects(h, otype::Rec);
    ASSERT_EQ(bars.size(), 4u);
    // Bins [0, 2) and [2, 4]: A in the left half of each bin, B in the right.
    expectRec(bars[0], 0, 0, 1, 2);
    expectRec(bars[1], 2, 0, 3, 1);
    expectRec(bars[2], 1, 0, 2, 0);
    expectRec(bars[3], 3, 0, 4, 3);
    EXPECT_EQ(bars[0]->Color, 0xFF0000FFu);
    EXPECT_EQ(bars[2]->Color, 0xFFFF0000u);
}

TEST_F(HistogramWindowTest, SelectionErrorsAndEqualValues) {
    fill("\tA\tB\tC\nr1\t5\t1\t2\nr2\t5\t\t?\nr3\t5\t\t\n");
    // A column spanning one cell: the error, and the window closes itself.
    ThistogramForm* h = run("A1:B3");
    EXPECT_EQ(dialogs().errors(), QStringList({"Need more than one value for histogram"}));
    EXPECT_EQ(h, nullptr);
    // One value and a missing cell span two cells and pass; one value has no spread.
    dialogs().clear();
    h = run("C1:C2");
    expectShown(h);
    EXPECT_EQ(dialogs().errors(), QStringList({"No spread in data"}));
    // Equal values: no spread, no bars, on every redraw.
    dialogs().clear();
    h = run("A1:A3");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList({"No spread in data"}));
    EXPECT_TRUE(h->grc->grobjects.empty());
    h->flipCheck->setChecked(true);
    EXPECT_EQ(dialogs().errors().size(), 2);
}
