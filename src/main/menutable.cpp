/*
 * Keeps the program's menu commands as one constant table and derives the lookups and texts that
 * depend on it. An entry ties a caption path, its levels parted by '>', to a shortcut, a help text
 * and a callable that takes the main window. Running an entry calls a method of that window, calls
 * a free function with it, or opens an analysis window and executes it. The lookup, the help
 * caption and the help page all read the same table, so a changed entry shows up in each of them.
 * The table's order matters as well: the help page follows it and starts a new heading wherever
 * the first path level changes.
 */
#include "main/menutable.h"

#include "analyses/diversity/betadivUnit.h"
#include "analyses/diversity/distinctUnit.h"
#include "analyses/diversity/divcompareUnit.h"
#include "analyses/diversity/diversityUnit.h"
#include "analyses/diversity/divfamilyUnit.h"
#include "analyses/diversity/divttestUnit.h"
#include "analyses/diversity/quadratUnit.h"
#include "analyses/diversity/rarefactUnit.h"
#include "analyses/diversity/samprarefactUnit.h"
#include "analyses/diversity/sheUnit.h"
#include "analyses/fitting/abundanceUnit.h"
#include "analyses/fitting/deboorUnit.h"
#include "analyses/fitting/glimUnit.h"
#include "analyses/fitting/linmodUnit.h"
#include "analyses/fitting/linmultimultiUnit.h"
#include "analyses/fitting/linmultipleUnit.h"
#include "analyses/fitting/linmultivarUnit.h"
#include "analyses/fitting/loessUnit.h"
#include "analyses/fitting/logspiralUnit.h"
#include "analyses/fitting/mixtureUnit.h"
#include "analyses/fitting/nonlinearUnit.h"
#include "analyses/fitting/polynomialUnit.h"
#include "analyses/fitting/sinusoidalUnit.h"
#include "analyses/fitting/speciespackUnit.h"
#include "analyses/geometry/circCorrUnit.h"
#include "analyses/geometry/circoneUnit.h"
#include "analyses/geometry/circtwoUnit.h"
#include "analyses/geometry/coordtransUnit.h"
#include "analyses/geometry/efaCACUnit.h"
#include "analyses/geometry/efaPCAUnit.h"
#include "analyses/geometry/efacoeffUnit.h"
#include "analyses/geometry/googlemapsUnit.h"
#include "analyses/geometry/griddingUnit.h"
#include "analyses/geometry/hangleUnit.h"
#include "analyses/geometry/kerneldens2DUnit.h"
#include "analyses/geometry/landPCA3DUnit.h"
#include "analyses/geometry/landTPSUnit.h"
#include "analyses/geometry/landlinregUnit.h"
#include "analyses/geometry/landpcaUnit.h"
#include "analyses/geometry/neighbourUnit.h"
#include "analyses/geometry/pointalignUnit.h"
#include "analyses/geometry/ripleyUnit.h"
#include "analyses/geometry/spatautocorrUnit.h"
#include "analyses/geometry/sphericalUnit.h"
#include "analyses/multivariate/MATUnit.h"
#include "analyses/multivariate/anosimUnit.h"
#include "analyses/multivariate/boxmUnit.h"
#include "analyses/multivariate/caUnit.h"
#include "analyses/multivariate/ccaUnit.h"
#include "analyses/multivariate/clusterUnit.h"
#include "analyses/multivariate/dcaUnit.h"
#include "analyses/multivariate/discrimUnit.h"
#include "analyses/multivariate/genestatUnit.h"
#include "analyses/multivariate/kmeansUnit.h"
#include "analyses/multivariate/manovaUnit.h"
#include "analyses/multivariate/mantelUnit.h"
#include "analyses/multivariate/multinormUnit.h"
#include "analyses/multivariate/neighjoinUnit.h"
#include "analyses/multivariate/nmdsUnit.h"
#include "analyses/multivariate/pairhotelUnit.h"
#include "analyses/multivariate/pcaUnit.h"
#include "analyses/multivariate/pcoUnit.h"
#include "analyses/multivariate/plsUnit.h"
#include "analyses/multivariate/seriationUnit.h"
#include "analyses/multivariate/similarityUnit.h"
#include "analyses/multivariate/simperUnit.h"
#include "analyses/multivariate/twowayanosimNorepUnit.h"
#include "analyses/multivariate/twowayanosimUnit.h"
#include "analyses/multivariate/twowaypermanovaUnit.h"
#include "analyses/stratigraphy/conopUnit.h"
#include "analyses/stratigraphy/rangeconfUnit.h"
#include "analyses/stratigraphy/rankingUnit.h"
#include "analyses/stratigraphy/unitaryUnit.h"
#include "analyses/timeseries/armaUnit.h"
#include "analyses/timeseries/autoassocUnit.h"
#include "analyses/timeseries/autocorrUnit.h"
#include "analyses/timeseries/crosscorrUnit.h"
#include "analyses/timeseries/filterUnit.h"
#include "analyses/timeseries/insolationUnit.h"
#include "analyses/timeseries/mannkendallUnit.h"
#include "analyses/timeseries/mantelcorrUnit.h"
#include "analyses/timeseries/markovUnit.h"
#include "analyses/timeseries/multitaperUnit.h"
#include "analyses/timeseries/pointeventsUnit.h"
#include "analyses/timeseries/pointspectrumUnit.h"
#include "analyses/timeseries/redfitUnit.h"
#include "analyses/timeseries/runsUnit.h"
#include "analyses/timeseries/smoothUnit.h"
#include "analyses/timeseries/spectralUnit.h"
#include "analyses/timeseries/stftUnit.h"
#include "analyses/timeseries/timetransUnit.h"
#include "analyses/timeseries/walshUnit.h"
#include "analyses/timeseries/waveletUnit.h"
#include "analyses/univariate/ancovaUnit.h"
#include "analyses/univariate/anovaUnit.h"
#include "analyses/univariate/combineerrorsUnit.h"
#include "analyses/univariate/contingencyUnit.h"
#include "analyses/univariate/correlationUnit.h"
#include "analyses/univariate/fandtUnit.h"
#include "analyses/univariate/intraclassUnit.h"
#include "analyses/univariate/mantelcochranUnit.h"
#include "analyses/univariate/multiplePropUnit.h"
#include "analyses/univariate/normalityUnit.h"
#include "analyses/univariate/onesampleUnit.h"
#include "analyses/univariate/onewayRepmeasUnit.h"
#include "analyses/univariate/proportionUnit.h"
#include "analyses/univariate/riskoddsUnit.h"
#include "analyses/univariate/survivalUnit.h"
#include "analyses/univariate/twosampleUnit.h"
#include "analyses/univariate/twosamplepairedUnit.h"
#include "analyses/univariate/twowayanovaUnit.h"
#include "analyses/univariate/twowaynorepUnit.h"
#include "analyses/univariate/twowayrepmeasUnit.h"
#include "analyses/univariate/unisummaryUnit.h"
#include "graphics/basketUnit.h"
#include "analyses/plots/boxplotUnit.h"
#include "analyses/plots/bubbleplotUnit.h"
#include "analyses/plots/graphXYUnit.h"
#include "analyses/plots/graphXYerrorUnit.h"
#include "analyses/plots/graphformUnit.h"
#include "analyses/plots/histogramUnit.h"
#include "analyses/plots/matrixplotUnit.h"
#include "analyses/plots/normprobUnit.h"
#include "analyses/plots/percentilesUnit.h"
#include "analyses/plots/piechartUnit.h"
#include "analyses/plots/plot3dUnit.h"
#include "analyses/plots/stackedchartUnit.h"
#include "analyses/plots/surfaceUnit.h"
#include "analyses/plots/ternaryUnit.h"
#include "main/aboutUnit.h"
#include "main/counterUnit.h"
#include "main/findreplaceUnit.h"
#include "main/helpUnit.h"
#include "main/mainUnit.h"
#include "main/removenodataUnit.h"
#include "main/rowcolsymUnit.h"
#include "analyses/transforms/boxcoxUnit.h"
#include "analyses/transforms/expressionUnit.h"
#include "analyses/transforms/landmarksUnit.h"
#include "analyses/transforms/rearrangeUnit.h"
#include "analyses/transforms/reginterpolUnit.h"
#include "analyses/transforms/remsizedistUnit.h"
#include "analyses/transforms/valuetransformsUnit.h"
#include "platform/openform.h"
#include "scripting/scriptUnit.h"

