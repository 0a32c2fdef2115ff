/*
 * Shows the weighted mean of measurements with standard errors beside a histogram of the values
 * and their summed error curve. execute() checks and stores the pairs and resets the range;
 * columnsplot() then draws, computes the mean and writes the bins and range back into their boxes.
 * Edits in those boxes change numbins, startbin or endbin and call columnsplot() again, while
 * updating stops the plot from reacting to its own writes.
 */
#include "analyses/univariate/combineerrorsUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analyses/univariate/combineerrorsCalc.h"
#include "core/colors.h"
#include "core/numtext.h"
#include "core/pairs.h"
#include "graphics/graphstats.h"

TcombineerrorsForm::TcombineerrorsForm(QWidget* owner) : TbaseForm(owner, "Combine errors") {
    setObjectName("TcombineerrorsForm");
    resize(540, 400);
    const GraphPage page =
        addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(392, 360));
    graph.attach(*this, page);
    pageTabs->setTabBarAutoHide(true);
    // "Graph settings" stands at the foot with the other buttons, before Print.
    page.optionsLayout->removeWidget(page.graphsetButton);
    page.graphsetButton->setParent(buttonBar);
    if (auto* foot = qobject_cast<QHBoxLayout*>(buttonBar->layout()))
        foot->insertWidget(foot->indexOf(printButton), page.graphsetButton);
    QVBoxLayout* panel = page.optionsLayout;
    addLabel(panel, "Bins:");
    binsSpin = addSpin(panel, "binsSpin", 1, 1000, 10, [this] {
        if (updating) return;
        numbins = binsSpin->value();
        columnsplot();
    });
    // Text that does not read as a number leaves both target and the plot alone, so a half-typed
    // "-" changes nothing. The connections capture this lambda by copy because it is a local of
    // the constructor.
    auto edited = [this](QLineEdit* edit, double& target) {
        if (updating) return;
        double v = 0;
        if (!tryStrToFloat(edit->text(), v)) return;
        target = v;
        columnsplot();
    };
    startEdit = addEdit(panel, "Start:", "startEdit");
    connect(startEdit, &QLineEdit::textEdited, this,
            [this, edited] { edited(startEdit, startbin); });
    endEdit = addEdit(panel, "End:", "endEdit");
    connect(endEdit, &QLineEdit::textEdited, this, [this, edited] { edited(endEdit, endbin); });
    flipCheck = addCheck(panel, "flipCheck", "Flip axes", false, [this] { columnsplot(); });
    meanLabel = addValueLabel(panel, "Weighted mean:", "meanLabel", true);
    stdLabel = addValueLabel(panel, "Standard error:", "stdLabel", true);
}

TcombineerrorsForm::~TcombineerrorsForm() = default;

void TcombineerrorsForm::execute() {
    if (processing) return;
    graph.release();
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    if (arr->numcolumns != 2) return refuse("Two columns required");
    KnownPairs known = knownPairs(arr->arr, arr->numrows, 1, 2);
    vec1 = std::move(known.x);
    vec2 = std::move(known.y);
    n = sizeOf(vec1);
    if (n < 2) return refuse("More than one value must be given");
    // combine() and errorCurve() divide by these values, so a zero must not get through.
    for (int i = 1; i <= n; ++i)
        if (vec2[i] <= 0) return refuse("Standard deviations must be positive");
    hold.keep();
    numbins = histbins(vec1);
    // Both limits are marked as not chosen, so a range typed for an earlier selection is not
    // carried over. columnsplot() hands them to plothistogram() before it uses them for the area
    // and the curve.
    startbin = missing;
    endbin = missing;
    columnsplot();
    show();
}

void TcombineerrorsForm::columnsplot() {
    if (!arr || n < 1) return;
    // These settings are applied only when start() returns true, so other replots do not set them
    // again.
    if (graph.start()) {
        graph.grc->grid = false;
        graph.grc->axes = true;
        graph.grc->frame = true;
        graph.grc->xlabels = false;
        graph.grc->doublescale = true;
    }
    grcontext* g = graph.grc.get();
    const bool flip = flipCheck->isChecked();
    const QString name = arr->colnames.value(0);
    g->xlabeltext = flip ? "Frequency" : name;
    g->ylabeltext = flip ? name : "Frequency";
    updatescale(g);
    plothistogram(g, vec1, 0, 1, 0, numbins, startbin, endbin, false, false, flip);
    const double area = combineerrors::histogramArea(vec1, n, numbins, startbin, endbin);
    TarrayD cx, cy;
    combineerrors::errorCurve(vec1, vec2, n, area, startbin, endbin, cx, cy);
    addpolyline(g, cx, cy, 2, claRed, TStrokeDash::Solid, flip);
    // Dividing a frequency by the histogram's area gives a density for the second scale: 10 values
    // in bins 2 wide cover an area of 20, so a height of 5 reads 0.25. An empty histogram has area
    // 0 and must not be divided by.
    g->doublescalefact = area > 0 ? 1 / area : 0;
    const combineerrors::Combined c = combineerrors::combine(vec1, vec2, n);
    meanLabel->setText(floatToStrG(c.mean, 5));
    stdLabel->setText(floatToStrG(c.se, 5));
    autoscale(g, true, true);
    // The frequency axis starts at 0, and flipping makes that the x axis. This has to follow
    // autoscale(), which could otherwise replace the start.
    if (flip)
        g->xscalestart = 0;
    else
        g->yscalestart = 0;
    updatescale(g);
    graph.show();
    // setValue() would call the spin box's handler and start another plot from inside this one.
    // The boxes show 4 digits, while startbin and endbin keep their full precision.
    updating = true;
    binsSpin->setValue(numbins);
    startEdit->setText(floatToStrG(startbin, 4));
    endEdit->setText(floatToStrG(endbin, 4));
    updating = false;
}

// The text is taken from the labels, so the copied numbers have the 5 digits shown.
void TcombineerrorsForm::copyButtonClick() {
    QApplication::clipboard()->setText("Weighted mean: " + meanLabel->text() + "\t" +
                                       "Standard error: " + stdLabel->text());
}
