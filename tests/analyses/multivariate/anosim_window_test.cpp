// The one-way ANOSIM and PERMANOVA windows through their menu commands on vegan's dune meadows
// by Management (tests/data/dune_management.tsv; numbers from anosim_reference.R), their pairwise
// tables, the box plot and the selections they refuse.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "analyses/multivariate/anosimUnit.h"
#include "core/random.h"
#include "kit/pairwisetable.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/numkit.h"
#include "support/reportvalues.h"

namespace {

QString duneTsv() {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/dune_management.tsv");
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

class OnewayDistanceWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        setseed(-2);
    }
    template <class Form>
    Form* run(const char* path) {
        form().menuAction(path)->trigger();
        return form().findChild<Form*>();
    }
    // The dune table with Management (column AE) as group column, measure Bray-Curtis.
    void fillDune() {
        fill(duneTsv());
        grid().setCells(testkit::gridColumn("AE"), 1, "Group");
        select("A1:AE20");
    }
};

const char* const anosimPath = "Multivariate>Tests>One-way ANOSIM";
const char* const permanovaPath = "Multivariate>Tests>One-way PERMANOVA";

}  // namespace

TEST_F(OnewayDistanceWindow, AnosimOnDune) {
    fillDune();
    TanosimForm* w = run<TanosimForm>(anosimPath);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    // Euclidean first; then Bray-Curtis with 999 permutations through Recompute.
    w->corrCombo->setCurrentIndex(4);
    w->NEdit->setText("999");
    w->recomputeButton->click();
    const testkit::ReportValues v(w->summaryText->Text());
    EXPECT_EQ(v.text("Permutation N"), "999");
    EXPECT_EQ(v.text("R"), "0.2579");
    EXPECT_EQ(v.text("Mean rank within"), "76.55");
    EXPECT_EQ(v.text("Mean rank between"), "101");
    numkit::expectWithinMonteCarloError(v.value("p (same)"), 0.0084, 999);

    // The pairwise table: names in first-seen order, R values in the fourth display.
    EXPECT_EQ(w->pairGrid->Cells(1, 0), "SF");
    EXPECT_EQ(w->pairGrid->Cells(0, 4), "NM");
    EXPECT_EQ(w->pairwiseCombo->itemText(0), "p-values, uncorrected significance");
    w->pairwiseCombo->setCurrentIndex(3);
    EXPECT_EQ(w->pairGrid->Cells(1, 4), "0.3843");
    EXPECT_EQ(w->pairGrid->Cells(4, 1), "0.3843");
    EXPECT_EQ(w->pairGrid->Cells(3, 2), "0.1436");
    EXPECT_EQ(w->pairGrid->Colors(1, 4), plainColor);

    // Box plot: "Between" and one box per group, labelled by group number.
    ASSERT_NE(w->boxplot.grc, nullptr);
    EXPECT_EQ(w->boxplot.grc->xlabelstringlist,
              QStringList({"Between", "Group 1", "Group 2", "Group 3", "Group 4"}));
}

TEST_F(OnewayDistanceWindow, PermanovaOnDune) {
    fillDune();
    TpermanovaForm* w = run<TpermanovaForm>(permanovaPath);
    ASSERT_NE(w, nullptr);
    w->corrCombo->setCurrentIndex(4);
    w->NEdit->setText("999");
    w->recomputeButton->click();
    const testkit::ReportValues v(w->summaryText->Text());
    EXPECT_EQ(v.text("Total sum of squares"), "4.299");
    EXPECT_EQ(v.text("Within-group sum of squares"), "2.83");
    EXPECT_EQ(v.text("F"), "2.767");
    numkit::expectWithinMonteCarloError(v.value("p (same)"), 0.003, 999);
    w->pairwiseCombo->setCurrentIndex(3);
    EXPECT_EQ(w->pairGrid->Cells(1, 4), "3.426");
    EXPECT_EQ(w->pairwiseCombo->itemText(3), "F values");
}

