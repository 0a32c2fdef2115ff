// The correspondence analysis window driven through its menu command on the dune meadows
// (vegan's dune, tests/data/dune.tsv): the Summary and score grids against the SVD in R
// (ca_reference.R), the axis lists, the scalings, the scatter plot's display list, a missing
// cell, and the selections it refuses.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <algorithm>

#include "analyses/multivariate/caUnit.h"
#include "communitydata.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

const char* const caMenuPath = "Multivariate>Ordination>Correspondence (CA)";

int countObjects(const grcontext* g, otype type, bool visibleOnly = false) {
    return int(std::count_if(g->grobjects.begin(), g->grobjects.end(), [&](const grobjectP& o) {
        return o->otyp == type && (!visibleOnly || o->visible);
    }));
}

QStringList items(const QComboBox* c) {
    QStringList list;
    for (int i = 0; i < c->count(); ++i) list << c->itemText(i);
    return list;
}

QStringList gridRow(const TResultGrid* g, int row) {
    QStringList cells;
    for (int c = 0; c < g->ColumnCount(); ++c) cells << g->Cells(c, row);
    return cells;
}

// A cell's number without its sign (each axis's sign is the decomposition's choice).
double magnitude(const TResultGrid* g, int col, int row) {
    return std::fabs(g->Cells(col, row).toDouble());
}

class CaWindow : public MainFormTest {
protected:
    TcorrespondForm* run() {
        form().menuAction(caMenuPath)->trigger();
        return form().findChild<TcorrespondForm*>();
    }
    TcorrespondForm* runDune() {
        fill(communityTsv("dune.tsv"));
        select("A1:AD20");
        return run();
    }
};

}  // namespace

TEST_F(CaWindow, DuneThroughTheMenu) {
    TcorrespondForm* w = runDune();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Correspondence analysis");
    QStringList captions;
    for (int i = 0; i < w->pageTabs->count(); ++i) captions << w->pageTabs->tabText(i);
    EXPECT_EQ(captions, QStringList({"Summary", "Scatter plot", "Row scores", "Column scores"}));
    EXPECT_EQ(w->pageTabs->currentIndex(), 1);

    // 20 rows of the Summary grid: the header and axes 1..19 (ca_reference.R).
    ASSERT_EQ(w->summaryGrid->RowCount(), 20);
    EXPECT_EQ(gridRow(w->summaryGrid, 0),
              QStringList({"Axis", "Eigenvalue", "% of total", "Cumulative"}));
    EXPECT_EQ(gridRow(w->summaryGrid, 1), QStringList({"1", "0.536005", "25.34", "25.34"}));
    EXPECT_EQ(gridRow(w->summaryGrid, 19)[0], "19");
    EXPECT_EQ(w->summaryGrid->Cells(1, 19), "0.00347692");

    QStringList axes;
    for (int k = 1; k <= 19; ++k) axes << "Axis " + QString::number(k);
    EXPECT_EQ(items(w->pc1Combo), axes);
    EXPECT_EQ(items(w->pc2Combo), axes);
    EXPECT_EQ(w->pc1Combo->currentIndex(), 0);
    EXPECT_EQ(w->pc2Combo->currentIndex(), 1);

    // Row principal: meadow 1 at F (0.594246, 0.684864), Achimill at G / Dalpha (1.24104).
    const TResultGrid* rows = w->rowScoresGrid;
    const TResultGrid* cols = w->columnScoresGrid;
    ASSERT_EQ(rows->RowCount(), 21);
    ASSERT_EQ(rows->ColumnCount(), 20);
    EXPECT_EQ(rows->Cells(0, 0), "");
    EXPECT_EQ(rows->Cells(1, 0), "Axis 1");
    EXPECT_EQ(rows->Cells(19, 0), "Axis 19");
    EXPECT_EQ(rows->Cells(0, 1), "1");
    EXPECT_DOUBLE_EQ(magnitude(rows, 1, 1), 0.594246);
    EXPECT_DOUBLE_EQ(magnitude(rows, 2, 1), 0.684864);
    ASSERT_EQ(cols->RowCount(), 31);
    EXPECT_EQ(cols->Cells(0, 1), "Achimill");
    EXPECT_DOUBLE_EQ(magnitude(cols, 1, 1), 1.24104);
    EXPECT_NEAR(magnitude(cols, 1, 30), 1.951986 / std::sqrt(0.536005123), 5e-6);

    // Column principal: columns at G, rows at F / Dalpha; the Summary stays.
    w->scaleCombo->setCurrentIndex(1);
    EXPECT_DOUBLE_EQ(magnitude(cols, 1, 1), 0.908594);
    EXPECT_DOUBLE_EQ(magnitude(cols, 3, 30), 0.859481);
    EXPECT_NEAR(magnitude(rows, 1, 1), 0.5942456 / std::sqrt(0.536005123), 5e-6);
    EXPECT_EQ(gridRow(w->summaryGrid, 1), QStringList({"1", "0.536005", "25.34", "25.34"}));
}