namespace {
// Opens (or reuses) the window of class T and runs its execute.
template <class T>
void openAndExecute(TmainForm& main) {
    // Each T gives a separate function taking a TmainForm reference, the same signature as the
    // table's lambdas, so openAndExecute of a form class can stand in an entry directly, without a
    // lambda around it. The result of openform is used at once, so this relies on getting a window
    // back. Commands whose window comes from a startup function, such as the web map and the
    // script editor, can't use this template and have their own lambdas.
    openform<T>(&main)->execute();
}
}  // namespace

// Hands out the one table by constant reference. An entry's values are positional: caption path,
// handler name, window class name or an empty text, shortcut, help text, callable. The first three
// are all written as string literals, so the compiler does not notice when two of them are
// swapped. An empty window name does not mean that no window opens: the graphics basket entry has
// none and still shows a form. The shortcut is an empty key sequence where a command has none.
const std::vector<MenuCommand>& menuCommands() {
    // Being a static local, the table is built on the first call and once only, and C++ makes that
    // first construction safe across threads. The lambdas capture nothing and get the main window
    // as their argument, so the table does not depend on any window being alive. When adding an
    // entry, keep it beside the others of its menu, give it a path not used before, and use '>' in
    // the path only between levels. A command without an action takes nullptr as its callable, as
    // the EFA linear regression entry does, so whoever runs an entry must test the callable first.
    static const std::vector<MenuCommand> commands = {
        {"File>New", "MenuNewClick", "", QKeySequence(""), "Empties the table for new data",
         [](TmainForm& m) { m.MenuNewClick(); }},
        {"File>Open ...", "MenuOpenClick", "", QKeySequence("Ctrl+O"), "Opens a data file",
         [](TmainForm& m) { m.MenuOpenClick(); }},
        {"File>Save", "MenuSaveClick", "", QKeySequence("Ctrl+S"), "Saves the table to its file",
         [](TmainForm& m) { m.MenuSaveClick(); }},
        {"File>Save as ...", "MenuSaveAsClick", "", QKeySequence(""),
         "Saves the table under a new name or format", [](TmainForm& m) { m.MenuSaveAsClick(); }},
        {"File>About ...", "MenuAboutClick", "TaboutForm", QKeySequence(""),
         "The program's name, version and how to cite it", openAndExecute<TaboutForm>},
        {"File>Exit", "MenuExitClick", "", QKeySequence("Ctrl+Q"), "Closes the program",
         [](TmainForm& m) { m.MenuExitClick(); }},
        {"Edit>Undo", "MenuItemUndoClick", "", QKeySequence("Ctrl+Z"),
         "Takes back the last change of the table", [](TmainForm& m) { m.MenuItemUndoClick(); }},
        {"Edit>Redo", "MenuItemRedoClick", "", QKeySequence(""),
         "Brings back a change taken back by Undo", [](TmainForm& m) { m.MenuItemRedoClick(); }},
        {"Edit>Cut", "MenuItemCutClick", "", QKeySequence("Ctrl+X"),
         "Moves the selected cells to the clipboard", [](TmainForm& m) { m.MenuItemCutClick(); }},
        {"Edit>Copy", "MenuItemCopyClick", "", QKeySequence("Ctrl+C"),
         "Copies the selected cells to the clipboard", [](TmainForm& m) { m.MenuItemCopyClick(); }},
        {"Edit>Paste", "MenuItemPasteClick", "", QKeySequence("Ctrl+V"),
         "Pastes the clipboard's table at the focused cell",
         [](TmainForm& m) { m.MenuItemPasteClick(); }},
        {"Edit>Select all", "MenuItemSelallClick", "", QKeySequence("Ctrl+A"),
         "Selects the whole table with its attributes",
         [](TmainForm& m) { m.MenuItemSelallClick(); }},
        {"Edit>Insert more rows ...", "MenuItemInsertrowsClick", "", QKeySequence(""),
         "Inserts empty rows at the selection", [](TmainForm& m) { m.MenuItemInsertrowsClick(); }},
        {"Edit>Insert more columns ...", "MenuItemInsertcolsClick", "", QKeySequence(""),
         "Inserts empty columns at the selection",
         [](TmainForm& m) { m.MenuItemInsertcolsClick(); }},
        {"Edit>Remove", "MenuItemRemoveClick", "", QKeySequence(""),
         "Removes the selected whole rows or columns",
         [](TmainForm& m) { m.MenuItemRemoveClick(); }},
        {"Edit>Remove uninformative rows/columns ...", "MenuItemRemUninformClick",
         "TremovenodataForm", QKeySequence(""), "Removes rows and columns with too few values",
         openAndExecute<TremovenodataForm>},
        {"Edit>Row colors/symbols ...", "MenuItemColsymClick", "TrowcolsymForm", QKeySequence(""),
         "Sets the colours and symbols of rows, by group", openAndExecute<TrowcolsymForm>},
        {"Edit>Find ...", "MenuItemFindClick", "", QKeySequence(""), "Finds a text in the table",
         [](TmainForm& m) { MenuItemFindClick(m); }},
        {"Edit>Replace ...", "MenuItemReplaceClick", "", QKeySequence(""),
         "Replaces a text in the table", [](TmainForm& m) { MenuItemReplaceClick(m); }},
        {"Edit>Counter ...", "MenuItemCounterClick", "TcounterForm", QKeySequence(""),
         "Counts specimens by clicking buttons", openAndExecute<TcounterForm>},
        {"Edit>Rearrange>Transpose", "MenuItemTransposeClick", "", QKeySequence(""),
         "Swaps rows and columns", [](TmainForm& m) { MenuItemTransposeClick(m); }},
        {"Edit>Rearrange>Grouped columns to multivar ...", "MenuItemGroupcolMultiClick", "",
         QKeySequence(""), "Turns grouped columns into a multivariate table",
         [](TmainForm& m) { MenuItemGroupcolMultiClick(m); }},
        {"Edit>Rearrange>Grouped rows to multivar ...", "MenuItemGrouprowMultivarClick", "",
         QKeySequence(""), "Turns grouped rows into a multivariate table",
         [](TmainForm& m) { MenuItemGrouprowMultivarClick(m); }},
        {"Edit>Rearrange>Observations to contingency table", "MenuItemNomtoContingClick", "",
         QKeySequence(""), "Counts pairs of categories into a contingency table",
         [](TmainForm& m) { MenuItemNomtoContingClick(m); }},
        {"Edit>Rearrange>Stack grouped rows into columns", "MenuItemStackGroupsClick", "",
         QKeySequence(""), "Stacks the rows of each group into a column",
         [](TmainForm& m) { MenuItemStackGroupsClick(m); }},
        {"Edit>Rearrange>Value pairs to matrix", "MenuItemValuePairsClick", "", QKeySequence(""),
         "Turns value pairs into a matrix", [](TmainForm& m) { MenuItemValuePairsClick(m); }},
        {"Edit>Rearrange>Sort ascending", "sortascMenuItemClick", "", QKeySequence(""),
         "Sorts the rows by the selected column, ascending",
         [](TmainForm& m) { sortascMenuItemClick(m); }},
        {"Edit>Rearrange>Sort descending", "MenuItemSortdescClick", "", QKeySequence(""),
         "Sorts the rows by the selected column, descending",
         [](TmainForm& m) { MenuItemSortdescClick(m); }},
        {"Transform>Log", "MenuItemLogtransClick", "", QKeySequence(""),
         "Logarithm of the selected values", [](TmainForm& m) { MenuItemLogtransClick(m); }},
        {"Transform>Subtract mean", "MenuItemSubtractmeanClick", "", QKeySequence(""),
         "Subtracts each column's mean", [](TmainForm& m) { MenuItemSubtractmeanClick(m); }},
        {"Transform>Remove trend", "MenuItemRemovetrendClick", "", QKeySequence(""),
         "Removes the linear trend of each column",
         [](TmainForm& m) { MenuItemRemovetrendClick(m); }},
        {"Transform>Convert to ranks", "MenuItemRankClick", "", QKeySequence(""),
         "Replaces the values by their ranks", [](TmainForm& m) { MenuItemRankClick(m); }},
        {"Transform>Row percentage", "MenuItemRowpercClick", "", QKeySequence(""),
         "Each row as percentages of its sum", [](TmainForm& m) { MenuItemRowpercClick(m); }},
        {"Transform>Box-Cox", "MenuItem3Click", "TboxcoxForm", QKeySequence(""),
         "Box-Cox transformation", openAndExecute<TboxcoxForm>},
        {"Transform>Remove size from distances", "MenuItemRemSizeDistClick", "TremsizedistForm",
         QKeySequence(""), "Removes size from distance measurements",
         openAndExecute<TremsizedistForm>},
        {"Transform>Landmarks>Procrustes (2D+3D)", "MenuItemProcrustesClick", "TprocrustesForm",
         QKeySequence(""), "Procrustes fitting of landmarks", openAndExecute<TprocrustesForm>},
        {"Transform>Landmarks>Bookstein fitting (2D)", "MenuItemBooksteinClick", "",
         QKeySequence(""), "Bookstein coordinates of 2-D landmarks",
         [](TmainForm& m) { MenuItemBooksteinClick(m); }},
        {"Transform>Landmarks>Transform (2D)", "MenuItemLMtransClick", "TlandtransForm",
         QKeySequence(""), "Rotates, scales and moves 2-D landmarks",
         openAndExecute<TlandtransForm>},
        {"Transform>Regular interpolation", "MenuItemReginterClick", "TreginterpolForm",
         QKeySequence(""), "Interpolates a series at regular positions",
         openAndExecute<TreginterpolForm>},
        {"Transform>Evaluate expression", "MenuItemExprClick", "TexpressionForm", QKeySequence(""),
         "Computes a column from an expression", openAndExecute<TexpressionForm>},
        {"Plot>Graph", "GraphClick", "TgraphForm", QKeySequence(""),
         "Plots the selected columns against row number", openAndExecute<TgraphForm>},
        {"Plot>XY graph", "XYGraphClick", "TgraphXYForm", QKeySequence(""),
         "Plots pairs of columns as points", openAndExecute<TgraphXYForm>},
        {"Plot>XY with error bars", "XYGraphErrorClick", "TgraphXYerrorForm", QKeySequence(""),
         "Points with error bars", openAndExecute<TgraphXYerrorForm>},
        {"Plot>Histogram", "HistogramClick", "ThistogramForm", QKeySequence(""),
         "Histograms of the selected columns", openAndExecute<ThistogramForm>},
        {"Plot>Barchart/Boxplot", "BoxplotClick", "TboxplotForm", QKeySequence(""),
         "Bar charts, box plots and jitter plots", openAndExecute<TboxplotForm>},
        {"Plot>Pie chart", "MenuItemPiechartClick", "TpiechartForm", QKeySequence(""),
         "Pie chart of a column", openAndExecute<TpiechartForm>},
        {"Plot>Stacked chart", "StackedchartClick", "TstackedchartForm", QKeySequence(""),
         "Stacked bar or area chart", openAndExecute<TstackedchartForm>},
        {"Plot>Percentiles", "PercentilesClick", "TpercentilesForm", QKeySequence(""),
         "Percentile plot", openAndExecute<TpercentilesForm>},
        {"Plot>Normal probability plot", "NormalprobClick", "TnormprobForm", QKeySequence(""),
         "Normal probability plot of a column", openAndExecute<TnormprobForm>},
        {"Plot>Ternary plot", "TernaryClick", "TternaryForm", QKeySequence(""),
         "Ternary plot of three columns", openAndExecute<TternaryForm>},
        {"Plot>Bubble plot", "BubbleClick", "TbubbleplotForm", QKeySequence(""),
         "Points with bubbles sized by a third column", openAndExecute<TbubbleplotForm>},
        {"Plot>3D scatter/bubble plot", "MenuItem3dPlotClick", "Tplot3dForm", QKeySequence(""),
         "Three-dimensional scatter plot", openAndExecute<Tplot3dForm>},
        {"Plot>Matrix plot", "MatrixplotClick", "TmatrixplotForm", QKeySequence(""),
         "The table as a colour matrix", openAndExecute<TmatrixplotForm>},
        {"Plot>Surface plot", "MenuItemSurfaceClick", "TsurfaceForm", QKeySequence(""),
         "The table as a surface", openAndExecute<TsurfaceForm>},
        {"Plot>Graphics basket", "MenuItemBasketClick", "", QKeySequence(""),
         "Shows the collected graphs",
         [](TmainForm& m) {
             // The basket comes from its own startup function and not from openAndExecute, because
             // this command only displays the window and does not call an execute method. The
             // pointer is used right away, so the startup function has to deliver a window.
             TbasketForm* b = startupBasketForm(&m);
             // Makes a hidden basket visible. For a basket that is already open this changes
             // nothing, neither its contents nor its place among the other windows, which is why
             // the next call is needed as well.
             b->show();
             // Brings a basket that was already open but covered by other windows to the front;
             // without it, choosing the command again could seem to do nothing. It changes the
             // stacking order only and does not ask for the keyboard focus.
             b->raise();
         }},
        {"Univariate>Summary statistics", "MenuUnisummaryClick", "TunisummaryForm",
         QKeySequence(""), "Descriptive statistics of columns, with bootstrap intervals",
         openAndExecute<TunisummaryForm>},
        {"Univariate>One-sample tests (t, Wilcoxon, single-case)", "MenuItemOnesampleClick",
         "TonesampleForm", QKeySequence(""), "Tests of one sample against a given value",
         openAndExecute<TonesampleForm>},
        {"Univariate>Two-sample tests (F, t, Mann-Wh, Kolm-Sm etc.)", "MenuTwosampleClick",
         "TtwosampleForm", QKeySequence(""),
         "Tests of two samples: t, F, Mann-Whitney, Kolmogorov-Smirnov and more",
         openAndExecute<TtwosampleForm>},
        {"Univariate>F and t tests from parameters", "MenuItem1Click", "TfandtForm",
         QKeySequence(""), "F and t tests from typed sample sizes, means and variances",
         openAndExecute<TfandtForm>},
        {"Univariate>Two-sample paired tests", "MenuTwosamplePairedClick", "TtwosamplepairedForm",
         QKeySequence(""), "Paired t, sign and Wilcoxon tests",
         openAndExecute<TtwosamplepairedForm>},
        {"Univariate>ANOVA etc. (several samples)>Several-sample tests (ANOVA, Kruskal-Wallis)",
         "MenuItemANOVAsClick", "TANOVAForm", QKeySequence(""),
         "One-way ANOVA, Kruskal-Wallis and post-hoc tests", openAndExecute<TANOVAForm>},
        {"Univariate>ANOVA etc. (several samples)>Several-sample repeated measures tests",
         "MenuItemRepmeasClick", "TonewayRepmeasForm", QKeySequence(""),
         "Repeated-measures ANOVA and Friedman test", openAndExecute<TonewayRepmeasForm>},
        {"Univariate>ANOVA etc. (several samples)>Two-way ANOVA", "MenuItemTwowayClick",
         "TtwowayANOVAForm", QKeySequence(""), "Two-way analysis of variance",
         openAndExecute<TtwowayANOVAForm>},
        {"Univariate>ANOVA etc. (several samples)>Two-way ANOVA without replication",
         "MenuItemTwowayNorepClick", "TtwowaynorepForm", QKeySequence(""),
         "Two-way ANOVA with one value per cell", openAndExecute<TtwowaynorepForm>},
        {"Univariate>ANOVA etc. (several samples)>Two-way repeated measures ANOVA",
         "twowayrepmeasMenuItemClick", "TtwowayrepmeasForm", QKeySequence(""),
         "Two-way repeated-measures ANOVA", openAndExecute<TtwowayrepmeasForm>},
        {"Univariate>One-way ANCOVA", "MenuItemANCOVAClick", "TancovaForm", QKeySequence(""),
         "Analysis of covariance with one factor", openAndExecute<TancovaForm>},
        {"Univariate>Correlation", "MenuItemCorrClick", "TcorrelationForm", QKeySequence(""),
         "Correlation coefficients with their tests", openAndExecute<TcorrelationForm>},
        {"Univariate>Intraclass correlation", "MenuItemIntraclassClick", "TintraclassForm",
         QKeySequence(""), "Intraclass correlation of raters", openAndExecute<TintraclassForm>},
        {"Univariate>Normality tests", "MenuItemNormalityClick", "TnormalityForm", QKeySequence(""),
         "Shapiro-Wilk and other tests of normality", openAndExecute<TnormalityForm>},
        {"Univariate>Contingency table (chi^2 etc.)", "MenuItemContingencyClick",
         "TcontingencyForm", QKeySequence(""),
         "Chi-square and Fisher's exact test of a contingency table",
         openAndExecute<TcontingencyForm>},
        {"Univariate>Mantel-Cochran-Haenszel test", "MenuItemMantelCochranClick",
         "TmantelcochranForm", QKeySequence(""),
         "Mantel-Cochran-Haenszel test of stratified 2x2 tables",
         openAndExecute<TmantelcochranForm>},
        {"Univariate>Risk/odds", "MenuItemRiskClick", "TriskoddsForm", QKeySequence(""),
         "Risk and odds ratios", openAndExecute<TriskoddsForm>},
        {"Univariate>Single proportion test", "MenuItemProportionClick", "TproportionForm",
         QKeySequence(""), "Test of a single proportion", openAndExecute<TproportionForm>},
        {"Univariate>Multiple proportion CIs", "MenuItemMultiplePropsClick", "TmultiplePropForm",
         QKeySequence(""), "Confidence intervals of multinomial proportions",
         openAndExecute<TmultiplePropForm>},
        {"Univariate>Survival analysis", "MenuItemSurvivalClick", "TsurvivalForm", QKeySequence(""),
         "Kaplan-Meier survival curves and tests", openAndExecute<TsurvivalForm>},
        {"Univariate>Combine errors", "MenuItemErrorsClick", "TcombineerrorsForm", QKeySequence(""),
         "Combines measurements with their errors", openAndExecute<TcombineerrorsForm>},
        {"Multivariate>Ordination>Principal components (PCA)", "MenuItemPCAClick", "TpcaForm",
         QKeySequence(""), "Principal components analysis", openAndExecute<TpcaForm>},
        {"Multivariate>Ordination>Principal coordinates (PCoA)", "MenuItemPCoAClick", "TpcoForm",
         QKeySequence(""), "Principal coordinates analysis", openAndExecute<TpcoForm>},
        {"Multivariate>Ordination>Non-metric MDS", "MenuItemNMDSClick", "TnmdsForm",
         QKeySequence(""), "Non-metric multidimensional scaling", openAndExecute<TnmdsForm>},
        {"Multivariate>Ordination>Correspondence (CA)", "MenuItemCAClick", "TcorrespondForm",
         QKeySequence(""), "Correspondence analysis", openAndExecute<TcorrespondForm>},
        {"Multivariate>Ordination>Detrended correspondence (DCA)", "MenuItemDetrendClick",
         "TdetrendForm", QKeySequence(""), "Detrended correspondence analysis",
         openAndExecute<TdetrendForm>},
        {"Multivariate>Ordination>Canonical correspondence (CCA)", "MenuItemCCAClick", "TccaForm",
         QKeySequence(""), "Canonical correspondence analysis", openAndExecute<TccaForm>},
        {"Multivariate>Ordination>Seriation", "MenuItemSeriationClick", "TseriationForm",
         QKeySequence(""), "Seriation of a presence-absence table", openAndExecute<TseriationForm>},
        {"Multivariate>Ordination>Discriminant analysis (LDA)", "MenuItemDiscrimClick",
         "TdiscrimForm", QKeySequence(""), "Linear discriminant analysis",
         openAndExecute<TdiscrimForm>},
        {"Multivariate>Ordination>Partial Least Squares (PLS)", "MenuItemPLSClick", "TplsForm",
         QKeySequence(""), "Two-block partial least squares", openAndExecute<TplsForm>},
        {"Multivariate>Clustering>Classical", "MenuItemClassicClusterClick", "TclusterForm",
         QKeySequence(""), "Hierarchical clustering", openAndExecute<TclusterForm>},
        {"Multivariate>Clustering>Neighbour  joining", "MenuItemNeighbourJoinClick",
         "TneighjoinForm", QKeySequence(""), "Neighbour joining clustering",
         openAndExecute<TneighjoinForm>},
        {"Multivariate>Clustering>K-means", "MenuItemKmeansClick", "TkmeansForm", QKeySequence(""),
         "K-means clustering", openAndExecute<TkmeansForm>},
        {"Multivariate>Tests>Multivariate normality", "MenuItemMultinormClick", "TmultinormForm",
         QKeySequence(""), "Tests of multivariate normality", openAndExecute<TmultinormForm>},
        {"Multivariate>Tests>Box's M for equal var-covar", "MenuItemBoxMClick", "TboxmForm",
         QKeySequence(""), "Box's M test of equal covariance matrices", openAndExecute<TboxmForm>},
        {"Multivariate>Tests>MANOVA", "MenuItemMANOVAClick", "TmanovaForm", QKeySequence(""),
         "One-way multivariate analysis of variance", openAndExecute<TmanovaForm>},
        {"Multivariate>Tests>One-way ANOSIM", "MenuItemOneANOSIMClick", "TanosimForm",
         QKeySequence(""), "Analysis of similarities, one factor", openAndExecute<TanosimForm>},
        {"Multivariate>Tests>One-way PERMANOVA", "MenuItemOnePermanovaClick", "TpermanovaForm",
         QKeySequence(""), "Permutational MANOVA, one factor", openAndExecute<TpermanovaForm>},
        {"Multivariate>Tests>Two-way ANOSIM", "MenuItemTwoANOSIMClick", "TtwowayanosimForm",
         QKeySequence(""), "Analysis of similarities, two factors",
         openAndExecute<TtwowayanosimForm>},
        {"Multivariate>Tests>Two-way ANOSIM without replication", "MenuItemtwowayANOSIMnorepClick",
         "TtwowayanosimNorepForm", QKeySequence(""), "Two-way ANOSIM with one value per cell",
         openAndExecute<TtwowayanosimNorepForm>},
        {"Multivariate>Tests>Two-way PERMANOVA", "MenuItemTwoPermanovaClick",
         "TtwowaypermanovaForm", QKeySequence(""), "Permutational MANOVA, two factors",
         openAndExecute<TtwowaypermanovaForm>},
        {"Multivariate>Tests>Mantel test", "MenuItemMantelClick", "TmantelForm", QKeySequence(""),
         "Mantel test of two distance matrices", openAndExecute<TmantelForm>},
        {"Multivariate>Tests>SIMPER", "MenuItemSimperClick", "TsimperForm", QKeySequence(""),
         "Similarity percentage breakdown", openAndExecute<TsimperForm>},
        {"Multivariate>Tests>Paired Hotelling", "MenuPairhotelClick", "TpairhotelForm",
         QKeySequence(""), "Paired Hotelling's T-squared test", openAndExecute<TpairhotelForm>},
        {"Multivariate>Calibration>Modern Analog Technique", "MenuItemMATClick", "TMATForm",
         QKeySequence(""), "Reconstruction with the Modern Analog Technique",
         openAndExecute<TMATForm>},
        {"Multivariate>Similarity and distance indices", "MenuItemSimilarityClick",
         "TsimilarityForm", QKeySequence(""), "Similarity and distance matrices",
         openAndExecute<TsimilarityForm>},
        {"Multivariate>Genetic sequence stats", "MenuItemGeneticClick", "TgenestatForm",
         QKeySequence(""), "Statistics of aligned sequences", openAndExecute<TgenestatForm>},
        {"Model>Linear>Bivariate", "MenuItemBivarClick", "TlinmodForm", QKeySequence(""),
         "Linear regression of two columns (OLS, RMA, MA, robust)", openAndExecute<TlinmodForm>},
        {"Model>Linear>Multivariate (1 independent, n dependent)", "MenuItemMultivarRegClick",
         "TlinmultivarForm", QKeySequence(""), "Regression of several columns on one",
         openAndExecute<TlinmultivarForm>},
        {"Model>Linear>Multiple (1 dependent, n independent)", "MenuItemMultipleClick",
         "TlinmultipleForm", QKeySequence(""), "Multiple linear regression",
         openAndExecute<TlinmultipleForm>},
        {"Model>Linear>Multivariate multiple (m indep., n dep.)", "MenuItemMultimultiClick",
         "TlinmultimultiForm", QKeySequence(""), "Multivariate multiple regression",
         openAndExecute<TlinmultimultiForm>},
        {"Model>Generalized Linear Model", "MenuItemGLMClick", "TglimForm", QKeySequence(""),
         "Generalized linear model", openAndExecute<TglimForm>},
        {"Model>Polynomial", "MenuItemPolynomialClick", "TpolynomialForm", QKeySequence(""),
         "Polynomial regression", openAndExecute<TpolynomialForm>},
        {"Model>Nonlinear fit", "MenuItemNonlinearClick", "TnonlinearForm", QKeySequence(""),
         "Fits of nonlinear functions", openAndExecute<TnonlinearForm>},
        {"Model>Sum-of-sinusoids", "MenuItemSinusoidalClick", "TsinusoidalForm", QKeySequence(""),
         "Fit of a sum of sinusoids", openAndExecute<TsinusoidalForm>},
        {"Model>Smoothing spline", "MenuItemdeBoorClick", "TdeboorForm", QKeySequence(""),
         "Smoothing spline", openAndExecute<TdeboorForm>},
        {"Model>LOESS smoothing", "MenuItemLOESSClick", "TloessForm", QKeySequence(""),
         "Locally weighted regression smoothing", openAndExecute<TloessForm>},
        {"Model>Abundance distribution", "MenuItemAbundanceClick", "TabundanceForm",
         QKeySequence(""), "Fits of species abundance models", openAndExecute<TabundanceForm>},
        {"Model>Species packing (Gaussian)", "MenuItemSpeciespackClick", "TspeciespackForm",
         QKeySequence(""), "Gaussian species packing model", openAndExecute<TspeciespackForm>},
        {"Model>Mixture analysis", "MenuItemMixtureClick", "TmixtureForm", QKeySequence(""),
         "Mixture of normal distributions", openAndExecute<TmixtureForm>},
        {"Model>Logarithmic spiral", "MenuItemSpiralClick", "TlogspiralForm", QKeySequence(""),
         "Fit of a logarithmic spiral", openAndExecute<TlogspiralForm>},
        {"Diversity>Diversity indices", "MenuItemDivindClick", "TdiversityForm", QKeySequence(""),
         "Diversity indices with bootstrap intervals", openAndExecute<TdiversityForm>},
        {"Diversity>Quadrat richness", "MenuItemQuadratClick", "TquadratForm", QKeySequence(""),
         "Species richness estimators from quadrats", openAndExecute<TquadratForm>},
        {"Diversity>Beta diversity", "MenuItemBetaClick", "TbetadivForm", QKeySequence(""),
         "Beta diversity indices", openAndExecute<TbetadivForm>},
        {"Diversity>Taxonomic distinctness", "MenuItemDistinctClick", "TdistinctForm",
         QKeySequence(""), "Taxonomic diversity and distinctness", openAndExecute<TdistinctForm>},
        {"Diversity>Individual rarefaction", "MenuItemRarefactIndClick", "TrarefactForm",
         QKeySequence(""), "Rarefaction by individuals", openAndExecute<TrarefactForm>},
        {"Diversity>Sample rarefaction (Mao's tau)", "MenuItemMaotauClick", "TsamprarefactForm",
         QKeySequence(""), "Rarefaction by samples (Mao's tau)", openAndExecute<TsamprarefactForm>},
        {"Diversity>SHE analysis", "MenuItemSHEClick", "TsheForm", QKeySequence(""), "SHE analysis",
         openAndExecute<TsheForm>},
        {"Diversity>Diversity permutation test", "MenuItemComparedivClick", "TdivcompareForm",
         QKeySequence(""), "Permutation test of two samples' diversities",
         openAndExecute<TdivcompareForm>},
        {"Diversity>Diversity t test", "MenuItemDiversityTClick", "TdivttestForm", QKeySequence(""),
         "t tests of Shannon and Simpson diversities", openAndExecute<TdivttestForm>},
        {"Diversity>Diversity profiles", "MenuItemDivprofilesClick", "TdivfamilyForm",
         QKeySequence(""), "Renyi diversity profiles", openAndExecute<TdivfamilyForm>},
        {"Timeseries>Spectral analysis>Simple periodogram", "MenuItemSimpleClick", "TspectralForm",
         QKeySequence(""), "Lomb periodogram", openAndExecute<TspectralForm>},
        {"Timeseries>Spectral analysis>REDFIT", "MenuItemRedfitClick", "TredfitForm",
         QKeySequence(""), "Spectrum against a red-noise background", openAndExecute<TredfitForm>},
        {"Timeseries>Spectral analysis>Multitaper", "MenuItemMultitaperClick", "TmultitaperForm",
         QKeySequence(""), "Multitaper spectrum", openAndExecute<TmultitaperForm>},
        {"Timeseries>Spectral analysis>Walsh transform", "MenuItemWalshClick", "TwalshForm",
         QKeySequence(""), "Walsh spectrum of binary series", openAndExecute<TwalshForm>},
        {"Timeseries>Spectral analysis>Short-time Fourier", "MenuItemSTFTClick", "TstftForm",
         QKeySequence(""), "Short-time Fourier transform", openAndExecute<TstftForm>},
        {"Timeseries>Spectral analysis>Wavelet transform", "MenuItemWaveletsClick", "TwaveletForm",
         QKeySequence(""), "Continuous wavelet transform", openAndExecute<TwaveletForm>},
        {"Timeseries>Spectral analysis>Point events spectrum", "MenuItemPointSpectrumClick",
         "TpointspectrumForm", QKeySequence(""), "Spectrum of point events",
         openAndExecute<TpointspectrumForm>},
        {"Timeseries>Correlation>Autocorrelation", "MenuItemAutocorrClick", "TautocorrForm",
         QKeySequence(""), "Autocorrelation function", openAndExecute<TautocorrForm>},
        {"Timeseries>Correlation>Autoassociation", "MenuItemAutoassocClick", "TautoassocForm",
         QKeySequence(""), "Autoassociation of nominal series", openAndExecute<TautoassocForm>},
        {"Timeseries>Correlation>Cross correlation", "MenuItemCrosscorrClick", "TcrosscorrForm",
         QKeySequence(""), "Cross correlation of two series", openAndExecute<TcrosscorrForm>},
        {"Timeseries>Correlation>Mantel correlogram", "MenuItemMantelcorrClick", "TmantelcorrForm",
         QKeySequence(""), "Mantel correlogram", openAndExecute<TmantelcorrForm>},
        {"Timeseries>Runs test", "MenuItemRunsClick", "TrunsForm", QKeySequence(""),
         "Runs test of randomness", openAndExecute<TrunsForm>},
        {"Timeseries>Mann-Kendall trend test", "MenuItemMannKendallClick", "TmannkendallForm",
         QKeySequence(""), "Mann-Kendall test of trend", openAndExecute<TmannkendallForm>},
        {"Timeseries>Point events", "MenuItemPointeventsClick", "TpointeventsForm",
         QKeySequence(""), "Tests of point events in time", openAndExecute<TpointeventsForm>},
        {"Timeseries>Markov chain", "MenuItemMarkovClick", "TmarkovForm", QKeySequence(""),
         "Markov chain analysis of a sequence", openAndExecute<TmarkovForm>},
        {"Timeseries>ARMA", "MenuItemARMAClick", "TarmaForm", QKeySequence(""),
         "ARMA models with intervention analysis", openAndExecute<TarmaForm>},
        {"Timeseries>Simple smoothers", "MenuItemSmoothClick", "TsmoothForm", QKeySequence(""),
         "Moving averages and other smoothers", openAndExecute<TsmoothForm>},
        {"Timeseries>FIR filter", "MenuItemFilterClick", "TfilterForm", QKeySequence(""),
         "Finite impulse response filters", openAndExecute<TfilterForm>},
        {"Timeseries>Insolation", "MenuItemInsolationClick", "TinsolationForm", QKeySequence(""),
         "Astronomical insolation from orbital parameters. The orbital parameters file is yours to "
         "supply: a plain text file whose first line is skipped, then one line per kyr from -1 "
         "kyr back in time, each with time (kyr), eccentricity, obliquity (radians) and perihelion "
         "angle (radians, the longitude of perihelion minus 180 degrees), separated by blanks, "
         "with a point as decimal separator; it must reach 100 kyr beyond the oldest start",
         openAndExecute<TinsolationForm>},
        {"Timeseries>Date/time conversion", "MenuItemTimetransClick", "TtimetransForm",
         QKeySequence(""), "Converts dates and times to numbers", openAndExecute<TtimetransForm>},
        {"Geometry>Directional analysis>Circular, one sample", "MenuItemCircOneClick",
         "TcirconeForm", QKeySequence(""), "Circular statistics of one sample",
         openAndExecute<TcirconeForm>},
        {"Geometry>Directional analysis>Circular, two samples", "MenuItemCircTwoClick",
         "TcircTwoForm", QKeySequence(""), "Tests of two circular samples",
         openAndExecute<TcircTwoForm>},
        {"Geometry>Directional analysis>Circular correlation", "MenuItemCircCorrClick",
         "TcircCorrForm", QKeySequence(""), "Circular correlation", openAndExecute<TcircCorrForm>},
        {"Geometry>Directional analysis>Spherical, one sample", "MenuItemSphericalClick",
         "TsphericalForm", QKeySequence(""), "Spherical statistics of one sample",
         openAndExecute<TsphericalForm>},
        {"Geometry>Point pattern analysis (2D)>Nearest neighbours", "MenuItemNeighbourClick",
         "TneighbourForm", QKeySequence(""), "Nearest-neighbour point pattern analysis",
         openAndExecute<TneighbourForm>},
        {"Geometry>Point pattern analysis (2D)>Ripley's K", "MenuItemRipleyClick", "TripleyForm",
         QKeySequence(""), "Ripley's K point pattern analysis", openAndExecute<TripleyForm>},
        {"Geometry>Point pattern analysis (2D)>Kernel density", "MenuItemKerneldensClick",
         "Tkerneldens2DForm", QKeySequence(""), "Two-dimensional kernel density",
         openAndExecute<Tkerneldens2DForm>},
        {"Geometry>Point pattern analysis (2D)>Point alignments", "MenuItemPointalignClick",
         "TpointalignForm", QKeySequence(""), "Alignments of points",
         openAndExecute<TpointalignForm>},
        {"Geometry>Points with z values (2D+z)>Spatial autocorrelation",
         "MenuItemSpatautocorrClick", "TspatautocorrForm", QKeySequence(""),
         "Spatial autocorrelation (Moran's I)", openAndExecute<TspatautocorrForm>},
        {"Geometry>Points with z values (2D+z)>Gridding", "MenuItemGriddingClick", "TgriddingForm",
         QKeySequence(""), "Gridding and kriging of z values", openAndExecute<TgriddingForm>},
        {"Geometry>Landmarks (2D)>PCA (relative warps)", "MenuItemLm2dPCAClick", "TlandpcaForm",
         QKeySequence(""), "Relative warps of 2-D landmarks", openAndExecute<TlandpcaForm>},
        {"Geometry>Landmarks (2D)>Thin-plate splines", "MenuItemLm2dTPSClick", "TlandTPSForm",
         QKeySequence(""), "Thin-plate spline deformation grids", openAndExecute<TlandTPSForm>},
        {"Geometry>Landmarks (2D)>Linear regression, 1 indep.", "MenuItemLm2dLinregClick",
         "TlandlinregForm", QKeySequence(""), "Regression of 2-D landmarks on one variable",
         openAndExecute<TlandlinregForm>},
        {"Geometry>Landmarks (3D)>PCA (relative warps)", "MenuItemLandPCA3DClick", "TlandPCA3DForm",
         QKeySequence(""), "Relative warps of 3-D landmarks", openAndExecute<TlandPCA3DForm>},
        {"Geometry>Elliptic Fourier (2D outlines)>EFA coefficients", "MenuItemEFA2Click",
         "TefacoeffForm", QKeySequence(""), "Elliptic Fourier coefficients of outlines",
         openAndExecute<TefacoeffForm>},
        {"Geometry>Elliptic Fourier (2D outlines)>EFA PCA", "MenuItemEFAPCAClick", "TefaPCAForm",
         QKeySequence(""), "PCA of elliptic Fourier coefficients", openAndExecute<TefaPCAForm>},
        {"Geometry>Elliptic Fourier (2D outlines)>EFA linear regression, 1 indep.",
         "MenuItemEFAlinmod", "", QKeySequence(""), "Not available", nullptr},
        {"Geometry>Elliptic Fourier (2D outlines)>EFA Common Allom. Component", "MenuItemCACClick",
         "TefaCACForm", QKeySequence(""), "Common allometric component of outlines",
         openAndExecute<TefaCACForm>},
        {"Geometry>Hangle Fourier (2D outlines)>Hangle coefficients", "MenuItemHangle2Click",
         "ThangleForm", QKeySequence(""), "Tangent-angle Fourier coefficients of outlines",
         openAndExecute<ThangleForm>},
        {"Geometry>Map coordinate transformation", "MenuItemCoordtransClick", "TcoordtransForm",
         QKeySequence(""), "Converts map coordinates between systems",
         openAndExecute<TcoordtransForm>},
        {"Geometry>Web map", "MenuItemGoogleMapsClick", "TgooglemapsForm", QKeySequence(""),
         "Shows the points on a map", [](TmainForm& m) { startupGooglemapsForm(&m)->execute(); }},
        {"Stratigraphy>Unitary Associations", "MenuItemUAClick", "TunitaryForm", QKeySequence(""),
         "Unitary Associations biostratigraphy", openAndExecute<TunitaryForm>},
        {"Stratigraphy>Ranking-Scaling", "MenuItemRASCClick", "TrankingForm", QKeySequence(""),
         "Ranking and scaling of events", openAndExecute<TrankingForm>},
        {"Stratigraphy>Constrained optimization", "MenuItemCONOPClick", "TconopForm",
         QKeySequence(""), "Constrained optimization of sections", openAndExecute<TconopForm>},
        {"Stratigraphy>Range confidence interval", "MenuItemRangeConfClick", "TrangeconfForm",
         QKeySequence(""), "Confidence intervals on stratigraphic ranges",
         openAndExecute<TrangeconfForm>},
        {"Script>Open scripting", "MenuItemScript2Click", "TscriptForm", QKeySequence(""),
         "The script editor", [](TmainForm& m) { startupScriptForm(&m)->execute(); }},
        {"Help>Open Help", "MenuItemHelp2Click", "ThelpForm", QKeySequence(""),
         "This page: every command with a line on what it does",
         [](TmainForm& m) { (new ThelpForm(&m))->execute(); }},
    };
    // Returned by reference, so repeated calls cost no copy. Since the vector is constant and
    // lives until the program ends, its elements don't move, and pointers or references to single
    // entries stay valid between calls.
    return commands;
}

