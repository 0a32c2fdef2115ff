// The result grids of the windows as the windows' designs give them, each window opened through
// its menu command on a published data set: whether a click selects (a grid that shows no
// selection takes the click as its current cell and selects nothing; a row colour grid keeps
// its cell editors), the fixed header rows and columns, and the column widths the designs set.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <map>
#include <vector>

#include "main/mainUnit.h"
#include "platform/grid.h"
#include "scripting/scriptoutputUnit.h"
#include "support/mainkit.h"

namespace window_grids_test {

namespace {

// What a design says about selection. Unstated leaves the mode unchecked, CellRange is compared
// with the grid's mode, and None is compared and then tried out with a real mouse click in
// expectModes.
enum class Sel { Unstated, None, CellRange };

// A grid's modes; -1 (0 for the widths) where the design says nothing.
struct GridModes {
    // Object name by which findChild looks the grid up inside the window, and the label that
    // failures carry.
    const char* name;
    Sel selection = Sel::Unstated;
    // Zero is a real expectation here, a grid without fixed rows, so "not said" needs a value
    // outside the valid range. The same holds for fixedCols. A width of 0 is no useful
    // expectation, so there 0 can mean "not said".
    int fixedRows = -1;
    int fixedCols = -1;
    int defaultWidth = 0;
    std::vector<int> widths = {};  // set widths of columns 0, 1, ...; 0 = not set by the design
    // Read only after the click test, so it has an effect only together with Sel::None and a grid
    // that has cells.
    bool editors = false;          // the clicked cell opens its editor
};

// The table below fills this by position, so the order of the members matters. The two optional
// members stand last; a case that needs click but no answer has to write nullptr in between, as
// the Unitary Associations case does.
struct WindowCase {
    // Menu path with levels split by ">". It serves three times: to find the action, to find the
    // window that the action opened, and to label failures.
    const char* path;
    const char* data;  // in tests/data: a .dat file opened, a .tsv file pasted
    // Cells to select before the command, written as in a spreadsheet: A1:AD20 is 20 rows of 30
    // columns, as AD is column 26 + 4. The word "all" is used as well.
    const char* range;
    std::vector<GridModes> grids;
    const char* answer = nullptr;  // the input box's reply
    const char* click = nullptr;   // a button pressed after the command
};

// QStringLiteral builds its string at compile time, so VORN_TEST_DATA must be a macro that expands
// to a string literal. The slash is added here.
QString dataPath(const char* name) {
    return QStringLiteral(VORN_TEST_DATA) + "/" + name;
}

// Brings the tab pages holding w to the front, so that it is laid out and takes clicks.
void showPagesOf(QWidget* w) {
    // QTabWidget keeps its pages in an inner stacked widget, so a page's tab widget is its
    // grandparent, not its parent. That grandparent may be null, which qobject_cast passes on as
    // null. The indexOf test skips widgets at the same depth that are no pages. The walk goes on
    // to the top window, so tabs nested in tabs are all switched.
    for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget()))
            if (tabs->indexOf(p) >= 0) tabs->setCurrentWidget(p);
}

