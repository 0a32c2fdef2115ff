/*
 * Drives the survival window: execute reads and checks the selected columns, has the groups sorted
 * and tabulated, writes the report, then draws the curves and fills the grid. The members tables,
 * names and numcurves carry the results to columnsplot and fillgrid, which work on what execute
 * last stored. Only the first two groups are tested, though each group gets a curve and table
 * columns.
 */
#include "analyses/univariate/survivalUnit.h"

#include <QApplication>
#include <QClipboard>

#include "analyses/univariate/survivalReport.h"
#include "core/pairs.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"

TsurvivalForm::TsurvivalForm(QWidget* owner) : TbaseForm(owner, "Survival analysis") {
    setObjectName("TsurvivalForm");
    const GraphPage page = addGraphPage("Kaplan-Meier plot", "PaintBox1", "graphsetButton",
                                        QString(), QSize(381, 346));
    page.page->setObjectName("TabItemPlot");
    graph.attach(*this, page);
    kaplanMeierGrid = addTablePage("Kaplan-Meier table", "TMSFMXGrid1");
    kaplanMeierGrid->setDefaultColumnWidth(100);
    kaplanMeierGrid->setFixedColumns(0);  // every column a group's times or probabilities
    if (kaplanMeierGrid->parentWidget())
        kaplanMeierGrid->parentWidget()->setObjectName("TabItemTable");
    survival_HTMLText = addReportPage("Tests", "survival_HTMLText");
    if (survival_HTMLText->parentWidget())
        survival_HTMLText->parentWidget()->setObjectName("TabItemTests");
}

TsurvivalForm::~TsurvivalForm() = default;

void TsurvivalForm::execute() {
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    const int ncols = columns->numcolumns;
    if (ncols % 2 != 0) return refuse("Even number of columns must be selected");
    for (int c = 0; c < ncols; ++c)
        if (columns->columnlist[std::size_t(c)]->nall < 2)
            return refuse("More than one value must be given");
    numcurves = ncols / 2;
    std::vector<survival::Group> groups;
    for (int k = 1; k <= numcurves; ++k) {
        // Columns alternate between times and codes: group 1 uses entries 0 and 1, group 2 entries
        // 2 and 3.
        const Tcolumn& tc = *columns->columnlist[std::size_t(2 * k - 2)];
        const Tcolumn& cc = *columns->columnlist[std::size_t(2 * k - 1)];
        if (tc.nall != cc.nall) return refuse("Unequal number of time and censor values");
        const KnownPairs known = knownPairs(tc.vec, cc.vec, tc.nall);
        groups.push_back(survival::sortedGroup(known.x, known.y, known.n()));
        // A code other than 0 and 1 would be neither an event nor a censoring.
        if (survival::invalidCode(groups.back()) != 0)
            return refuse("Censoring codes must be 0 (censored) or 1 (event) in group " +
                          QString::number(k));
    }
    tables.clear();
    names.clear();
    for (int k = 1; k <= numcurves; ++k) {
        tables.push_back(survival::kaplanMeier(groups[std::size_t(k - 1)]));
        if (tables.back().error)
            return refuse("Error in input data for group " + QString::number(k));
        names << columns->columnlist[std::size_t(2 * k - 2)]->name;
    }
    // Comes after the last possible refusal, so a refused input leaves execute without reaching
    // it.
    hold.keep();
    const survival::Averages a1 = survival::averages(groups[0]);
    if (numcurves >= 2) {
        const survival::Averages a2 = survival::averages(groups[1]);
        const survival::Tests tests = survival::compare(groups[0], groups[1]);
        survival_HTMLText->setText(survival::testsReport(names[0], a1, names[1], &a2, &tests));
    } else {
        survival_HTMLText->setText(
            survival::testsReport(names[0], a1, QString(), nullptr, nullptr));
    }
    graph.release();
    columnsplot();
    fillgrid();
    show();
}

void TsurvivalForm::columnsplot() {
    if (!columns) return;
    // Axes and legend are switched on only when start returns true; other calls leave these
    // settings alone.
    if (graph.start()) {
        graph.grc->axes = true;
        graph.grc->legend = true;
    }
    grcontext* g = graph.grc.get();
    g->xlabeltext = "Time";
    g->ylabeltext = "Survival probability";
    TAlphaColor palette[16];
    initcolors(palette);
    g->legendstringlist.clear();
    // Colors are stored from index 1, while the legend texts are appended from 0.
    g->legendcolors.assign(std::size_t(numcurves) + 1, 0);
    updatescale(g);
    for (int k = 1; k <= numcurves; ++k) {
        const survival::KaplanMeier& km = tables[std::size_t(k - 1)];
        // Colors repeat after 16 curves: curve 17 gets that of curve 1.
        const TAlphaColor color = palette[(k - 1) % 16];
        g->legendstringlist << names.value(k - 1);
        g->legendcolors[std::size_t(k)] = color;
        // Element 0 is filler; the first point is (0, S[1]), already below 1 when events fall at
        // time 0 or earlier.
        TarrayD px{0.0, km.t[1]}, py{0.0, km.S[1]};
        // Two points per event time make the step: S falling from 1 to 0.75 at time 2 gives (0,
        // 1), (2, 1), (2, 0.75), a level stretch and then a vertical drop.
        for (int m = 2; m <= km.nt; ++m) {
            px.push_back(km.t[m]);
            py.push_back(km.S[m - 1]);
            px.push_back(km.t[m]);
            py.push_back(km.S[m]);
        }
        // A largest time beyond the last event belongs to a censored observation; the curve runs
        // on level to it.
        if (km.maxt > km.t[km.nt]) {
            px.push_back(km.maxt);
            py.push_back(km.S[km.nt]);
        }
        addpolyline(g, px, py, 2, color, TStrokeDash::Solid, false);
    }
    autoscale(g, true, false);
    graph.show();
}

void TsurvivalForm::fillgrid() {
    kaplanMeierGrid->fillRows(survival::tableRows(tables));
}

void TsurvivalForm::copyButtonClick() {
    // The caption must match the one given to addReportPage in the constructor, or the report page
    // would get the base class's copying.
    if (currentPage() == pageByCaption("Tests"))
        QApplication::clipboard()->setText(survival_HTMLText->Text());
    else
        TbaseForm::copyButtonClick();
}
