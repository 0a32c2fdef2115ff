// The box plot's outliers as drawn when the values lie on the fences: 3 5 8 15 15 16 16 19 20 21
// 23 26 35 47 in tenths + 1000 has Q1 1001.5 and Q3 1002.3 (rounded ranks), inner fences 1000.3
// and 1003.5, outer fences 999.1 and 1004.7 (offset_bounds_reference.R works out the integers).
// Computed, the fences come out some units in the last place of 1000 off the values; the values
// on the inner fences end the whiskers and the one on the outer fence is a circle.
#include <QString>

#include "graphics/graphstats.h"
#include "graphtestkit.h"

TEST_F(GraphTest, BoxPlotValuesOnTheFencesAreWithinThem) {
    TarrayD x{0.0};
    for (int v : {3, 5, 8, 15, 15, 16, 16, 19, 20, 21, 23, 26, 35, 47})
        x.push_back(QString("%1.%2").arg(1000 + v / 10).arg(v % 10).toDouble());
    const double low = x[1], high = x[13], far = x[14];
    plotboxplot(grc.get(), x, 1, 0, true, false);
    int circles = 0, stars = 0;
    for (const auto& o : grc->grobjects) {
        if (o->otyp == otype::Circle) {
            ++circles;
            EXPECT_EQ(o->y1, far);
        }
        if (o->otyp == otype::Star) ++stars;
    }
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(stars, 0);
    // The whisker caps: the first two lines, at the values on the inner fences.
    std::vector<const grobject*> lines;
    for (const auto& o : grc->grobjects)
        if (o->otyp == otype::Line) lines.push_back(o.get());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0]->y1, low);
    EXPECT_EQ(lines[1]->y1, high);
}
