// The principal components window driven through its menu command: Anderson's iris
// measurements with the species as group column (R's datasets::iris, tests/data/iris.tsv),
// the Summary, Scores and Loadings grids against prcomp (pca_reference.R), the axis lists, the
// three graphs on their display lists, the options, the bootstrap, detaching, and the
// selections it refuses.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <algorithm>

#include "analyses/multivariate/pcaUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

const char* const pcaMenuPath = "Multivariate>Ordination>Principal components (PCA)";

QString irisTsv() {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/iris.tsv");
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

int countObjects(const grcontext* g, otype type, TAlphaColor color = 0) {
    return int(std::count_if(g->grobjects.begin(), g->grobjects.end(), [&](const grobjectP& o) {
        return o->otyp == type && (color == 0 || o->Color == color);
    }));
}

QStringList items(const QComboBox* c) {
    QStringList list;
    for (int i = 0; i < c->count(); ++i) list << c->itemText(i);
    return list;
}

class PcaWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        rtlRandSeed(5);
    }
    TpcaForm* run() {
        form().menuAction(pcaMenuPath)->trigger();
        return form().findChild<TpcaForm*>();
    }
    // Iris with its species as group column E.
    TpcaForm* runIris() {
        fill(irisTsv());
        grid().setCells(testkit::gridColumn("E"), 1, "Group");
        select("A1:E150");
        return run();
    }
};

}  // namespace

TEST_F(PcaWindow, IrisThroughTheMenu) {
    TpcaForm* w = runIris();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Principal components analysis");
    QStringList captions;
    for (int i = 0; i < w->pageTabs->count(); ++i) captions << w->pageTabs->tabText(i);
    EXPECT_EQ(captions, QStringList({"Summary", "Scatter plot", "Scores", "Loadings plot",
                                     "Loadings", "Scree plot"}));
    EXPECT_EQ(w->pageTabs->currentIndex(), 0);
    EXPECT_TRUE(w->groupsCombo->isEnabled());  // three species
    EXPECT_FALSE(w->missingCombo->isEnabled());

    // prcomp(iris[, 1:4]): eigenvalues with 6 digits, percentages with 5.
    TResultGrid* s = w->summaryGrid;
    ASSERT_EQ(s->ColumnCount(), 3);
    ASSERT_EQ(s->RowCount(), 5);
    EXPECT_EQ(s->Cells(1, 0), "Eigenvalue");
    EXPECT_EQ(s->Cells(1, 1), "4.22824");
    EXPECT_EQ(s->Cells(2, 1), "92.462");
    EXPECT_EQ(s->Cells(1, 2), "0.242671");
    EXPECT_EQ(s->Cells(2, 2), "5.3066");
    EXPECT_EQ(s->Cells(1, 4), "0.0238351");

    const QStringList pcs = {"PC 1", "PC 2", "PC 3", "PC 4"};
    EXPECT_EQ(items(w->pc1Combo), pcs);
    EXPECT_EQ(items(w->pc2Combo), pcs);
    EXPECT_EQ(items(w->compoCombo), pcs);
    EXPECT_EQ(w->pc1Combo->currentIndex(), 0);
    EXPECT_EQ(w->pc2Combo->currentIndex(), 1);

    // Scores (prcomp's x, signs of coefficient sums >= 0) and coefficients.
    TResultGrid* sc = w->scoresGrid;
    EXPECT_EQ(sc->ColumnCount(), 5);
    EXPECT_EQ(sc->RowCount(), 151);
    EXPECT_EQ(sc->Cells(1, 0), "PC 1");
    EXPECT_EQ(sc->Cells(0, 51), "51");
    EXPECT_EQ(sc->Cells(1, 51), "1.2848");
    EXPECT_EQ(sc->Cells(2, 150), "-0.28266");
    TResultGrid* ld = w->loadingsGrid;
    EXPECT_EQ(ld->RowCount(), 5);
    EXPECT_EQ(ld->Cells(0, 3), "Petal.Length");
    EXPECT_EQ(ld->Cells(1, 3), "0.85667");
    EXPECT_EQ(ld->Cells(2, 2), "0.73016");

    // The graphs: 150 points; 4 bars; the scree line through 4 dots.
    ASSERT_TRUE(w->scatterGraph.grc && w->loadingsGraph.grc && w->screeGraph.grc);
    EXPECT_EQ(countObjects(w->scatterGraph.grc.get(), otype::Dot), 150);
    EXPECT_EQ(w->scatterGraph.grc->xlabeltext, "Component 1");
    EXPECT_EQ(w->scatterGraph.grc->ylabeltext, "Component 2");
    EXPECT_EQ(countObjects(w->loadingsGraph.grc.get(), otype::Rec), 4);
    EXPECT_EQ(w->loadingsGraph.grc->xlabelstringlist,
              QStringList({"Sepal.Length", "Sepal.Width", "Petal.Length", "Petal.Width"}));
    EXPECT_EQ(w->loadingsGraph.grc->ylabeltext, "Loading");
    EXPECT_EQ(w->loadingsGraph.grc->xscalestart, 0.0);
    EXPECT_EQ(w->loadingsGraph.grc->xscaleend, 5.0);
    EXPECT_EQ(countObjects(w->screeGraph.grc.get(), otype::Line, 0xFF0000FF), 3);
    EXPECT_EQ(countObjects(w->screeGraph.grc.get(), otype::Dot), 4);
    EXPECT_EQ(w->screeGraph.grc->xscaleend, 5.0);
    EXPECT_EQ(w->screeGraph.grc->mintick, 6);
    for (QWidget* page : {w->scatterPage, w->loadingsPlotPage, w->screePage})
        EXPECT_GT(w->graphObjectCount(page), 0);

    // Copy on the Summary page gives the grid as text.
    w->pageTabs->setCurrentIndex(0);
    w->copyButton->click();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("PC\tEigenvalue\t% variance"));
}

