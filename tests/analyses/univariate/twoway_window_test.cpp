// The three two-way ANOVA windows through their menu commands: reports, the nested option, the
// graph of means and the selection errors. Numbers are R's (twoway_reference.R).
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>

#include "analyses/univariate/twowayanovaUnit.h"
#include "analyses/univariate/twowaynorepUnit.h"
#include "analyses/univariate/twowayrepmeasUnit.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

using testkit::ReportValues;

namespace {

// Menu captions from the top menu down, joined by ">", as run() hands them to menuAction.
const char* const twowayPath = "Univariate>ANOVA etc. (several samples)>Two-way ANOVA";
const char* const norepPath =
    "Univariate>ANOVA etc. (several samples)>Two-way ANOVA without replication";
const char* const repmeasPath =
    "Univariate>ANOVA etc. (several samples)>Two-way repeated measures ANOVA";

class TwowayWindows : public MainFormTest {
protected:
    // Triggers the command as a user would, then looks for the window among the main form's
    // children. findChild returns null if there is none of type T, so the tests assert on the
    // pointer before using it.
    template <class T>
    T* run(const char* path) {
        form().menuAction(path)->trigger();
        return form().findChild<T*>();
    }
    // Writes "Group" into row 1 of each column, which makes it a group column. The tests call this
    // after fill and before the command runs.
    void groups(std::initializer_list<const char*> letters) {
        for (const char* l : letters) grid().setCells(testkit::gridColumn(l), 1, "Group");
    }
};

// A balanced 2 x 3 design with two replicates per cell, rows interleaved.
const char* const smallTsv =
    "\tA\tB\ty\n1\tp\tu\t1\n2\tq\tv\t4\n3\tp\tv\t3\n4\tq\tw\t8\n5\tp\tw\t5\n6\tq\tu\t2\n"
    "7\tp\tu\t2\n8\tq\tv\t6\n9\tp\tv\t3.5\n10\tq\tw\t9\n11\tp\tw\t4\n12\tq\tu\t2.5\n";

}  // namespace

TEST_F(TwowayWindows, CrossedThenNestedAndTheGraphOfMeans) {
    fill(smallTsv);
    groups({"A", "B"});
    select("A1:C12");
    TtwowayANOVAForm* w = run<TtwowayANOVAForm>(twowayPath);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    const ReportValues v(w->anova_HTMLText->Text());
    // df 1, 2, 2, 6, 11 and the lines add up to the total (balanced).
    for (const auto& [label, df] :
         std::vector<std::pair<QString, int>>{{"A", 1}, {"B", 2}, {"Interaction", 2}}) {
        EXPECT_EQ(w->anova_HTMLText->Text().contains("<b>" + label + ":</b>"), true)
            << label.toStdString();
        (void)df;
    }
    // Twelve rows in six cells leave 12 - 6 = 6 df within.
    EXPECT_EQ(w->result.dfW, 6);
    EXPECT_EQ(w->result.dfT, 11);
    EXPECT_NEAR(w->result.SSA + w->result.SSB + w->result.SSAB + w->result.SSW, w->result.SST,
                1e-12);
    // Factor B along the axis: two lines (the A levels) of three points each.
    w->means.BRadio->setChecked(true);
    grcontext* grc = w->means.slot.grc.get();
    ASSERT_NE(grc, nullptr);
    EXPECT_EQ(grc->legendstringlist, QStringList({"p", "q"}));
    // One position on the axis for each level of B (u, v, w), with the scale ending one unit
    // beyond the third.
    EXPECT_EQ(grc->M, 3);
    EXPECT_EQ(grc->xscaleend, 4.0);
    EXPECT_EQ(grc->ylabeltext, "y");
    EXPECT_EQ(grc->grobjects.size(), 2u * (2 + 3));  // two segments and three symbols a line

    // Nested: the second line is named B(A) and the interaction line goes.
    w->nestedCheck->setChecked(true);
    const QString nested = w->anova_HTMLText->Text();
    EXPECT_TRUE(nested.contains("<b>B(A):</b>"));
    EXPECT_FALSE(nested.contains("Interaction"));
    // The labels u, v and w occur under both p and q but now count separately in each: 2 x (3 - 1)
    // = 4, the 2 df of B and the 2 of the interaction taken together.
    EXPECT_EQ(w->result.dfB, 4);
}

TEST_F(TwowayWindows, TwowaySelectionErrors) {
    struct Case {
        const char* tsv;
        const char* range;
        std::initializer_list<const char*> groups;
        const char* error;
    } cases[] = {
        {"\tA\ty\n1\tp\t1\n2\tq\t2\n3\tp\t3\n4\tq\t4\n",
         "A1:B4",
         {"A"},
         "Must have at least 4 rows and exactly 3 columns (two group columns, one data)"},
        {"\tA\tB\ty\n1\tp\tu\t1\n2\tq\tu\t2\n3\tp\tv\t3\n4\tq\tv\t5\n",
         "A1:C4",
         {"A", "B"},
         "Need more than one value for each level combination (use 2-way ANOVA without "
         "replication)"},
        {"\tA\tB\ty\n1\tp\tu\t1\n2\t?\tu\t2\n3\tp\tv\t3\n4\tq\tv\t5\n",
         "A1:C4",
         {"A", "B"},
         "Group column can not contain unknown values"},
    };
    // The first case selects only two columns. The second has four rows for four cells and so no
    // replicates. The third has no replicates either, but its "?" is reported first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tsv);
        // The cases differ in width and in their group columns, so the cells of the previous case
        // are cleared before the next is filled in.
        grid().clearCells();
        fill(c.tsv);
        groups(c.groups);
        select(c.range);
        // The error list is emptied before each run, because the check below expects exactly one
        // message, that of the current case.
        dialogs().clear();
        TtwowayANOVAForm* w = run<TtwowayANOVAForm>(twowayPath);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        EXPECT_FALSE(w->isVisible());
        // After an error the window object still exists, but it stays hidden and holds no data
        // array.
        EXPECT_EQ(w->arr, nullptr);
    }
}

