/*
 * Runs the window that fits a sum of sinusoids to two columns and shows the result as labels, a
 * graph and a residual table. execute() stores the pairs, the x range and starting periods, then
 * calls compute(), which reads the controls into model, optionally searches the periods, and fits.
 * columnsplot() draws from the stored model and fitted without refitting, so a change of plot
 * style costs no new fit. These two members must describe the same fit, and the status guards
 * that: nothing is drawn until it is Computed.
 */
#include "analyses/fitting/sinusoidalUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "analyses/fitting/sinusoidalReport.h"
#include "core/colors.h"
#include "core/reportkit.h"
#include "kit/columnpairs.h"
#include "kit/controls.h"
#include "platform/resultgrid.h"

// The window's own list, in its computation's namespace (the windows are compiled in unity
// batches with their neighbours): what the graph shows, the data as a line or as points with the
// fitted curve, or the line spectrum of the partials.
namespace sinusoidal {
namespace {
// Each value is the position of its name in plotStyleNames, so the two lists must keep the same
// order.
enum class PlotStyle { Graph = 0, Points = 1, Spectrum = 2 };
constexpr const char* plotStyleNames[] = {"Graph", "Points", "Spectrum"};
}  // namespace
}  // namespace sinusoidal

// Builds the option panel from top to bottom: choices, partials, statistics. The phase list and
// the period check box have no handler here, so changing them takes effect at the next compute().
TsinusoidalForm::TsinusoidalForm(QWidget* owner) : TbaseForm(owner, "Sum-of-sinusoids fit") {
    setObjectName("TsinusoidalForm");
    addBusyIndicator();
    graph.attach(*this,
                 addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(436, 436)));
    graph.page.page->setObjectName("TabItemPlot");
    graph.page.options->setObjectName("Panel2");
    QVBoxLayout* panel = graph.page.optionsLayout;

    auto* top = new QWidget(graph.page.options);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    addLabel(topLayout, "Plot style");
    plotCombo = addOptionList(topLayout, "plotCombo", sinusoidal::plotStyleNames,
                              sinusoidal::PlotStyle::Graph, [this] { columnsplot(); });
    addLabel(topLayout, "Phase");
    phaseCombo = addOptionList(topLayout, "phaseCombo", sinusoidal::phaseNames, sinusoidal::Free);
    periodCheck = addCheck(topLayout, "periodCheck", "Fit periods", false);
    addLabel(topLayout, "Partials");
    QStringList partialCounts;
    for (int k = 1; k <= sinusoidal::maxPartials; ++k) partialCounts << QString::number(k);
    // The entry at index i stands for i + 1 partials; a new choice shows or hides rows but leaves
    // the current fit alone.
    nCombo = addCombo(topLayout, "nCombo", partialCounts, 0, [this] { enablepartials(); });
    computeButton = addButton(topLayout, "Button1", "Compute", [this] { compute(); });
    addBusyControl(computeButton);
    placeInPanel(panel, top);

    auto* partials = new QWidget(graph.page.options);
    auto* grid = new QGridLayout(partials);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel("Amplitude", partials), 0, 1);
    grid->addWidget(new QLabel("Phase", partials), 0, 2);
    grid->addWidget(new QLabel("Period", partials), 0, 3);
    // Grid row 0 holds the headings, so partial k sits in row k and in element k of the widget
    // arrays, whose element 0 is not set here.
    for (int k = 1; k <= sinusoidal::maxPartials; ++k) {
        auto label = [&](const QString& text, const QString& name, int col) {
            auto* l = new QLabel(text, partials);
            l->setObjectName(name);
            l->setTextInteractionFlags(Qt::TextSelectableByMouse);
            grid->addWidget(l, k, col);
            return l;
        };
        numberLabels[k] = label(QString::number(k), QString("Label%1").arg(k), 0);
        ampLabels[k] = label(QString(), QString("a%1Label").arg(k), 1);
        phaseLabels[k] = label(QString(), QString("p%1Label").arg(k), 2);
        periodEdits[k] = new QLineEdit(partials);
        periodEdits[k]->setObjectName(QString("Edit%1").arg(k));
        periodEdits[k]->setMaximumWidth(70);
        grid->addWidget(periodEdits[k], k, 3);
    }
    placeInPanel(panel, partials);

    QGridLayout* statsGrid = kit::addValueGrid(graph.page.options);
    auto value = [&](const QString& caption, const QString& name) {
        return kit::addValueRow(statsGrid, caption, name, QString(), kit::ValueText::Selectable);
    };
    constLabel = value("Offset:", "constLabel");
    chi2Label = value("Chi-sq:", "chi2Label");
    akaikeLabel = value("Akaike IC:", "akaikeLabel");
    r2Label = value("R^2:", "r2Label");
    pLabel = value("p:", "pLabel");
    statsGrid->setColumnStretch(1, 1);
    placeInPanel(panel, statsGrid->parentWidget());
    keepGraphButtonsLast(graph.page);

    residualsGrid = addTablePage("Residuals", "TMSFMXGrid1");
    residualsGrid->parentWidget()->setObjectName("TabItemResiduals");
    residualsGrid->setFixedColumns(0);
    residualsGrid->setDefaultColumnWidth(125);
    residualsGrid->setSelectionMode(TGridSelectionMode::None);
    // Needs the rows built above; with the first entry of nCombo chosen it leaves one partial
    // visible.
    enablepartials();
}

