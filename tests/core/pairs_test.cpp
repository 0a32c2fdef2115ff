#include "core/pairs.h"

#include "support/testkit.h"

TEST(KnownPairs, RowsWithAMissingValueDroppedInOrder) {
    const TarrayD a{0, 1, missing, 3, 4, 5, 6};
    const TarrayD b{0, 10, 20, missing, 40, 50, 60};
    // Only the first n rows count: row 6 is left out.
    const KnownPairs p = knownPairs(a, b, 5);
    EXPECT_EQ(p.n(), 3);
    EXPECT_EQ(p.x, (TarrayD{0, 1, 4, 5}));
    EXPECT_EQ(p.y, (TarrayD{0, 10, 40, 50}));
    EXPECT_EQ(p.rows, (TarrayI{0, 1, 4, 5}));

    const KnownPairs none = knownPairs(TarrayD{0, missing}, TarrayD{0, 1}, 1);
    EXPECT_EQ(none.n(), 0);
    EXPECT_EQ(none.rows, (TarrayI{0}));
    EXPECT_EQ(knownPairs(TarrayD{0}, TarrayD{0}, 0).n(), 0);
}

TEST(KnownPairs, TwoColumnsOfAMatrix) {
    // Rows 1..4 of a matrix [row][column]; columns 3 and 1 in that order, row 4 left out.
    const TarrayDD m{
        {0, 0, 0, 0}, {0, 1, 9, 10}, {0, missing, 9, 20}, {0, 3, missing, 30}, {0, 4, 9, 40}};
    const KnownPairs p = knownPairs(m, 3, 3, 1);
    EXPECT_EQ(p.x, (TarrayD{0, 10, 30}));
    EXPECT_EQ(p.y, (TarrayD{0, 1, 3}));
    EXPECT_EQ(p.rows, (TarrayI{0, 1, 3}));
}
