/*
 * Turns a two-column selection into plain lists of map objects, with no drawing of its own.
 * mapContent reads each row's position, drops rows without one, then builds either markers or one
 * path per group. Each marker's icon name joins a symbol word and a colour word. The three result
 * lists are separate, and a call fills at most the one that its mode selects.
 */
#include "analyses/geometry/googlemapsCalc.h"

#include <algorithm>
#include <utility>

namespace googlemaps {

QString symbolWord(const QString& symbol) {
    static const std::pair<const char*, const char*> words[] = {
        {"Dot", "dot"},
        {"Square", "square"},
        {"Fill square", "fillsquare"},
        {"Plus", "plus"},
        {"Diamond", "diamond"},
        {"X", "X"},
        {"O", "O"},
        {"Star", "star"},
        {"Triangle", "triangle"},
        {"Dash", "dash"},
        {"Bar", "bar"},
        {"Oval", "oval"},
        {"Fill triang", "filltriang"},
        {"Inv. triang", "invtri"},
        {"Fill inv. tri", "invtrifill"},
        {"Fill diamond", "filldiamond"},
    };
    for (const auto& [name, word] : words)
        if (symbol == QLatin1String(name)) return QString::fromLatin1(word);
    return QString();
}

QString colourWord(TAlphaColor color) {
    const int r = (color >> 16) & 0xFF, g = (color >> 8) & 0xFF, b = color & 0xFF;
    // Equal channels must be caught first, as grey would otherwise pass the red test. Ties go to
    // the earlier test: yellow (255, 255, 0) gives "red", cyan (0, 255, 255) gives "green".
    if (r == g && g == b) return "black";
    if (r >= g && r >= b) return "red";
    if (g >= r && g >= b) return "green";
    return "blue";
}

QString markerIconName(const QString& symbol, TAlphaColor color) {
    return symbolWord(symbol) + "_" + colourWord(color) + "5.png";
}

namespace {

bool known(double v) {
    return v != missing;
}

}  // namespace

MapContent mapContent(const Tmyarray& arr, MapMode mode, bool labels) {
    MapContent content;
    if (arr.numcolumns != 2) return content;
    auto positionOf = [&](int r, MapPoint& p) {
        const double lat = arr.arr[std::size_t(r)][1], lon = arr.arr[std::size_t(r)][2];
        if (!known(lat) || !known(lon)) return false;
        p = {lat, lon};
        return true;
    };
    if (mode == MapMode::Points) {
        for (int r = 1; r <= arr.numrows; ++r) {
            MapMarker m;
            if (!positionOf(r, m.position)) continue;
            // The names and symbols count from 0 but the colours from 1; value() gives an empty
            // text past the end of the list.
            m.title = arr.rownames.value(r - 1);
            m.symbol = arr.rowsymbols.value(r - 1);
            m.color = arr.rowcolors[std::size_t(r)];
            m.icon = markerIconName(m.symbol, m.color);
            if (labels) m.label = m.title;
            content.markers.push_back(m);
        }
        return content;
    }
    for (int g = 1; g <= arr.numgroups1; ++g) {
        MapPath p;
        for (int r = 1; r <= arr.numrows; ++r) {
            if (arr.group1nums[std::size_t(r)] != g) continue;
            MapPoint at;
            if (!positionOf(r, at)) continue;
            // An empty path means no row of the group has been placed yet, so the colour comes
            // from the first row with a known position.
            if (p.path.empty()) p.color = arr.rowcolors[std::size_t(r)];
            p.path.push_back(at);
        }
        if (mode == MapMode::Polygons && p.path.size() >= 3) content.polygons.push_back(p);
        if (mode == MapMode::Lines && !p.path.empty()) content.lines.push_back(p);
    }
    return content;
}

}  // namespace googlemaps
