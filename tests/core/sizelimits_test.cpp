// The size limits' refusals: nothing within the limit, the count and the limit named beyond it,
// and products of counts that do not fit in an int.
#include <gtest/gtest.h>

#include "core/sizelimits.h"

TEST(SizeLimits, CountsAtAndBeyondTheLimit) {
    EXPECT_EQ(sizelimits::checkRows(1000, sizelimits::cubicRows), QString());
    EXPECT_EQ(sizelimits::checkRows(0, sizelimits::cubicRows), QString());
    EXPECT_EQ(sizelimits::checkRows(1001, sizelimits::cubicRows),
              "Too many rows: 1001. This analysis compares every pair of rows and takes at most "
              "1000.");
    EXPECT_EQ(sizelimits::checkRows(2147483647, sizelimits::tableRows, "samples"),
              "Too many samples: 2147483647. This analysis compares every pair of samples and "
              "takes at most 2000.");
}

TEST(SizeLimits, CellsAtAndBeyondTheLimit) {
    struct Case {
        qint64 rows, columns;
        const char* message;
    };
    const Case cases[] = {
        {2000, 2000, ""},
        {1, 4000000, ""},
        {0, 2147483647, ""},
        {4000001, 1,
         "Too many cells: 4000001 rows by 1 columns are 4000001 cells, at most 4000000."},
        {2001, 2000,
         "Too many cells: 2001 rows by 2000 columns are 4002000 cells, at most 4000000."},
        // 2^31 - 1 squared is 4611686014132420609, far beyond an int.
        {2147483647, 2147483647,
         "Too many cells: 2147483647 rows by 2147483647 columns are 4611686014132420609 cells, at "
         "most 4000000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(sizelimits::checkCells(c.rows, c.columns), QString(c.message));
    }
}
