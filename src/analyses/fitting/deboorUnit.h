// The "Smoothing spline" window: a cubic smoothing spline through x-y data whose y values carry
// standard deviations, with the smoothing factor typed or chosen by cross-validation, and 95 %
// limits from a bootstrap of cross-validated fits.
#pragma once

#include "analyses/fitting/deboorCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TResultGrid;

class TdeboorForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TdeboorForm(QWidget* owner);
    ~TdeboorForm() override;

    void execute() override;
    // Fits with the current factor, plots and fills the tables.
    void compute();
    void computeButtonClick();
    void crossvalButtonClick();
    void bootstrapButtonClick();
    void columnsplot();
    void fillgrid();

    TcolumnsP columns;
    int ncols = 0;
    int npoints = 0;
    TarrayD x, y, dy, dx1, dx2, dy2;  // [1..npoints], used rows in row order
    TarrayD rowx, rowy;               // columns 1 and 2 as selected (points and labels)
    QStringList usedNames, rowNames, rowSymbols;
    TarrayCol rowColors;
    deboor::Merged red;  // sorted, ties merged
    TarrayD interpx;
    int ninterp = 0;
    deboor::Fit spline;
    double agterbergSF = 1;
    deboor::NormalDeviates normal;
    // The window's status is Computed while the curve shown has its bootstrap band (boot).
    deboor::BootResult boot;
    double bootSF = 0;  // the factor of the curve the band belongs to

    QLineEdit* smoothEdit = nullptr;
    QPushButton* computeButton = nullptr;
    QCheckBox* monotoneCheck = nullptr;
    QPushButton* crossvalButton = nullptr;
    QPushButton* bootstrapButton = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QCheckBox* pointsCheck = nullptr;
    QCheckBox* flipCheck = nullptr;
    QCheckBox* errorbarCheck = nullptr;
    QCheckBox* confCheck = nullptr;
    TResultGrid* pointsGrid = nullptr;
    TResultGrid* interpolationsGrid = nullptr;
    GraphSlot graph;

private:
    void dropBand();
};
