// The canonical correspondence analysis window driven through its menu command on the lichen
// pastures (vegan's varechem and varespec, tests/data/varechem_varespec.tsv): Al, P and K and
// the 44 species against vegan::cca (cca_reference.R), the question for the number of
// variables, the triplot and scalings, the permutation page, and the selections it refuses.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>

#include "analyses/multivariate/ccaUnit.h"
#include "communitydata.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

// Each test follows one path: it fills the data grid, selects a range, queues the reply to the
// window's question, triggers the menu action and then looks the window up among the main form's
// children. Results are read back as text from the three result grids and two labels, and as drawn
// objects from the scatter plot's list. Options are changed through the real check boxes, spin box
// and button, so every check after such a change also covers the redraw or computation it sets
// off. The reply must be queued before the action is triggered.
const char* const ccaMenuPath = "Multivariate>Ordination>Canonical correspondence (CCA)";

// Cells takes the column first and the row second; row 0 holds the headings in the grids read
// here.
QStringList ccaGridRow(const TResultGrid* g, int row) {
    QStringList cells;
    for (int c = 0; c < g->ColumnCount(); ++c) cells << g->Cells(c, row);
    return cells;
}

// Colour 0 stands for any colour, so a count without the last argument takes in all objects of the
// type.
int ccaCountObjects(const grcontext* g, otype type, TAlphaColor color = 0) {
    return int(std::count_if(g->grobjects.begin(), g->grobjects.end(), [&](const grobjectP& o) {
        return o->otyp == type && (color == 0 || o->Color == color);
    }));
}

class CcaWindow : public MainFormTest {
protected:
    // The base class sets up first, then a fixed seed makes the permutation p-values repeat from
    // run to run.
    void SetUp() override {
        MainFormTest::SetUp();
        rtlRandSeed(11);
    }
    // The window comes back after a refusal or a cancel too, so callers have to test isVisible()
    // or computed() to learn whether the analysis went through.
    TccaForm* run(const QString& answer) {
        dialogs().answer(answer);
        form().menuAction(ccaMenuPath)->trigger();
        return form().findChild<TccaForm*>();
    }
    // Al, P and K (columns L:N) and the species (O:BF).
    TccaForm* runPastures() {
        fill(communityTsv("varechem_varespec.tsv"));
        select("L1:BF24");
        // The answer splits the selection: L:BF is 47 columns, the first 3 are the variables and
        // the other 44 the species.
        return run("3");
    }
};

}  // namespace

TEST_F(CcaWindow, PasturesThroughTheMenu) {
    TccaForm* w = runPastures();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    // The whole list of prompts is joined, so a second question would fail here as well.
    EXPECT_EQ(dialogs().inputPrompts.join("|"), "Canonical correspondence|No. of environ. vars");
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Canonical Correspondence");
    QStringList captions;
    for (int i = 0; i < w->pageTabs->count(); ++i) captions << w->pageTabs->tabText(i);
    EXPECT_EQ(captions, QStringList({"Scatter plot", "Scores", "Eigenvalues", "Permutation"}));
    EXPECT_EQ(w->N, 24);
    EXPECT_EQ(w->M, 3);
    EXPECT_EQ(w->P, 44);
    EXPECT_EQ(w->numaxes, 3);
    EXPECT_EQ(w->pc1Combo->count(), 3);
    EXPECT_EQ(w->pc2Combo->currentText(), "Axis 2");

    // vegan::cca: 0.3615566 0.1699600 0.1126167, 56.13 %, 26.39 %, 17.48 %.
    EXPECT_EQ(ccaGridRow(w->eigenvaluesGrid, 0), QStringList({"Axis", "Eigenvalue", "%"}));
    // The percentages are shares of the three eigenvalues' own sum: 0.3615566 / 0.6441333 = 56.13
    // %.
    EXPECT_EQ(ccaGridRow(w->eigenvaluesGrid, 1), QStringList({"1", "0.36156", "56.13"}));
    EXPECT_EQ(ccaGridRow(w->eigenvaluesGrid, 3), QStringList({"3", "0.11262", "17.48"}));

    // Scores: 44 species, 24 sites, 3 variables. Callvulg's v (0.3415544 on axis 1), site
    // 18's wa times sqrt(lambda_1) and Al's correlation 0.7278010, each up to the axis's sign.
    const TResultGrid* s = w->scoresGrid;
    ASSERT_EQ(s->RowCount(), 44 + 24 + 3 + 1);
    ASSERT_EQ(s->ColumnCount(), 4);
    EXPECT_EQ(s->Cells(0, 1), "Callvulg");
    // Below the heading the blocks follow one another: species in rows 1 to 44, sites in 45 to 68,
    // variables in 69 to 71.
    EXPECT_EQ(s->Cells(0, 45), "18");
    EXPECT_EQ(s->Cells(0, 69), "Al");
    EXPECT_EQ(s->Cells(0, 71), "K");
    EXPECT_NEAR(std::fabs(s->Cells(1, 1).toDouble()), 0.3415544, 5e-7);
    // With the scaling box unticked only the sites carry the factor: 0.3716954 * 0.6013 is about
    // 0.2235, while the species score above is vegan's own.
    EXPECT_NEAR(std::fabs(s->Cells(1, 45).toDouble()), 0.3716954 * std::sqrt(0.3615566), 5e-7);
    EXPECT_NEAR(std::fabs(s->Cells(1, 69).toDouble()), 0.7278010, 5e-7);

    const grcontext* g = w->scatter.grc.get();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->xlabeltext, "Axis 1");
    EXPECT_EQ(g->ylabeltext, "Axis 2");
    // 24 site symbols and 44 species dots.
    EXPECT_EQ(ccaCountObjects(g, otype::Dot), 68);
    // Lines of every colour count here, so neither arrows nor a spanning tree are drawn at the
    // start.
    EXPECT_EQ(ccaCountObjects(g, otype::Line), 0);
}

