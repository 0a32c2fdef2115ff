// The "Short-time Fourier" window: the sonogram of one evenly spaced series, the power spectrum
// of a window centred at every sample drawn as log power over time and frequency, with the
// power matrix as a table.
#pragma once

#include "analyses/timeseries/stftCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QComboBox;
class TMatrixGrid;

class TstftForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TstftForm(QWidget* owner);
    ~TstftForm() override;

    void execute() override;
    void compute();
    void columnsplot();
    void fillgrid();

    TcolumnsP columns;
    TarrayD vec{0.0};
    int npoints = 0;
    int winsize = 0;
    int nbins = 0;
    stft::Sonogram powmatrix;

    GraphSlot plot;
    QComboBox* winCombo = nullptr;
    QComboBox* winsizeCombo = nullptr;
    TMatrixGrid* numbersGrid = nullptr;
};
