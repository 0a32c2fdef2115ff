/*
 * Lets the user fit abundance models to one selected column and see the curve, the parameters and
 * the table. execute checks the selection and stores the prepared data; columnsplot then does
 * everything else, from the fit to the labels, the table and the graph. Both the model list and
 * the log check box call columnsplot, so a change in either fits the model again.
 */
#include "analyses/fitting/abundanceUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "analyses/fitting/abundanceReport.h"
#include "core/colors.h"
#include "platform/resultgrid.h"

TabundanceForm::TabundanceForm(QWidget* owner) : TbaseForm(owner, "Abundance distribution models") {
    setObjectName("TabundanceForm");
    graph.attach(*this,
                 addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(419, 380)));
    graph.page.page->setObjectName("TabItemPlot");
    QVBoxLayout* panel = graph.page.optionsLayout;
    addLabel(panel, "Model")->setObjectName("Label1");
    modelCombo = addOptionList(panel, "modelCombo", abundance::modelNames, abundance::Geometric,
                               [this] { columnsplot(); });
    logCheck = addCheck(panel, "logCheck", "Log scale plot", false, [this] { columnsplot(); });
    auto result = [&](const QString& name) {
        QLabel* l = addLabel(panel, QString());
        l->setObjectName(name);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return l;
    };
    parameterLabel = result("Label5");
    secondParameterLabel = result("Label6");
    chiLabel = result("Label7");
    pLabel = result("Label8");

    abundGrid = addTablePage("Numbers", "abundGrid");
    abundGrid->parentWidget()->setObjectName("TabItemNumbers");
    abundGrid->setFixedColumns(0);
    abundGrid->setDefaultColumnWidth(100);
}

TabundanceForm::~TabundanceForm() = default;

void TabundanceForm::execute() {
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    if (columns->numcolumns != 1) return refuse("One column must be selected");
    abundance::Data d = abundance::prepare(columns->columnlist[0]->vec);
    // Tested on a local copy, so data keeps its earlier contents when the column is refused. The
    // log-normal can still stop later, as it uses only part of the abundance range.
    if (d.S <= 1) return refuse("More than one positive value must be given");
    hold.keep();
    data = std::move(d);
    graph.release();
    columnsplot();
    show();
}

void TabundanceForm::columnsplot() {
    // The controls can call this before any column has been accepted, when there is nothing to
    // fit.
    if (!columns || data.S < 2) return;
    const abundance::Model model = comboValue<abundance::Model>(modelCombo);
    // The log-normal is drawn by octave, so the check box has no effect on it.
    const bool logScale = logCheck->isChecked() && model != abundance::LogNormal;
    if (graph.start()) graph.grc->axes = true;
    grcontext* g = graph.grc.get();
    // Halves the number of ticks until it is at most 16: 40 species give 42, then 21, then 10.
    int mintick = model == abundance::LogNormal ? 18 : data.S + 2;
    while (mintick > 16) mintick /= 2;
    g->mintick = mintick;
    updatescale(g);

    fitted = abundance::fit(model, data);
    // The one box of the fit: why the model stopped, or why its chi-square test failed.
    const QString problem = fitted.error.isEmpty() ? fitted.chi.error : fitted.error;
    // The function goes on after the message. A stopped model then blanks the labels and the
    // table, so nothing of the previous model remains, while a failed chi-square test still lets
    // the fitted model be drawn.
    if (!problem.isEmpty()) refuse(problem);
    const QStringList labels = abundance::labelTexts(model, fitted);
    parameterLabel->setText(labels[0]);
    secondParameterLabel->setText(labels[1]);
    chiLabel->setText(labels[2]);
    pLabel->setText(labels[3]);
    abundGrid->fillRows(abundance::gridRows(model, fitted, logScale));
    abundGrid->setFixedColumns(0);

    if (model == abundance::LogNormal) {
        g->xlabeltext = "Octave";
        g->ylabeltext = "Species per octave";
        if (fitted.error.isEmpty()) {
            plotbars(g, fitted.observed, 1, 1.0, 1, claBlue, false);
            addpolyline(g, fitted.curveX, fitted.curveY, 1, claRed, TStrokeDash::Solid, false);
        }
    } else {
        g->xlabeltext = "Rank";
        g->ylabeltext = logScale ? "log Abundance" : "Abundance";
        if (fitted.error.isEmpty()) {
            auto y = [&](double v) { return logScale ? std::log10(v) : v; };
            const int S = data.S;
            // On a log scale the geometric series is a straight line, so one segment from rank 1
            // to rank S is enough. The other cases join the expected values rank by rank.
            if (model == abundance::Geometric && logScale) {
                addline(g, 1, claRed, 1, fitted.lineA + fitted.lineB, S,
                        fitted.lineA + fitted.lineB * S, TStrokeDash::Solid);
            } else {
                for (int i = 1; i < S; ++i)
                    addline(g, 1, claRed, i, y(fitted.expected[std::size_t(i)]), i + 1,
                            y(fitted.expected[std::size_t(i + 1)]), TStrokeDash::Solid);
            }
            TarrayD obs = newVector(S);
            // Uses the same y as the model's line, so the points and the line share one scale.
            for (int i = 1; i <= S; ++i) obs[std::size_t(i)] = y(fitted.observed[std::size_t(i)]);
            plotxysymbols(g, data.ranks, obs, 1, columns->rowsymbols, columns->rowcolors, false);
        }
    }
    autoscale(g, true, true);
    // Set after autoscale so that these x limits are the ones that hold. They leave one unit free
    // on both sides of the 16 octaves or S ranks, and the log-normal also replaces the halved tick
    // count with 18.
    if (model == abundance::LogNormal) {
        g->xscalestart = 0;
        g->xscaleend = 17;
        g->mintick = 18;
    } else {
        g->xscalestart = 0;
        g->xscaleend = data.S + 1;
    }
    updatescale(g);
    graph.show();
}
