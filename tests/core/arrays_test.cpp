#include "core/arrays.h"

#include "support/testkit.h"

TEST(Setofbyte16, AddAndQueryAcrossParts) {
    setofbyte16 s;
    clearset16(s);
    for (int e : {0, 255, 256, 4095}) EXPECT_FALSE(inset16(e, s)) << e;
    addset16(s, 4095);
    EXPECT_TRUE(inset16(4095, s));
    EXPECT_FALSE(inset16(255, s));  // element 255 lies in part 0, 4095 in part 15
    addset16(s, 255);
    EXPECT_TRUE(inset16(255, s));
    EXPECT_FALSE(inset16(256, s));
    // Outside 0..4095: ignored and answered False.
    addset16(s, 5000);
    EXPECT_FALSE(inset16(5000, s));
    EXPECT_FALSE(inset16(-1, s));
    setofbyte16 copy = s;  // a value type
    clearset16(s);
    EXPECT_TRUE(inset16(4095, copy));
    EXPECT_FALSE(inset16(4095, s));
}

TEST(KnownValues, MissingValuesDroppedInOrder) {
    EXPECT_EQ(sizeOf(TarrayD{}), 0);
    EXPECT_EQ(sizeOf(TarrayD{0.0}), 0);
    EXPECT_EQ(sizeOf(TarrayD{0.0, 4, 5}), 2);

    EXPECT_EQ(knownValues(TarrayD{9, 3, missing, -1, missing}), (TarrayD{0, 3, -1}));
    EXPECT_EQ(knownValues(TarrayD{}), TarrayD{0});
    // A column's values end at nall, even where its vector is longer; none known gives [0].
    Tcolumn c;
    c.nall = 3;
    c.n = 2;
    c.vec = {0, 2.5, missing, 1e308, 7};
    EXPECT_EQ(knownValues(c), (TarrayD{0, 2.5, 1e308}));
    c.vec = {0, missing, missing, missing};
    EXPECT_EQ(knownValues(c), TarrayD{0});
}