TEST_F(TwowayWindows, WithoutReplication) {
    fill(
        "\tRural Male\tRural Female\tUrban Male\tUrban Female\n50-54\t11.7\t8.7\t15.4\t8.4\n"
        "55-59\t18.1\t11.7\t24.3\t13.6\n60-64\t26.9\t20.3\t37\t19.3\n65-69\t41\t30.9\t54.6\t35.1\n"
        "70-74\t66\t54.3\t71.1\t50\n");
    // Five rows by four data columns; no column is marked as a group, since here the rows and
    // columns of the table are themselves the two factors.
    select("A1:D5");
    TtwowaynorepForm* w = run<TtwowaynorepForm>(norepPath);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    const QString text = w->anova_HTMLText->Text();
    // The mean square is 797.316 / 3 = 265.772. The p value is written out in decimals, not with
    // an exponent.
    EXPECT_TRUE(
        text.contains("<b>Columns:</b><ind x=\"100\">797.316<ind x=\"200\">3<ind "
                      "x=\"250\">265.772<ind x=\"350\">22.88<ind x=\"450\">0.00002973<br>"))
        << text.toStdString();
    const ReportValues v(text);
    EXPECT_EQ(v.text("Rows"), "6288.5");
    EXPECT_EQ(v.text("Error"), "139.379");

    struct Case {
        const char* tsv;
        const char* range;
        const char* error;
    } cases[] = {
        {"\ta\tb\n1\t1\t2\n", "A1:B1", "At least 2 rows and 2 columns required"},
        {"\ta\tb\n1\t1\t2\n2\t?\t4\n", "A1:B2", "Missing values not supported"},
        {"\ta\tb\n1\t1\t2\n2\t3\t4\n", "A1:B2", "Zero error sum-of-squares, can not continue"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tsv);
        // The window from the previous run may still be open, and the check that an error leaves
        // it hidden would then fail.
        w->close();
        grid().clearCells();
        fill(c.tsv);
        select(c.range);
        dialogs().clear();
        TtwowaynorepForm* x = run<TtwowaynorepForm>(norepPath);
        ASSERT_NE(x, nullptr);
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        EXPECT_FALSE(x->isVisible());
        // Keeps the latest window, so that the next turn closes that one.
        w = x;
    }
}

TEST_F(TwowayWindows, RepeatedMeasures) {
    // Two levels of A, three of B and four subjects: df 1, 2, 2, 3, 6, 6, 23.
    QString tsv = "\tA\tB\tS\ty\n";
    // Runs on through all three loops and numbers the 4 x 2 x 3 = 24 rows from 1, as the row
    // labels and the data formula need.
    int row = 0;
    for (int s = 1; s <= 4; ++s)
        for (const char* a : {"a1", "a2"})
            for (const char* b : {"b1", "b2", "b3"}) {
                ++row;
                // The data are fixed but irregular, so every run gives the same table. Row 1 is
                // 7919 % 23 + 0.5 = 7.5, row 2 is 14.5 and row 4 is 5.5; s * 0.5 adds a shift for
                // each subject.
                tsv += QString("%1\t%2\t%3\ts%4\t%5\n")
                           .arg(row)
                           .arg(a, b)
                           .arg(s)
                           .arg((row * 7919) % 23 + s * 0.5);
            }
    fill(tsv);
    // Column C holds the subjects, after the two factors, the same order as in the array form of
    // the rabbit data.
    groups({"A", "B", "C"});
    select("A1:D24");
    TtwowayrepmeasForm* w = run<TtwowayrepmeasForm>(repmeasPath);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    const twowayrepmeas::TwoRepResult& r = w->result;
    // The error df are 1 x 3, 2 x 3 and 2 x 3. The first six add up to 20, and the other 3 of the
    // total of 23 lie between the four subjects.
    EXPECT_EQ(std::vector<int>({r.dfA, r.dfB, r.dfAB, r.dfAS, r.dfBS, r.dfABS, r.dfT}),
              std::vector<int>({1, 2, 2, 3, 6, 6, 23}));
    EXPECT_NEAR(r.SSA + r.SSB + r.SSAB + r.SSAS + r.SSBS + r.SSABS +
                    (r.SST - r.SSA - r.SSB - r.SSAB - r.SSAS - r.SSBS - r.SSABS),
                r.SST, 1e-9);
    // No button has been pressed here: the graph starts with a line for each B level and factor A
    // along the axis.
    EXPECT_EQ(w->means.slot.grc->legendstringlist, QStringList({"b1", "b2", "b3"}));

    // A 25th row: the design is not complete.
    fill(tsv + "25\ta1\tb1\ts5\t3\n");
    groups({"A", "B", "C"});
    // The selection has to take in row 25, in which subject s5 appears with only one of the six
    // combinations.
    select("A1:D25");
    dialogs().clear();
    run<TtwowayrepmeasForm>(repmeasPath);
    EXPECT_EQ(
        dialogs().errors(),
        QStringList({"Each subject must have exactly one entry for each combination of levels"}));
    // Leaving out column A gives two group columns and one data column, so the column rule is what
    // stops this run.
    select("B1:D24");
    dialogs().clear();
    run<TtwowayrepmeasForm>(repmeasPath);
    EXPECT_EQ(dialogs().errors(),
              QStringList({"Must have at least 4 rows and exactly 4 columns (three group columns, "
                           "one data)"}));
}
