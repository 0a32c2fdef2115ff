// The detrended correspondence analysis window: four axes by detrending and rescaling (or plain
// reciprocal averaging), their eigenvalues beside a scatter plot of rows and columns on axes
// 1 and 2 or 2 and 3, and the row and column scores of axes 1-3 in hundredths.
#pragma once

#include "analyses/multivariate/dcaCalc.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TPaintBox;
class TResultGrid;

class TdetrendForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TdetrendForm(QWidget* owner);
    ~TdetrendForm() override;

    void execute() override;

    // ---- The analysis ----
    TmyarrayP arr;       // the selection, missing cells filled with column means
    TarrayDD dcarr;      // its transpose: dcarr[column][row]
    int dcaM = 0;        // columns
    int dcaN = 0;        // rows
    int ira = 0;         // 0 with detrending, 1 without
    int mk = 0;          // segments of the last computation
    dca::Result result;  // eigenvalues and the scores ix1..ix3, iy1..iy3 in hundredths

    // ---- Pages and controls ----
    TResultGrid* rowScoresGrid = nullptr;
    TResultGrid* columnScoresGrid = nullptr;
    TPaintBox* paintBox = nullptr;
    GraphSlot scatter;
    QCheckBox* detrendCheck = nullptr;
    QLabel* segmentsLabel = nullptr;
    QSpinBox* MKSpin = nullptr;
    QLabel* e1Label = nullptr;
    QLabel* e2Label = nullptr;
    QLabel* e3Label = nullptr;
    QLabel* e4Label = nullptr;
    QCheckBox* axisCheck = nullptr;
    QCheckBox* rowsCheck = nullptr;
    QCheckBox* columnsCheck = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QCheckBox* grouplabelsCheck = nullptr;
    QCheckBox* convexCheck = nullptr;
    QCheckBox* ellipseCheck = nullptr;
    QPushButton* graphsetButton = nullptr;
    QPushButton* detachscatterButton = nullptr;

    // The analysis of dcarr with the current options; false when the data could not be read.
    bool compute();
    void fillgrid();
    void columnsplot();

private:
    void recompute();
};