TEST_F(PcaWindow, ScatterPlotOptions) {
    TpcaForm* w = runIris();
    ASSERT_TRUE(w && w->isVisible());
    const grcontext* g = w->scatterGraph.grc.get();
    const int plain = int(g->grobjects.size());

    // Biplot: a green line from the origin and a blue name per variable.
    w->biplotCheck->setChecked(true);
    EXPECT_EQ(countObjects(g, otype::Line, 0xFF008000), 4);
    int names = 0;
    for (const grobjectP& o : g->grobjects)
        if (o->otyp == otype::Txt && o->visible && o->text == "Petal.Length") ++names;
    EXPECT_EQ(names, 1);
    w->biplotCheck->setChecked(false);
    EXPECT_EQ(int(g->grobjects.size()), plain);

    // Hulls, ellipses and labels per species; the spanning tree joins 150 points by 149 edges.
    w->convexCheck->setChecked(true);
    EXPECT_EQ(countObjects(g, otype::Polygon), 3);
    w->ellipseCheck->setChecked(true);
    EXPECT_EQ(countObjects(g, otype::Ellipse), 3);
    w->mstCheck->setChecked(true);
    EXPECT_EQ(countObjects(g, otype::Line, 0xFF808080), 149);
    w->grouplabelsCheck->setChecked(true);
    QStringList groups;
    for (const grobjectP& o : g->grobjects)
        if (o->otyp == otype::Txt && o->tag == 3) groups << o->text;
    EXPECT_EQ(groups, QStringList({"setosa", "versicolor", "virginica"}));

    // Row labels are there always, visible only when asked for.
    auto visibleLabels = [g] {
        int n = 0;
        for (const grobjectP& o : g->grobjects)
            if (o->otyp == otype::Txt && o->tag == 2 && o->visible) ++n;
        return n;
    };
    EXPECT_EQ(visibleLabels(), 0);
    w->labelsCheck->setChecked(true);
    EXPECT_EQ(visibleLabels(), 150);

    // Other axes and the eigenvalue scale (scores / sdev, pca_reference.R) in the Scores grid.
    w->pc1Combo->setCurrentIndex(2);
    EXPECT_EQ(g->xlabeltext, "Component 3");
    w->matrixCombo->setCurrentIndex(1);
    w->recomputeButton->click();
    w->scaleCheck->setChecked(true);
    EXPECT_EQ(w->scoresGrid->Cells(1, 1), "-1.3212");
    EXPECT_EQ(w->scoresGrid->Cells(3, 150), "1.3743");
}

