/*
 * Smooths one column against another and shows the result as a graph and a table. execute() loads
 * the selection and sorts the complete pairs by x into vec1 and vec2, compute() fills ys, res and
 * the band from them, and columnsplot() and fillgrid() present what is stored, so the display
 * check boxes redraw without smoothing again. The vectors in row order are kept beside the sorted
 * ones: the curve needs ascending x, while the points need the order of their symbols, colours and
 * labels. All vectors count from 1.
 */
#include "analyses/fitting/loessUnit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/colors.h"
#include "core/descriptive.h"
#include "core/numtext.h"
#include "core/pairs.h"
#include "platform/resultgrid.h"

TloessForm::TloessForm(QWidget* owner) : TbaseForm(owner, "LOESS smoothing") {
    setObjectName("TloessForm");
    addProgressBar();
    const GraphPage page =
        addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(381, 345));
    page.page->setObjectName("TabItemPlot");
    graph.attach(*this, page);
    QVBoxLayout* panel = page.optionsLayout;
    smoothEdit = addEdit(panel, "Smoothing factor:", "smoothEdit");
    // addEdit hands back only the edit, so its label is found by its text; both strings must stay
    // equal for the label to get its name.
    for (QLabel* l : page.options->findChildren<QLabel*>())
        if (l->text() == "Smoothing factor:") l->setObjectName("Label4");
    computeButton = addRecomputeButton(
        panel, "computeButton", [this] { compute(); }, "Compute");
    // A change while the bootstrap runs is ignored (compute returns while processing), and the
    // box is disabled meanwhile.
    bootCheck = addCheck(panel, "bootCheck", "Bootstrap", false, [this] { compute(); });
    addBusyControl(bootCheck);
    labelsCheck = addCheck(panel, "labelsCheck", "Labels", false, [this] { columnsplot(); });
    pointsCheck = addCheck(panel, "pointsCheck", "Data points", true, [this] { columnsplot(); });
    flipCheck = addCheck(panel, "flipCheck", "Flip axes", false, [this] { columnsplot(); });
    // "Graph settings" last.
    keepGraphButtonsLast(page);

    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    numbersGrid->setDefaultColumnWidth(100);
    if (numbersGrid->parentWidget()) numbersGrid->parentWidget()->setObjectName("TabItemNumbers");
}

TloessForm::~TloessForm() = default;

void TloessForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    if (arr->numcolumns != 2) return refuse("Two columns must be selected");
    // Reached only after the column check, and N and the vectors are first written below, so a
    // refused selection leaves the previous pairs as they were.
    hold.keep();
    N = arr->numrows;
    vec1org.assign(std::size_t(N) + 1, 0.0);
    vec2org.assign(std::size_t(N) + 1, 0.0);
    for (int i = 1; i <= N; ++i) {
        vec1org[i] = arr->arr[i][1];
        vec2org[i] = arr->arr[i][2];
    }
    KnownPairs known = knownPairs(vec1org, vec2org, N);
    vec1 = std::move(known.x);
    // orgpos holds the row number of each kept pair and is sorted along with vec1, so y can be
    // fetched afterwards. With x = 5, missing, 3, 9 it starts as 1, 3, 4 and ends as 3, 1, 4, and
    // vec2[1] is then vec2org[3].
    orgpos.assign(known.rows.begin(), known.rows.end());
    nomiss = sizeOf(vec1);
    heapsort2(nomiss, vec1, orgpos);
    vec2.assign(std::size_t(nomiss) + 1, 0.0);
    for (int j = 1; j <= nomiss; ++j) vec2[j] = vec2org[int(orgpos[j])];
    smoothfact = 0.2;
    // compute() reads the factor from the edit and not from smoothfact, so the text must be set
    // before it runs, with the decimal point of the locale that parses it.
    smoothEdit->setText(floatToStrG(smoothfact, 15, QLocale().decimalPoint().at(0)));
    graph.release();
    compute();
    show();
}

void TloessForm::compute() {
    if (processing || !arr) return;
    bool ok = false;
    const double f = QLocale().toDouble(smoothEdit->text().trimmed(), &ok);
    // Text that is no finite number is ignored and the last good factor is used again; the edit
    // keeps what was typed.
    if (ok && std::isfinite(f)) smoothfact = f;
    loess::Smooth s;
    const bool boot = bootCheck->isChecked();
    if (boot && nomiss > 0) {
        Busy busy(*this);
        s = loess::smooth(vec1, vec2, nomiss, smoothfact, true, busy.progress());
    } else {
        s = loess::smooth(vec1, vec2, nomiss, smoothfact, false);
    }
    // The band always belongs to the smooth just computed.
    ys = std::move(s.ys);
    res = std::move(s.res);
    bootlo = std::move(s.bootlo);
    boothi = std::move(s.boothi);
    columnsplot();
    fillgrid();
}

void TloessForm::columnsplot() {
    if (!arr) return;
    if (graph.start()) graph.grc->axes = true;
    grcontext* g = graph.grc.get();
    const bool flip = flipCheck->isChecked();
    const QString xname = arr->colnames.value(0), yname = arr->colnames.value(1);
    g->xlabeltext = flip ? yname : xname;
    g->ylabeltext = flip ? xname : yname;
    updatescale(g);
    if (nomiss > 0) {
        // The stored band decides, not the check box: without complete pairs the box may be ticked
        // while there is no band.
        if (!bootlo.empty()) {
            addpolyline(g, vec1, bootlo, 2, claBlue, TStrokeDash::Solid, flip);
            addpolyline(g, vec1, boothi, 2, claBlue, TStrokeDash::Solid, flip);
        }
        addpolyline(g, vec1, ys, 2, claRed, TStrokeDash::Solid, flip);
    }
    if (pointsCheck->isChecked())
        plotxysymbols(g, vec1org, vec2org, 1, arr->rowsymbols, arr->rowcolors, flip);
    // The vectors in row order go in with their incomplete rows, so that index r matches row r of
    // the names.
    plotlabels(g, vec1org, vec2org, claBlue, arr->rownames, labelsCheck->isChecked(), flip);
    autoscale(g, true, true);
    graph.show();
}

void TloessForm::fillgrid() {
    if (!arr) return;
    const bool band = !bootlo.empty();
    QStringList header{QString(), arr->colnames.value(0), arr->colnames.value(1), "LOESS",
                       "Residual"};
    if (band)
        header << "2.5 percentile"
               << "97.5 percentile";
    QList<QStringList> rows{header};
    const QChar dp = QLocale().decimalPoint().at(0);
    auto num = [dp](double v) { return floatToStrG(v, 15, dp); };
    for (int r = 1; r <= N; ++r) {
        if (r > nomiss) {  // rows beyond the complete pairs stay empty
            rows.append(QStringList());
            continue;
        }
        // Rows follow ascending x, so the name is looked up through orgpos; less 1 because
        // rownames counts from 0.
        QStringList row{arr->rownames.value(int(orgpos[r]) - 1), num(vec1[r]), num(vec2[r]),
                        num(ys[r]), num(res[r])};
        if (band) row << num(bootlo[r]) << num(boothi[r]);
        rows.append(row);
    }
    numbersGrid->fillRows(rows);
}