// Compares what the design states and lets the rest pass. For a Sel::None grid it then clicks a
// cell, which brings its tab page to the front and moves the current cell, so g must belong to a
// window that is shown.
void expectModes(TGrid* g, const GridModes& m) {
    SCOPED_TRACE(m.name);
    // Unstated has no entry, and at() would throw for it; the test below keeps it away from the
    // lookup.
    const std::map<Sel, TGridSelectionMode> modes = {
        {Sel::None, TGridSelectionMode::None}, {Sel::CellRange, TGridSelectionMode::CellRange}};
    if (m.selection != Sel::Unstated) {
        EXPECT_EQ(g->selectionMode(), modes.at(m.selection));
    }
    // -1 and 0 stand for "not said": the grid's own value passes.
    EXPECT_EQ(g->FixedRows(), m.fixedRows >= 0 ? m.fixedRows : g->FixedRows());
    // An unstated value is compared with the grid's own and so cannot fail. With fixedCols = 0 the
    // check is real: the grid must have no fixed column.
    EXPECT_EQ(g->FixedColumns(), m.fixedCols >= 0 ? m.fixedCols : g->FixedColumns());
    EXPECT_EQ(g->DefaultColumnWidth(),
              m.defaultWidth > 0 ? m.defaultWidth : g->DefaultColumnWidth());
    // Runs over the widths given, not over the grid's columns, so columns past the end of the list
    // go unchecked. For {0, 80} column 0 passes at whatever width it has and column 1 must be 80
    // wide; an empty list checks nothing.
    for (int c = 0; c < int(m.widths.size()); ++c) {
        const int w = m.widths[std::size_t(c)];
        EXPECT_EQ(g->ColumnWidths(c), w > 0 ? w : g->ColumnWidths(c)) << "column " << c;
    }
    // Grids with another or an unstated selection mode are done here. So is a grid whose model has
    // no cells, as there would be nothing to click; its mode and sizes have been checked by now.
    if (m.selection != Sel::None || g->model()->rowCount() < 1 || g->model()->columnCount() < 1)
        return;
    // A click on the first cell that is not a header: it becomes the current cell, and nothing
    // is selected.
    showPagesOf(g);
    // The page switch and the layout must have taken effect before visualRect is asked, else the
    // click could miss the cell.
    QApplication::processEvents();
    const QModelIndex cell = g->model()->index(0, 0);
    // An item view takes its cell clicks on the viewport, and visualRect gives viewport
    // coordinates, so the two fit without conversion.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
    // Qt tracks the current cell and the selected cells separately, so the click can move the one
    // while the other stays empty.
    EXPECT_EQ(g->currentIndex(), cell);
    // Emptiness is asked twice: of Qt's selection model here and of the grid's own Selection()
    // next, so that the two views of the state must agree.
    EXPECT_TRUE(g->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_TRUE(g->Selection().isEmpty());
    if (m.editors) {
        // findChild searches all levels, so it also finds an editor that is a child of the
        // viewport. The editor expected is a combo box.
        EXPECT_NE(g->findChild<QComboBox*>(), nullptr);
    }
}

// The base fixture supplies the main form, the selection and the recorded dialogs; this class adds
// the lookup of files in the test data directory.
class WindowGrids : public MainFormTest {
protected:
    void load(const char* data) { loadDataFile(dataPath(data)); }
};

}  // namespace

