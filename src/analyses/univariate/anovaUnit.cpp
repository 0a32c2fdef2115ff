/*
 * Runs a one-way analysis of variance and a Kruskal-Wallis test on one selection and shows both
 * with their pairwise tables and a residual plot. execute() takes the columns, reduces them to
 * known values, keeps both results in members and fills the pages from them. The option controls
 * call columnsplot() or fillmannwhit(), which redraw from those kept results without running the
 * two tests again. numbins, startbin and endbin are shared by the histogram boxes and the plot, so
 * showResidualSummary() has to set them before execute() plots.
 */
#include "analyses/univariate/anovaUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "analyses/plots/normprobCalc.h"
#include "analyses/univariate/anovaReport.h"
#include "core/colors.h"
#include "core/numtext.h"
#include "core/sizelimits.h"
#include "graphics/graphstats.h"
#include "kit/controls.h"
#include "kit/pairwisetable.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"

namespace {

// What the page "Residuals" plots, in the order of its list.
enum class ResidualPlot { NormalProbability, AgainstMeans, Histogram };
constexpr const char* residualPlotNames[] = {"Normal probability", "Residuals vs means",
                                             "Histogram"};

QStringList namesOf(const Tcolumns& columns) {
    QStringList names;
    for (const TcolumnP& c : columns.columnlist) names << c->name;
    return names;
}

}  // namespace

// The callbacks wired here can fire before the first execute(), which is why columnsplot() starts
// by testing columns.
TANOVAForm::TANOVAForm(QWidget* owner) : TbaseForm(owner, "Several-sample tests", QSize(546, 409)) {
    setObjectName("TANOVAForm");
    anova_HTMLText = addReportPage("One-way ANOVA", "anova_HTMLText");

    const GraphPage g =
        addGraphPage("Residuals", "PaintBox1", "graphsetButton", QString(), QSize(381, 346));
    residualGraph.attach(*this, g);
    g.options->setObjectName("Panel2");
    QVBoxLayout* o = g.optionsLayout;
    addLabel(o, "Plot type", true)->setObjectName("Label1");
    plotTypeCombo = addOptionList(o, "ComboBox1", residualPlotNames,
                                  ResidualPlot::NormalProbability, [this] { columnsplot(); });
    // Each caption beside its box or value, so that the panel fits the window's height.
    QLabel* binsLabel = addLabel(o, "Bins:");
    binsLabel->setObjectName("Label2");
    binsSpin = addSpin(o, "binsSpin", 1, 1000, 1, [this] { columnsplot(); });
    kit::besideCaption(o, binsLabel, binsSpin);
    QLabel* startLabel = addLabel(o, "Start:");
    startLabel->setObjectName("Label3");
    startEdit = addEdit(o, QString(), "startEdit");
    kit::besideCaption(o, startLabel, startEdit);
    QLabel* endLabel = addLabel(o, "End:");
    endLabel->setObjectName("Label4");
    endEdit = addEdit(o, QString(), "endEdit");
    kit::besideCaption(o, endLabel, endEdit);
    // A text that does not read as a number leaves the range as it is.
    connect(startEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        // The parsed number goes straight into startbin, and columnsplot() reads that member, not
        // the box.
        if (tryStrToFloat(t, startbin)) columnsplot();
    });
    connect(endEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (tryStrToFloat(t, endbin)) columnsplot();
    });
    normalCheck = addCheck(o, "normalCheck", "Fit normal", false, [this] { columnsplot(); });
    kernelCheck = addCheck(o, "kernelCheck", "Kernel density", false, [this] { columnsplot(); });
    flipCheck = addCheck(o, "flipCheck", "Flip axes", false, [this] { columnsplot(); });
    QLabel* wCaption = addLabel(o, "Shapiro-Wilk W:");
    wCaption->setObjectName("Label5");
    WLabel = addLabel(o, QString());
    WLabel->setObjectName("WLabel");
    kit::besideCaption(o, wCaption, WLabel);
    QLabel* pCaption = addLabel(o, "p(normal)");
    pCaption->setObjectName("Label6");
    pLabel = addLabel(o, QString());
    pLabel->setObjectName("pLabel");
    kit::besideCaption(o, pCaption, pLabel);
    // The page's numbers are its labels; the button does nothing.
    addButton(o, "viewButton", "View numbers", {});
    keepGraphButtonsLast(g);

    tukeyGrid = addTablePage("Tukey's pairwise", "TMSFMXGrid1");
    setupPairGrid(tukeyGrid);
    tukeyNoteLabel = addTukeyNote(tukeyGrid, "Label7", QRect(16, 8, 337, 41));

    kruskal_HTMLText = addReportPage("Kruskal-Wallis", "kruskal_HTMLText");

    mannWhitneyGrid = addTablePage("Mann-Whitney pairwise", "TMSFMXGrid2");
    setupPairGrid(mannWhitneyGrid);
    mannwhitCombo = addPairDisplayCombo(
        mannWhitneyGrid, "mannwhitCombo", pairwise::PairWording::RawP, "Mann-Whitney U",
        [this] { fillmannwhit(); }, QPoint(144, 16), 265);
}

