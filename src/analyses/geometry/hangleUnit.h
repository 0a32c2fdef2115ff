// The tangent-angle (Hangle) Fourier window: the Fourier coefficients of the tangent-angle
// function of one closed outline per selected row, after smoothing and a starting-point
// normalisation or matching, and one outline rebuilt from a chosen number of harmonics.
#pragma once

#include <vector>

#include "analyses/geometry/hangleCalc.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QComboBox;
class QSpinBox;
class TResultGrid;

class ThangleForm : public TbaseForm {
    Q_OBJECT
public:
    explicit ThangleForm(QWidget* owner);
    ~ThangleForm() override;

    void execute() override;
    // All outlines' coefficients with the options shown, the table and the shape.
    void compute();
    void drawshape();

    TmyarrayP arr2;  // the held selection
    int Marr = 0, Narr = 0;
    std::vector<TarrayD> rows;  // each row's known values packed from index 1
    std::vector<int> Nsthisrow;
    hangle::Result result;

    TResultGrid* coeffGrid = nullptr;
    QComboBox* startCombo = nullptr;
    QComboBox* smoothCombo = nullptr;
    QComboBox* shapeCombo = nullptr;
    QSpinBox* modeSpin = nullptr;

    GraphSlot shapeGraph;  // PaintBox1

private:
    void enableoptions(bool on);
};