// Searches by the full caption path and compares it exactly, including case, spaces and trailing
// dots. "File>Open ..." is found, "File>Open" is not, and the neighbour joining entry needs the
// two blanks that its caption has. The result points into the shared table: the caller doesn't own
// it and must not delete it, but may keep it for the rest of the run.
const MenuCommand* findMenuCommand(const QString& path) {
    // The loop variable has to be a reference, because the address of the matching entry is
    // returned; with a copy, the pointer would refer to an object that is gone when the function
    // ends. The scan stops at the first match, so of two entries with the same path the later one
    // could not be reached from here.
    for (const MenuCommand& c : menuCommands())
        if (c.path == path) return &c;
    // A submenu has no entry of its own, so "Edit>Rearrange" ends here although commands such as
    // "Edit>Rearrange>Transpose" exist. Callers need to test for null before using the result, and
    // then separately for an empty callable, since an entry that is found may still have no
    // action.
    return nullptr;
}

// Turns a path into the caption shown below its menu's heading, by dropping the menu name and
// spacing out the remaining separators. "Edit>Rearrange>Transpose" becomes "Rearrange >
// Transpose", and "File>Save" becomes just "Save". The result is plain text: nothing is escaped
// here, so code that puts it into markup has to do that itself, as menuHelpMarkup does.
QString menuHelpCaption(const MenuCommand& c) {
    // Takes everything from the second level to the end, with the separators in between:
    // "Edit>Rearrange>Transpose" gives "Rearrange>Transpose". Levels are counted from 0, so the
    // menu name is level 0. A path with no '>' has no level 1 and would give an empty caption.
    QString item = c.path.section('>', 1);
    // Works on the local copy, so the table's path keeps its compact form, which findMenuCommand
    // compares against. Inserted text is not searched again, so the '>' within each replacement is
    // not replaced in turn. A caption that has only one level left passes through unchanged.
    item.replace('>', " > ");
    // Trailing dots stay part of the caption, so "File>Open ..." comes back as "Open ...".
    return item;
}