// R's PlantGrowth (weight by group) with the window's defaults, Euclidean and 9999 permutations,
// from a fresh start. Equal weights make many labellings give the observed F in exact arithmetic
// while their sums round otherwise; each counts. The p values come from an independent port of
// the permutations that compares F exactly (permanova_plantgrowth_replay.py, with
// resampling_port.py): 0.019 overall; pairs 0.2427, 0.0467, 0.0083 (Bonferroni 0.7281, 0.1401,
// 0.0249), where F compared as computed had lost ties and shown 0.242, 0.0466, 0.0081.
TEST_F(OnewayDistanceWindow, PermanovaReplaysPlantGrowth) {
    QString tsv = "\tweight\tgroup\n";
    const double weight[30] = {4.17, 5.58, 5.18, 6.11, 4.50, 4.61, 5.17, 4.53, 5.33, 5.14,
                               4.81, 4.17, 4.41, 3.59, 5.87, 3.83, 6.03, 4.89, 4.32, 4.69,
                               6.31, 5.12, 5.54, 5.50, 5.37, 5.29, 4.92, 6.15, 5.80, 5.26};
    const char* const group[3] = {"ctrl", "trt1", "trt2"};
    for (int i = 0; i < 30; ++i)
        tsv += QString("%1\t%2\t%3\n").arg(i + 1).arg(weight[i]).arg(group[i / 10]);
    fill(tsv);
    grid().setCells(testkit::gridColumn("B"), 1, "Group");
    select("A1:B30");
    TpermanovaForm* w = run<TpermanovaForm>(permanovaPath);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    const testkit::ReportValues v(w->summaryText->Text());
    EXPECT_EQ(v.text("F"), "4.846");
    EXPECT_EQ(v.text("p (same)"), "0.019");
    w->pairwiseCombo->setCurrentIndex(0);
    EXPECT_EQ(w->pairGrid->Cells(1, 2), "0.2427");
    EXPECT_EQ(w->pairGrid->Cells(1, 3), "0.0467");
    EXPECT_EQ(w->pairGrid->Cells(2, 3), "0.0083");
    w->pairwiseCombo->setCurrentIndex(2);
    EXPECT_EQ(w->pairGrid->Cells(1, 2), "0.7281");
    EXPECT_EQ(w->pairGrid->Cells(1, 3), "0.1401");
    EXPECT_EQ(w->pairGrid->Cells(2, 3), "0.0249");
}

TEST_F(OnewayDistanceWindow, CountsAndRefusals) {
    fillDune();
    TpermanovaForm* w = run<TpermanovaForm>(permanovaPath);
    ASSERT_NE(w, nullptr);
    // A negative count is refused with a message instead of dividing by zero.
    const QString before = w->summaryText->Text();
    dialogs().clear();
    w->NEdit->setText("-1");
    w->recomputeButton->click();
    EXPECT_EQ(dialogs().errors(),
              QStringList{"Permutation N must be a whole number from 0 to 10000000"});
    EXPECT_EQ(w->summaryText->Text(), before);
    w->close();

    struct Case {
        const char* tsv;
        const char* range;
        bool group;
        const char* path;
        const char* message;
    };
    // First column: row names; A the variable, B the group column.
    const Case cases[] = {
        {"\ta\tg\nr1\t1\t1\n", "A1:B1", true, anosimPath, "At least 2 rows required"},
        {"\ta\tg\nr1\t1\t1\nr2\t2\t1\n", "A1:B2", true, anosimPath, "At least 2 groups required"},
        {"\ta\tg\nr1\t1\t1\nr2\t2\t?\nr3\t3\t2\nr4\t4\t2\n", "A1:B4", true, permanovaPath,
         "Group column can not contain unknown values"},
        {"\ta\tg\nr1\t1\t1\nr2\t2\t1\nr3\t3\t2\n", "A1:B3", true, anosimPath,
         "Each group must contain at least two rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        dialogs().clear();
        fill(c.tsv);
        if (c.group) grid().setCells(testkit::gridColumn("B"), 1, "Group");
        select(c.range);
        form().menuAction(c.path)->trigger();
        EXPECT_EQ(dialogs().errors(), QStringList{c.message})
            << dialogs().errors().join("; ").toStdString();
    }
}

// The window is reused: a new selection whose computation stops (here at its count) holds no
// results, so that the box plot options do not draw the rows of the earlier selection.
TEST_F(OnewayDistanceWindow, NoResultsAfterAStoppedComputation) {
    fill("\ta\tg\nr1\t1\t1\nr2\t2\t1\nr3\t5\t2\nr4\t6\t2\nr5\t9\t2\nr6\t3\t1\n");
    grid().setCells(testkit::gridColumn("B"), 1, "Group");
    select("A1:B4");
    TanosimForm* w = run<TanosimForm>(anosimPath);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->computed());
    w->NEdit->setText("abc");
    select("A1:B6");
    dialogs().clear();
    form().menuAction(anosimPath)->trigger();
    ASSERT_EQ(form().findChild<TanosimForm*>(), w);
    EXPECT_EQ(w->M, 6);
    EXPECT_EQ(dialogs().errors(), QStringList{"'abc' is not a valid integer value"});
    EXPECT_FALSE(w->computed());
    const std::size_t drawn = w->boxplot.grc->grobjects.size();
    w->outlierCheck->setChecked(!w->outlierCheck->isChecked());
    EXPECT_EQ(w->boxplot.grc->grobjects.size(), drawn);
}

