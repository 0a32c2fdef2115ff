#include "analyses/multivariate/pcoUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "analyses/multivariate/pcoReport.h"
#include "core/sizelimits.h"
#include "graphics/ordinationplot.h"
#include "kit/measurechooser.h"
#include "platform/dialogs.h"
#include "platform/matrixgrid.h"
#include "platform/processmessages.h"
#include "platform/resultgrid.h"

namespace {}  // namespace

TpcoForm::TpcoForm(QWidget* owner)
    : TbaseForm(owner, "Principal coordinates analysis", QSize(541, 409)) {
    setObjectName("TpcoForm");
    addBusyIndicator();

    summaryGrid = addTablePage("Summary", "summaryGrid");
    summaryGrid->setDefaultColumnWidth(100);
    QWidget* summaryPage = summaryGrid->parentWidget();
    QHBoxLayout* options = addPageBottomPanel(summaryPage);
    addLabel(options, "Similarity index");
    corrCombo = addCombo(options, "corrCombo", similarityIndexNames());
    addLabel(options, "Transformation exponent");
    exponentCombo = addCombo(options, "exponentCombo", pco::exponentNames(), 1);
    recomputeButton = addRecomputeButton(options, "recomputeButton", [this] { recompute(); });
    addDetachButton(options, summaryPage, "detachsummaryButton");

    scatter.attach(*this, addGraphPage("Scatter plot", "PaintBox1", "graphsetButton",
                                       "detachscatterButton", QSize(381, 346)));
    QVBoxLayout* plot = scatter.page.optionsLayout;
    addLabel(plot, "X axis:");
    pc1Combo = addCombo(plot, "pc1Combo", {}, 0, [this] { columnsplot(); });
    addLabel(plot, "Y axis:");
    pc2Combo = addCombo(plot, "pc2Combo", {}, 0, [this] { columnsplot(); });
    ellipseCheck = addCheck(plot, "ellipseCheck", "95% ellipses", false, [this] { columnsplot(); });
    convexCheck = addCheck(plot, "convexCheck", "Convex hulls", false, [this] { columnsplot(); });
    mstCheck = addCheck(plot, "mstCheck", "Min. spanning tree", false, [this] { columnsplot(); });
    labelsCheck = addCheck(plot, "labelsCheck", "Row labels", false, [this] { columnsplot(); });
    grouplabelsCheck =
        addCheck(plot, "grouplabelsCheck", "Group labels", false, [this] { columnsplot(); });
    scaleCheck = addCheck(plot, "scaleCheck", "Eigenvalue scale", false, [this] {
        columnsplot();
        fillscores();
    });

    scoresGrid = addMatrixTablePage("Scores", "TMSFMXGrid1");
    scoresGrid->setResultTableLook(80);
}

TpcoForm::~TpcoForm() = default;

void TpcoForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    M = arr->numrows;
    N = arr->numcolumns;
    if (M < 2 || N < 2) return refuse("At least 2 rows and 2 columns required");
    // The eigenanalysis of the M x M matrix takes M^3 steps.
    if (const QString why = sizelimits::checkRows(M, sizelimits::cubicRows); !why.isEmpty())
        return refuse(why);
    hold.keep();
    result = pco::PcoResult();
    show();
    recompute();
    // Nothing to show from the start (a measure's message, or no axes): the window goes.
    if (!result.ok) {
        hide();
        arr.reset();
    }
}

void TpcoForm::recompute() {
    if (processing || !arr) return;
    const std::vector<SimilarityIndex> list = similarityIndexList();
    const int k = std::clamp(corrCombo->currentIndex(), 0, int(list.size()) - 1);
    const int c = pco::exponentAt(exponentCombo->currentIndex());
    const SimilarityIndex index = list[std::size_t(k)];
    const MeasureOptions options = measureOptionsFor(index, arr->datatypes, this);
    pco::PcoResult r;
    {
        Busy busy(*this);
        processMessages();
        r = pco::pcoa(*arr, index, c, options);
    }
    // After the measure's message or a zero total the pages keep what they showed.
    if (r.zeroTotal)
        MessageDlg(
            "No axes: the distances between the rows are all zero, or too small to "
            "compute with",
            mtError, mbOK);
    if (!r.ok) return;
    result = std::move(r);

    summaryGrid->fillColumns(pco::summaryCells(result));
    const QStringList axes = pco::axisNames(result);
    for (QComboBox* box : {pc1Combo, pc2Combo}) {
        const QSignalBlocker block(box);
        box->clear();
        box->addItems(axes);
    }
    pc1Combo->setCurrentIndex(0);
    pc2Combo->setCurrentIndex(axes.size() > 1 ? 1 : 0);
    columnsplot();
    fillscores();
}

void TpcoForm::fillscores() {
    if (!result.ok || !arr) return;
    scoresGrid->setTableOf(pco::scoreTable(result, arr->rownames, scaleCheck->isChecked()));
}

void TpcoForm::columnsplot() {
    if (!result.ok || !arr || result.listed < 1) return;
    grcontext* g = nullptr;
    if (scatter.start()) {
        scatter.grc->axes = true;
        scatter.grc->centerAx = true;
        scatter.grc->frame = false;
    }
    g = scatter.grc.get();
    updatescale(g);
    const int a = std::clamp(pc1Combo->currentIndex(), 0, result.listed - 1) + 1;
    const int b = std::clamp(pc2Combo->currentIndex(), 0, result.listed - 1) + 1;
    g->xlabeltext = "Coordinate " + QString::number(a);
    g->ylabeltext = "Coordinate " + QString::number(b);
    const bool scale = scaleCheck->isChecked();
    TarrayD x(std::size_t(M) + 1, 0.0), y(std::size_t(M) + 1, 0.0);
    for (int i = 1; i <= M; ++i) {
        x[std::size_t(i)] = result.v[std::size_t(i)][std::size_t(a)];
        y[std::size_t(i)] = result.v[std::size_t(i)][std::size_t(b)];
        if (scale) {
            x[std::size_t(i)] *= std::sqrt(result.d[std::size_t(a)]);
            y[std::size_t(i)] *= std::sqrt(result.d[std::size_t(b)]);
        }
    }
    OrdinationOverlays o;
    o.ellipses = ellipseCheck->isChecked();
    o.hulls = convexCheck->isChecked();
    o.mst = mstCheck->isChecked();
    o.labels = labelsCheck->isChecked();
    o.grouplabels = grouplabelsCheck->isChecked();
    plotordination(g, x, y, *arr, o);
    autoscale(g, true, true);
    scatter.show();
}