// All cases run in turn on one main form. A failed EXPECT lets the run go on, but a failed ASSERT
// in the loop ends the test, and the cases after it are not tried.
TEST_F(WindowGrids, SelectionFixedCellsAndWidthsAsDesigned) {
    const Sel none = Sel::None;
    const Sel range = Sel::CellRange;
    // Example of a row: {"kmeansGrid", none, 1, 0, 0, {150, 150}} asks for a click that selects
    // nothing, one fixed row, no fixed column, an unchecked default width, and columns 0 and 1 at
    // 150. The "2" after the grids is the reply to the input box. Values left off at the end keep
    // the defaults of GridModes.
    const std::vector<WindowCase> cases = {
        {"Edit>Row colors/symbols ...",
         "iris.dat",
         "A1:E150",
         {{"symGrid", none, 1, -1, 0, {100, 100, 100}, true}}},
        {"Plot>Percentiles", "faithful.tsv", "A1:A272", {{"TMSFMXGrid", range, 0, 0, 100}}},
        {"Univariate>Summary statistics",
         "usarrests.tsv",
         "A1:D50",
         {{"univarGrid", none, 1, 1, 100}}},
        {"Univariate>Normality tests", "usarrests.tsv", "A1:D50", {{"normGrid", none, 1, 1, 120}}},
        {"Univariate>Correlation", "trees.tsv", "A1:C31", {{"corrGrid", none, 1, 1, 80}}},
        {"Univariate>ANOVA etc. (several samples)>Several-sample tests (ANOVA, Kruskal-Wallis)",
         "usarrests.tsv",
         "A1:D50",
         {{"TMSFMXGrid1", none, -1, -1, 100}, {"TMSFMXGrid2", none, -1, -1, 100}}},
        {"Univariate>ANOVA etc. (several samples)>Several-sample repeated measures tests",
         "usarrests.tsv",
         "A1:D50",
         {{"TMSFMXGrid1", none, -1, -1, 100}, {"TMSFMXGrid2", none, -1, -1, 100}}},
        {"Univariate>Multiple proportion CIs",
         "smokers_percent.tsv",
         "A1:B4",
         {{"TMSFMXGrid1", Sel::Unstated, -1, 0, 103}}},
        {"Univariate>Survival analysis",
         "aml.tsv",
         "A1:D12",
         {{"TMSFMXGrid1", Sel::Unstated, -1, 0, 100}}},
        {"Multivariate>Ordination>Principal components (PCA)",
         "iris.tsv",
         "A1:D150",
         {{"summaryGrid", range, -1, -1, 68},
          {"TMSFMXGrid1", range, -1, -1, 80},
          {"TMSFMXGrid2", range, -1, -1, 80}}},
        {"Multivariate>Ordination>Principal coordinates (PCoA)",
         "usarrests.tsv",
         "A1:D50",
         {{"summaryGrid", range, -1, -1, 100}, {"TMSFMXGrid1", range, -1, -1, 80}}},
        {"Multivariate>Similarity and distance indices",
         "usarrests.tsv",
         "A1:D12",
         {{"simGrid", range, -1, -1, 68}}},
        {"Multivariate>Clustering>K-means",
         "usarrests.tsv",
         "A1:D50",
         {{"kmeansGrid", none, 1, 0, 0, {150, 150}}},
         "2"},
        {"Multivariate>Ordination>Seriation",
         "dune.tsv",
         "A1:AD20",
         {{"seriGrid", none, -1, -1, 20, {64}}}},
        {"Multivariate>Ordination>Partial Least Squares (PLS)",
         "usarrests.tsv",
         "A1:D50",
         {{"summaryGrid", range, -1, -1, 100},
          {"TMSFMXGrid1", range, -1, -1, 80, {100}},
          {"TMSFMXGrid2", range, -1, -1, 80, {100}}},
         "2"},
        {"Multivariate>Tests>One-way ANOSIM",
         "dune_management.dat",
         "A1:AE20",
         {{"pairGrid", Sel::Unstated, -1, -1, 80}}},
        {"Multivariate>Tests>One-way PERMANOVA",
         "dune_management.dat",
         "A1:AE20",
         {{"pairGrid", Sel::Unstated, -1, -1, 80}}},
        {"Multivariate>Tests>SIMPER",
         "dune_management.dat",
         "A1:AE20",
         {{"simperGrid", Sel::Unstated, -1, 0, 90}}},
        {"Multivariate>Ordination>Correspondence (CA)",
         "dune.tsv",
         "A1:AD20",
         {{"summaryGrid", range, -1, -1, 120},
          {"TMSFMXGrid1", range, -1, -1, 80},
          {"TMSFMXGrid2", range, -1, -1, 80}}},
        {"Multivariate>Ordination>Detrended correspondence (DCA)",
         "dune.tsv",
         "A1:AD20",
         {{"TMSFMXGrid1", range, -1, -1, 120}, {"TMSFMXGrid2", range, -1, -1, 120}}},
        {"Multivariate>Tests>MANOVA", "iris.dat", "A1:E150", {{"pairGrid", none, -1, -1, 80}}},
        {"Multivariate>Ordination>Discriminant analysis (LDA)",
         "iris.dat",
         "A1:E150",
         {{"TMSFMXGrid1", range, -1, -1, 80},
          {"TMSFMXGrid2", range, -1, -1, 80},
          {"TMSFMXGrid3", range, -1, 0, 125},
          {"TMSFMXGrid4", range, -1, -1, 70}}},
        {"Multivariate>Calibration>Modern Analog Technique",
         "varespec_ph.tsv",
         "A1:AS24",
         {{"TMSFMXGrid1", range, -1, 0, 120}, {"TMSFMXGrid2", range, -1, -1, 120}}},
        {"Multivariate>Genetic sequence stats",
         "woodmouse.tsv",
         "all",
         {{"statGrid", none, 0, -1, 160}}},
        {"Model>Species packing (Gaussian)",
         "varespec_humdepth.tsv",
         "A1:G24",
         {{"TMSFMXGrid1", range, -1, -1, 100}}},
        {"Model>Linear>Multiple (1 dependent, n independent)",
         "stackloss.tsv",
         "A1:D21",
         {{"TMSFMXGrid1", range, -1, -1, 85}}},
        {"Model>Linear>Multivariate multiple (m indep., n dep.)",
         "iris.tsv",
         "A1:D150",
         {{"TMSFMXGrid1", range, 0, -1, 79}},
         "2"},
        {"Model>Polynomial", "cars.tsv", "A1:B50", {{"TMSFMXGrid1", range, -1, 0, 125}}},
        {"Model>Sum-of-sinusoids", "lynx.tsv", "A1:B114", {{"TMSFMXGrid1", none, -1, 0, 125}}},
        {"Model>Smoothing spline",
         "mcycle.tsv",
         "A1:B133",
         {{"TMSFMXGrid1", range, -1, 1, 0, {100}}, {"TMSFMXGrid2", range, -1, 0}}},
        {"Model>LOESS smoothing", "cars.tsv", "A1:B50", {{"TMSFMXGrid1", range, -1, -1, 100}}},
        {"Model>Abundance distribution", "bci.tsv", "A1:A225", {{"abundGrid", range, 1, 0, 100}}},
        {"Model>Mixture analysis",
         "faithful.tsv",
         "A1:A272",
         {{"TMSFMXGrid1", range, -1, 0, 120}, {"TMSFMXGrid2", range, -1, 1, 80}}},
        {"Diversity>Diversity indices", "bci.tsv", "A1:E225", {{"divGrid", none, -1, -1, 100}}},
        {"Diversity>Diversity permutation test",
         "bci.tsv",
         "A1:B225",
         {{"divpermGrid", none, -1, -1, 100}}},
        {"Diversity>Diversity profiles",
         "dune_taxa.tsv",
         "A1:C30",
         {{"TMSFMXGrid1", none, -1, 1, 80}}},
        {"Diversity>Individual rarefaction",
         "bci.tsv",
         "A1:B225",
         {{"TMSFMXGrid1", none, -1, 0, 80}}},
        {"Diversity>Sample rarefaction (Mao's tau)",
         "dune_taxa.tsv",
         "A1:T30",
         {{"TMSFMXGrid1", none, -1, 0, 80}}},
        {"Diversity>SHE analysis", "bci.tsv", "A1:E225", {{"TMSFMXGrid1", none, -1, -1, 85}}},
        {"Diversity>Beta diversity",
         "dune_taxa.tsv",
         "A1:T30",
         {{"TMSFMXGrid1", none, -1, -1, 80}}},
        {"Diversity>Taxonomic distinctness",
         "dune_taxon.dat",
         "A1:Y30",
         {{"distinctGrid", none, -1, -1, 80}}},
        {"Timeseries>Spectral analysis>Simple periodogram",
         "lynx.tsv",
         "A1:B114",
         {{"TMSFMXGrid1", range, -1, 0, 150}}},
        {"Timeseries>Spectral analysis>REDFIT",
         "airquality_ozone.tsv",
         "B1:B153",
         {{"TMSFMXGrid1", range, -1, 0, 90}}},
        {"Timeseries>Spectral analysis>Walsh transform",
         "lynx_above_median.tsv",
         "B1:B114",
         {{"TMSFMXGrid1", range, -1, 0, 150}}},
        {"Timeseries>Spectral analysis>Point events spectrum",
         "coal_disasters.tsv",
         "A1:A191",
         {{"TMSFMXGrid1", none, -1, 0, 100}}},
        {"Timeseries>ARMA",
         "lh.dat",
         "A1:A48",
         {{"TMSFMXGrid1", range, -1, 0, 80},
          {"TMSFMXGrid2", range, -1, 0, 80},
          {"TMSFMXGrid3", range, -1, 0, 80}}},
        {"Geometry>Map coordinate transformation",
         "nordic_cities.tsv",
         "A1:B52",
         {{"outGrid", none, -1, -1, 90}}},
        {"Geometry>Point pattern analysis (2D)>Nearest neighbours",
         "japanese_pines.tsv",
         "A1:B65",
         {{"TMSFMXGrid1", range, -1, 0, 150}}},
        {"Geometry>Point pattern analysis (2D)>Ripley's K",
         "japanese_pines.tsv",
         "A1:B65",
         {{"TMSFMXGrid1", range, -1, 0, 90}}},
        {"Geometry>Point pattern analysis (2D)>Kernel density",
         "japanese_pines.tsv",
         "A1:B65",
         {{"TMSFMXGrid1", range, 0, 0, 90}}},
        {"Geometry>Point pattern analysis (2D)>Point alignments",
         "japanese_pines.tsv",
         "A1:B65",
         {{"TMSFMXGrid1", range, -1, 0, 120}}},
        {"Geometry>Points with z values (2D+z)>Spatial autocorrelation",
         "meuse.dat",
         "A1:C155",
         {{"TMSFMXGrid1", range, -1, 0, 120}}},
        {"Stratigraphy>Unitary Associations",
         "unitary_sections.dat",
         "A1:G9",
         {{"secsimGrid", none, 1},
          {"corrGrid", none, 1},
          {"reproGrid", none, 1, -1, 0, {32}},
          {"cooccurGrid", none, 1},
          {"virtualedgesGrid", none, 1},
          {"taxfreqGrid", none, 1, -1, 0, {0, 80}},
          {"distributionGrid", none, 1, -1, 0, {60}},
          {"diachronGrid", none, 1, -1, 0, {0, 96}},
          {"realarcsGrid", none, 1},
          {"hardsuperposGrid", range, -1, -1, 200},
          {"markerGrid", range, -1, -1, 150},
          {"uaGrid", range, -1, -1, 0, {32, 32, 40}},
          {"statsGrid", range, -1, -1, 0, {90}},
          {"longestGrid", range, 0, -1, 0, {40, 185}},
          {"cherryGrid", range, 0, -1, 0, {40, 185}},
          {"unmergedGrid", range, 0, -1, 0, {40, 185}}},
         nullptr,
         "goButton"},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.path);
        // Loading comes first because the range refers to the cells of this data set.
        load(c.data);
        select(c.range);
        // Drops the messages of the case before, so that the error check below speaks for this
        // command alone.
        dialogs().clear();
        // The reply has to be waiting before the command is triggered, because the command asks
        // for it while it runs.
        if (c.answer) dialogs().answer(c.answer);
        form().menuAction(c.path)->trigger();
        // An EXPECT, so that the grids are still checked after an error message; the messages
        // themselves are printed with the failure.
        EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
        QWidget* w = commandWindow(c.path);
        ASSERT_NE(w, nullptr);
        // Some grids are checked only after a further step in the window, as with "goButton" for
        // Unitary Associations. The press comes before the grid loop for that reason.
        if (c.click) {
            auto* b = w->findChild<QPushButton*>(c.click);
            ASSERT_NE(b, nullptr);
            b->click();
        }
        for (const GridModes& m : c.grids) {
            // Matches both type and object name, at whatever depth the grid sits in the window. A
            // miss must stop the test here, since expectModes uses the pointer unchecked.
            auto* g = w->findChild<TGrid*>(m.name);
            ASSERT_NE(g, nullptr) << m.name;
            expectModes(g, m);
        }
        w->close();
    }
}

// The script output window's table: no fixed rows or columns, columns 80 wide, no selection.
TEST_F(WindowGrids, ScriptOutputTable) {
    // Built directly instead of through a menu command, so no data is loaded and no script is run:
    // the table is checked as the window first shows it.
    auto* w = new TscriptoutputForm(&form());
    // Shown first because the Sel::None check below sends a mouse click, which needs a grid that
    // is laid out.
    w->show();
    auto* g = w->findChild<TGrid*>("TMSFMXGrid1");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->ColumnCount(), 5);
    EXPECT_EQ(g->RowCount(), 10);
    // The two zeros are checked as "no fixed rows" and "no fixed columns", unlike -1. Widths of
    // single columns are left out, so the 80 is compared with the default width only.
    expectModes(g, {"TMSFMXGrid1", Sel::None, 0, 0, 80});
    // The test made the window with new and deletes it here, while the main form passed to it
    // still exists.
    delete w;
}

}  // namespace window_grids_test
