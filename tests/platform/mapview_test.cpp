// The offline map view: the Web-Mercator projection, zoom and pan, the graticule and its
// labels, the objects it holds and the land it draws.
// Projection values by hand: y = (1 - asinh(tan(lat))/pi)/2, x = (lon + 180)/360 of the world.
#include "platform/mapview.h"

#include <QImage>
#include <QPolygonF>
#include <QToolButton>
#include <cmath>

#include "platform/mapworld.h"
#include "support/testkit.h"

namespace {

using MapView = VornTest;

// The last latitude of the square world: atan(sinh(pi)).
constexpr double edge = 85.0511287798066;

bool onLand(double lat, double lon) {
    for (int i = 0; i < mapworld::ringCount(); ++i) {
        int n = 0;
        const qint16* xy = mapworld::ring(i, n);
        QPolygonF ring;
        for (int k = 0; k < n; ++k) ring << QPointF(xy[2 * k] / 100.0, xy[2 * k + 1] / 100.0);
        if (ring.containsPoint(QPointF(lon, lat), Qt::OddEvenFill)) return true;
    }
    return false;
}

QStringList labels(const std::vector<TMapGraticuleLine>& lines, bool meridians) {
    QStringList list;
    for (const TMapGraticuleLine& g : lines)
        if (g.meridian == meridians) list << g.label;
    return list;
}

}  // namespace

TEST_F(MapView, WebMercatorProjection) {
    struct Case {
        double lat, lon, x, y;
    };
    const Case cases[] = {
        {0, 0, 0.5, 0.5},
        {0, -180, 0, 0.5},
        {0, 90, 0.75, 0.5},
        // asinh(1) = ln(1 + sqrt(2)) = 0.881373587019543
        {45, 0, 0.5, (1 - 0.881373587019543 / M_PI) / 2},
        {-45, 0, 0.5, (1 + 0.881373587019543 / M_PI) / 2},
        {edge, 0, 0.5, 0},
        {89.9, 0, 0.5, 0},  // beyond the square world: held at its edge
        {-90, 0, 0.5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lat << ", " << c.lon);
        const QPointF w = TMapView::worldPoint(c.lat, c.lon);
        EXPECT_NEAR(w.x(), c.x, 1e-12);
        EXPECT_NEAR(w.y(), c.y, 1e-12);
    }
    for (double lat : {-80.0, -33.3, 0.0, 12.5, 60.0, 85.0})
        for (double lon : {-179.5, -10.0, 0.0, 77.7}) {
            const TMapPoint p = TMapView::worldPosition(TMapView::worldPoint(lat, lon));
            EXPECT_NEAR(p.lat, lat, 1e-10);
            EXPECT_NEAR(p.lon, lon, 1e-10);
        }
    // World positions wrap round in longitude.
    EXPECT_NEAR(TMapView::worldPosition(QPointF(1.25, 0.5)).lon, -90, 1e-12);
}

TEST_F(MapView, ScreenPositionsZoomAndPan) {
    TMapView map;
    map.resize(600, 450);
    map.setZoom(3);
    map.setCenter(60, 10);
    const QSize size(600, 450);
    EXPECT_NEAR(map.toScreen(60, 10, size).x(), 300, 1e-9);
    EXPECT_NEAR(map.toScreen(60, 10, size).y(), 225, 1e-9);
    // 2048 pixels round the world at zoom 3.
    EXPECT_NEAR(map.toScreen(60, 10 + 45, size).x(), 300 + 256, 1e-9);
    const TMapPoint back = map.fromScreen(QPointF(123, 321), size);
    const QPointF again = map.toScreen(back.lat, back.lon, size);
    EXPECT_NEAR(again.x(), 123, 1e-8);
    EXPECT_NEAR(again.y(), 321, 1e-8);

    // Zooming keeps the position under the pointer in place.
    const QPointF anchor(100, 400);
    const TMapPoint under = map.fromScreen(anchor, size);
    map.zoomAt(anchor, 2);
    EXPECT_EQ(map.zoom(), 5);
    const QPointF now = map.toScreen(under.lat, under.lon, size);
    EXPECT_NEAR(now.x(), anchor.x(), 1e-6);
    EXPECT_NEAR(now.y(), anchor.y(), 1e-6);
    map.setZoom(40);
    EXPECT_EQ(map.zoom(), TMapView::maxZoom);
    map.zoomAt(anchor, -100);
    EXPECT_EQ(map.zoom(), TMapView::minZoom);

    // Dragging the map 256 pixels right at zoom 3 moves the centre 45 degrees west, across the
    // date line too.
    map.setZoom(3);
    map.setCenter(0, -160);
    map.panBy(QPointF(256, 0));
    EXPECT_NEAR(map.centerLongitude(), 155, 1e-9);
    EXPECT_NEAR(map.centerLatitude(), 0, 1e-9);
    map.panBy(QPointF(0, 100000));  // dragged far down: held at the world's northern edge
    EXPECT_NEAR(map.centerLatitude(), edge, 1e-9);

    // The + and - buttons.
    map.setZoom(4);
    map.findChild<QToolButton*>("zoomInButton")->click();
    EXPECT_EQ(map.zoom(), 5);
    map.findChild<QToolButton*>("zoomOutButton")->click();
    map.findChild<QToolButton*>("zoomOutButton")->click();
    EXPECT_EQ(map.zoom(), 3);
}

