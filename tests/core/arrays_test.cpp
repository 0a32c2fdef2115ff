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
