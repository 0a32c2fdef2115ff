/*
 * Runs the scaling from a window and shows its result as a scatter plot, a score table and a
 * Shepard plot. A selection is first checked and stored, with the plots left empty; the Compute
 * button then reads the controls, runs the scaling and stores what it returns. The three pages are
 * drawn from that stored result and the selection, so changing the plot axes, overlays or table
 * redraws without scaling again. Status decides whether there is a result to draw, so it must be
 * set before the pages are refreshed.
 */
#include "analyses/multivariate/nmdsUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "analyses/multivariate/nmdsReport.h"
#include "core/colors.h"
#include "core/numtext.h"
#include "core/reportkit.h"
#include "core/resampling.h"
#include "core/sizelimits.h"
#include "graphics/ordinationplot.h"
#include "kit/axischoice.h"
#include "kit/controls.h"
#include "kit/measurechooser.h"
#include "platform/processmessages.h"
#include "platform/resultgrid.h"

TnmdsForm::TnmdsForm(QWidget* owner)
    : TbaseForm(owner, "Non-metric Multidimensional Scaling", QSize(600, 450)) {
    setObjectName("TnmdsForm");
    addProgressBar();

    scatter.attach(*this, addGraphPage("Scatter plot", "PaintBox1", "graphsetButton",
                                       "detachsummaryButton", QSize(391, 356)));
    QVBoxLayout* o = scatter.page.optionsLayout;
    // Fourteen controls in the window's height: the column is packed closer than the default.
    o->setSpacing(2);
    addLabel(o, "Similarity index");
    // The index, the dimensionality and the number of environmental variables have no handler
    // here: they take effect at the next Compute, while the axis choice and the checks below
    // redraw at once.
    corrCombo = addCombo(o, "corrCombo", similarityIndexNames());
    {
        const kit::RadioGroup g =
            kit::addRadioGroup(o, "Dimensionality", {{"dim2DRadio", "2D"}, {"dim3DRadio", "3D"}}, 0,
                               QString(), {}, Qt::Horizontal);
        dim2DRadio = g.buttons[0];
        dim3DRadio = g.buttons[1];
    }
    QLabel* envirLabel = addLabel(o, "Environm. variabs:");
    envirEdit = addEdit(o, QString(), "envirEdit", "0", 0);
    kit::besideCaption(o, envirLabel, envirEdit);
    recomputeButton = addRecomputeButton(
        o, "recomputeButton", [this] { recompute(); }, "Compute");
    const kit::RadioGroup axes = kit::addRadioGroup(
        o, "Plot axes", {{"ax12Radio", "1+2"}, {"ax23Radio", "2+3"}}, 0, QString(),
        [this] { plotplot(); }, Qt::Horizontal);
    axesGroup = axes.box;
    ax12Radio = axes.buttons[0];
    ax23Radio = axes.buttons[1];
    ellipseCheck = addCheck(o, "ellipseCheck", "95% ellipses", false, [this] { plotplot(); });
    convexCheck = addCheck(o, "convexCheck", "Convex hulls", false, [this] { plotplot(); });
    mstCheck = addCheck(o, "mstCheck", "Min. spanning tree", false, [this] { plotplot(); });
    labelsCheck = addCheck(o, "labelsCheck", "Row labels", false, [this] { plotplot(); });
    grouplabelsCheck =
        addCheck(o, "grouplabelsCheck", "Group labels", false, [this] { plotplot(); });
    // The graph settings button goes last, as on every graph page.
    keepGraphButtonsLast(scatter.page);

    scoresGrid = addTablePage("Scores", "TMSFMXGrid1");
    scoresGrid->setDefaultColumnWidth(100);
    if (auto* l = qobject_cast<QVBoxLayout*>(scoresGrid->parentWidget()->layout())) {
        dataCombo = new QComboBox;
        dataCombo->setObjectName("dataCombo");
        // The order of the items matters: fillscores takes index 1 as the environmental table, and
        // recompute goes back to index 0 when there are no such variables.
        dataCombo->addItems({"Scores", "Environmental variables"});
        l->insertWidget(0, dataCombo);
        connect(dataCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this] { fillscores(); });
    }

    shepard.attach(*this, addGraphPage("Shepard plot", "PaintBox2", "graphsetButton2",
                                       "detachshepardButton", QSize(391, 356)));
    QVBoxLayout* s = shepard.page.optionsLayout;
    // Adds a caption and a value label starting at "0". The caption is handed back only where a
    // pointer is given, as for axis 3, whose caption has to be hidden along with its value.
    auto valueLabel = [this, s](const QString& caption, const char* name, QLabel** captionLabel) {
        QLabel* c = addLabel(s, caption, true);
        if (captionLabel) *captionLabel = c;
        QLabel* v = addLabel(s, "0");
        v->setObjectName(name);
        return v;
    };
    stressLabel = valueLabel("Stress:", "stressLabel", nullptr);
    addLabel(s, "R^2:", true);
    R2Label1 = valueLabel("Axis 1:", "R2Label1", nullptr);
    R2Label2 = valueLabel("Axis 2:", "R2Label2", nullptr);
    R2Label3 = valueLabel("Axis 3:", "R2Label3", &axis3Label);
    axis3Label->setObjectName("Label6");
    axis3Label->setVisible(false);
    R2Label3->setVisible(false);
}

