// The "Similarity and distance indices" window: the matrix of similarities or distances between
// the selected rows under a chosen measure.
#pragma once

#include "core/arrays.h"
#include "platform/baseform.h"
#include "platform/matrixgrid.h"

class QComboBox;

class TsimilarityForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TsimilarityForm(QWidget* owner);

    void execute() override;
    // The matrix of the chosen measure on the held selection, into the grid.
    void recompute();

    TmyarrayP arr;
    int M = 0, N = 0;
    TMatrixGrid* simGrid = nullptr;
    QComboBox* corrCombo = nullptr;
};
