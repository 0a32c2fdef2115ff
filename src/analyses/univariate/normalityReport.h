// The table of the "Tests for normal distribution" window: row titles, one column of texts per
// selected column, and which cells hold a p below 0.05.
#pragma once

#include <QStringList>
#include <vector>

#include "analyses/univariate/normalityCalc.h"

namespace normality {

// Grid rows 1..9 (each p title begins with two blanks).
QStringList rowTitles();

struct TableColumn {
    QStringList cells;       // rows 0..9: the name, then the values ("" where nothing is shown)
    std::vector<int> pRows;  // rows of the p cells that are written ("?" included)
    std::vector<bool> significant;  // for each of pRows: p < 0.05
};
// n as a whole number, the rest with 4 significant digits. A column without statistics shows
// only its name; with fewer than three values the Shapiro-Wilk cells show "?".
TableColumn tableColumn(const ColumnNormality& r);

}  // namespace normality
