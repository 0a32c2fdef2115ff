/*
 * Fits an ARMA model to one column of data and shows it as a graph, four labels of the fit and its
 * intervention, and three tables. An accepted column is copied into dat, with the analysed range
 * reset to the whole series; the fit then goes into result, which the labels, tables and graph
 * read. Changing an order, the range or the intervention model refits first and redraws
 * afterwards, while the plot check boxes only redraw. A null col1 means that no column is
 * accepted, and the handlers then return at once.
 */
#include "analyses/timeseries/armaUnit.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "core/colors.h"
#include "core/reportkit.h"
#include "kit/controls.h"
#include "platform/resultgrid.h"

namespace {

TResultGrid* addResultGrid(TbaseForm& form, const QString& caption, const QString& name) {
    TResultGrid* g = form.addTablePage(caption, name);
    g->setFixedColumns(0);
    g->setDefaultColumnWidth(80);
    return g;
}

}  // namespace

// Callbacks that change the model call compute before columnsplot, because the graph is drawn from
// result. Until execute has accepted a column col1 is null, so a callback arriving earlier does
// nothing.
TarmaForm::TarmaForm(QWidget* owner) : TbaseForm(owner, "ARMA models") {
    setObjectName("TarmaForm");
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(448, 416)));
    QVBoxLayout* panel = plot.page.optionsLayout;
    plot.page.options->setObjectName("Panel2");
    // Values and the two range boxes beside their captions, so that the column of options fits
    // the page at the window's default height.
    const auto valueBeside = [this, panel](const QString& caption, const QString& name) {
        QLabel* c = addLabel(panel, caption, true);
        QLabel* v = addLabel(panel, "-");
        v->setObjectName(name);
        kit::besideCaption(panel, c, v);
        return v;
    };
    addLabel(panel, "AR coeffs");
    // Each order stops at 9, so p + q is at most 18 and stays within the total of 20 that the work
    // vectors of the likelihood recursion allow.
    pSpin = addSpin(panel, "pSpin", 0, 9, 2, [this] {
        compute();
        columnsplot();
    });
    addLabel(panel, "MA coeffs");
    qSpin = addSpin(panel, "qSpin", 0, 9, 0, [this] {
        compute();
        columnsplot();
    });
    lhoodLabel = valueBeside("Log l.hood:", "lhoodLabel");
    akaLabel = valueBeside("Akaike IC:", "akaLabel");
    dataCheck = addCheck(panel, "dataCheck", "Data", true, [this] { columnsplot(); });
    residualCheck = addCheck(panel, "residualCheck", "Residual", true, [this] { columnsplot(); });
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    TbaseForm::placeInPanel(panel, line);
    QLabel* title = addLabel(panel, "Intervention analysis", true);
    title->setAlignment(Qt::AlignHCenter);
    QLabel* firstCaption = addLabel(panel, "First N");
    firstNedit = addEdit(panel, QString(), "firstNedit", "1", 60);
    kit::besideCaption(panel, firstCaption, firstNedit);
    QLabel* lastCaption = addLabel(panel, "Last N");
    lastNEdit = addEdit(panel, QString(), "lastNEdit", "0", 60);
    kit::besideCaption(panel, lastCaption, lastNEdit);
    // The lambda reads r when the edit finishes, so the limits follow the series now loaded. With
    // r = 100, First N accepts 1 to 96 and falls back to 1, while Last N accepts 4 to 100 and
    // falls back to 100.
    connect(firstNedit, &QLineEdit::editingFinished, this,
            [this] { rangeEdited(firstNedit, firstsamp, 1, r - 4, 1); });
    connect(lastNEdit, &QLineEdit::editingFinished, this,
            [this] { rangeEdited(lastNEdit, lastsamp, 4, r, r); });
    const auto radios =
        kit::addRadioGroup(panel, "Intervention model",
                           {{"RadioButton1", "Step"}, {"RadioButton2", "Pulse"}}, 0, QString(),
                           [this] {
                               compute();
                               columnsplot();
                           })
            .buttons;
    // The buttons are used in the order of the list above. compute asks only whether Pulse is
    // checked and takes Step otherwise.
    stepRadio = radios[0];
    pulseRadio = radios[1];
    magLabel = valueBeside("Magnitude:", "magLabel");
    errLabel = valueBeside("Stand. error:", "errLabel");
    deltaLabel = valueBeside("Delta:", "deltaLabel");
    interventCheck =
        addCheck(panel, "interventCheck", "Plot intervention", false, [this] { columnsplot(); });
    residualsGrid = addResultGrid(*this, "Residuals", "TMSFMXGrid1");
    coefficientsGrid = addResultGrid(*this, "Coefficients", "TMSFMXGrid2");
    optimizationGrid = addResultGrid(*this, "Optimization", "TMSFMXGrid3");
}

TarmaForm::~TarmaForm() = default;