TANOVAForm::~TANOVAForm() = default;

void TANOVAForm::execute() {
    SelectionHold hold(columns);
    TcolumnsP selected;
    if (!takeColumns(selected)) return;
    // One column is split into one sample per label of its group column.
    if (selected->numcolumns > 1)
        columns = std::move(selected);
    else
        selection()->getgroups_ascolumns(selected, columns);
    if (columns->numcolumns < 2) return refuse("Need at least two columns or groups for ANOVA");
    // Tukey's and the Mann-Whitney tables hold every pair of samples.
    if (const QString why =
            sizelimits::checkRows(columns->numcolumns, sizelimits::anovaSamples, "samples");
        !why.isEmpty())
        return refuse(why);
    // Reached only with at least two samples and a count within the limit; a refused selection has
    // left before this call.
    hold.keep();

    // The vector is a member that survives from run to run, so without the clear a second run
    // would add its samples to the old ones.
    samples.clear();
    for (const TcolumnP& c : columns->columnlist) samples.push_back(knownValues(*c));
    // The names follow the same column order as samples, so the grid headings match the sample
    // indexes of the pairwise results.
    const QStringList names = namesOf(*columns);

    anovaResult = anova::oneway(samples);
    setStatus(anovaResult.error.isEmpty() ? Status::Computed : Status::Failed);
    resetPairGrid(tukeyGrid, names);
    // A failed analysis of variance is reported but does not end the run: its report page, the
    // Kruskal-Wallis test and the residual page are still brought up to date.
    if (computed())
        filltukey(tukeyGrid, anovaResult.tukey);
    else
        refuse(anovaResult.error);
    anova_HTMLText->setText(anova::onewayReport(anovaResult));

    kruskalResult = anova::kruskal(samples);
    kruskal_HTMLText->setText(anova::kruskalReport(kruskalResult));
    resetPairGrid(mannWhitneyGrid, names);
    fillmannwhit();

    // The summary goes first because it sets the bin range that columnsplot() then passes to the
    // histogram.
    showResidualSummary();
    columnsplot();
    show();
}

void TANOVAForm::showResidualSummary() {
    // Without the blockers, setValue() and setText() would fire the handlers, which replot and
    // read the rounded text back. A smallest residual of -1.23444 is shown as -1.234; read back,
    // that would become startbin and leave the residual itself below the first bin.
    const QSignalBlocker b1(binsSpin), b2(startEdit), b3(endEdit);
    setHistogramControls(computed());
    if (!computed()) {
        WLabel->setText("N/A");
        pLabel->setText("N/A");
        return;
    }
    const TarrayD r = anova::residuals(anovaResult);
    numbins = histbins(r);
    binsSpin->setValue(numbins);
    // The residuals start at index 1, so both searches skip element 0, whose value could otherwise
    // stretch the range.
    startbin = *std::min_element(r.begin() + 1, r.end());
    endbin = *std::max_element(r.begin() + 1, r.end());
    startEdit->setText(floatToStrG(startbin, 4));
    endEdit->setText(floatToStrG(endbin, 4));
    const anova::ShapiroResult s = anova::shapiro(r);
    WLabel->setText(floatToStrG(s.W, 4));
    pLabel->setText(floatToStrG(s.p, 4));
}

