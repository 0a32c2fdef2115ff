// The "Spherical data / stereoplot" window: lines or planes on a lower-hemisphere stereonet with
// their mean direction and Kamb density map and contours.
#pragma once

#include "analyses/geometry/sphericalCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLabel;

class TsphericalForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TsphericalForm(QWidget* owner);
    ~TsphericalForm() override;

    void execute() override;
    void columnsplot();
    // Keeps the paint box's height at its width + 20 (as far as the page allows).
    void FormResize();

    TcolumnsP columns;
    int nData = 0;
    TarrayD vec1, vec2;  // [1..nData]
    TarrayI orgind;      // [1..nData]: position of each datum's row in the selection
    std::vector<spherical::Direction> data;
    spherical::KambGrid grid;
    double meantrend = 0, meanplunge = 0;
    const double optradius = 90;
    int nGrid = 70;

    GraphSlot plot;
    QComboBox* formatCombo = nullptr;
    QComboBox* projectCombo = nullptr;
    QComboBox* smoothCombo = nullptr;
    QCheckBox* contourCheck = nullptr;
    QCheckBox* mapCheck = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QCheckBox* meanCheck = nullptr;
    QLabel* meanLabel = nullptr;
};
