// The "Gridding (spatial interpolation)" window: z at scattered points (x, y) interpolated onto
// a matrix of nodes by inverse distance weighting, thin-plate spline, multiquadric or ordinary
// kriging, with the semivariogram page, the map, the numbers and the cross-validation table.
#pragma once

#include "analyses/geometry/griddingCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TResultGrid;

class TgriddingForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TgriddingForm(QWidget* owner);
    ~TgriddingForm() override;

    void execute() override;
    // The Compute button: the matrix, and the leave-one-out estimates when asked.
    void compute();
    void semicolumnsplot();
    void optimButtonClick();
    void columnsplot();
    void fillnumbers();
    void fillcrossval();

    TmyarrayP arr;
    gridding::Points points;
    gridding::Bins bins;
    gridding::Semivariogram model;  // model -1 until the first drawing
    int numbins = 10;
    TarrayD convexx, convexy;
    gridding::GridResult result;
    TarrayD arrzjack;  // [1..n] of the last cross-validation of these points, 0 before any

    GraphSlot semiPlot, mapPlot;
    QRadioButton *inverseRadio = nullptr, *splineRadio = nullptr, *multiRadio = nullptr,
                 *krigingRadio = nullptr;
    QLineEdit* NNEdit = nullptr;
    QCheckBox* crossvalCheck = nullptr;
    QLineEdit *columnEdit = nullptr, *rowEdit = nullptr;
    QPushButton* computeButton = nullptr;
    QComboBox* modelCombo = nullptr;
    QLineEdit *nuggetEdit = nullptr, *rangeEdit = nullptr, *scaleEdit = nullptr,
              *binsEdit = nullptr;
    QPushButton* optimButton = nullptr;
    QLabel* r2Label = nullptr;
    QRadioButton *semiRadio = nullptr, *countRadio = nullptr;
    QCheckBox *dataCheck = nullptr, *labelsCheck = nullptr, *contourCheck = nullptr,
              *convexCheck = nullptr;
    QGroupBox* plotGroupBox = nullptr;
    QRadioButton *valuesRadio = nullptr, *stdRadio = nullptr;
    TResultGrid* numbersGrid = nullptr;
    TResultGrid* crossvalGrid = nullptr;
    QLabel* mseLabel = nullptr;
    QWidget* settingsPage = nullptr;

    void copyButtonClick() override;

private:
    gridding::Method method() const;
    // A parameter edit changed: parse in the user's locale and redraw.
    void parameterEdited(QLineEdit* edit, double& target, bool positive);
    bool settingEdits = false;
};