TEST_F(MapView, GraticuleAndItsLabels) {
    TMapView map;
    map.setZoom(3);
    map.setCenter(60, 10);
    // 5.7 pixels a degree: a line every 10 degrees. The view spans 52.7 degrees either side of
    // 10 E, and 33.8 to 74.7 N (by hand from the inverse projection).
    EXPECT_EQ(map.graticuleStep(), 10);
    const std::vector<TMapGraticuleLine> lines = map.graticule(QSize(600, 450));
    EXPECT_EQ(labels(lines, true), QStringList({"40°W", "30°W", "20°W", "10°W", "0°", "10°E",
                                                "20°E", "30°E", "40°E", "50°E", "60°E"}));
    EXPECT_EQ(labels(lines, false), QStringList({"40°N", "50°N", "60°N", "70°N"}));
    for (const TMapGraticuleLine& g : lines) {
        if (!g.meridian && g.degrees == 60) {
            EXPECT_NEAR(g.pos, 225, 1e-9);
        }
    }

    // Across the date line, and south of the equator.
    map.setCenter(-40, 179);
    const std::vector<TMapGraticuleLine> pacific = map.graticule(QSize(300, 200));
    EXPECT_TRUE(labels(pacific, true).contains("180°"));
    EXPECT_TRUE(labels(pacific, true).contains("170°W"));
    EXPECT_TRUE(labels(pacific, false).contains("40°S"));

    // Finer lines further in, with decimals.
    map.setZoom(12);
    map.setCenter(59.33, 18.07);
    EXPECT_EQ(map.graticuleStep(), 0.02);
    EXPECT_TRUE(labels(map.graticule(QSize(600, 450)), true).contains("18.06°E"));
}

TEST_F(MapView, HoldsMarkersPolygonsAndLines) {
    TMapView map;
    map.addMarker({{60, 10}, "Oslo", "dot_black5.png", "", "Dot", 0xFF000000});
    map.addMarker({{59.3, 18.1}, "Stockholm", "X_red5.png", "Stockholm", "X", 0xFFFF0000});
    map.addPolygon({{{60, 10}, {59.3, 18.1}, {55.7, 12.6}}, 2, 0xFF0000FF, 0xFF0000FF});
    map.addPolyline({{{60, 10}, {59.3, 18.1}}, 0xFF008000, 210, 2});
    EXPECT_EQ(map.objectCount(), 4);
    map.deleteAllMarkers();
    EXPECT_EQ(map.objectCount(), 2);
    map.deleteAllPolygons();
    map.deleteAllPolylines();
    EXPECT_EQ(map.objectCount(), 0);
}

TEST_F(MapView, LandOfTheWorld) {
    // Natural Earth's countries at 1:110 million: a few hundred outlines within the globe.
    ASSERT_GT(mapworld::ringCount(), 200);
    for (int i = 0; i < mapworld::ringCount(); ++i) {
        int n = 0;
        const qint16* xy = mapworld::ring(i, n);
        ASSERT_GE(n, 4);
        for (int k = 0; k < n; ++k) {
            ASSERT_LE(std::abs(xy[2 * k]), 18000);
            ASSERT_LE(std::abs(xy[2 * k + 1]), 9000);
        }
    }
    struct Place {
        const char* name;
        double lat, lon;
        bool land;
    };
    const Place places[] = {
        {"Madrid", 40.42, -3.70, true},       {"Nairobi", -1.29, 36.82, true},
        {"Denver", 39.74, -104.99, true},     {"Brasilia", -15.79, -47.88, true},
        {"Ulaanbaatar", 47.89, 106.91, true}, {"Alice Springs", -23.7, 133.88, true},
        {"mid-Atlantic", 30, -40, false},     {"Indian Ocean", -20, 80, false},
        {"North Pacific", 35, -150, false},
    };
    for (const Place& p : places) EXPECT_EQ(onLand(p.lat, p.lon), p.land) << p.name;

    // Drawn: land and sea in the road style's colours, and other colours in the satellite style.
    TMapView map;
    map.resize(400, 300);
    map.setZoom(2);
    map.setCenter(35, -20);
    const QPointF spain = map.toScreen(40.42, -3.70), sea = map.toScreen(30, -40);
    QImage road = map.screenshot();
    const QRgb roadLand = road.pixel(spain.toPoint()), roadSea = road.pixel(sea.toPoint());
    EXPECT_NE(roadLand, roadSea);
    map.setMapType(TMapType::Satellite);
    const QImage satellite = map.screenshot();
    EXPECT_NE(satellite.pixel(spain.toPoint()), roadLand);
    EXPECT_NE(satellite.pixel(sea.toPoint()), roadSea);
}
