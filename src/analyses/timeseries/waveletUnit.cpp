/*
 * Runs the wavelet window: it transforms the detrended column, then draws the result and lists it.
 * compute fills result, signif, nscale and power; columnsplot and fillgrid only read them, so they
 * come after it. The transform is made for a time step of 1, and interval is multiplied in only
 * for the axes and the table, so a new interval changes the scales and times shown but not the
 * transform. The table's cells read result when asked, which is why the table is cleared before
 * result changes or goes.
 */
#include "analyses/timeseries/waveletUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "analyses/timeseries/seriesCalc.h"
#include "core/colors.h"
#include "core/numtext.h"
#include "graphics/graphcontour.h"
#include "graphics/graphmatrix.h"
#include "platform/matrixgrid.h"

TwaveletForm::TwaveletForm(QWidget* owner) : TbaseForm(owner, "Continuous wavelet transform") {
    setObjectName("TwaveletForm");
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(419, 380)));
    QVBoxLayout* panel = plot.page.optionsLayout;
    addLabel(panel, "Basis function");
    basisCombo = addOptionList(panel, "basisCombo", wavelet::basisKindNames,
                               wavelet::BasisKind::Morlet, [this] { compute(); });
    // Switching the power also changes the table's columns, so it goes through compute; the next
    // two checks need only a redraw.
    powerCheck = addCheck(panel, "powerCheck", "Power", true, [this] { compute(); });
    coiCheck = addCheck(panel, "coiCheck", "Cone of influence", true, [this] { columnsplot(); });
    sigCheck =
        addCheck(panel, "sigCheck", "p=0.05 signif. level", false, [this] { columnsplot(); });
    lagLabel = addLabel(panel, "Lag:");
    lagEdit = addEdit(panel, QString(), "lagEdit", "0");
    lagLabel->setEnabled(false);
    lagEdit->setEnabled(false);
    intervalEdit = addEdit(panel, "Sample interval:", "intervalEdit", "1");
    computeButton =
        addButton(panel, "computeButton", "Recompute", [this] { computeButtonClick(); });

    numbersGrid = addMatrixTablePage("Numbers", "TMSFMXGrid1");
    numbersGrid->setDefaultColumnWidth(100);
}

TwaveletForm::~TwaveletForm() {
    numbersGrid->clear();  // its cells read the transform, which goes first
}

void TwaveletForm::execute() {
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    series::EvenSeries s = series::detrendedColumn(*columns);
    if (!s.error.isEmpty()) return refuse(s.error);
    hold.keep();
    vec = std::move(s.vec);
    npoints = s.n;
    lagval = 0;
    interval = 1;
    compute();
    show();
}

void TwaveletForm::computeButtonClick() {
    double lag = 0, dt = 0;
    if (!tryStrToFloat(lagEdit->text(), lag)) {
        refuse("Invalid numerical value for lag");
        return;
    }
    // A lag of 1 would make the factor 1 - a * a of the background zero and the levels with it, so
    // it is refused; 0 stands for white noise and is allowed.
    if (lag < 0 || lag >= 1) {
        refuse("Lag must be between 0 and 1");
        return;
    }
    if (!tryStrToFloat(intervalEdit->text(), dt)) {
        refuse("Invalid numerical value for sample interval");
        return;
    }
    if (dt <= 0) {
        refuse("Sample interval must be positive");
        return;
    }
    // Stored only once both texts have passed, so a refusal never leaves one new value beside an
    // old one.
    lagval = lag;
    interval = dt;
    compute();
}

void TwaveletForm::compute() {
    if (npoints < 1) return;
    const int J = wavelet::scaleCount(npoints);
    const wavelet::Basis b = wavelet::basisOf(comboValue<wavelet::BasisKind>(basisCombo));
    numbersGrid->clear();  // it reads the transform that is replaced now
    // Scales start at 2 and grow by a factor of 2^(1/16): 64 points give 64 scales, the largest 2
    // * 2^(63/16), about 30.6.
    result = wavelet::transform(vec, npoints, 1, b.mother, b.param, 2, 1.0 / 16, J,
                                wavelet::padLength(npoints));
    nscale = J;
    power = powerCheck->isChecked();
    int err = 0;
    // The levels use the same step of 1 and the same vec as the transform, so they match
    // result.storedPower scale by scale.
    signif = wavelet::storedPowerSignif(result, vec, 1, b.mother, lagval, 0.05, err);
    columnsplot();
    fillgrid();
}

