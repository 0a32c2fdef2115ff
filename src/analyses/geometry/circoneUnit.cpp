/*
 * Connects the one-sample circular statistics to a window with a plot and a report. execute takes
 * one column, recompute fills result and the report, and columnsplot draws from result without
 * recalculating the statistics. Controls that alter the statistics go through recompute first,
 * while those that alter only the drawing call columnsplot directly. The plot combines working
 * angles, already in the display convention, with a mean and interval that are still in the
 * entered frame and are converted while drawing.
 */
#include "analyses/geometry/circoneUnit.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>

#include "analyses/geometry/circoneReport.h"
#include "core/colors.h"
#include "core/constants.h"
#include "graphics/graphstats.h"
#include "kit/controls.h"
#include "kit/graphkit.h"
#include "platform/htmltext.h"
#include "platform/paintbox.h"

TcirconeForm::TcirconeForm(QWidget* owner)
    : TbaseForm(owner, "Circular analysis, one sample", roundPlotWindowSize) {
    setObjectName("TcirconeForm");
    addBusyIndicator();
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(385, 405)));
    plot.page.options->setObjectName("Panel4");
    {
        TPaintBox* box = plot.page.paintBox;
        // The handler already installed is captured before being replaced, so it still runs, after
        // the height limit has been updated.
        box->onResize = [this, redraw = box->onResize] {
            FormResize();
            if (redraw) redraw();
        };
    }
    QVBoxLayout* panel = plot.page.optionsLayout;

    const kit::RadioGroup type = kit::addRadioGroup(
        panel, "Plot type", {{"roseRadio", "Rose plot"}, {"arrowRadio", "Arrow plot"}}, 0,
        "GroupBox1", [this] { columnsplot(); }, Qt::Vertical, 0);
    roseRadio = type.buttons[0];
    arrowRadio = type.buttons[1];

    // These two options change what circone receives, so the result must be renewed before it is
    // drawn.
    const auto recomputeAndPlot = [this] {
        recompute();
        columnsplot();
    };
    orientCheck = addCheck(panel, "orientCheck", "Axial (orientations)", false, recomputeAndPlot);
    geoCheck = addCheck(panel, "geoCheck", "Geogr. convention", false, recomputeAndPlot);
    equalareaCheck =
        addCheck(panel, "equalareaCheck", "Equal area", false, [this] { columnsplot(); });
    circleCheck = addCheck(panel, "circleCheck", "Circles", false, [this] { columnsplot(); });
    meanCheck = addCheck(panel, "meanCheck", "Mean", false, [this] { columnsplot(); });
    kdeCheck = addCheck(panel, "kdeCheck", "Kernel density", false, [this] { columnsplot(); });
    plotbinsEdit = addEdit(panel, "Plot bins:", "plotbinsEdit", "10");
    // Fires on every edit; columnsplot ignores text that is not a usable count, so the previous
    // plot stays while a number is being typed.
    connect(plotbinsEdit, &QLineEdit::textChanged, this, [this] { columnsplot(); });
    addBusyControl(orientCheck);
    addBusyControl(geoCheck);

    statisticsText = addReportPage("Statistics", "TMSFMXHTMLText1");
}

TcirconeForm::~TcirconeForm() = default;

void TcirconeForm::execute() {
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    if (columns->columnlist.size() != 1 || columns->columnlist.front()->n < 1)
        return refuse("One column not selected");
    hold.keep();
    // A plain pointer into columns, to be set again whenever columns is replaced.
    column = columns->columnlist.front().get();
    recompute();
    if (computed()) columnsplot();
    show();
}

void TcirconeForm::recompute() {
    // The check boxes can call this before a column has been chosen.
    if (processing || !column) return;
    // The status is cleared first and set to Computed only once result and the report text agree.
    setStatus(Status::Nothing);
    Busy busy(*this);
    const TarrayD angles = knownValues(*column);
    circone::CirconeOptions options;
    options.axial = orientCheck->isChecked();
    options.geo = geoCheck->isChecked();
    result = circone::circone(angles, options, busy.progress());
    statisticsText->setText(circone::circoneReport(result));
    setStatus(Status::Computed);
}

