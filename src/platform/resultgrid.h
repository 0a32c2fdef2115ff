// A results table: read-only, bold header row (and usually header column), 20-pixel rows,
// cell colours, addressed as Cells(col, row) from 0 with the headers included. Columns widen to
// fit their texts.
#pragma once

#include <QList>
#include <QStringList>
#include <vector>

#include "core/colors.h"
#include "platform/grid.h"

// The background of a significant p value in a results table (p < 0.05 or flagged by the
// sequential Bonferroni procedure).
inline constexpr TAlphaColor significantColor = claAntiqueWhite;

class TResultGrid : public TGrid {
    Q_OBJECT
public:
    explicit TResultGrid(QWidget* parent = nullptr);

    // Sets the size and empties every cell and colour.
    void resetGrid(int columns, int rows);
    // Resets the grid to the table and writes its texts: rows[r][c], or columns[c][r]. The grid
    // takes the size of the longest row (column) and the number of rows (columns).
    void fillRows(const QList<QStringList>& rows);
    void fillColumns(const std::vector<QStringList>& columns);
};
