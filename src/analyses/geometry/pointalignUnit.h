// The "Point alignments" window: points whose neighbours within a radius lie along a
// significant axis, drawn as short lines through them and listed with their angles.
#pragma once

#include "analyses/geometry/pointalignCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class TResultGrid;

class TpointalignForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TpointalignForm(QWidget* owner);
    ~TpointalignForm() override;

    void execute() override;
    // Reads the radius and alpha and searches; false (after the message) when a text is not a
    // number, the previous result then stays.
    bool compute();
    void computeButtonClick();
    void columnsplot();

    TcolumnsP columns;
    int NP = 0;
    TarrayD vec1, vec2;
    double R = 0, alpha = 0.1;
    bool autoradius = false;
    pointalign::PointalignResult result;

    GraphSlot plot;
    TResultGrid* numbersGrid = nullptr;
    QLineEdit* radiusEdit = nullptr;
    QLineEdit* alphaEdit = nullptr;
    QCheckBox* dispersionCheck = nullptr;
    QPushButton* computeButton = nullptr;
};