// Builds the whole help text in one pass over the table: a title, then for each menu a bold
// heading and one line per command with its caption, an indent mark, its help text and, where
// there is no action, a remark. descriptionX is written into the indent mark of each command line
// as it is, with no range check, so all descriptions get the same horizontal position. The caller
// must choose a value that leaves room for the longest caption. The text is built anew on each
// call and nothing is cached.
QString menuHelpMarkup(int descriptionX) {
    // The two line breaks end the title line and leave an empty line below it. The first menu
    // heading adds no spacing of its own, so its distance from the title comes from here.
    QString s = "<b>Vorn commands</b><br><br>";
    // Holds the menu whose heading was written last. It starts empty, which differs from every
    // menu name in the table, so the first entry always gets a heading; the empty value also tells
    // the spacing test below that no menu came before.
    QString menu;
    // Nothing is sorted or filtered: commands appear in table order, and those without an action
    // are listed too.
    for (const MenuCommand& c : menuCommands()) {
        // Start and end are both level 0, so only the menu name is taken: "Geometry" from
        // "Geometry>Landmarks (2D)>Thin-plate splines". Deeper levels get no heading of their own;
        // they stay in the item caption, here as "Landmarks (2D) > Thin-plate splines".
        const QString top = c.path.section('>', 0, 0);
        // Compares with the previous entry's menu only, not with all the menus seen so far. The
        // six File entries share one heading, and the seventh entry, "Edit>Undo", starts the next.
        // An entry placed away from the rest of its menu would therefore produce a second heading
        // with the same name, and another one when the interrupted menu goes on.
        if (top != menu) {
            // The last command line of the previous menu has already ended with a line break, so
            // one more gives an empty line between two menus. It is left out before the first
            // heading, where the title has already provided the gap.
            if (!menu.isEmpty()) s += "<br>";
            // The menu name goes into the markup unescaped. That works for the present names,
            // which are plain words such as "File" and "Timeseries"; a name containing '<' or '&'
            // would need the kind of replacement that is made for item captions below.
            s += "<b>" + top + "</b><br>";
            // Without this update the test above would be true for each entry, and the heading
            // would be repeated above every command.
            menu = top;
        }
        // A copy that may be changed, so that the escaping for markup stays out of menuHelpCaption
        // and its result remains usable as plain text.
        QString item = menuHelpCaption(c);
        // An opening angle bracket in a caption would otherwise be read as the start of a tag and
        // could swallow the text after it. This has to come before the caption is joined with the
        // tags below, because afterwards it would escape those too. The '>' signs that
        // menuHelpCaption puts between levels are left alone, as they do not open a tag. An
        // ampersand is not replaced either; none of the present captions contains one.
        item.replace('<', "&lt;");
        // The arg call belongs to the short indent text alone, since it binds more tightly than
        // the plus signs. A percent sign followed by a digit in a caption or a help text is
        // therefore never taken for a placeholder. With descriptionX 300, the "File>Save" line
        // consists of "Save", an indent mark with x 300 and "Saves the table to its file". The
        // help text is appended unescaped, unlike the caption, so whatever is written in the
        // table's help column is read as markup.
        s += item + QString("<ind x=\"%1\">").arg(descriptionX) + c.help;
        // Tests the callable itself and not the help text or the handler name, so the remark
        // disappears by itself once an entry gets an action. In the present table it applies to
        // the EFA linear regression entry, whose callable is nullptr.
        if (!c.run) s += " <i>(not available yet)</i>";
        // Ends every command line, with or without the remark. The spacing between menus counts on
        // this break being there: the extra one added before the next heading gives an empty line
        // only because the current line is already closed.
        s += "<br>";
    }
    // The text ends with the line break of the last command, with no closing part after it.
    return s;
}