TEST_F(PcaWindow, LoadingsAndScreeOptions) {
    TpcaForm* w = runIris();
    ASSERT_TRUE(w && w->isVisible());
    const grcontext* g2 = w->loadingsGraph.grc.get();
    auto barHeight = [g2](int i) -> double {
        int n = 0;
        for (const grobjectP& o : g2->grobjects)
            if (o->otyp == otype::Rec && ++n == i) return o->y2;
        return NAN;
    };
    EXPECT_NEAR(barHeight(2), -0.084522514064568788, 1e-12);
    w->compoCombo->setCurrentIndex(1);
    EXPECT_NEAR(barHeight(2), 0.73016143478502815, 1e-12);
    // Correlations: the plot and the Loadings grid (cor(x, scores) in R).
    w->compoCombo->setCurrentIndex(0);
    w->corrRadio->setChecked(true);
    EXPECT_EQ(w->loadingsGraph.grc->ylabeltext, "Correlation");
    EXPECT_NEAR(barHeight(3), 0.99787394224131121, 1e-12);
    EXPECT_EQ(w->loadingsGrid->Cells(1, 2), "-0.39875");
    w->coeffRadio->setChecked(true);
    EXPECT_EQ(w->loadingsGrid->Cells(1, 2), "-0.084523");

    // The broken stick of 4 components: 52.08, 27.08, 14.58, 6.25 in red dash-dot lines.
    w->brstickCheck->setChecked(true);
    std::vector<double> stick;
    for (const grobjectP& o : w->screeGraph.grc->grobjects)
        if (o->otyp == otype::Line && o->Color == 0xFFFF0000) {
            EXPECT_EQ(o->style, TStrokeDash::DashDot);
            if (stick.empty()) stick.push_back(o->y1);
            stick.push_back(o->y2);
        }
    ASSERT_EQ(stick.size(), 4u);
    EXPECT_NEAR(stick[0], 52.083333333333336, 1e-9);
    EXPECT_NEAR(stick[3], 6.25, 1e-9);
}

TEST_F(PcaWindow, BootstrapIntervalsOnTheGraphsAndTheSummary) {
    TpcaForm* w = runIris();
    ASSERT_TRUE(w && w->isVisible());
    w->bootEdit->setText("200");
    w->recomputeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_FALSE(w->processing);
    EXPECT_FALSE(w->progressBar->isVisible());
    EXPECT_TRUE(w->closeButton->isEnabled());
    TResultGrid* s = w->summaryGrid;
    ASSERT_EQ(s->ColumnCount(), 5);
    EXPECT_EQ(s->Cells(3, 0), "Eig 2.5%");
    EXPECT_EQ(s->Cells(4, 0), "Eig 97.5%");
    // The share of PC 1 (92.46 %) lies inside its interval.
    EXPECT_LT(s->Cells(3, 1).toDouble(), 92.46);
    EXPECT_GT(s->Cells(4, 1).toDouble(), 92.46);
    EXPECT_EQ(countObjects(w->screeGraph.grc.get(), otype::Vertbarline), 4);
    EXPECT_EQ(countObjects(w->loadingsGraph.grc.get(), otype::Vertbarline), 4);
    // Correlations show no coefficient limits.
    w->corrRadio->setChecked(true);
    EXPECT_EQ(countObjects(w->loadingsGraph.grc.get(), otype::Vertbarline), 0);

    // Within groups: no bootstrap, the count back to 0, three columns.
    dialogs().clear();
    w->bootEdit->setText("200");
    w->groupsCombo->setCurrentIndex(1);
    w->recomputeButton->click();
    EXPECT_EQ(dialogs().errors(),
              QStringList{"Bootstrapping not yet supported for within- or between-group PCA"});
    EXPECT_EQ(w->bootEdit->text(), "0");
    EXPECT_EQ(w->summaryGrid->ColumnCount(), 3);
    EXPECT_EQ(countObjects(w->screeGraph.grc.get(), otype::Vertbarline), 0);
}

