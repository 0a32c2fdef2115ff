// What the web map window draws for a selection of latitudes and longitudes: one marker per row,
// one polygon per group or one line per group, and the icon name of each marker.
#pragma once

#include <QString>
#include <vector>

#include "core/arrays.h"

namespace googlemaps {

enum class MapMode { Points, Polygons, Lines };

// The icon word of a point symbol ("Fill square" -> "fillsquare", "X" -> "X"); the empty text
// for any other symbol (the picture symbols "Image 1".."Image 8").
QString symbolWord(const QString& symbol);
// "black" when red, green and blue are equal (every grey, and white), else "red" when red is
// the largest or shares the largest value, else "green" when green is not below the other two,
// else "blue".
QString colourWord(TAlphaColor color);
// The marker icon's file name: symbol word, "_", colour word, "5.png" ("X_red5.png").
QString markerIconName(const QString& symbol, TAlphaColor color);

struct MapPoint {
    double lat = 0;
    double lon = 0;
};

struct MapMarker {
    MapPoint position;
    QString title;  // the row name
    QString icon;   // markerIconName of the row's symbol and colour
    QString label;  // the row name with point labels, else empty
    QString symbol;
    TAlphaColor color = 0;
};

// A group's polygon or line: its rows' positions in row order, in the colour of its first row.
struct MapPath {
    std::vector<MapPoint> path;
    TAlphaColor color = 0;
};

struct MapContent {
    std::vector<MapMarker> markers;
    std::vector<MapPath> polygons;  // groups with at least three positions
    std::vector<MapPath> lines;     // groups with at least one position
};

// The map objects of a selection of exactly two data columns (latitude, longitude in decimal
// degrees); group column 1 forms the polygons and lines (without one, all rows form one group).
// Rows with a missing latitude or longitude are skipped in every mode; a selection of any other
// number of columns gives nothing.
MapContent mapContent(const Tmyarray& arr, MapMode mode, bool labels);

}  // namespace googlemaps
