// The "REDFIT" window: the spectrum of an unevenly sampled series by segment-averaged
// Lomb-Scargle periodograms, tested against the red noise of the series' own AR(1)
// persistence (chi-square levels, Monte Carlo levels and bias correction from AR(1)
// surrogates, the critical false-alarm level, a runs test).
#pragma once

#include "analyses/timeseries/redfitCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class TResultGrid;

class TredfitForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TredfitForm(QWidget* owner);
    ~TredfitForm() override;

    void execute() override;
    void computeButtonClick();
    void compute();
    void columnsplot();
    void fillgrid();

    TcolumnsP columns;
    TarrayD t{0.0}, x{0.0};
    int np = 0;
    int n50 = 0;
    bool mctest = false;
    redfit::RedfitResult result;  // of the last computation (ok = false before the first)

    GraphSlot plot;
    QComboBox* winCombo = nullptr;
    QSpinBox* ofacSpinBox = nullptr;
    QSpinBox* segSpinBox = nullptr;
    QCheckBox* monteCheck = nullptr;
    QPushButton* computeButton = nullptr;
    QToolButton* sigExpander = nullptr;
    QWidget* sigPanel = nullptr;
    QCheckBox* AR1Check = nullptr;
    QCheckBox* chi80Check = nullptr;
    QCheckBox* chi90Check = nullptr;
    QCheckBox* chi95Check = nullptr;
    QCheckBox* chi99Check = nullptr;
    QCheckBox* chicritCheck = nullptr;
    QCheckBox* mc80Check = nullptr;
    QCheckBox* mc90Check = nullptr;
    QCheckBox* mc95Check = nullptr;
    QCheckBox* mc99Check = nullptr;
    QLabel* tauLabel = nullptr;
    QLabel* bwLabel = nullptr;
    QLabel* alLabel = nullptr;
    QLabel* redNoiseCaption = nullptr;
    QLabel* runsCaption = nullptr;
    QLabel* runsintCaption = nullptr;
    QLabel* runsLabel = nullptr;
    QLabel* runsintLabel = nullptr;
    TResultGrid* numbersGrid = nullptr;
};
