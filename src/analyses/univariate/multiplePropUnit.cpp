/*
 * Computes the intervals once per execute, holds them in props beside the selection in arr, and
 * shows them as a table and a plot. The check boxes call only columnsplot, which redraws from
 * these held values without computing again, so arr and props must keep describing the same rows.
 */
#include "analyses/univariate/multiplePropUnit.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include "core/colors.h"
#include "core/reportkit.h"
#include "platform/resultgrid.h"

TmultiplePropForm::TmultiplePropForm(QWidget* owner) : TbaseForm(owner, "Multiple proportion CIs") {
    setObjectName("TmultiplePropForm");
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(381, 346)));
    QVBoxLayout* panel = plot.page.optionsLayout;
    confidenceCheck =
        addCheck(panel, "confidenceCheck", "95% confidence", true, [this] { columnsplot(); });
    fenceCheck = addCheck(panel, "fenceCheck", "Connecting line", false, [this] { columnsplot(); });
    flipCheck = addCheck(panel, "flipCheck", "Flip axes", false, [this] { columnsplot(); });
    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    // The row names are plain cells: only the header row is fixed.
    numbersGrid->setFixedColumns(0);
    numbersGrid->setDefaultColumnWidth(103);
}

TmultiplePropForm::~TmultiplePropForm() = default;

void TmultiplePropForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    props = multipleprop::multipleprops(arr->arr, arr->numrows, arr->numcolumns);
    if (!props.error.isEmpty()) return refuse(props.error);
    // Reached only after the computation succeeded; later redraws read the row names from arr.
    hold.keep();
    const int M = props.M;
    auto cell = [](double v, int digits) {
        return v == missing ? QStringLiteral("?") : report::num(v, digits);
    };
    QList<QStringList> rows;
    rows << QStringList{"Name", "Percent", "95% CI, lower", "95% CI, upper", "N"};
    // Rows count from 1 but rownames from 0, and value() gives an empty name where the list is
    // shorter. N is tested in the raw data because nvec holds 0 for a missing size.
    for (int j = 1; j <= M; ++j)
        rows << QStringList{arr->rownames.value(j - 1), cell(props.propvec[j], 15),
                            cell(props.lovec[j], 6), cell(props.hivec[j], 6),
                            arr->arr[j][2] == missing ? QStringLiteral("?")
                                                      : QString::number(props.nvec[j], 'f', 0)};
    numbersGrid->fillRows(rows);
    columnsplot();
    show();
}

void TmultiplePropForm::columnsplot() {
    // Without a selection, or after a refused one, there is nothing to draw.
    if (!arr || !props.error.isEmpty()) return;
    const int M = props.M;
    const bool flip = flipCheck->isChecked();
    plot.start();
    grcontext* g = plot.grc.get();
    g->axes = true;
    g->flipaxes = flip;
    g->xlabels = true;
    g->M = M;
    g->xlabelstringlist = arr->rownames.mid(0, M);
    // The engine draws the y text along the horizontal axis when the axes are flipped.
    g->xlabeltext.clear();
    g->ylabeltext = "Proportion";
    // Rows with an unknown percentage get no point: the series stops being drawn there.
    TarrayD y(M + 1, missing);
    for (int j = 1; j <= M; ++j) y[j] = props.propvec[j];
    plotseriesdots(g, y, 1, claBlack, flip);
    if (fenceCheck->isChecked()) plotseriesline(g, y, 1, claBlack, TStrokeDash::Solid, flip);
    if (confidenceCheck->isChecked())
        for (int j = 1; j <= M; ++j) {
            const double lo = props.lovec[j], hi = props.hivec[j];
            // A row without bounds, or with equal ones, gets no bar. The bounds are fractions and
            // the points percentages, hence the factor 100 below: 0.1 is drawn at 10.
            if (lo == missing || lo == hi) continue;
            if (flip)
                addhoribarline(g, 1, claBlack, 100 * lo, 100 * hi, j);
            else
                addvertbarline(g, 1, claBlack, 100 * lo, 100 * hi, j);
        }
    // The limits of the row axis are set after autoscale so that they replace the fitted ones: 5
    // rows have their bars at 1 to 5 on an axis from 0 to 6. Flipping puts the rows on the y axis.
    autoscale(g, true, true);
    if (flip) {
        g->yscalestart = 0;
        g->yscaleend = M + 1;
    } else {
        g->xscalestart = 0;
        g->xscaleend = M + 1;
    }
    updatescale(g);
    plot.show();
}
