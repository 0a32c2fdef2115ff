// What the web map draws for a selection: marker icon names, markers, group polygons and lines.
#include <gtest/gtest.h>

#include "analyses/geometry/googlemapsCalc.h"

namespace googlemaps {

namespace {

// A selection of two columns (latitude, longitude) with names, symbols, colours and groups.
struct Row {
    double lat, lon;
    const char* name;
    const char* symbol;
    TAlphaColor color;
    int group;
};

Tmyarray selection(std::initializer_list<Row> rows, int numgroups1) {
    Tmyarray a;
    a.numrows = int(rows.size());
    a.numcolumns = 2;
    a.arr = newMatrix(a.numrows, 2);
    a.rowcolors.assign(std::size_t(a.numrows) + 1, 0);
    a.group1nums.assign(std::size_t(a.numrows) + 1, 0);
    a.numgroups1 = numgroups1;
    int r = 0;
    for (const Row& row : rows) {
        ++r;
        a.arr[std::size_t(r)][1] = row.lat;
        a.arr[std::size_t(r)][2] = row.lon;
        a.rownames << row.name;
        a.rowsymbols << row.symbol;
        a.rowcolors[std::size_t(r)] = row.color;
        a.group1nums[std::size_t(r)] = row.group;
    }
    return a;
}

constexpr TAlphaColor red = 0xFFFF0000, blue = 0xFF0000FF, grey = 0xFF808080;

}  // namespace

TEST(GooglemapsCalc, IconNames) {
    struct Case {
        const char* symbol;
        TAlphaColor color;
        const char* icon;
    };
    const Case cases[] = {
        {"X", red, "X_red5.png"},
        {"Dot", grey, "dot_black5.png"},
        {"Image 3", blue, "_blue5.png"},
        {"Fill square", 0xFFFFFFFF, "fillsquare_black5.png"},    // white is "black"
        {"Inv. triang", 0xFF808000, "invtri_red5.png"},          // red and green share the top
        {"Fill inv. tri", 0xFF00A0A0, "invtrifill_green5.png"},  // green and blue share it
        {"Oval", 0xFF102030, "oval_blue5.png"},
        {"O", 0x00FF0000, "O_red5.png"},  // the alpha plays no part
        {"Fill triang", 0xFF20FF10, "filltriang_green5.png"},
        {"Fill diamond", red, "filldiamond_red5.png"},
        {"Plus", red, "plus_red5.png"},
        {"Square", red, "square_red5.png"},
        {"Diamond", red, "diamond_red5.png"},
        {"Star", red, "star_red5.png"},
        {"Triangle", red, "triangle_red5.png"},
        {"Dash", red, "dash_red5.png"},
        {"Bar", red, "bar_red5.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(markerIconName(c.symbol, c.color), c.icon) << c.symbol;
}

TEST(GooglemapsCalc, MarkersSkipRowsWithoutAPosition) {
    const Tmyarray a = selection({{60, 10, "Oslo", "X", red, 1},
                                  {missing, 11, "Nowhere", "Dot", red, 1},
                                  {59.3, 18.1, "Stockholm", "Dot", grey, 1}},
                                 1);
    MapContent c = mapContent(a, MapMode::Points, false);
    ASSERT_EQ(c.markers.size(), 2u);
    EXPECT_EQ(c.markers[0].title, "Oslo");
    EXPECT_EQ(c.markers[0].icon, "X_red5.png");
    EXPECT_EQ(c.markers[0].position.lat, 60);
    EXPECT_EQ(c.markers[0].position.lon, 10);
    EXPECT_TRUE(c.markers[0].label.isEmpty());
    EXPECT_EQ(c.markers[1].title, "Stockholm");
    EXPECT_TRUE(c.polygons.empty() && c.lines.empty());
    c = mapContent(a, MapMode::Points, true);
    EXPECT_EQ(c.markers[1].label, "Stockholm");
}

TEST(GooglemapsCalc, PolygonsAndLinesPerGroup) {
    // Group 1: three known rows (one more without a position); group 2: two rows; group 3: a
    // row without a position only; one row with the unknown group "?".
    const Tmyarray a = selection({{1, 1, "a", "Dot", blue, 1},
                                  {5, 5, "b", "Dot", red, 2},
                                  {missing, 2, "c", "Dot", red, 1},
                                  {2, 1, "d", "Dot", red, 1},
                                  {6, 5, "e", "Dot", blue, 2},
                                  {2, 2, "f", "Dot", red, 1},
                                  {missing, missing, "g", "Dot", red, 3},
                                  {9, 9, "h", "Dot", red, 2147483647}},
                                 3);
    const MapContent p = mapContent(a, MapMode::Polygons, false);
    ASSERT_EQ(p.polygons.size(), 1u);      // two points make no polygon
    EXPECT_EQ(p.polygons[0].color, blue);  // the group's first row with a position
    ASSERT_EQ(p.polygons[0].path.size(), 3u);
    EXPECT_EQ(p.polygons[0].path[1].lat, 2);
    EXPECT_EQ(p.polygons[0].path[2].lon, 2);
    EXPECT_TRUE(p.markers.empty() && p.lines.empty());

    const MapContent l = mapContent(a, MapMode::Lines, false);
    ASSERT_EQ(l.lines.size(), 2u);  // a two-point line is drawn; group 3 adds nothing
    EXPECT_EQ(l.lines[1].color, red);
    ASSERT_EQ(l.lines[1].path.size(), 2u);
    EXPECT_EQ(l.lines[1].path[1].lat, 6);
}

TEST(GooglemapsCalc, OnlyTwoColumnsAreDrawn) {
    Tmyarray a = selection({{60, 10, "Oslo", "X", red, 1}}, 1);
    a.numcolumns = 3;
    a.arr = newMatrix(1, 3, 1.0);
    const MapContent c = mapContent(a, MapMode::Points, false);
    EXPECT_TRUE(c.markers.empty());
}

}  // namespace googlemaps
