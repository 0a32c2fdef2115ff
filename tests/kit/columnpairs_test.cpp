// The selection of the windows that fit y on x: two columns, their complete pairs.
#include "kit/columnpairs.h"

#include <vector>

#include "support/testkit.h"

namespace {

// Selected columns of the given values (missing values coded), each of its own length.
Tcolumns columnsOf(const std::vector<TarrayD>& values) {
    Tcolumns c;
    for (const TarrayD& v : values) {
        auto col = std::make_unique<Tcolumn>();
        col->nall = sizeOf(v);
        col->vec = v;
        c.columnlist.push_back(std::move(col));
    }
    c.numcolumns = int(values.size());
    return c;
}

}  // namespace

TEST(ColumnPairs, RefusedSelections) {
    struct Case {
        std::vector<TarrayD> columns;
        int minPairs;
        const char* message;
    };
    const Case cases[] = {
        {{{0, 1, 2, 3}}, 3, "Two columns not selected"},
        {{{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3}}, 3, "Two columns not selected"},
        {{{0, 1, 2, 3}, {0, 1, 2}}, 3, "Column counts must be equal"},
        // Three rows, two of them complete.
        {{{0, 1, missing, 3}, {0, 5, 6, 7}}, 3, "At least 3 value pairs must be given"},
        {{{0, 1, 2, 3}, {0, 5, 6, 7}}, 4, "At least 4 value pairs must be given"},
        // Equal x whose standard deviation comes out a rounding above 0.
        {{{0, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1}, {0, 1, 2, 3, 4, 5, 6}}, 4, "All x values identical"},
        // The x of the complete pairs are equal; the row with another x has no y.
        {{{0, 2, 2, 9, 2}, {0, 1, 2, missing, 4}}, 3, "All x values identical"},
    };
    for (const Case& c : cases) {
        const Tcolumns columns = columnsOf(c.columns);
        const kit::ColumnPairs p = kit::twoColumnPairs(columns, c.minPairs);
        EXPECT_EQ(p.error, c.message);
        EXPECT_EQ(p.n(), 0) << c.message;
    }
}

TEST(ColumnPairs, TheCompletePairsInRowOrder) {
    const Tcolumns columns =
        columnsOf({{0, 4, missing, 2, 8, missing}, {0, 1, 2, missing, 3, missing}});
    const kit::ColumnPairs p = kit::twoColumnPairs(columns, 2);
    EXPECT_TRUE(p.error.isEmpty());
    EXPECT_EQ(p.n(), 2);
    EXPECT_EQ(p.x, (TarrayD{0, 4, 8}));
    EXPECT_EQ(p.y, (TarrayD{0, 1, 3}));
}
