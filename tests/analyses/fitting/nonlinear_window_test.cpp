// The nonlinear fit window through its menu command: the fit shown on opening, the choice of
// equation, the checks that keep the previous fit, the bootstrap intervals and band, and the
// selections it refuses.
// Data: Puromycin, treated cells (R's datasets::Puromycin: substrate concentration, reaction
// rate). References from R 4.2:
//   lm(rate ~ conc): slope 110.4210767, intercept 103.4880619, RSS 9547.0968
//   nls(rate ~ a * conc / (b + conc)): a 212.6837431, b 0.06412128154, RSS 1195.4488
//   (Akaike values RSS + 2k + 2k(k + 1)/(n - k - 1) with n = 12, k = 2: 9552.4 and 1200.8)
//   the same without the third row: a 211.7397632, b 0.06174297111
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "analyses/fitting/nonlinearUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "support/mainkit.h"

// File-local names live in a namespace of their own: the tests are compiled in unity
// batches with their neighbours.
namespace nonlinear_window_test {

using namespace nonlinear;

namespace {

const char* const menuPath = "Model>Nonlinear fit";

const char* const puromycinTsv =
    "\tconc\trate\tthird\n"
    "1\t0.02\t76\t1\n2\t0.02\t47\t1\n3\t0.06\t97\t1\n4\t0.06\t107\t1\n"
    "5\t0.11\t123\t1\n6\t0.11\t139\t1\n7\t0.22\t159\t1\n8\t0.22\t152\t1\n"
    "9\t0.56\t191\t1\n10\t0.56\t201\t1\n11\t1.10\t207\t1\n12\t1.10\t200\t1\n";

class NonlinearWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        rtlRandSeed(17);
        fill(puromycinTsv);
    }
    TnonlinearForm* run(const QString& range) {
        select(range);
        dialogs().clear();
        form().menuAction(menuPath)->trigger();
        return form().findChild<TnonlinearForm*>();
    }
    // Selects an equation in the list, as a click does.
    static void choose(TnonlinearForm* w, int eq) { w->equationList->setCurrentRow(eq); }
    static double value(const QLabel* l) { return l->text().toDouble(); }
    static int countOf(const TnonlinearForm* w, otype kind) {
        int n = 0;
        for (const grobjectP& o : w->graph.grc->grobjects) n += o->otyp == kind;
        return n;
    }
    // "(lo, hi)" of an interval label.
    static std::pair<double, double> interval(const QLabel* l) {
        QString t = l->text();
        t.remove('(').remove(')');
        const QStringList parts = t.split(", ");
        return {parts.value(0).toDouble(), parts.value(1).toDouble()};
    }
};

}  // namespace

TEST_F(NonlinearWindow, OpensWithTheLineAndFitsTheChosenEquation) {
    TnonlinearForm* w = run("A1:B12");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Nonlinear fit");
    EXPECT_EQ(w->equationList->currentRow(), 0);
    EXPECT_EQ(w->aLabel->text(), "110.42");
    EXPECT_EQ(w->bLabel->text(), "103.49");
    EXPECT_FALSE(w->cLabel->isVisible());
    EXPECT_FALSE(w->cCaption->isVisible());
    EXPECT_EQ(w->aicLabel->text(), "9552.4");
    EXPECT_EQ(w->graph.grc->title, "y = 110.42x + 103.49");
    // The curve and the twelve points with their (hidden) labels.
    EXPECT_EQ(countOf(w, otype::Polyline), 1);
    EXPECT_EQ(countOf(w, otype::Txt), 12);

    choose(w, eqMichaelis);
    EXPECT_EQ(w->equationList->currentRow(), 5);
    EXPECT_EQ(w->aLabel->text(), "212.68");
    EXPECT_EQ(w->bLabel->text(), "0.064121");
    EXPECT_FALSE(w->cLabel->isVisible());
    EXPECT_EQ(w->aicLabel->text(), "1200.8");
    EXPECT_EQ(w->graph.grc->title, "y = 212.68x / (0.064121 + x)");

    choose(w, eqQuadratic);
    EXPECT_TRUE(w->cLabel->isVisible());
    EXPECT_TRUE(w->cCaption->isVisible());
    EXPECT_TRUE(w->graph.grc->title.startsWith("y = "));
}

// The quadratic against calendar years shows least squares (lm(y ~ x + I(x^2)) in R,
// nonlinear_quadratic_units_reference.R), not a fit the raw basis 1, x, x^2 leaves to rounding.
TEST_F(NonlinearWindow, QuadraticAgainstCalendarYears) {
    const int y[30] = {112, 118, 121, 119, 127, 133, 131, 140, 146, 149, 158, 161, 170, 176, 183,
                       190, 196, 209, 214, 226, 232, 245, 251, 266, 273, 289, 297, 312, 320, 338};
    QString tsv = "\tyear\ty\n";
    for (int k = 0; k < 30; ++k) tsv += QString("%1\t%2\t%3\n").arg(k + 1).arg(1990 + k).arg(y[k]);
    fill(tsv);
    TnonlinearForm* w = run("A1:B30");
    ASSERT_NE(w, nullptr);
    choose(w, eqQuadratic);
    EXPECT_NEAR(value(w->aLabel), 0.181426783727952, 1e-4 * 0.181426783727952);
    EXPECT_NEAR(value(w->bLabel), -719.699486532655, 1e-4 * 719.699486532655);
    EXPECT_NEAR(value(w->cLabel), 713847.604620213, 1e-4 * 713847.604620213);
}

