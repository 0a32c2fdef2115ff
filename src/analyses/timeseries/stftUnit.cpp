/*
 * Lets the user choose a window and its length and shows the resulting sonogram as an image and a
 * table. execute takes a new detrended series into vec and npoints, and compute builds the
 * sonogram from them. Both lists call compute too, so a changed choice needs no new selection of
 * data. Each successful run replaces powmatrix, the shared state from which columnsplot draws and
 * the table's cells are read.
 */
#include "analyses/timeseries/stftUnit.h"

#include <QComboBox>
#include <QVBoxLayout>
#include <algorithm>

#include "analyses/timeseries/seriesCalc.h"
#include "core/numtext.h"
#include "graphics/graphmatrix.h"
#include "platform/matrixgrid.h"

TstftForm::TstftForm(QWidget* owner) : TbaseForm(owner, "Short-time Fourier transform") {
    setObjectName("TstftForm");
    addProgressBar();
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(419, 380)));
    QVBoxLayout* panel = plot.page.optionsLayout;
    addLabel(panel, "Window");
    winCombo = addOptionList(panel, "winCombo", stft::windowKindNames, stft::winRectangle,
                             [this] { compute(); });
    addLabel(panel, "Window size");
    QStringList sizes;
    for (int L : stft::windowSizes) sizes << QString::number(L);
    winsizeCombo = addCombo(panel, "winsizeCombo", sizes, 0, [this] { compute(); });

    numbersGrid = addMatrixTablePage("Numbers", "TMSFMXGrid1");
    numbersGrid->setDefaultColumnWidth(150);
}

TstftForm::~TstftForm() {
    numbersGrid->clear();  // its cells read the matrix, which goes first
}

void TstftForm::execute() {
    if (processing) return;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    series::EvenSeries s = series::detrendedColumn(*columns);
    if (!s.error.isEmpty()) return refuse(s.error);
    hold.keep();
    vec = std::move(s.vec);
    npoints = s.n;
    show();
    compute();
}

void TstftForm::compute() {
    // The lists can call this before a series has been taken, when npoints is still 0.
    if (processing || npoints < 1) return;
    // A list without a current item has index -1, which is taken as the first size, 32.
    const int L = stft::windowSizes[std::max(0, winsizeCombo->currentIndex())];
    if (npoints < L) {
        // Returns before powmatrix is touched, so the earlier sonogram stays.
        refuse("Window size must be <= N");
        return;
    }
    stft::Sonogram s;
    {
        Busy busy(*this, {winCombo, winsizeCombo});
        s = stft::sonogram(vec, npoints, comboValue<stft::WindowKind>(winCombo), L,
                           busy.progress());
    }
    numbersGrid->clear();  // it reads the matrix that is replaced now
    powmatrix = std::move(s);
    winsize = L;
    nbins = powmatrix.bins;
    columnsplot();
    fillgrid();
}

void TstftForm::columnsplot() {
    if (powmatrix.n < 1) return;
    if (plot.start()) {
        plot.grc->axes = true;
        plot.grc->xlabeltext = "i";
        plot.grc->ylabeltext = "Frequency";
        plot.grc->absolutey = true;
    }
    grcontext* g = plot.grc.get();
    double vmin = 0, vmax = 0;
    {
        const TarrayDD image = stft::sonogramImage(powmatrix, vmin, vmax);
        g->colorscale = true;
        g->colorscalemin = vmin;
        // A uniform image has vmax = vmin; the scale then gets a length of 1, for example from -8
        // to -7, so that its range is not zero.
        g->colorscalemax = vmax > vmin ? vmax : vmin + 1;
        addmatrix(g, image, 0, 0, 0, powmatrix.n, 0.5, maskNone, true);
    }
    g->xscalestart = 0;
    g->xscaleend = powmatrix.n;
    g->yscalestart = 0;
    g->yscaleend = 0.5;
    updatescale(g);
    plot.show();
}

void TstftForm::fillgrid() {
    // Column 0 the sample, then one column per bin headed by its frequency f / (4L).
    const stft::Sonogram* s = &powmatrix;
    // The cells are worked out from powmatrix when asked for, not copied. bins is 2L, so the
    // divisor is 4L: with L = 32, column 65 is bin 63, headed by 63/128, about 0.492.
    numbersGrid->setTable(s->bins + 1, s->n + 1, [s](int col, int row) -> QString {
        if (row == 0)
            return col == 0 ? QStringLiteral("i") : floatToStrG((col - 1) / (2.0 * s->bins), 5);
        if (col == 0) return QString::number(row);
        return floatToStrG(s->at(row, col - 1), 5);
    });
}