TEST_F(PcaWindow, SmallShapes) {
    // Two rows: one component, which both axis lists select.
    fill("\tA\tB\tC\n1\t1\t2\t3\n2\t4\t0\t5\n");
    select("A1:C2");
    TpcaForm* w = run();
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(items(w->pc1Combo), QStringList{"PC 1"});
    EXPECT_EQ(items(w->pc2Combo), QStringList{"PC 1"});
    EXPECT_EQ(w->pc1Combo->currentIndex(), 0);
    EXPECT_EQ(w->pc2Combo->currentIndex(), 0);
    EXPECT_EQ(w->summaryGrid->RowCount(), 2);
    EXPECT_FALSE(w->groupsCombo->isEnabled());

    // Missing cells enable the imputation choice; more columns than rows: rows - 1 components.
    fill("\tA\tB\tC\tD\tE\n1\t1\t2\t3\t1\t0\n2\t4\t\t5\t2\t1\n3\t2\t2\t9\t0\t3\n");
    select("A1:E3");
    w = run();
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_TRUE(w->missingCombo->isEnabled());
    EXPECT_EQ(items(w->compoCombo), QStringList({"PC 1", "PC 2"}));
    EXPECT_EQ(w->loadingsGrid->ColumnCount(), 3);
    EXPECT_EQ(w->loadingsGrid->RowCount(), 6);
}

// Iterative imputation of the same concentrations typed in mol/L and x 1E7 (two empty cells)
// converges alike: PC 1 holds 96.124 % (pca_reference.R).
TEST_F(PcaWindow, IterativeImputationInEitherUnit) {
    const int conc[20][4] = {
        {323, 202, 443, 159}, {147, 100, 225, 87},  {178, 103, 257, 108}, {166, 165, 269, 74},
        {164, 95, 240, 101},  {154, 118, 241, 89},  {245, 157, 352, 130}, {200, 135, 296, 112},
        {198, 174, 310, 95},  {307, 221, 436, 143}, {209, 178, 320, 96},  {343, 217, 463, 161},
        {315, 216, 439, 144}, {215, 161, 328, 101}, {291, 215, 417, 123}, {218, 175, 330, 94},
        {165, 103, 239, 93},  {174, 163, 283, 74},  {198, 153, 301, 97},  {253, 173, 355, 137}};
    for (const char* unit : {"E-5", "E2"}) {  // hundredths of 1E-3 mol/L, and x 1E7
        SCOPED_TRACE(unit);
        QString tsv = "\tA\tB\tC\tD\n";
        for (int i = 0; i < 20; ++i) {
            tsv += QString::number(i + 1);
            for (int j = 0; j < 4; ++j) {
                const bool empty = (i == 3 && j == 1) || (i == 12 && j == 3);
                tsv += "\t" + (empty ? QString() : QString::number(conc[i][j]) + unit);
            }
            tsv += "\n";
        }
        fill(tsv);
        select("A1:D20");
        TpcaForm* w = run();
        ASSERT_TRUE(w && w->isVisible());
        w->missingCombo->setCurrentIndex(1);  // "Iterative imputation"
        w->recomputeButton->click();
        EXPECT_EQ(w->summaryGrid->Cells(2, 1), "96.124");
    }
}