void TcirconeForm::columnsplot() {
    if (!computed() || !column || result.n < 1) return;
    bool ok = false;
    const int k = plotbinsEdit->text().trimmed().toInt(&ok);
    if (!ok || k < 1 || k > circone::maxPlotBins) return;
    if (plot.start()) {
        plot.grc->axes = false;
        plot.grc->polargrid = true;
        plot.grc->frame = false;
        plot.grc->title = column->name;
    }
    grcontext* g = plot.grc.get();
    updatescale(g);
    const bool axial = result.m == 2;
    const bool geo = geoCheck->isChecked();
    const bool equalarea = equalareaCheck->isChecked();
    const bool arrows = arrowRadio->isChecked();
    const bool kernel = kdeCheck->isChecked();
    // For axes the rose needs both ends of each one, hence the doubled array.
    const TarrayD& angles = axial ? result.vecd : result.vec;
    int c = 0;
    // This call, with its drawing flags off, is made for c, the count that sets the plot radius.
    // Circles, labels and the mean need that radius before the rose itself is drawn further down.
    plotrose(g, angles, k, equalarea, axial, false, false, false, c);
    // With equal area the radius grows as the square root of the count: c = 16 gives p = 4, and
    // the half-count circle lies at 2.83 instead of 2.
    const double p = equalarea ? std::sqrt(double(c)) : c;
    const double q = equalarea ? std::sqrt(c / 2.0) : c / 2.0;

    if (circleCheck->isChecked()) {
        addellipse(g, 0, claBlack, 0, 0, p, p, 0, TStrokeDash::Dash, 0);
        if (!arrows) addellipse(g, 0, claBlack, 0, 0, q, q, 0, TStrokeDash::Dash, 0);
        addline(g, 0, claBlack, -p, 0, p, 0);
        addline(g, 0, claBlack, 0, -p, 0, p);
        // Geographic zero is at the top with 90 to the right; otherwise zero is to the right with
        // 90 at the top.
        if (geo) {
            addtext(g, 2, claBlack, 0, 1.1 * p, "0", true);
            addtext(g, 2, claBlack, 1.1 * p, 0, "90", true);
        } else {
            addtext(g, 2, claBlack, 1.1 * p, 0, "0", true);
            addtext(g, 2, claBlack, 0, 1.1 * p, "90", true);
        }
    }
    if (meanCheck->isChecked()) {
        double a1 = result.bconflow * pi / 180, a2 = result.bconfhigh * pi / 180;
        double mean = result.theta * pi / 180;
        if (geo) {
            // Subtracting from 90 degrees reverses the order, so the limits swap: 20 to 50 becomes
            // 40 to 70.
            a1 = pi / 2 - result.bconfhigh * pi / 180;
            a2 = pi / 2 - result.bconflow * pi / 180;
            mean = pi / 2 - mean;
        }
        addarc(g, 0, claRed, a1, a2, 1.2 * p);
        // An axis has no head, so the arc is repeated half a turn away and the mean line runs
        // through the centre.
        if (axial) {
            addarc(g, 0, claRed, a1 + pi, a2 + pi, 1.2 * p);
            addline(g, 2, claRed, 1.2 * p * std::cos(mean + pi), 1.2 * p * std::sin(mean + pi),
                    1.2 * p * std::cos(mean), 1.2 * p * std::sin(mean));
        } else {
            addline(g, 2, claRed, 0, 0, 1.2 * p * std::cos(mean), 1.2 * p * std::sin(mean));
        }
    }
    if (!arrows) {
        plotrose(g, angles, k, equalarea, axial, true, true, kernel, c);
    } else {
        // Uses vec rather than vecd, since an axial line already spans both ends.
        for (int i = 1; i <= result.n; ++i) {
            const double t = result.vec[std::size_t(i)] * pi / 180;
            const double x = p * std::cos(t), y = p * std::sin(t);
            addline(g, 1, claBlue, axial ? -x : 0, axial ? -y : 0, x, y);
        }
        if (kernel) plotrose(g, angles, k, equalarea, axial, true, false, true, c);
    }
    // The 1.25 margin leaves room for the arc at 1.2 p and the labels at 1.1 p, and equal limits
    // on both axes give them the same range.
    g->xscalestart = g->yscalestart = -1.25 * p;
    g->xscaleend = g->yscaleend = 1.25 * p;
    updatescale(g);
    plot.show();
}

// The paint box follows the window's width and is 20 pixels taller than wide; a shorter page
// clips it to the page's height rather than growing the window.
void TcirconeForm::FormResize() {
    TPaintBox* box = plot.page.paintBox;
    // A width of 385 allows a height of 405, the size requested in the constructor.
    box->setMaximumHeight(box->width() + 20);
}
