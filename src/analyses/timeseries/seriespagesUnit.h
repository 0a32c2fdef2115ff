// Small pieces the time-series windows share: filling a result grid from its cells and a titled
// group of radio buttons in an options panel.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QBoxLayout;
class QRadioButton;
class TResultGrid;

// Sizes the grid to the cells (cells[col][row], the longest column giving the rows) and writes
// them; cells a column does not reach stay empty.
void fillCells(TResultGrid* grid, const std::vector<QStringList>& cells);

// A group box titled title holding one radio button per (objectName, caption), the first one
// checked, placed at index in the panel, or with index -1 before the panel's closing stretch
// when it has one (else at its end).
std::vector<QRadioButton*> addRadioGroup(QBoxLayout* panel, const QString& title,
                                         const std::vector<std::pair<QString, QString>>& buttons,
                                         int index = -1);
