// The abundance distribution models window through its menu command on the trees of BCI plot 1
// (vegan's BCI[1, ], 93 species). Reference values: abundance_reference.R beside this file.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "analyses/fitting/abundanceUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace abundance_window_test {

namespace {

// Menu path that run() looks up, with the levels separated by >.
const char* const menuPath = "Model>Abundance distribution";

// Builds a tab-separated table with a header, row names s1 to s95 and two columns. P1 holds the
// plot's counts in descending order. The second column is 1 in every row, which gives the
// equal-abundance case its data.
QString bciPlot1Tsv() {
    const int counts[] = {25, 24, 22, 21, 18, 17, 15, 14, 14, 13, 13, 12, 12, 11, 11, 10,
                          9,  8,  7,  6,  6,  6,  6,  5,  5,  5,  5,  5,  5,  4,  4,  4,
                          4,  4,  4,  3,  3,  3,  3,  3,  3,  3,  3,  3,  2,  2,  2,  2};
    QString tsv = "\tP1\tother\n";
    int row = 0;
    for (int c : counts) tsv += QString("s%1\t%2\t1\n").arg(++row).arg(c);
    // The 48 listed counts, these 14 twos and the 31 ones below make 93 species and 389 + 28 + 31
    // = 448 individuals.
    for (int i = 0; i < 14; ++i) tsv += QString("s%1\t2\t1\n").arg(++row);
    for (int i = 0; i < 31; ++i) tsv += QString("s%1\t1\t1\n").arg(++row);
    // Species absent from the plot and a missing cell are not counted.
    tsv += QString("s%1\t0\t1\n").arg(++row);
    tsv += QString("s%1\t\t1\n").arg(++row);
    return tsv;
}

// Fixture that starts each test with the plot's table filled in; tests needing other data call
// fill again before run().
class AbundanceWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(bciPlot1Tsv());
    }
    // Selects the range, triggers the menu action and returns the window found among the main
    // form's children, or null if there is none. The recorded dialogs are cleared first, so a test
    // sees only the boxes of its own run.
    TabundanceForm* run(const QString& range) {
        select(range);
        dialogs().clear();
        form().menuAction(menuPath)->trigger();
        return form().findChild<TabundanceForm*>();
    }
    // Counts the graph objects of one kind; the comparison adds 1 for each match.
    static int countOf(const TabundanceForm* w, otype kind) {
        int n = 0;
        for (const grobjectP& o : w->graph.grc->grobjects) n += o->otyp == kind;
        return n;
    }
};

}  // namespace