TsinusoidalForm::~TsinusoidalForm() = default;

// Shows the rows of the chosen partials. Hidden rows keep their texts, so a period typed there
// returns when the count is raised again.
void TsinusoidalForm::enablepartials() {
    const int chosen = nCombo->currentIndex() + 1;
    for (int k = 1; k <= sinusoidal::maxPartials; ++k) {
        const bool visible = k == 1 || k <= chosen;
        numberLabels[k]->setVisible(visible);
        ampLabels[k]->setVisible(visible);
        phaseLabels[k]->setVisible(visible);
        periodEdits[k]->setVisible(visible);
    }
}

void TsinusoidalForm::execute() {
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    kit::ColumnPairs pairs = kit::twoColumnPairs(*columns, 4);
    if (!pairs.error.isEmpty()) return refuse(pairs.error);
    // The refusals above return before n, vec1 and vec2 are overwritten, so rejected columns leave
    // the earlier pairs in place.
    hold.keep();
    n = pairs.n();
    vec1 = std::move(pairs.x);
    vec2 = std::move(pairs.y);
    // Element 0 is not a data value and would distort the range, hence the start at begin() + 1.
    model.minx = *std::min_element(vec1.begin() + 1, vec1.end());
    model.maxx = *std::max_element(vec1.begin() + 1, vec1.end());
    setStatus(Status::Nothing);
    enablepartials();
    for (int l = 1; l <= sinusoidal::maxPartials; ++l) {
        // Starting periods are the harmonics of the x range: for x from 0 to 12 they are 12, 6, 4,
        // 3 and so on. All eight are set, so partials added later have a period ready.
        model.pers[l] = (model.maxx - model.minx) / l;
        periodEdits[l]->setText(report::num(model.pers[l], 4));
    }
    graph.release();
    compute();
    if (!failed()) show();
}