TnmdsForm::~TnmdsForm() = default;

void TnmdsForm::execute() {
    // While processing is set, arr must stay as it is: recompute passes it by reference to
    // nmdscompute and its names are read again when the pages are filled.
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    if (arr->numrows < 2 || arr->numcolumns < 2)
        return refuse("At least 2 rows and 2 columns required");
    // The first scaling starts from the principal coordinates: an eigenanalysis of all rows.
    if (const QString why = sizelimits::checkRows(arr->numrows, sizelimits::nmdsRows);
        !why.isEmpty())
        return refuse(why);
    hold.keep();
    // The status is cleared before drawing, so that the plots come out empty instead of combining
    // the coordinates of an earlier result with the new selection.
    setStatus(Status::Nothing);
    plotplot();
    plotshepard();
    show();
}

void TnmdsForm::recompute() {
    if (processing || !arr) return;
    int envN = 0;
    if (QString error; !readIntegerCount(envirEdit->text(), envN, error)) return refuse(error);
    // A negative count would reach before the selection's first column.
    envN = std::max(0, envN);
    const int M = arr->numrows;
    // With 10 columns and envN = 9 only one data column is left, so the run is refused with "11
    // columns required", which is envN + 2.
    const int numdim = arr->numcolumns - envN;
    if (M < 2 || numdim < 2)
        return refuse("At least 2 rows and " + QString::number(envN + 2) + " columns required");
    const bool threeD = dim3DRadio->isChecked();
    // A 2D result has no third axis, so the choice returns to 1+2 and is locked.
    if (!threeD) ax12Radio->setChecked(true);
    axesGroup->setEnabled(threeD);

    nmds::NmdsOptions options;
    const std::vector<SimilarityIndex> list = similarityIndexList();
    // The combo's position is used as an index into this list, so its order must match
    // similarityIndexNames. The clamp turns -1, no item chosen, into the first index.
    options.index =
        list[std::size_t(std::clamp(corrCombo->currentIndex(), 0, int(list.size()) - 1))];
    options.ndim = threeD ? 3 : 2;
    options.envN = envN;
    // The types are cut at envN just as nmdscompute cuts the data, so the options are chosen for
    // the columns that are really compared.
    const MeasureOptions measure = measureOptionsFor(options.index, arr->datatypes.mid(envN), this);
    nmds::NmdsResult r;
    {
        // The block ends busy's life before a failure is shown or the pages are redrawn.
        Busy busy(*this);
        r = nmds::nmdscompute(*arr, options, measure, busy.progress());
    }
    // After the measure's message the pages keep what they showed.
    if (showFailure(r.notices, r.error)) return;
    result = std::move(r);
    // Without environmental variables the second table would be a bare header. A change of index
    // here calls fillscores immediately through the signal, so result has to be assigned first.
    if (envN < 1) dataCombo->setCurrentIndex(0);
    dataCombo->setEnabled(envN >= 1);
    setStatus(Status::Computed);
    plotplot();
    plotshepard();
    fillscores();
}