TEST_F(CcaWindow, TriplotAndScalings) {
    TccaForm* w = runPastures();
    ASSERT_TRUE(w && w->computed());
    // This pointer is read again after each option change, so the test relies on redraws refilling
    // the same context.
    const grcontext* g = w->scatter.grc.get();
    w->triplotCheck->setChecked(true);
    ASSERT_EQ(ccaCountObjects(g, otype::Line, 0xFF008000), 3);
    // The end points are copied as numbers because the plot's list is read afresh after the
    // amplitude changes. Taking every line is enough, as the three arrows are the only ones at
    // this stage.
    std::vector<std::pair<double, double>> tips;
    for (const grobjectP& o : g->grobjects)
        if (o->otyp == otype::Line) tips.emplace_back(o->x2, o->y2);
    // The arrows end at the correlations; amplitude 2 doubles them.
    EXPECT_NEAR(std::fabs(tips[0].first), 0.7278010, 1e-6);
    w->triplotSpin->setValue(2.0);
    // Old and new arrows are paired by position, which needs the drawing order of the variables to
    // stay the same.
    int k = 0;
    for (const grobjectP& o : g->grobjects)
        if (o->otyp == otype::Line) {
            EXPECT_DOUBLE_EQ(o->x2, 2 * tips[std::size_t(k)].first);
            EXPECT_DOUBLE_EQ(o->y2, 2 * tips[std::size_t(k)].second);
            ++k;
        }
    // The labels of the species and of the variables share this colour, hence 47 texts.
    EXPECT_EQ(ccaCountObjects(g, otype::Txt, 0xFF0000FF), 44 + 3);

    // Scaling type 2: species times sqrt(lambda), sites divided by it; the Scores grid keeps
    // the scaling of the computation.
    const auto firstDot = [&](TAlphaColor color) {
        for (const grobjectP& o : g->grobjects)
            if (o->otyp == otype::Dot && o->Color == color) return o->x1;
        return 0.0;
    };
    const double species = firstDot(0xFF0000FF);
    const QString cell = w->scoresGrid->Cells(1, 1);
    w->scalingCheck->setChecked(true);
    // No absolute values are needed: both positions come from one analysis, so the axis keeps its
    // sign.
    EXPECT_NEAR(firstDot(0xFF0000FF), species * std::sqrt(0.3615566), 1e-6);
    EXPECT_EQ(w->scoresGrid->Cells(1, 1), cell);

    // Only the species' labels: no dots of either kind for sites when both site boxes are off.
    w->rowCheck->setChecked(false);
    w->rowlabelsCheck->setChecked(false);
    w->dotCheck->setChecked(false);
    // The two site boxes remove the 24 symbols and the dot box the 44 species dots.
    EXPECT_EQ(ccaCountObjects(g, otype::Dot), 0);
    w->mstCheck->setChecked(true);
    w->rowCheck->setChecked(true);
    // The tree is drawn in another colour, so the green count stays at the three arrows while the
    // count of all lines grows.
    EXPECT_EQ(ccaCountObjects(g, otype::Line, 0xFF008000), 3);
    EXPECT_GT(ccaCountObjects(g, otype::Line), 3);  // the spanning tree of the sites
}

