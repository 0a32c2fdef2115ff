// The elliptic Fourier coefficients window: the size factor and the normalised coefficients of
// 30 harmonics of one closed outline per selected row, and the outline of a chosen row rebuilt
// from a chosen number of harmonics.
#pragma once

#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class TPaintBox;
class TResultGrid;

class TefacoeffForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TefacoeffForm(QWidget* owner);
    ~TefacoeffForm() override;

    void execute() override;
    // Recomputes every row with the rotation setting now shown, then redraws the shape.
    void rotCheckChange();
    // The chosen row rebuilt from the first modesSpin harmonics of the table.
    void drawshape();

    TmyarrayP arr;            // the held selection
    int M = 0;                // outlines
    int N2 = 0;               // points per outline
    double ea0 = 0, ec0 = 0;  // offsets of the last outline computed

    QCheckBox* rotCheck = nullptr;
    QComboBox* shapeCombo = nullptr;
    QSpinBox* modesSpin = nullptr;
    TResultGrid* coeffGrid = nullptr;
    TPaintBox* shapesBox = nullptr;

private:
    GraphSlot shapeGraph;
    // Computes rows 1..M into coeffGrid; false (the Failed status) when an outline fails.
    bool computeall();
    // The options act only on a held selection with a complete table.
    void enableoptions(bool on);
};