void TnmdsForm::plotplot() {
    if (scatter.start()) scatter.grc->axes = true;
    grcontext* g = scatter.grc.get();
    // Coordinates and correlations hold one entry per axis, so index 2 exists only in a 3D result;
    // the button alone is not enough to go by.
    const bool axes23 = ax23Radio->isChecked() && computed() && result.ndim == 3;
    g->xlabeltext = axes23 ? "Coordinate 2" : "Coordinate 1";
    g->ylabeltext = axes23 ? "Coordinate 3" : "Coordinate 2";
    updatescale(g);
    if (!computed() || !arr) {
        scatter.show();
        return;
    }
    const TarrayD& x = result.coords[axes23 ? 1 : 0];
    const TarrayD& y = result.coords[axes23 ? 2 : 1];
    const OrdinationOverlays o =
        kit::OverlayChecks{ellipseCheck, convexCheck, mstCheck, labelsCheck, grouplabelsCheck}
            .overlays();
    plotordination(g, x, y, *arr, o);
    if (result.envN > 0) {
        // Environmental variables as vectors of 0.7 times the vertical spread.
        double lo = y[1], hi = y[1];
        for (int i = 1; i <= result.M; ++i) {
            lo = std::min(lo, y[std::size_t(i)]);
            hi = std::max(hi, y[std::size_t(i)]);
        }
        // Both components share this factor, which keeps the ratio of the two correlations as the
        // vector's direction. With y from -0.3 to 0.5, c is 0.56, and correlations 0.5 and -1 end
        // the vector at (0.28, -0.56).
        const double c = 0.7 * (hi - lo);
        const TarrayD& rx = result.envcorr[axes23 ? 1 : 0];
        const TarrayD& ry = result.envcorr[axes23 ? 2 : 1];
        for (int e = 1; e <= result.envN; ++e) {
            const double ex = c * rx[std::size_t(e)], ey = c * ry[std::size_t(e)];
            addline(g, 1, claGreen, 0, 0, ex, ey, TStrokeDash::Solid);
            addtext(g, 1, claGreen, ex, ey, arr->colnames.value(e - 1), true);
        }
    }
    autoscale(g, true, true);
    scatter.show();
}

void TnmdsForm::plotshepard() {
    if (shepard.start()) {
        shepard.grc->axes = true;
        shepard.grc->xlabeltext = "Target rank";
        shepard.grc->ylabeltext = "Obtained rank";
    }
    const bool have = computed();
    // Without a result the labels go back to 0, and axis 3 does so for a 2D result too.
    stressLabel->setText(report::num(have ? result.beststress : 0, 4));
    R2Label1->setText(report::num(have ? result.r2[0] : 0, 4));
    R2Label2->setText(report::num(have ? result.r2[1] : 0, 4));
    const bool threeD = have && result.ndim == 3;
    axis3Label->setVisible(threeD);
    R2Label3->setVisible(threeD);
    R2Label3->setText(report::num(threeD ? result.r2[2] : 0, 4));
    updatescale(shepard.grc.get());
    if (have) {
        // One dot per position in the obtained order, against the lowest target rank of the pair
        // found there. Tied pairs share that rank: lowest ranks 1, 1, 3 at positions 1, 2, 3 leave
        // the second dot off the diagonal and give a stress of sqrt(1/14), about 0.267.
        plotxydots(shepard.grc.get(), result.shepvec1, result.shepvec2, claBlack, false);
        autoscale(shepard.grc.get(), true, true);
    }
    shepard.show();
}

void TnmdsForm::fillscores() {
    if (!computed() || !arr) return;
    const auto cells =
        nmds::scoreCells(result, arr->rownames, arr->colnames, dataCombo->currentIndex() == 1);
    // The row count includes the header, which scoreCells puts first in each column; the grid is
    // resized to it before any cell is set.
    int rows = 0;
    for (const QStringList& c : cells) rows = std::max(rows, int(c.size()));
    scoresGrid->BeginUpdate();
    scoresGrid->resetGrid(int(cells.size()), rows);
    for (int c = 0; c < int(cells.size()); ++c)
        for (int r = 0; r < cells[std::size_t(c)].size(); ++r)
            scoresGrid->setCells(c, r, cells[std::size_t(c)][r]);
    scoresGrid->EndUpdate();
}
