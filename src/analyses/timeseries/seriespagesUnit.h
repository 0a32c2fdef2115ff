// Small pieces the time-series windows share: their graph colours, filling a result grid from
// its cells and a titled group of radio buttons in an options panel.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "core/arrays.h"

class QBoxLayout;
class QRadioButton;
class TResultGrid;

namespace seriescolor {
inline constexpr TAlphaColor blue = 0xFF0000FF;
inline constexpr TAlphaColor red = 0xFFFF0000;
inline constexpr TAlphaColor green = 0xFF008000;
inline constexpr TAlphaColor black = 0xFF000000;
}  // namespace seriescolor

// Sizes the grid to the cells (cells[col][row], the longest column giving the rows) and writes
// them; cells a column does not reach stay empty.
void fillSeriesGrid(TResultGrid* grid, const std::vector<QStringList>& cells);

// A group box titled title holding one radio button per (objectName, caption), the first one
// checked, placed at index in the panel, or with index -1 before the panel's closing stretch
// when it has one (else at its end).
std::vector<QRadioButton*> addSeriesRadioGroup(
    QBoxLayout* panel, const QString& title,
    const std::vector<std::pair<QString, QString>>& buttons, int index = -1);
