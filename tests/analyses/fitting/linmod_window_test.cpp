// The "Linear fit" window through its menu command: R's cars on every page (values from
// linmod_reference.R at 5 significant digits), the selection errors, one column against its
// positions, several pairs, the method and display options and the failures of one pair.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRadioButton>

#include "analyses/fitting/linmodUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

using testkit::ReportValues;

// Test files are compiled in batches: the helpers are the fixture's own.
class LinmodWindow : public MainFormTest {
protected:
    static QString dataFile(const QString& name) {
        QFile f(QString(VORN_TEST_DATA) + "/" + name);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    void SetUp() override {
        MainFormTest::SetUp();
        setseed(-2);
        rtlRandSeed(5);
    }
    TlinmodForm* run() {
        form().menuAction("Model>Linear>Bivariate")->trigger();
        return form().findChild<TlinmodForm*>();
    }
    QStringList gridRow(TlinmodForm* w, int row) {
        QStringList cells;
        for (int c = 0; c < w->residualsGrid->ColumnCount(); ++c)
            cells << w->residualsGrid->Cells(c, row);
        return cells;
    }
    int count(const grcontext* g, otype kind) {
        return int(std::count_if(g->grobjects.begin(), g->grobjects.end(),
                                 [kind](const grobjectP& o) { return o->otyp == kind; }));
    }
};

TEST_F(LinmodWindow, CarsOnEveryPage) {
    fill(dataFile("cars.tsv"));
    select("A1:B50");
    TlinmodForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->processing);

    // lm(dist ~ speed) and cor.test.
    const ReportValues s(w->stat_HTMLText->Text());
    EXPECT_TRUE(s.plain().startsWith("Ordinary Least Squares Regression: speed-dist"));
    EXPECT_EQ(s.text("Slope a"), "3.9324");
    EXPECT_EQ(s.text("Std. error a"), "0.41551");
    EXPECT_EQ(s.text("Intercept b"), "-17.579");
    EXPECT_EQ(s.text("Std. error b"), "6.7584");
    EXPECT_EQ(s.text("r"), "0.80689");
    EXPECT_EQ(s.text("r2"), "0.65108");
    EXPECT_EQ(s.text("t"), "9.464");
    EXPECT_EQ(s.text("p (uncorr.)"), "1.4898E-12");
    EXPECT_EQ(s.text("Permutation p"), "0.0001");
    EXPECT_TRUE(s.text("Slope a", 1).startsWith("(3."));

    // One pair: the pair lists are hidden, slope and intercept shown on the Plot page.
    EXPECT_TRUE(w->pairCombo->isHidden());
    EXPECT_FALSE(w->slopeLabel->isHidden());
    EXPECT_EQ(w->slopeLabel->text(), "3.9324");
    EXPECT_EQ(w->intLabel->text(), "-17.579");

    // The residual table and report (dwtest, bptest).
    EXPECT_EQ(gridRow(w, 0), QStringList({"speed", "dist", "Regress.", "Residual"}));
    EXPECT_EQ(gridRow(w, 1), QStringList({"4", "2", "-1.8495", "3.8495"}));
    EXPECT_EQ(gridRow(w, 50), QStringList({"25", "85", "80.731", "4.2689"}));
    EXPECT_EQ(w->res_HTMLText->Text(),
              "<b>Std. error of estimate:</b><br>15.069<br><br>"
              "<b>Durbin-Watson statistic:</b><br>1.6762<br>"
              "<b><i>p</i> (no pos. autocorr.):</b><br>0.095217<br><br>"
              "<b>Breusch-Pagan statistic:</b><br>3.2149<br>"
              "<b><i>p</i> (homoskedastic):</b><br>0.072972<br>");
    EXPECT_EQ(w->compare_HTMLText->Text(), "Only one x-y pair given");

