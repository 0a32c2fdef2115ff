// A results table: read-only, bold header row (and usually header column), 20-pixel rows,
// cell colours, addressed as Cells(col, row) from 0 with the headers included. Columns widen to
// fit their texts.
#pragma once

#include "platform/grid.h"

class TResultGrid : public TGrid {
    Q_OBJECT
public:
    explicit TResultGrid(QWidget* parent = nullptr);

    // Sets the size and empties every cell and colour.
    void resetGrid(int columns, int rows);
};
