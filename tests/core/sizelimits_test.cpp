// The size limits' refusals: nothing within the limit, the count and the limit named beyond it,
// and products of counts that do not fit in an int.
#include <gtest/gtest.h>

#include "core/sizelimits.h"

TEST(SizeLimits, CountsAtAndBeyondTheLimit) {
    EXPECT_EQ(sizelimits::checkRows(0, sizelimits::pcoRows), QString());
    EXPECT_EQ(sizelimits::checkRows(2147483647, sizelimits::tableRows, "samples"),
              "Too many samples: 2147483647. This analysis compares every pair of samples and "
              "takes at most 2000.");
}

// Each window's own limit, measured for its work (see sizelimits.h): the count at the limit is
// taken, one more refused with the limit named, from the counts alone.
TEST(SizeLimits, EachWindowsOwnLimit) {
    struct Case {
        const char* window;
        int limit;  // sizelimits' entry for the window
        int expected;
        const char* what;
    };
    const Case cases[] = {
        {"principal coordinates", sizelimits::pcoRows, 5000, "rows"},
        {"non-metric scaling", sizelimits::nmdsRows, 1000, "rows"},
        {"neighbour joining", sizelimits::neighjoinRows, 4000, "rows"},
        {"Mantel correlogram", sizelimits::mantelcorrRows, 4000, "rows"},
        {"hierarchical clustering", sizelimits::clusterRows, 10000, "rows"},
        {"multivariate normality", sizelimits::multinormColumns, 1000, "columns"},
        {"multivariate linear regression", sizelimits::linmultivarColumns, 1200, "columns"},
        {"landmark regression", sizelimits::landlinregColumns, 2000, "columns"},
        {"thin-plate splines", sizelimits::landTPSLandmarks, 2000, "landmarks"},
        {"sample rarefaction", sizelimits::samprarefactSamples, 20000, "samples"},
        {"spatial autocorrelation", sizelimits::spatautocorrPoints, 10000, "points"},
        {"ranking-scaling", sizelimits::rankingEvents, 5000, "events"},
        {"several-sample tests", sizelimits::anovaSamples, 1500, "samples"},
        {"repeated-measures tests", sizelimits::onewayRepmeasColumns, 1500, "columns"},
        {"partial correlation", sizelimits::partialColumns, 100, "columns"},
        {"tables of texts", sizelimits::tableRows, 2000, "columns"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        EXPECT_EQ(c.limit, c.expected);
        EXPECT_EQ(sizelimits::checkRows(c.expected, c.limit, c.what), QString());
        EXPECT_EQ(sizelimits::checkRows(c.expected + 1, c.limit, c.what),
                  QString("Too many %1: %2. This analysis compares every pair of %1 and takes at "
                          "most %3.")
                      .arg(c.what)
                      .arg(c.expected + 1)
                      .arg(c.expected));
    }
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
