// The "Kernel density map" window: the density of a 2-D point pattern on a matrix of nodes,
// drawn as a colour map with optional contours, points, labels and group hulls, and listed as
// a table.
#pragma once

#include "analyses/geometry/kerneldens2DCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TResultGrid;

class Tkerneldens2DForm : public TbaseForm {
    Q_OBJECT
public:
    explicit Tkerneldens2DForm(QWidget* owner);
    ~Tkerneldens2DForm() override;

    void execute() override;
    void computeButtonClick();
    void columnsplot();
    void filltable();

    TcolumnsP columns;
    int arrM = 0;
    TarrayD arrx, arry;
    TarrayI rows;  // selection row of each point
    TarrayD convexx, convexy;
    kerneldens2D::Region region;
    double radius = 0;
    TarrayDD grid;
    int M = 0, N = 0;

    GraphSlot plot;
    TResultGrid* numbersGrid = nullptr;
    QComboBox* functionCombo = nullptr;
    QLineEdit* radiusEdit = nullptr;
    QSpinBox* columnNumberBox = nullptr;
    QSpinBox* rowNumberBox = nullptr;
    QPushButton* computeButton = nullptr;
    QCheckBox* dataCheck = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QCheckBox* convexhullCheck = nullptr;
    QCheckBox* contourCheck = nullptr;
    QCheckBox* cropCheck = nullptr;
};