void TwaveletForm::columnsplot() {
    lagLabel->setEnabled(sigCheck->isChecked());
    lagEdit->setEnabled(sigCheck->isChecked());
    const int J = result.jtot, N = result.n;
    if (J < 1 || N < 1) return;
    if (plot.start()) {
        plot.grc->axes = true;
        plot.grc->xlabeltext = "i";
        plot.grc->ylabeltext = "log2 scale";
        plot.grc->absolutey = true;
    }
    grcontext* g = plot.grc.get();
    const double dt = interval;
    // Logarithms are negated so that the smallest scale lies at the top: 64 points with dt = 1 run
    // from about -4.94 at the bottom to -1 at the top.
    const double ybottom = -std::log2(result.scale[std::size_t(J)] * dt);
    const double ytop = -std::log2(result.scale[1] * dt);
    const double xend = N * dt;
    {
        TarrayDD image(std::size_t(J) + 1, TarrayD(std::size_t(N) + 1, 0.0));
        double vmax = -HUGE_VAL, vmin = HUGE_VAL;
        for (int r = 1; r <= J; ++r)
            for (int i = 1; i <= N; ++i) {
                double v;
                if (power) {
                    // log2 of the power in the data's units, from the stored power (the data's
                    // square may leave the double range; its logarithm does not).
                    const double p = result.storedPower(i, r);
                    v = p <= 0 ? std::log2(1e-20) : std::log2(p) + 2.0 * result.exponent;
                } else {
                    v = result.reAt(i, r);
                }
                image[std::size_t(r)][std::size_t(i)] = v;
                vmax = std::max(vmax, v);
            }
        if (power)
            for (int r = 1; r <= J; ++r)
                for (int i = 1; i <= N; ++i) {
                    double& v = image[std::size_t(r)][std::size_t(i)];
                    // Powers below 1/1024 of the largest (10 in log2) are raised to that floor, so
                    // that tiny ones do not use up the colour range; vmin is therefore taken only
                    // afterwards.
                    v = std::max(v, vmax - 10);
                }
        for (int r = 1; r <= J; ++r)
            for (int i = 1; i <= N; ++i)
                vmin = std::min(vmin, image[std::size_t(r)][std::size_t(i)]);
        g->colorscale = true;
        g->colorscalemin = vmin;
        // A constant image would give a colour range of zero width, so it gets a width of 1.
        g->colorscalemax = vmax > vmin ? vmax : vmin + 1;
        // Without "Power" the image holds the real part, to which a level of power does not apply.
        if (sigCheck->isChecked() && power) {
            TarrayDD allsig(std::size_t(J) + 1, TarrayD(std::size_t(N) + 1, 0.0));
            // Dividing each scale by its own level makes 1 the border of significance at every
            // scale.
            for (int r = 1; r <= J; ++r)
                for (int i = 1; i <= N; ++i)
                    allsig[std::size_t(r)][std::size_t(i)] =
                        result.storedPower(i, r) / signif[std::size_t(r)];
            const TAlphaColor color = g->colorscheme == 0 ? claBlack : claBlue;
            plotcontours(g, allsig, false, 0, ybottom, xend, ytop, TarrayD{0.0}, TarrayD{0.0}, 1, 0,
                         2, color);
        }
        addmatrix(g, image, 0, 0, ybottom, xend, ytop, maskNone, true);
    }
    if (coiCheck->isChecked()) {
        TarrayD x(std::size_t(N) + 1, 0.0), y(std::size_t(N) + 1, 0.0);
        for (int i = 1; i <= N; ++i) {
            x[std::size_t(i)] = i * dt;
            // coi was computed for a step of 1, like the scales, so it takes the same factor. Its
            // end value 1e-5 gives about 16.6 at dt = 1, far above the top at -1, so the curve
            // leaves the plot at both ends.
            y[std::size_t(i)] = -std::log2(result.coi[std::size_t(i)] * dt);
        }
        addpolyline(g, x, y, 0, claBlack, TStrokeDash::Solid, false);
    }
    g->xscalestart = 0;
    g->xscaleend = xend;
    g->yscalestart = ybottom;
    g->yscaleend = ytop;
    updatescale(g);
    plot.show();
}

void TwaveletForm::fillgrid() {
    // Row r: scale r, smallest first. Column 0 the scale in time units, 1 its log2, 2 (with
    // "Power") the power of the 5 % level, then one column per time point.
    const int J = result.jtot, N = result.n;
    if (J < 1 || N < 1) return;
    const int first = power ? 3 : 2;
    // The cell function keeps its own copy of first but reads interval, power, signif and result
    // through this whenever a cell is asked for.
    numbersGrid->setTable(N + first, J + 1, [this, first](int col, int row) -> QString {
        const double dt = interval;
        if (row == 0) {
            if (col == 0) return QStringLiteral("Scale");
            if (col == 1) return QStringLiteral("log2 scale");
            if (col == 2 && first == 3) return QStringLiteral("p=0.05 level");
            return floatToStrG((col - first + 1) * dt, 15);
        }
        const double s = result.scale[std::size_t(row)] * dt;
        if (col == 0) return floatToStrG(s, 6);
        if (col == 1) return floatToStrG(std::log2(s), 6);
        if (col == 2 && first == 3)
            return floatToStrG(scaledOrNan(signif[std::size_t(row)], 2 * result.exponent), 6);
        // Column first holds time point 1, headed 1 * dt: with an interval of 0.5 the headers run
        // 0.5, 1, 1.5.
        const int i = col - first + 1;
        return floatToStrG(power ? result.power(i, row) : result.reAt(i, row), 5);
    });
}