TEST_F(PcaWindow, RefusedSelections) {
    struct Case {
        const char* tsv;
        const char* range;
        QString error;
    };
    const std::vector<Case> cases = {
        {"\tA\tB\n1\t1\t2\n", "A1:B1", "At least 2 rows and 2 columns required"},
        {"\tA\n1\t1\n2\t3\n3\t4\n", "A1:A3", "At least 2 rows and 2 columns required"},
        // An empty column is not taken; one of "?" cells is.
        {"\tA\tB\tC\n1\t1\t?\t2\n2\t3\t?\t1\n3\t4\t?\t7\n", "A1:C3", "No values for variable B"},
        {"\tA\tB\n1\t1\t1\n2\t1\t1\n3\t1\t1\n", "A1:B3", "Total variance is zero"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tsv);
        dialogs().clear();
        fill(c.tsv);
        select(c.range);
        TpcaForm* w = run();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(w->orgarr);
        delete w;
    }
}

TEST_F(PcaWindow, RefusesMoreThanTenThousandColumns) {
    // Two rows of 10 001 columns (A .. NTQ).
    QString tsv;
    for (int j = 1; j <= 10001; ++j) tsv += "\tv" + QString::number(j);
    for (int i = 1; i <= 2; ++i) {
        tsv += "\n" + QString::number(i);
        for (int j = 1; j <= 10001; ++j) tsv += "\t" + QString::number(i * j % 7);
    }
    fill(tsv + "\n");
    select("A1:NTQ2");
    TpcaForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList{"PCA handles maximum 10,000 columns"});
    EXPECT_FALSE(w->isVisible());
}

TEST_F(PcaWindow, AFailedRunLeavesTheWindowAsItWas) {
    TpcaForm* w = runIris();
    ASSERT_TRUE(w && w->isVisible());
    // A constant column on correlations: the message, and the window keeps the iris analysis.
    w->matrixCombo->setCurrentIndex(1);
    dialogs().clear();
    fill("\tA\tB\n1\t1\t5\n2\t2\t5\n3\t4\t5\n");
    select("A1:B3");
    run();
    EXPECT_EQ(dialogs().errors(), QStringList{"Zero stdev in column"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->orgarr->numrows, 150);
    EXPECT_EQ(w->summaryGrid->Cells(1, 1), "4.22824");
    // Its options still act on it.
    w->biplotCheck->setChecked(true);
    EXPECT_EQ(countObjects(w->scatterGraph.grc.get(), otype::Dot), 150);

    // A count that is no integer stops Recompute with the conversion's message.
    dialogs().clear();
    w->bootEdit->setText("abc");
    w->recomputeButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList{"'abc' is not a valid integer value"});
    EXPECT_EQ(w->summaryGrid->Cells(1, 1), "4.22824");
}

TEST_F(PcaWindow, PagesDetachAndReattach) {
    TpcaForm* w = runIris();
    ASSERT_TRUE(w && w->isVisible());
    w->detachsummaryButton->click();
    EXPECT_TRUE(w->isDetached(w->summaryPage));
    EXPECT_EQ(w->detachsummaryButton->text(), "Reattach tab");
    EXPECT_EQ(w->pageTabs->count(), 5);
    w->detachscreeButton->click();
    EXPECT_TRUE(w->isDetached(w->screePage));
    EXPECT_EQ(w->detachscreeButton->text(), "Reattach tab");
    // A detached graph still follows its options.
    w->brstickCheck->setChecked(true);
    EXPECT_EQ(countObjects(w->screeGraph.grc.get(), otype::Line, 0xFFFF0000), 3);
    // Back in the reverse order, each to the place it left.
    w->detachscreeButton->click();
    w->detachsummaryButton->click();
    EXPECT_FALSE(w->isDetached(w->summaryPage));
    EXPECT_EQ(w->detachsummaryButton->text(), "Detach tab");
    EXPECT_EQ(w->pageTabs->count(), 6);
    EXPECT_EQ(w->pageTabs->tabText(0), "Summary");
    EXPECT_EQ(w->pageTabs->tabText(5), "Scree plot");
}