// The plot type and "Flip axes" are left out because they are not tied to the histogram. The list
// type is spelled out since the widgets are pointers to different classes, from which no common
// type would be deduced.
void TANOVAForm::setHistogramControls(bool enabled) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{binsSpin, startEdit, endEdit, kernelCheck, normalCheck})
        w->setEnabled(enabled);
}

void TANOVAForm::columnsplot() {
    if (!columns) return;
    residualGraph.start();
    grcontext* grc = residualGraph.grc.get();
    updatescale(grc);
    const bool flip = flipCheck->isChecked();
    grc->flipaxes = flip;
    // After a failed analysis the graph is shown without data, and this early return leaves the
    // histogram controls disabled, as showResidualSummary() set them.
    if (!computed()) {
        residualGraph.show();
        return;
    }
    const TarrayD r = anova::residuals(anovaResult);
    const ResidualPlot type = comboValue<ResidualPlot>(plotTypeCombo);
    // The bins, the range and the two curve options act only on the histogram, so they are
    // disabled for the other two plot types.
    setHistogramControls(type == ResidualPlot::Histogram);
    if (type == ResidualPlot::NormalProbability) {
        grc->xlabeltext = "Normal order statistic medians";
        grc->ylabeltext = "Residual";
        const NormProbPlot p = normalprobplot(r);
        if (!p.error.isEmpty()) refuse(p.error);
        // The points run from 1 to n, so n is also the index of the last one.
        const int n = int(p.x.size()) - 1;
        if (p.error.isEmpty()) {
            // The fitted line needs only its two end points: with intercept 0.5, slope 2 and x
            // from -1.5 to 1.5 it runs from y = -2.5 to y = 3.5. addline() is given no flip
            // argument, so the coordinates are swapped by hand here, while plotxydots() is passed
            // flip.
            const double x1 = p.x[1], x2 = p.x[std::size_t(n)];
            const double y1 = p.intercept + p.slope * x1, y2 = p.intercept + p.slope * x2;
            if (flip)
                addline(grc, 1, claRed, y1, x1, y2, x2);
            else
                addline(grc, 1, claRed, x1, y1, x2, y2);
        }
        plotxydots(grc, p.x, p.y, claBlack, flip);
    } else if (type == ResidualPlot::AgainstMeans) {
        grc->xlabeltext = "Group means";
        grc->ylabeltext = "Residual";
        plotxydots(grc, anovaResult.resmeans, r, claBlack, flip);
    } else {
        grc->xlabeltext = "Residual";
        grc->ylabeltext = "Frequency";
        // The bin count is read from its box at plot time, whereas startbin and endbin hold either
        // the residuals' span or the last number typed.
        numbins = binsSpin->value();
        plothistogram(grc, r, 0, 1, claBlue, numbins, startbin, endbin, normalCheck->isChecked(),
                      kernelCheck->isChecked(), flip,
                      histogramslacks(r, anova::residualMagnitudes(anovaResult), startbin, endbin));
    }
    // Scaling follows the drawing calls so that it can take in the points, line or bars just
    // added.
    autoscale(grc, true, true);
    residualGraph.show();
}

void TANOVAForm::fillmannwhit() {
    // Fewer than two samples leave no pair to list, and the grid then stays as it is.
    if (kruskalResult.k < 2) return;
    fillpairs(mannWhitneyGrid, kruskalResult.mannwhitney,
              comboValue<pairwise::PairDisplay>(mannwhitCombo));
}