// A growth series over calendar years shows the logistic fit of the years counted from 0,
// written for the years (nonlinear_growth_reference.R: nlsLM on k = 0..29, RSS 92.62652546).
// b exp(1990 c) carries c's last digits 556 times: at the least-squares optimum, where the
// gradient of the RSS is 0 (c 0.279429395233989, b 24.9906593962633; nlsLM started there stays
// there, while its stop from the start values leaves a gradient of 3.5E-5 in c and c 3.7E-9
// higher), b over the years is 7.82564485E242. At daily time stamps b exp(c x0) is beyond 1E308:
// the window says so and keeps the fit shown; the power there shows its fit written for x (no 0x^b
// - 0 with "NA").
TEST_F(NonlinearWindow, GrowthOverCalendarYearsAndTimeStamps) {
    const char* const y[30] = {"0.3",  "5.3",  "5.3",  "9",    "11",   "13",   "17.7", "17.9",
                               "28",   "33.1", "41.9", "44.3", "53.3", "57.9", "64.1", "71.4",
                               "75.4", "81.1", "79.3", "89.4", "91.2", "90.9", "93",   "91",
                               "95.3", "95.4", "94.5", "97.7", "98.1", "97.4"};
    QString tsv = "\tyear\ty\tstamp\ty\n";
    for (int k = 0; k < 30; ++k)
        tsv += QString("%1\t%2\t%3\t%4\t%3\n")
                   .arg(k + 1)
                   .arg(1990 + k)
                   .arg(y[k])
                   .arg(1577836800LL + 86400LL * k);
    fill(tsv);
    TnonlinearForm* w = run("A1:B30");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(dialogs().errors().isEmpty());
    choose(w, eqLogistic);
    EXPECT_EQ(w->aLabel->text(), "97.658");
    EXPECT_EQ(w->bLabel->text(), "7.8256E242");
    EXPECT_EQ(w->cLabel->text(), "0.27943");
    EXPECT_EQ(w->aicLabel->text(), "99.55");
    EXPECT_EQ(w->graph.grc->title, "y = 97.658 / (1 + 7.8256E242*exp(-0.27943x))");

    w = run("C1:D30");
    ASSERT_NE(w, nullptr);
    choose(w, eqGaussian);
    const QString title = w->graph.grc->title;
    EXPECT_EQ(w->aicLabel->text(), "499.72");
    dialogs().clear();
    choose(w, eqLogistic);
    EXPECT_EQ(dialogs().errors(), QStringList({msgOutOfRange}));
    EXPECT_EQ(w->graph.grc->title, title);
    EXPECT_EQ(w->aicLabel->text(), "499.72");
    // The power there is written for x (a near 1E-39) and shows its own Akaike value.
    dialogs().clear();
    choose(w, eqPower);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_NE(w->graph.grc->title, title);
    EXPECT_NE(w->aicLabel->text(), "NA");
}

// A check that refuses the data leaves labels and graph as they were; a later redraw still draws
// the fit shown.
TEST_F(NonlinearWindow, RefusedEquationKeepsThePreviousFit) {
    fill("\tx\ty\n1\t0\t1\n2\t1\t3\n3\t2\t4\n4\t3\t4.5\n");
    TnonlinearForm* w = run("A1:B4");
    ASSERT_NE(w, nullptr);
    const QString title = w->graph.grc->title;
    const QString a = w->aLabel->text();
    for (int eq : {eqPower, eqMichaelis}) {
        dialogs().clear();
        choose(w, eq);
        EXPECT_EQ(dialogs().errors().size(), 1);
        EXPECT_EQ(w->aLabel->text(), a);
        EXPECT_EQ(w->graph.grc->title, title);
    }
    EXPECT_EQ(dialogs().errors(), QStringList({"Cannot fit x=0 values"}));
    w->labelsCheck->setChecked(true);
    EXPECT_EQ(w->graph.grc->title, title);
    // All y zero: no start values for the Gaussian.
    fill("\tx\ty\n1\t0\t0\n2\t1\t0\n3\t2\t0\n4\t3\t0\n");
    w = run("A1:B4");
    dialogs().clear();
    choose(w, eqGaussian);
    EXPECT_EQ(dialogs().errors(), QStringList({"Start values can not be computed for these data"}));
}