// The report of the overall test is shown as soon as its permutations are done: while the pairs
// are tested (the window busy, handing out events at its progress steps) it already reads as it
// will at the end, and not as the earlier computation left it.
TEST_F(OnewayDistanceWindow, ReportShownBeforeThePairwiseTests) {
    fillDune();
    const auto check = [this](TonewayDistanceForm* w) {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->computed());
        // 1000 permutations: the pairs' loops report progress at their 1000th permutation.
        w->NEdit->setText("1000");
        QStringList whileBusy;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            if (w->processing) whileBusy << w->summaryText->Text();
        });
        sampler.start(0);
        w->recomputeButton->click();
        sampler.stop();
        const QString report = w->summaryText->Text();
        EXPECT_EQ(testkit::ReportValues(report).text("Permutation N"), "1000");
        ASSERT_FALSE(whileBusy.isEmpty());
        EXPECT_EQ(whileBusy.last().toStdString(), report.toStdString());
    };
    {
        SCOPED_TRACE("ANOSIM");
        check(run<TanosimForm>(anosimPath));
    }
    {
        SCOPED_TRACE("PERMANOVA");
        check(run<TpermanovaForm>(permanovaPath));
    }
}

// While a recomputation tests its pairs, the report already shows the new run: the pairwise
// table of the earlier run is gone with its report (group names over empty cells, also when the
// display changes meanwhile), and the new table is filled at the end.
TEST_F(OnewayDistanceWindow, PairwiseTableEmptyWhileThePairsAreTested) {
    fillDune();
    const auto check = [this](TonewayDistanceForm* w) {
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->computed());
        ASSERT_FALSE(w->pairGrid->Cells(1, 2).isEmpty());
        w->NEdit->setText("1000");
        int samples = 0;
        QStringList stale;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            if (!w->processing ||
                testkit::ReportValues(w->summaryText->Text()).text("Permutation N") != "1000")
                return;
            // The display changes once during the pairwise stage.
            if (samples++ == 1) w->pairwiseCombo->setCurrentIndex(3);
            EXPECT_EQ(w->pairGrid->Cells(1, 0), "SF");
            for (int g = 1; g <= w->ng; ++g)
                for (int h = 1; h <= w->ng; ++h)
                    if (g != h && !w->pairGrid->Cells(g, h).isEmpty())
                        stale << w->pairGrid->Cells(g, h);
        });
        sampler.start(0);
        w->recomputeButton->click();
        sampler.stop();
        EXPECT_GT(samples, 1);
        EXPECT_EQ(stale.join(' ').toStdString(), "");
        for (int g = 1; g <= w->ng; ++g)
            for (int h = 1; h <= w->ng; ++h)
                if (g != h) {
                    EXPECT_FALSE(w->pairGrid->Cells(g, h).isEmpty()) << g << " " << h;
                }
    };
    {
        SCOPED_TRACE("ANOSIM");
        check(run<TanosimForm>(anosimPath));
    }
    {
        SCOPED_TRACE("PERMANOVA");
        check(run<TpermanovaForm>(permanovaPath));
    }
}

namespace {

// The box plot's display list as numbers: each object's kind and its end points.
std::vector<double> boxPlotObjects(const TanosimForm* w) {
    std::vector<double> v;
    for (const auto& o : w->boxplot.grc->grobjects)
        v.insert(v.end(), {double(o->otyp), o->x1, o->y1, o->x2, o->y2});
    return v;
}

}  // namespace

// After a change of measure, the box plot options redraw from the ranks of the run in progress:
// "Outliers" and the quartile method, changed while the recomputation permutes, draw what the
// finished run draws with the same options, not the earlier run's ranks. While the new distances
// are ranked (busy too, the bar following the sort) the options are disabled.
TEST_F(OnewayDistanceWindow, BoxPlotOptionsDuringARecomputeDrawTheNewRanks) {
    fillDune();
    TanosimForm* w = run<TanosimForm>(anosimPath);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->computed());
    ASSERT_FALSE(w->outlierCheck->isChecked());
    w->corrCombo->setCurrentIndex(4);  // Euclidean before, Bray-Curtis now
    w->NEdit->setText("1000");
    std::vector<std::vector<double>> drawn;  // outliers on; then interpolated quartiles as well
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (!w->processing || !w->outlierCheck->isEnabled() || drawn.size() == 2) return;
        if (drawn.empty())
            w->outlierCheck->setChecked(true);
        else
            w->interpRadio->setChecked(true);
        drawn.push_back(boxPlotObjects(w));
    });
    sampler.start(0);
    w->recomputeButton->click();
    sampler.stop();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(testkit::ReportValues(w->summaryText->Text()).text("R"), "0.2579");
    EXPECT_TRUE(drawn[1] == boxPlotObjects(w));
    w->roundingRadio->setChecked(true);
    EXPECT_TRUE(drawn[0] == boxPlotObjects(w));
}