TEST_F(CaWindow, ScatterPlotOptions) {
    fill(communityTsv("dune.tsv"));
    // Management of the meadows (vegan's dune.env) as group column AE.
    const char* management[20] = {"SF", "BF", "SF", "SF", "HF", "HF", "HF", "HF", "HF", "BF",
                                  "BF", "SF", "SF", "NM", "NM", "SF", "NM", "NM", "NM", "NM"};
    grid().setColumnCount(testkit::gridColumn("AE") + 1);
    grid().setCells(testkit::gridColumn("AE"), 1, "Group");
    for (int i = 0; i < 20; ++i) grid().setCells(testkit::gridColumn("AE"), i + 3, management[i]);
    select("A1:AE20");
    TcorrespondForm* w = run();
    ASSERT_TRUE(w && w->isVisible());
    const grcontext* g = w->scatter.grc.get();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->centerAx);
    EXPECT_FALSE(g->frame);
    // 20 row symbols and 30 column dots, 50 labels.
    EXPECT_EQ(countObjects(g, otype::Dot), 50);
    EXPECT_EQ(countObjects(g, otype::Txt, true), 50);

    w->labelsCheck->setChecked(false);
    g = w->scatter.grc.get();
    EXPECT_EQ(countObjects(g, otype::Txt, true), 0);
    w->rowsCheck->setChecked(false);
    EXPECT_EQ(countObjects(g, otype::Dot), 30);
    // Hulls of the four management types are drawn with or without the row points.
    w->convexCheck->setChecked(true);
    EXPECT_EQ(countObjects(g, otype::Polygon), 4);
    w->columnsCheck->setChecked(false);
    EXPECT_EQ(countObjects(g, otype::Dot), 0);
    w->ellipseCheck->setChecked(true);
    EXPECT_EQ(countObjects(g, otype::Ellipse), 4);

    // The plot follows the axis lists: axis 3 against axis 1.
    w->columnsCheck->setChecked(true);
    w->pc2Combo->setCurrentIndex(2);
    double top = -1e9;
    for (const grobjectP& o : g->grobjects)
        if (o->otyp == otype::Dot) top = std::max(top, std::fabs(o->y1));
    // Standard coordinates of the columns on axis 3 (ca_reference.R): Callcusp 0.859481/0.5097.
    EXPECT_GT(top, 1.6);
}

TEST_F(CaWindow, AMissingCellIsItsColumnsMean) {
    // Meadow 1's Achimill (1) left out: analysed as the mean of the other 19 values.
    const CommunityTable dune = readCommunity("dune.tsv");
    TarrayDD x = dune.x;
    double sum = 0.0;
    for (int i = 2; i <= 20; ++i) sum += x[i][1];
    x[1][1] = sum / 19.0;
    const ca::Result expected = ca::correspond(x, 20, 30);

    fill(communityTsv("dune.tsv"));
    testkit::typeCell(form(), testkit::gridColumn("A"), 3, "");
    select("A1:AD20");
    TcorrespondForm* w = run();
    ASSERT_TRUE(w && w->isVisible());
    for (int k = 1; k <= 19; ++k)
        EXPECT_NEAR(w->result.eigenvalues[k], expected.eigenvalues[k], 1e-12) << k;
}