TEST_F(AbundanceWindow, EachModelFromTheCombo) {
    TabundanceForm* w = run("A1:A95");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->data.S, 93);
    EXPECT_EQ(w->parameterLabel->text(), "k: 0.03465");
    EXPECT_EQ(w->secondParameterLabel->text(), "");
    EXPECT_EQ(w->chiLabel->text(), "chi^2: 41.75");
    EXPECT_EQ(w->pLabel->text(), "p(same): 0.888");
    // One segment joins each pair of neighbouring ranks: 93 species give 92 lines. The grid has a
    // header row plus 93 species rows.
    EXPECT_EQ(countOf(w, otype::Line), 92);
    EXPECT_EQ(w->abundGrid->RowCount(), 94);
    EXPECT_EQ(w->abundGrid->Cells(1, 0), "Abundance");
    EXPECT_EQ(w->abundGrid->Cells(1, 1), "25");
    EXPECT_EQ(w->graph.grc->xscaleend, 94);

    w->logCheck->setChecked(true);
    // A geometric series falls by a constant ratio, so on the log scale it is a single straight
    // line.
    EXPECT_EQ(countOf(w, otype::Line), 1);
    EXPECT_EQ(w->abundGrid->Cells(1, 0), "Log abund.");
    EXPECT_EQ(w->graph.grc->ylabeltext, "log Abundance");
    // Back to plain abundances, the units in which the fitted value 24.641 below is expected.
    w->logCheck->setChecked(false);

    w->modelCombo->setCurrentIndex(2);  // broken stick
    // The k of the geometric model must not stay behind after the switch.
    EXPECT_EQ(w->parameterLabel->text(), "");
    EXPECT_EQ(w->chiLabel->text(), "chi^2: 20.97");
    // The broken stick gives the top rank N/S times the sum of 1/i for i = 1 to S: 448/93 * 5.1152
    // = 24.641.
    EXPECT_EQ(w->abundGrid->Cells(2, 1), "24.641");

    w->modelCombo->setCurrentIndex(1);  // log series
    EXPECT_TRUE(w->parameterLabel->text().startsWith("alpha: 35.6"))
        << w->parameterLabel->text().toStdString();
    // x = N/(N + alpha), here 448/(448 + 35.6) = 0.926.
    EXPECT_TRUE(w->secondParameterLabel->text().startsWith("x:     0.926"));

    w->modelCombo->setCurrentIndex(3);  // log-normal
    EXPECT_EQ(w->parameterLabel->text(), "Mean:     0.3567");
    EXPECT_EQ(w->secondParameterLabel->text(), "Variance: 0.258");
    EXPECT_EQ(w->pLabel->text(), "p(same): 0.4422");
    // A header and 16 octaves, each drawn as one rectangle, with the fitted curve as one polyline.
    EXPECT_EQ(w->abundGrid->RowCount(), 17);
    EXPECT_EQ(w->abundGrid->Cells(0, 0), "Octave");
    // The first octave holds the 31 species with a single individual.
    EXPECT_EQ(w->abundGrid->Cells(1, 1), "31");
    EXPECT_EQ(countOf(w, otype::Rec), 16);
    EXPECT_EQ(countOf(w, otype::Polyline), 1);
    EXPECT_EQ(w->graph.grc->xscaleend, 17);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(AbundanceWindow, TheModelsErrorBoxEachTimeItIsFitted) {
    // Equal abundances: log10(1) = 0 throughout, no geometric line; the box comes with every fit
    // of the model and the labels stay empty.
    TabundanceForm* w = run("B1:B95");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dialogs().errors(), QStringList{"Zero standard deviation on Y"});
    EXPECT_EQ(w->parameterLabel->text(), "");
    EXPECT_EQ(w->chiLabel->text(), "");
    // Without this the first fit's box would still be in the list, and the check below could not
    // show that the refit raised exactly one.
    dialogs().clear();
    w->logCheck->setChecked(true);
    EXPECT_EQ(dialogs().errors(), QStringList{"Zero standard deviation on Y"});
}

TEST_F(AbundanceWindow, TheChiSquareErrorBoxWithTheFitDrawn) {
    // Two species 10 and 3: the line through log10 10 = 1 and log10 3 = 0.4771 has slope
    // -0.5229, so k = 1 - 10^-0.5229 = 1 - 0.3 = 0.7; its one bin is too few for the test, whose
    // box is shown while the fit itself is drawn.
    fill("\ta\n1\t10\n2\t3\n");
    TabundanceForm* w = run("A1:A2");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList{"error in CHI SQUARE - too few bins"});
    EXPECT_EQ(w->parameterLabel->text(), "k: 0.7");
    EXPECT_EQ(w->chiLabel->text(), "chi^2: 0");
    EXPECT_EQ(countOf(w, otype::Line), 1);
}

TEST_F(AbundanceWindow, RefusedSelections) {
    // Column a has only one positive value, 5, as the zero and the blank do not count, so A1:A3 is
    // refused although it is a single column.
    fill("\ta\tb\n1\t5\t1\n2\t0\t2\n3\t\t3\n");
    const struct {
        const char* range;
        const char* error;
    } cases[] = {
        {"A1:B3", "One column must be selected"},
        {"A1:A3", "More than one positive value must be given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        TabundanceForm* w = run(c.range);
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
        // A refusal may leave no window or a hidden one; both are accepted.
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
    }
}

}  // namespace abundance_window_test