TEST_F(CcaWindow, PermutationPage) {
    TccaForm* w = runPastures();
    ASSERT_TRUE(w && w->computed());
    EXPECT_EQ(w->traceLabel->text(), "-");
    EXPECT_EQ(w->tracepLabel->text(), "-");
    EXPECT_EQ(w->permEdit->text(), "999");
    // 1 and 100000 lie just outside the accepted 2 to 99999; text that is not a whole number gets
    // the other message.
    for (const auto& [bad, message] : {std::pair{"1", "Illegal permutation N value"},
                                       std::pair{"100000", "Illegal permutation N value"},
                                       std::pair{"abc", "'abc' is not a valid integer value"},
                                       std::pair{"2.5", "'2.5' is not a valid integer value"}}) {
        dialogs().clear();
        w->permEdit->setText(bad);
        w->permButton->click();
        EXPECT_EQ(dialogs().errors(), QStringList{message}) << bad;
        // The dash is still there, so a refused count writes no result.
        EXPECT_EQ(w->tracepLabel->text(), "-");
    }
    dialogs().clear();
    w->permEdit->setText("999");
    w->permButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    // The results are read straight after click(), so the permutations have to finish within it
    // and release the button.
    EXPECT_FALSE(w->processing);
    EXPECT_TRUE(w->permButton->isEnabled());
    ASSERT_EQ(w->permutationGrid->RowCount(), 4);
    EXPECT_EQ(ccaGridRow(w->permutationGrid, 0), QStringList({"Axis", "Eigenval", "p"}));
    EXPECT_EQ(w->permutationGrid->Cells(1, 1), "0.3616");
    // In R all three axes and the sum have p below 0.003 (9999 permutations): with 999 the
    // smallest p is 0.001.
    for (int k = 1; k <= 3; ++k) {
        const double p = w->permutationGrid->Cells(2, k).toDouble();
        EXPECT_GE(p, 0.001);
        // The limit is loose because 999 permutations measure a small p coarsely: 0.003
        // corresponds to only about three of them.
        EXPECT_LE(p, 0.02);
    }
    EXPECT_EQ(w->traceLabel->text(), "0.6441");
    EXPECT_LE(w->tracepLabel->text().toDouble(), 0.01);
}

TEST_F(CcaWindow, TheQuestionAndRefusedSelections) {
    fill(communityTsv("varechem_varespec.tsv"));
    select("L1:BF24");
    // An empty answer or a cancel ends quietly.
    TccaForm* w = run("");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_FALSE(w->isVisible());
    // The cancel is queued by hand, since run() would queue a text answer instead.
    dialogs().answerCancel();
    form().menuAction(ccaMenuPath)->trigger();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->arr, nullptr);

    struct Case {
        const char* range;
        const char* answer;
        QString error;
    };
    const QString size = "At least 2 rows, 2 envir. and 2 count data columns required";
    // The first case fails on reading the number, the others on size: one variable, 47 - 46 = 1
    // species, and a single row.
    const Case cases[] = {
        {"L1:BF24", "three", "'three' is not a valid integer value"},
        {"L1:BF24", "1", size},
        {"L1:BF24", "46", size},  // one species column left
        {"L1:BF1", "3", size},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.range) + " " + c.answer);
        select(c.range);
        dialogs().clear();
        run(c.answer);
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
        EXPECT_FALSE(w->isVisible());
    }
}

TEST_F(CcaWindow, ZeroTotalsAndConstantVariables) {
    struct Case {
        const char* tsv;
        const char* error;
    };
    // In the first table s2 is zero throughout as well as row b, so its message also fixes that
    // rows are checked before columns. In the third e2 is 5 in every row, while no species total
    // is zero.
    const Case cases[] = {
        {"\te1\te2\ts1\ts2\ts3\na\t1\t5\t1\t0\t2\nb\t2\t3\t0\t0\t0\nc\t4\t4\t3\t0\t1\n",
         "Zero row total for row b"},
        {"\te1\te2\ts1\ts2\ts3\na\t1\t5\t1\t0\t2\nb\t2\t3\t2\t0\t1\nc\t4\t4\t3\t0\t1\n",
         "Zero column total for column \"s2\""},
        {"\te1\te2\ts1\ts2\ts3\na\t1\t5\t1\t2\t2\nb\t2\t5\t2\t1\t1\nc\t4\t5\t3\t1\t1\n",
         "Zero standard deviation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        grid().clearCells();
        fill(c.tsv);
        // With the answer 2, A:B are the variables and C:E the species; three rows pass the size
        // check, so the refusal comes from the values.
        select("A1:E3");
        dialogs().clear();
        TccaForm* w = run("2");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
        EXPECT_FALSE(w->isVisible());
        // A hidden window is not enough: it must not count as computed either.
        EXPECT_FALSE(w->computed());
    }
}