// A row with a missing value is left out of the fit and has no point in the graph.
TEST_F(NonlinearWindow, RowsWithAMissingValueAreLeftOut) {
    testkit::typeCell(form(), testkit::gridColumn("B"), 5, "");  // third data row's rate
    TnonlinearForm* w = run("A1:B12");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->N, 11);
    choose(w, eqMichaelis);
    EXPECT_EQ(w->aLabel->text(), "211.74");
    EXPECT_EQ(w->bLabel->text(), "0.061743");
    EXPECT_EQ(countOf(w, otype::Txt), 11);
}

TEST_F(NonlinearWindow, BootstrapIntervalsAndBand) {
    TnonlinearForm* w = run("A1:B12");
    ASSERT_NE(w, nullptr);
    choose(w, eqMichaelis);
    const int objects = int(w->graph.grc->grobjects.size());
    w->confCheck->setChecked(true);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_FALSE(w->processing);
    EXPECT_TRUE(w->closeButton->isEnabled());
    EXPECT_TRUE(w->equationList->isEnabled());
    EXPECT_FALSE(w->progressBar->isVisible());
    ASSERT_TRUE(w->aconfLabel->isVisible());
    EXPECT_TRUE(w->bconfLabel->isVisible());
    EXPECT_FALSE(w->cconfLabel->isVisible());
    // Basic intervals around the fit, and the band's two polylines.
    const auto [alo, ahi] = interval(w->aconfLabel);
    EXPECT_LT(alo, 212.68);
    EXPECT_GT(ahi, 212.68);
    EXPECT_GT(alo, 150);
    EXPECT_LT(ahi, 280);
    const auto [blo, bhi] = interval(w->bconfLabel);
    EXPECT_LT(blo, 0.064121);
    EXPECT_GT(bhi, 0.064121);
    EXPECT_EQ(int(w->graph.grc->grobjects.size()), objects + 2);
    // Another equation recomputes the bootstrap; the quadratic shows c's interval.
    choose(w, eqQuadratic);
    EXPECT_TRUE(w->cconfLabel->isVisible());
    // Unchecked: no intervals, no band.
    w->confCheck->setChecked(false);
    EXPECT_FALSE(w->aconfLabel->isVisible());
    EXPECT_FALSE(w->cconfLabel->isVisible());
    EXPECT_EQ(countOf(w, otype::Polyline), 1);
}

// Three pairs: the Akaike value needs N - k - 1 > 0 and shows "NA". With too few resamples
// allowed the bootstrap fails: its message, no intervals, no band, the window usable again.
TEST_F(NonlinearWindow, ThreePairsAndAFailedBootstrap) {
    fill("\tx\ty\n1\t0.1\t1\n2\t0.2\t3\n3\t0.7\t2\n");
    TnonlinearForm* w = run("A1:B3");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->aicLabel->text(), "NA");
    choose(w, eqQuadratic);
    EXPECT_EQ(w->aicLabel->text(), "NA");
    choose(w, eqLinear);
    w->bootOptions.maxAttempts = 2000;  // about 2249 are needed
    dialogs().clear();
    w->confCheck->setChecked(true);
    EXPECT_EQ(dialogs().errors(), QStringList({"Bootstrapping failed"}));
    EXPECT_FALSE(w->aconfLabel->isVisible());
    EXPECT_EQ(countOf(w, otype::Polyline), 1);
    EXPECT_FALSE(w->processing);
    EXPECT_TRUE(w->confCheck->isEnabled());
    EXPECT_TRUE(w->closeButton->isEnabled());
}

TEST_F(NonlinearWindow, SelectionsRefused) {
    fill("\tx\ty\tz\n1\t1\t2\t1\n2\t1\t3\t1\n3\t1\t5\t1\n4\t\t1\t1\n5\t\t\t1\n");
    struct Case {
        const char* range;
        const char* error;
    };
    const Case cases[] = {
        {"A1:A5", "Two columns not selected"},
        {"A1:C5", "Two columns not selected"},
        {"A1:B5", "Column counts must be equal"},  // x ends at row 3, y at row 4
        {"A1:B2", "At least 3 value pairs must be given"},
        {"A1:B3", "All x values identical"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        TnonlinearForm* w = run(c.range);
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        EXPECT_TRUE(w == nullptr || !w->isVisible());
    }
    // After a good fit, a refused selection on the open window keeps the fit on screen and the
    // options draw nothing from the released selection.
    fill(puromycinTsv);
    TnonlinearForm* w = run("A1:B12");
    ASSERT_TRUE(w->isVisible());
    run("A1:A12");
    EXPECT_EQ(dialogs().errors(), QStringList({"Two columns not selected"}));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->aLabel->text(), "110.42");
    w->labelsCheck->setChecked(true);
    w->confCheck->setChecked(true);
    EXPECT_EQ(w->graph.grc->title, "y = 110.42x + 103.49");
}

}  // namespace nonlinear_window_test
