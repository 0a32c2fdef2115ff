// The first twelve states of R's USArrests (Murder, Assault, UrbanPop, Rape), as a selection
// scaled by a factor: the fixture of the tests of distances and trees at extreme magnitudes.
#pragma once

#include <QString>

#include "core/arrays.h"

namespace usarrests {

inline constexpr double rows[12][4] = {
    {13.2, 236, 58, 21.2}, {10, 263, 48, 44.5},   {8.1, 294, 80, 31},   {8.8, 190, 50, 19.5},
    {9, 276, 91, 40.6},    {7.9, 204, 78, 38.7},  {3.3, 110, 77, 11.1}, {5.9, 238, 72, 15.8},
    {15.4, 335, 80, 31.9}, {17.4, 211, 60, 25.8}, {5.3, 46, 83, 20.2},  {2.6, 120, 54, 14.2}};

// The rows times f, with row names 1..12, column names C1..C4 and numeric column types.
inline Tmyarray table(double f) {
    Tmyarray a;
    a.numrows = 12;
    a.numcolumns = 4;
    a.arr = newMatrix(12, 4);
    for (int i = 1; i <= 12; ++i) {
        for (int j = 1; j <= 4; ++j) a.arr[i][j] = rows[i - 1][j - 1] * f;
        a.rownames << QString::number(i);
    }
    for (int j = 1; j <= 4; ++j) {
        a.colnames << QString("C%1").arg(j);
        a.datatypes << "-";
    }
    a.rowcolors.assign(13, 0xFF000000);
    return a;
}

}  // namespace usarrests