    // The plot: 50 points, their labels and one red line.
    const grcontext* g = w->plotGraph.grc.get();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->xlabeltext, "speed");
    EXPECT_EQ(g->ylabeltext, "dist");
    EXPECT_EQ(count(g, otype::Dot), 50);
    EXPECT_EQ(count(g, otype::Line), 1);
    EXPECT_EQ(count(g, otype::Polyline), 0);
    // The 95 % band: two blue polylines of 11 points.
    w->confidenceCheck->setChecked(true);
    g = w->plotGraph.grc.get();
    EXPECT_EQ(count(g, otype::Polyline), 2);
    for (const grobjectP& o : g->grobjects)
        if (o->otyp == otype::Polyline) {
            EXPECT_EQ(o->Color, 0xFF0000FFu);
            EXPECT_EQ(o->pointlistx.size(), 11u);
        }

    // Residual plot: a scatter of 50 residuals on speed and the zero line; the histogram
    // switches the options.
    const grcontext* g2 = w->residGraph.grc.get();
    ASSERT_NE(g2, nullptr);
    EXPECT_EQ(g2->xlabeltext, "speed");
    EXPECT_EQ(g2->ylabeltext, "Residual");
    EXPECT_EQ(count(g2, otype::Dot), 50);
    EXPECT_FALSE(w->normalCheck->isEnabled());
    EXPECT_TRUE(w->labelsCheck2->isEnabled());
    w->res_histRadio->setChecked(true);
    g2 = w->residGraph.grc.get();
    EXPECT_EQ(g2->xlabeltext, "Residual");
    EXPECT_EQ(g2->ylabeltext, "Frequency");
    EXPECT_GT(count(g2, otype::Rec), 0);
    EXPECT_TRUE(w->normalCheck->isEnabled());
    EXPECT_TRUE(w->kernelCheck->isEnabled());
    EXPECT_FALSE(w->labelsCheck2->isEnabled());
    w->res_scatRadio->setChecked(true);
    EXPECT_FALSE(w->normalCheck->isEnabled());
    EXPECT_TRUE(w->labelsCheck2->isEnabled());

    // Another method: a new report title; the band is for least squares only.
    w->RMAButton->setChecked(true);
    EXPECT_TRUE(ReportValues(w->stat_HTMLText->Text()).plain().startsWith("RMA Regression"));
    EXPECT_EQ(ReportValues(w->stat_HTMLText->Text()).text("Slope a"), "4.8735");
    EXPECT_FALSE(w->confidenceCheck->isEnabled());
    EXPECT_FALSE(w->confidenceCheck->isChecked());
    w->OLSButton->setChecked(true);
    EXPECT_TRUE(w->confidenceCheck->isEnabled());
    // Through the origin: lm(dist ~ 0 + speed).
    w->zeroCheck->setChecked(true);
    const ReportValues z(w->stat_HTMLText->Text());
    EXPECT_EQ(z.text("Slope a"), "2.9091");
    EXPECT_EQ(z.text("Std. error a"), "0.14137");
    EXPECT_EQ(z.text("Intercept b"), "0");
    // Log-log: lm(log10(dist) ~ log10(speed)); the table holds the fitted (log10) data.
    w->zeroCheck->setChecked(false);
    w->loglogCheck->setChecked(true);
    const ReportValues l(w->stat_HTMLText->Text());
    EXPECT_TRUE(
        l.plain().startsWith("Ordinary Least Squares Regression: speed-dist, log-log transformed"));
    EXPECT_EQ(l.text("Slope a"), "1.6024");
    EXPECT_EQ(l.text("Intercept b"), "-0.31689");
    EXPECT_EQ(gridRow(w, 0), QStringList({"log10(speed)", "log10(dist)", "Regress.", "Residual"}));
    EXPECT_EQ(gridRow(w, 1).mid(0, 2), QStringList({"0.60206", "0.30103"}));
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(LinmodWindow, SelectionErrors) {
    fill(
        "\ta\tb\tc\td\n1\t1\t2\t3\t\n2\t2\t4\t5\t1\n3\t3\t5\t7\t2\n4\t4\t9\t8\t3\n"
        "5\t5\t9\t9\t4\n");
    struct Case {
        const char* range;
        const char* message;
    };
    for (const Case& c : {Case{"A1:C5", "Need either one or an even number of columns"},
                          Case{"C1:D5", "x-y columns must have equal numbers of values"}}) {
        SCOPED_TRACE(c.range);
        dialogs().clear();
        select(c.range);
        TlinmodForm* w = run();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dialogs().errors(), QStringList({c.message}));
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->columns, nullptr);
    }
    // Only a group column: no regression to fit.
    grid().setCells(testkit::gridColumn("A"), 1, "Group");
    dialogs().clear();
    select("A1:A5");
    run();
    EXPECT_EQ(dialogs().errors(), QStringList({"No data columns selected"}));
}

TEST_F(LinmodWindow, ARefusedSelectionKeepsThePages) {
    fill("\ta\tb\tc\n1\t1\t2\t3\n2\t2\t4\t5\n3\t3\t5\t7\n4\t4\t9\t8\n");
    select("A1:B4");
    TlinmodForm* w = run();
    ASSERT_NE(w, nullptr);
    const QString before = w->stat_HTMLText->Text();
    select("A1:C4");
    run();
    EXPECT_EQ(dialogs().errors(), QStringList({"Need either one or an even number of columns"}));
    EXPECT_EQ(w->stat_HTMLText->Text(), before);
    // Without a selection the options change nothing.
    w->RMAButton->setChecked(true);
    EXPECT_EQ(w->stat_HTMLText->Text(), before);
}

TEST_F(LinmodWindow, OneColumnAgainstPositions) {
    // 2, an empty cell, 6 and 8: the pairs (1, 2), (3, 6) and (4, 8) on y = 2x.
    fill("\tv\n1\t2\n2\t\n3\t6\n4\t8\n");
    select("A1:A4");
    TlinmodForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    const ReportValues s(w->stat_HTMLText->Text());
    EXPECT_TRUE(s.plain().startsWith("Ordinary Least Squares Regression: v"));
    EXPECT_EQ(s.text("Slope a"), "2");
    EXPECT_NEAR(s.text("Intercept b").toDouble(), 0.0, 1e-12);
    EXPECT_EQ(gridRow(w, 0), QStringList({"x", "y", "Regr. y", "Residual"}));
    EXPECT_EQ(gridRow(w, 1).mid(0, 2), QStringList({"1", "2"}));
    EXPECT_EQ(gridRow(w, 2).mid(0, 2), QStringList({"3", "6"}));
    EXPECT_EQ(gridRow(w, 3).mid(0, 2), QStringList({"4", "8"}));
    EXPECT_EQ(gridRow(w, 4), QStringList({"", "", "", ""}));
    EXPECT_EQ(w->plotGraph.grc->xlabeltext, "i");
    EXPECT_EQ(w->plotGraph.grc->ylabeltext, "v");
    EXPECT_EQ(count(w->plotGraph.grc.get(), otype::Dot), 3);
}