// Fits the stored pairs with the current controls and refreshes every output. The status is reset
// first because model changes before fitted does, and columnsplot() must not combine the new model
// with the old fit.
void TsinusoidalForm::compute() {
    if (processing || !columns) return;
    setStatus(Status::Nothing);
    const int chosen = nCombo->currentIndex() + 1;
    model.phase = comboValue<sinusoidal::Phase>(phaseCombo);
    model.numharms = chosen;
    const int ma = sinusoidal::coefficients(model);
    // Three partials with free phase have 7 coefficients, so 6 pairs are refused. Exactly 7 pass,
    // but leave no degrees of freedom for p or the Akaike criterion.
    if (n < ma) {
        setStatus(Status::Failed);
        return refuse("Need at least " + QString::number(ma) + " data points");
    }
    Busy busy(*this);
    const Progress progress = busy.progress();
    if (periodCheck->isChecked()) {
        // The order matters: the search for partial harm fits partials 1 to harm with the earlier
        // ones held at the periods just found. Partial 1 is therefore fitted alone, and later
        // searches do not revise it.
        for (int harm = 1; harm <= chosen; ++harm) {
            const double p = sinusoidal::search(model, harm, vec1, vec2, n, progress);
            // No fit below the search's ceiling: the period stays as it was.
            if (p > 0) model.pers[harm] = p;
            periodEdits[harm]->setText(report::num(model.pers[harm], 4));
        }
    } else {
        // The typed text replaces the stored period, including the four-digit rounding of a text
        // written by the program. Text that is not a number leaves the previous period in force.
        for (int k = 1; k <= sinusoidal::maxPartials; ++k) {
            bool ok = false;
            const double v = QLocale().toDouble(periodEdits[k]->text(), &ok);
            if (ok) model.pers[k] = v;
        }
    }
    const sinusoidal::Fit f = sinusoidal::svdfit(model, vec1, vec2, n);
    if (!f.error.isEmpty()) {
        setStatus(Status::Failed);
        return refuse(f.error);
    }
    // Must precede columnsplot(), which returns at once unless the status is Computed.
    setStatus(Status::Computed);
    fitted = f;
    const sinusoidal::LabelTexts t = sinusoidal::labelTexts(model, fitted);
    constLabel->setText(t.constant);
    chi2Label->setText(t.chi2);
    akaikeLabel->setText(t.akaike);
    r2Label->setText(t.r2);
    pLabel->setText(t.p);
    for (int k = 1; k <= sinusoidal::maxPartials; ++k) {
        ampLabels[k]->setText(t.amplitudes[k - 1]);
        phaseLabels[k]->setText(t.phases[k - 1]);
    }
    columnsplot();
    residualsGrid->fillRows(sinusoidal::residualRows(model, fitted, vec1, vec2, n));
    residualsGrid->setFixedColumns(0);
}

// Also runs when the plot style changes, possibly before any fit exists; the guard then leaves the
// graph as it is.
void TsinusoidalForm::columnsplot() {
    if (!columns || !computed()) return;
    if (graph.start()) graph.grc->axes = true;
    grcontext* g = graph.grc.get();
    const sinusoidal::PlotStyle style = comboValue<sinusoidal::PlotStyle>(plotCombo);
    if (style == sinusoidal::PlotStyle::Spectrum) {
        g->xlabeltext = "Frequency";
        g->ylabeltext = "Amplitude";
    } else {
        g->xlabeltext = columns->columnlist[0]->name;
        g->ylabeltext = columns->columnlist[1]->name;
    }
    updatescale(g);
    if (style == sinusoidal::PlotStyle::Spectrum) {
        for (int k = 1; k <= model.numharms; ++k) {
            // With a constrained phase the amplitude is the signed coefficient, so a value of -2
            // is drawn with height 2. A period of 4 puts the line at frequency 0.25.
            const double amp = std::fabs(sinusoidal::amplitude(model, fitted, k));
            addline(g, 1, claRed, 1 / model.pers[k], 0, 1 / model.pers[k], amp, TStrokeDash::Solid);
        }
    } else {
        // The data come from the columns themselves, alongside their row symbols and colours,
        // while the fit used the pairs in vec1 and vec2.
        const TarrayD& x = columns->columnlist[0]->vec;
        const TarrayD& y = columns->columnlist[1]->vec;
        // 30 pairs give 200 curve points and 100 give 400; the minimum keeps the curve smooth for
        // few data and the divisor points - 1 above zero.
        const int points = std::max(4 * n, 200);
        TarrayD cx = newVector(points), cy = newVector(points);
        for (int i = 1; i <= points; ++i) {
            // Even steps from minx at i = 1 to maxx at i = points, so the curve covers the fitted
            // range without extrapolating.
            cx[std::size_t(i)] = model.minx + (model.maxx - model.minx) * (i - 1) / (points - 1);
            cy[std::size_t(i)] = sinusoidal::value(model, fitted, cx[std::size_t(i)]);
        }
        if (style == sinusoidal::PlotStyle::Graph)
            addpolyline(g, x, y, 2, claBlue, TStrokeDash::Solid, false);
        else
            plotxysymbols(g, x, y, 1, columns->rowsymbols, columns->rowcolors, false);
        addpolyline(g, cx, cy, 2, claRed, TStrokeDash::Solid, false);
    }
    autoscale(g, true, true);
    graph.show();
}