void TarmaForm::execute() {
    // Cleared before the checks, so that after a refused selection the controls find no column to
    // work on.
    col1 = nullptr;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    if (columns->columnlist.size() != 1) return refuse("One column not selected");
    Tcolumn* c = columns->columnlist[0].get();
    // An empty cell would enter the series as a number.
    if (c->n < c->nall) return refuse("Missing values not supported");
    // With five values or more, the upper limit r - 4 of First N is at least 1, its fallback
    // value.
    if (c->n < 5) return refuse("At least 5 values must be given");
    hold.keep();
    col1 = c;
    r = c->n;
    // Copies r + 1 elements, since the data start at index 1 and element 0 only fills the place
    // before them.
    dat.assign(c->vec.begin(), c->vec.begin() + r + 1);
    // The fields and their edits are set together. QLineEdit emits no editingFinished for setText,
    // so this starts no fit before the one below.
    firstsamp = 1;
    lastsamp = r;
    firstNedit->setText("1");
    lastNEdit->setText(QString::number(r));
    show();
    compute();
    columnsplot();
}

// value refers to firstsamp or lastsamp, so the shared code updates whichever end was edited. Each
// end is checked only against its own limits; whether the two ends leave enough observations
// between them is checked in compute.
void TarmaForm::rangeEdited(QLineEdit* edit, int& value, int low, int high, int reset) {
    if (!col1) return;
    bool ok = false;
    int v = edit->text().trimmed().toInt(&ok);
    // Text that is not an integer becomes -1, which lies below both lower limits, 1 and 4, and so
    // takes the same path as a number out of range.
    if (!ok) v = -1;
    if (v < low || v > high) {
        refuse("Invalid value");
        value = reset;
        edit->setText(QString::number(reset));
    } else {
        value = v;
    }
    compute();
    columnsplot();
}

void TarmaForm::compute() {
    if (!col1) return;
    const auto dash = [this] {
        lhoodLabel->setText("-");
        akaLabel->setText("-");
    };
    // The analysed range needs a few observations in order.
    if (lastsamp - firstsamp + 1 < 4) {
        refuse("Invalid value");
        dash();
        return;
    }
    // The fit runs to its end without a busy state and without handing out events.
    arma::Fit f =
        arma::fit(dat, r, pSpin->value(), qSpin->value(), firstsamp, lastsamp,
                  pulseRadio->isChecked() ? arma::Intervention::Pulse : arma::Intervention::Step);
    // f is still local here, so a failed fit leaves the earlier result in place.
    if (!f.fitted) {
        refuse(f.error);
        dash();
        return;
    }
    result = std::move(f);
    if (!result.rangeError) {
        magLabel->setText(result.intervention ? report::num(result.magnitude, 4) : "-");
        errLabel->setText(result.intervention ? report::num(result.stderror, 4) : "-");
        deltaLabel->setText(result.intervention ? report::num(result.delta, 4) : "-");
    }
    // A message can also come with a fitted model. result is already replaced by then, so
    // columnsplot draws the new fit.
    if (!result.error.isEmpty()) {
        refuse(result.error);
        dash();
        return;
    }
    lhoodLabel->setText(report::num(result.loglik, 4));
    akaLabel->setText(report::num(result.aic, 4));
    filltables();
}

void TarmaForm::columnsplot() {
    // result.e must have as many elements as dat, or the two curves would not describe the same
    // series. This also stops drawing before the first successful fit.
    if (!col1 || result.e.size() != dat.size()) return;
    if (plot.start()) {
        plot.grc->grid = true;
        plot.grc->xlabeltext = "Time";
        plot.grc->ylabeltext = "Signal";
    }
    grcontext* g = plot.grc.get();
    updatescale(g);
    if (dataCheck->isChecked()) plotseriesline(g, dat, 1, claBlue, TStrokeDash::Solid, false);
    if (residualCheck->isChecked())
        plotseriesline(g, result.e, 1, claRed, TStrokeDash::Solid, false);
    if (interventCheck->isChecked())
        plotseriesline(g, result.indicator, 1, claGreen, TStrokeDash::Solid, false);
    autoscale(g, false, true);
    plot.show();
}

void TarmaForm::filltables() {
    QStringList i{"i"}, res{"Residual"}, ind{"Intervention"};
    for (int k = 1; k <= r; ++k) {
        i << QString::number(k);
        res << report::num(result.e[std::size_t(k)], 6);
        ind << report::num(result.indicator[std::size_t(k)], 6);
    }
    residualsGrid->fillColumns({i, res, ind});
    // The orders come from the fitted model and not from the spin boxes, so the table fits the
    // vectors it reads.
    const int p = sizeOf(result.alpha), q = sizeOf(result.beta);
    QStringList ar{"AR"}, ma{"MA"};
    // The shorter column is padded with empty cells: with p = 2 and q = 1 the second MA cell is
    // blank. Values appear in the stored sign, so a series following y_t = 0.5 y_{t-1} + e_t would
    // have an AR entry near -0.5.
    for (int k = 1; k <= std::max(p, q); ++k) {
        ar << (k <= p ? report::num(result.alpha[std::size_t(k)], 6) : QString());
        ma << (k <= q ? report::num(result.beta[std::size_t(k)], 6) : QString());
    }
    coefficientsGrid->fillColumns({ar, ma});
    QStringList d{"Delta"}, se{"SE"};
    for (int m = 1; m <= 1001; ++m) {
        d << report::num(result.deltavec[std::size_t(m)], 6);
        se << report::num(result.sevec[std::size_t(m)], 6);
    }
    optimizationGrid->fillColumns({d, se});
}
