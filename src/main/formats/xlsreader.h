// Reading Excel workbooks of Excel 2.1 to 2003 (.xls) with the FreeXL library: the texts of
// the first worksheet's cells.
#pragma once

#include <QString>
#include <vector>

namespace formats {

struct XlsTable {
    QString error;  // empty when the sheet was read
    // [row][column] from 0, up to the last row and column holding a cell; empty cells "".
    std::vector<std::vector<QString>> cells;
    int rows = 0;
    int cols = 0;
};

// The first worksheet of the workbook at path: numbers as the program writes them
// (textOfXlsNumber), dates and times as FreeXL writes them ("2024-05-31", "12:30:00"), strings
// as they are. Fails with a message for a file that is no readable workbook, a protected one,
// or a sheet beyond the grid's limits.
XlsTable readXlsFile(const QString& path);

}  // namespace formats