TEST_F(LinmodWindow, SeveralPairsAndAFailedOne) {
    // Four pairs; the third has a constant x.
    fill(
        "\tA\tB\tC\tD\tE\tF\tG\tH\n"
        "1\t1\t2\t1\t5\t3\t1\t1\t1\n2\t2\t4.1\t2\t4\t3\t2\t2\t2.5\n"
        "3\t3\t5.9\t3\t3.2\t3\t3\t3\t2.9\n4\t4\t8.2\t4\t2\t3\t4\t4\t4.4\n"
        "5\t5\t9.9\t5\t0.8\t3\t5\t5\t5.1\n");
    select("A1:H5");
    TlinmodForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList({"Zero standard deviation on X"}));
    EXPECT_TRUE(w->isVisible());
    QStringList items;
    for (int i = 0; i < w->pairCombo->count(); ++i) items << w->pairCombo->itemText(i);
    EXPECT_EQ(items, QStringList({"A-B", "C-D", "E-F", "G-H"}));
    EXPECT_FALSE(w->pairCombo->isHidden());
    EXPECT_TRUE(w->slopeLabel->isHidden());
    // Lines in the palette's first colours, none for the failed pair.
    std::vector<TAlphaColor> colors;
    for (const grobjectP& o : w->plotGraph.grc->grobjects)
        if (o->otyp == otype::Line) colors.push_back(o->Color);
    EXPECT_EQ(colors, (std::vector<TAlphaColor>{0xFF000000, 0xFFFF0000, 0xFF008000}));
    EXPECT_EQ(w->plotGraph.grc->xlabeltext, "x");
    // The failed pair shows no numbers; its table columns hold the data and "?".
    w->pairCombo->setCurrentIndex(2);
    EXPECT_EQ(ReportValues(w->stat_HTMLText->Text()).text("Slope a"), "?");
    EXPECT_EQ(gridRow(w, 1).mid(8, 4), QStringList({"3", "1", "?", "?"}));
    w->pairCombo->setCurrentIndex(1);
    EXPECT_NEAR(ReportValues(w->stat_HTMLText->Text()).value("r"), -0.998, 2e-3);
    EXPECT_EQ(w->compare_HTMLText->Text(),
              "Comparison of slopes not possible: not every x-y pair could be fitted");
    // The residual lists choose their pair.
    w->pairCombo3->setCurrentIndex(3);
    EXPECT_EQ(w->residGraph.grc->xlabeltext, "G");
}

TEST_F(LinmodWindow, LogLogAndRobustFailures) {
    fill("\tx\ty\n1\t1\t2\n2\t2\t-1\n3\t3\t6\n4\t4\t9\n");
    select("A1:B4");
    TlinmodForm* w = run();
    ASSERT_NE(w, nullptr);
    dialogs().clear();
    w->loglogCheck->setChecked(true);
    EXPECT_EQ(dialogs().errors(), QStringList({"Cannot logplot zero or negative values"}));
    w->loglogCheck->setChecked(false);
    dialogs().clear();
    // Four pairs are too few for the robust fit: its message, the bootstrap's, the fit's.
    w->RobustButton->setChecked(true);
    EXPECT_EQ(dialogs().errors(), QStringList({"The number of rows must be at least 5",
                                               "Bootstrapping failed", "Error in regression"}));
    EXPECT_FALSE(w->processing);
    const ReportValues s(w->stat_HTMLText->Text());
    EXPECT_EQ(s.text("Slope a", 1), "");
    EXPECT_EQ(w->compare_HTMLText->Text(), "Only one x-y pair given");
}

TEST_F(LinmodWindow, EachPairShowsItsBoxesInTurn) {
    // The first pair has a constant x; the second, four pairs, is too few for the robust fit.
    fill("\tA\tB\tC\tD\n1\t3\t1\t1\t1\n2\t3\t2\t2\t3\n3\t3\t3\t3\t2\n4\t3\t4\t4\t5\n");
    select("A1:D4");
    TlinmodForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList({"Zero standard deviation on X"}));
    dialogs().clear();
    w->RobustButton->setChecked(true);
    EXPECT_EQ(dialogs().errors(),
              QStringList({"Zero standard deviation on X", "The number of rows must be at least 5",
                           "Bootstrapping failed", "Error in regression"}));
    EXPECT_EQ(w->compare_HTMLText->Text(),
              "Comparison of slopes not implemented for robust regression");
}
