// The "LOESS smoothing" window: a robust locally weighted smooth of y against x drawn over the
// data, with fitted values and residuals in a table and, on request, a 95 % bootstrap band.
#pragma once

#include "analyses/fitting/loessCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TResultGrid;

class TloessForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TloessForm(QWidget* owner);
    ~TloessForm() override;

    void execute() override;
    // Reads the factor, smooths (with the bootstrap when checked), plots and fills the table.
    void compute();
    void columnsplot();
    void fillgrid();

    TmyarrayP arr;
    int N = 0;
    TarrayD vec1org, vec2org;  // [1..N] as selected
    int nomiss = 0;
    TarrayD vec1, vec2, orgpos;  // [1..nomiss], ascending x
    TarrayD ys, res;             // [1..nomiss]
    TarrayD bootlo, boothi;      // [1..nomiss] of the smooth shown; empty without a band
    double smoothfact = 0.2;

    QLineEdit* smoothEdit = nullptr;
    QPushButton* computeButton = nullptr;
    QCheckBox* bootCheck = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QCheckBox* pointsCheck = nullptr;
    QCheckBox* flipCheck = nullptr;
    TResultGrid* numbersGrid = nullptr;
    GraphSlot graph;
};
