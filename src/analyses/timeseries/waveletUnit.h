// The "Wavelet transform" window: the continuous wavelet transform of one evenly spaced series
// as a scalogram of log power (or of the real part) over time and log2 scale, with the cone of
// influence and the 5 % significance contour, and the transform as a table.
#pragma once

#include "analyses/timeseries/waveletCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TMatrixGrid;

class TwaveletForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TwaveletForm(QWidget* owner);
    ~TwaveletForm() override;

    void execute() override;
    void computeButtonClick();
    void compute();
    void columnsplot();
    void fillgrid();

    TcolumnsP columns;
    TarrayD vec{0.0};
    int npoints = 0;
    int nscale = 0;
    wavelet::Transform result;  // scale, coi and the transform of the last computation
    TarrayD signif{0.0};
    bool power = true;  // "Power" of the last computation
    double lagval = 0;
    double interval = 1;

    GraphSlot plot;
    QComboBox* basisCombo = nullptr;
    QCheckBox* powerCheck = nullptr;
    QCheckBox* coiCheck = nullptr;
    QCheckBox* sigCheck = nullptr;
    QLabel* lagLabel = nullptr;
    QLineEdit* lagEdit = nullptr;
    QLineEdit* intervalEdit = nullptr;
    QPushButton* computeButton = nullptr;
    TMatrixGrid* numbersGrid = nullptr;
};
