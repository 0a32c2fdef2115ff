// The mixture analysis window through its menu command. One normal component is the plain
// maximum-likelihood fit whatever the random starts: in R 4.x, x <- c(1, 2, 2, 3, 4, 5, 7, 9);
// mean 4.125, sd with divisor N 2.57087, dnorm(1, m, s) = 0.0741286. The log likelihood leaves
// out the 1/sqrt(2 pi) of each density: L = -N/2 - N ln s = -4 - 8 ln 2.57087 = -11.5540 (R's
// full sum(dnorm(x, m, s, log = TRUE)) = -18.9055 plus 8 ln sqrt(2 pi) = 7.3515), AICc with
// p = 3: 6 - 2L + 2 * 3 * 4/(8 - 3 - 1) = 35.1079.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "analyses/fitting/mixtureUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace mixture_window_test {

namespace {

const char* const menuPath = "Model>Mixture analysis";

class MixtureWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(
            "\tx\ty\n"
            "r1\t1\t1\nr2\t2\t1\nr3\t2\t1\nr4\t\t1\nr5\t3\t1\nr6\t4\t1\nr7\t5\t1\nr8\t7\t1\n"
            "r9\t9\t1\n");
    }
    TmixtureForm* run(const QString& range) {
        select(range);
        dialogs().clear();
        form().menuAction(menuPath)->trigger();
        return form().findChild<TmixtureForm*>();
    }
    static int countOf(const TmixtureForm* w, otype kind) {
        int n = 0;
        for (const grobjectP& o : w->graph.grc->grobjects) n += o->otyp == kind;
        return n;
    }
};

}  // namespace

TEST_F(MixtureWindow, OneNormalComponentAndItsTables) {
    TmixtureForm* w = run("A1:A9");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    w->groupSpin->setValue(1);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(w->lhoodLabel->text(), "-11.55");
    EXPECT_EQ(w->akaLabel->text(), "35.11");
    const TResultGrid* g = w->numbersGrid;
    ASSERT_EQ(g->RowCount(), 2);
    EXPECT_EQ(g->Cells(2, 0), "Stdev");
    EXPECT_EQ(g->Cells(0, 1), "1");
    EXPECT_EQ(g->Cells(1, 1), "4.125");
    EXPECT_EQ(g->Cells(2, 1), "2.5709");
    // One row per known value in column order, the missing cell left out; repeated values too.
    const TResultGrid* a = w->assignmentsGrid;
    ASSERT_EQ(a->RowCount(), 9);
    EXPECT_EQ(a->Cells(1, 0), "Group 1");
    EXPECT_EQ(a->Cells(2, 0), "Max group");
    EXPECT_EQ(a->Cells(0, 1), "r1");
    EXPECT_EQ(a->Cells(1, 1), "0.07413");
    EXPECT_EQ(a->Cells(0, 4), "r5");
    EXPECT_EQ(a->Cells(2, 4), "1");
    EXPECT_EQ(countOf(w, otype::Polyline), 1);

    // Two groups: one curve per component, a row per component; the histogram settings redraw.
    w->groupSpin->setValue(2);
    EXPECT_EQ(w->numbersGrid->RowCount(), 3);
    EXPECT_EQ(w->assignmentsGrid->ColumnCount(), 4);
    // The list's second entry fits the exponential family.
    ASSERT_EQ(w->modelCombo->itemText(1), "Exponential");
    w->modelCombo->setCurrentIndex(1);
    EXPECT_EQ(w->fitted.family, mixture::Exponential);
    EXPECT_EQ(w->numbersGrid->ColumnCount(), 2);
    w->binsSpin->setValue(3);
    EXPECT_EQ(w->numbins, 3);
    EXPECT_EQ(countOf(w, otype::Rec), 3);
}

TEST_F(MixtureWindow, EveryStartRunsToConvergence) {
    // Replay: three normal components of 200 values of N(10, 2) (mixture_replay.R), the
    // run-time generator seeded 10 before the fit. The first start wins after 5313 iterations
    // (mixture_replay_port.c); an EM stopped at 5000 iterations let the second start win, its
    // components 2 and 3 swapped and the values moved in the fifth digit.
    QFile file(VORN_TEST_DATA "/mixture_normal200.tsv");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    fill(QString::fromUtf8(file.readAll()));
    TmixtureForm* w = run("A1:A200");
    ASSERT_NE(w, nullptr);
    rtlRandSeed(10);
    w->groupSpin->setValue(3);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_FALSE(w->processing);
    EXPECT_EQ(w->fitted.iterations, 5313);
    EXPECT_EQ(w->lhoodLabel->text(), "-229.8");
    const QStringList expected[] = {{"0.84419", "10.26", "1.7042"},
                                    {"0.073152", "6.3876", "1.0238"},
                                    {"0.082655", "8.2683", "0.2846"}};
    const TResultGrid* g = w->numbersGrid;
    ASSERT_EQ(g->RowCount(), 4);
    for (int j = 1; j <= 3; ++j)
        EXPECT_EQ(QStringList({g->Cells(0, j), g->Cells(1, j), g->Cells(2, j)}), expected[j - 1])
            << "component " << j;
}

TEST_F(MixtureWindow, RefusedSelectionsAndAFailedFit) {
    fill("\tx\ty\tz\n1\t1\t5\t2\n2\t2\t5\t2\n3\t3\t5\t2\n4\t\t5\t2\n");
    const struct {
        const char* range;
        const char* error;
    } cases[] = {
        {"A1:B4", "One column not selected"},
        {"A1:A4", "More than 4 values must be given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        TmixtureForm* w = run(c.range);
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
    }
    // Equal values: no normal start counts; the window shows all the same.
    TmixtureForm* w = run("B1:B4");
    ASSERT_NE(w, nullptr);
    // (then the histogram's own "No spread in data")
    ASSERT_FALSE(dialogs().errors().isEmpty());
    EXPECT_EQ(dialogs().errors().first(),
              "Mixture analysis failed - distribution is too far from model");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->lhoodLabel->text(), "-");
    EXPECT_EQ(w->akaLabel->text(), "-");
}

}  // namespace mixture_window_test