TEST_F(CaWindow, OneAxisWithInertiaFillsBothListsWithIt) {
    // Two pairs of proportional rows: only axis 1 has an eigenvalue of at least 1e-30.
    fill("\ta\tb\tc\n1\t1\t2\t3\n2\t2\t4\t6\n3\t3\t1\t1\n4\t6\t2\t2\n");
    select("A1:C4");
    TcorrespondForm* w = run();
    ASSERT_TRUE(w && w->isVisible());
    EXPECT_EQ(items(w->pc1Combo), QStringList{"Axis 1"});
    EXPECT_EQ(items(w->pc2Combo), QStringList{"Axis 1"});
    EXPECT_EQ(w->pc2Combo->currentIndex(), 0);
    // The grids show both axes all the same.
    EXPECT_EQ(w->rowScoresGrid->ColumnCount(), 3);
}

TEST_F(CaWindow, RefusedSelections) {
    struct Case {
        const char* what;
        const char* tsv;
        const char* range;
        const char* error;
    };
    const Case cases[] = {
        {"two columns", "\ta\tb\n1\t1\t2\n2\t3\t4\n3\t5\t6\n", "A1:B3",
         "At least 3 rows and 3 columns required"},
        {"two rows", "\ta\tb\tc\n1\t1\t2\t3\n2\t3\t4\t5\n", "A1:C2",
         "At least 3 rows and 3 columns required"},
        {"all zero", "\ta\tb\tc\n1\t0\t0\t0\n2\t0\t0\t0\n3\t0\t0\t0\n", "A1:C3",
         "Matrix is all zero"},
        {"zero row", "\ta\tb\tc\n1\t1\t2\t3\n2\t0\t0\t0\n3\t3\t1\t2\n", "A1:C3",
         "Matrix contains all-zero rows"},
        {"zero column", "\ta\tb\tc\n1\t1\t0\t3\n2\t2\t0\t1\n3\t3\t0\t2\n", "A1:C3",
         "Matrix contains all-zero columns"},
        {"column of unknowns", "\ta\tb\tc\n1\t1\t?\t3\n2\t2\t?\t1\n3\t3\t?\t2\n", "A1:C3",
         "Matrix contains all-zero columns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        grid().clearCells();
        fill(c.tsv);
        select(c.range);
        dialogs().clear();
        TcorrespondForm* w = run();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(w->computed());
    }
}

TEST_F(CaWindow, AFailedRerunLeavesThePagesButNotTheOptions) {
    TcorrespondForm* w = runDune();
    ASSERT_TRUE(w && w->computed());
    const int objects = int(w->scatter.grc->grobjects.size());
    select("A1:B20");
    run();
    EXPECT_EQ(dialogs().errors(), QStringList{"At least 3 rows and 3 columns required"});
    EXPECT_FALSE(w->computed());
    EXPECT_EQ(w->summaryGrid->Cells(1, 1), "0.536005");
    w->rowsCheck->setChecked(false);
    EXPECT_EQ(int(w->scatter.grc->grobjects.size()), objects);
}

// Rows of equal proportions have no inertia: the window says nothing, shows itself with the
// pages it had and keeps its options idle until a table with inertia comes.
TEST_F(CaWindow, ATableWithoutInertiaWritesNothing) {
    const char* const independence = "\ta\tb\tc\n1\t1\t2\t3\n2\t2\t4\t6\n3\t3\t6\t9\n";
    fill(independence);
    select("A1:C3");
    TcorrespondForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->summaryGrid->RowCount(), 0);

    // After a computation: the same table in the same window.
    grid().clearCells();
    ASSERT_EQ(runDune(), w);
    ASSERT_TRUE(w->computed());
    const int objects = int(w->scatter.grc->grobjects.size());
    grid().clearCells();
    fill(independence);
    select("A1:C3");
    dialogs().clear();
    run();
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->processing);
    EXPECT_EQ(w->summaryGrid->Cells(1, 1), "0.536005");
    EXPECT_EQ(w->pc1Combo->count(), 19);
    w->rowsCheck->setChecked(false);
    EXPECT_EQ(int(w->scatter.grc->grobjects.size()), objects);
}
