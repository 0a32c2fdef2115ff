// An offline map view: the world in the Web-Mercator projection, drawn locally from the land
// outlines built into the program (platform/mapworld.h), with a labelled graticule, four map
// styles, zoom (wheel, double click, the + and - buttons) and pan (drag). It shows point markers
// with the program's point symbols, polygons and polylines given in latitude and longitude. It
// loads nothing and needs no network.
#pragma once

#include <QPointF>
#include <QString>
#include <QWidget>
#include <vector>

#include "core/arrays.h"
#include "core/colors.h"

class QToolButton;

enum class TMapType { Road, Satellite, Terrain, Hybrid };

struct TMapPoint {
    double lat = 0;
    double lon = 0;
};

struct TMapMarker {
    TMapPoint position;
    QString title;   // shown as the marker's tool tip
    QString icon;    // the marker's icon name, kept with it (nothing is loaded)
    QString label;   // drawn beside the marker; empty for none
    QString symbol;  // one of the sixteen point symbols; any other draws a dot
    TAlphaColor color = claBlack;
};

struct TMapPolygon {
    std::vector<TMapPoint> path;
    int borderWidth = 2;
    TAlphaColor borderColor = claBlack;
    TAlphaColor backgroundColor = claBlack;  // filled translucent so the map shows through
};

struct TMapPolyline {
    std::vector<TMapPoint> path;
    TAlphaColor color = claBlack;
    int opacity = 255;  // 0..255
    int width = 2;
};

// One line of the graticule as it is drawn in a view of a given size: a meridian (vertical) or a
// parallel (horizontal) at pixel position pos, with its label ("60°N", "10°E", "0°").
struct TMapGraticuleLine {
    bool meridian = true;
    double degrees = 0;
    double pos = 0;
    QString label;
};

class TMapView : public QWidget {
    Q_OBJECT
public:
    explicit TMapView(QWidget* parent = nullptr);

    static constexpr int minZoom = 0;
    static constexpr int maxZoom = 18;

    // ---- The view ----
    int zoom() const { return zoom_; }
    void setZoom(int zoom);  // clamped to minZoom..maxZoom
    double centerLatitude() const { return centerLat_; }
    double centerLongitude() const { return centerLon_; }
    void setCenter(double lat, double lon);  // latitude held within the map's +-85.05 degrees
    TMapType mapType() const { return mapType_; }
    void setMapType(TMapType type);
    // Moves the view by a distance in pixels, as a drag does.
    void panBy(QPointF pixels);
    // Zooms in or out by steps, keeping the position under the pixel anchor in place.
    void zoomAt(QPointF anchor, int steps);

    // ---- What the map shows ----
    void deleteAllMarkers();
    void deleteAllPolygons();
    void deleteAllPolylines();
    void addMarker(const TMapMarker& marker);
    void addPolygon(const TMapPolygon& polygon);
    void addPolyline(const TMapPolyline& polyline);
    const std::vector<TMapMarker>& markers() const { return markers_; }
    const std::vector<TMapPolygon>& polygons() const { return polygons_; }
    const std::vector<TMapPolyline>& polylines() const { return polylines_; }
    int objectCount() const;

    // ---- The projection ----
    // Web-Mercator world coordinates of a position: x and y from 0 to 1 over the whole world,
    // x eastwards from 180 W, y southwards from 85.05 N.
    static QPointF worldPoint(double lat, double lon);
    static TMapPoint worldPosition(QPointF world);
    // The pixel of a position in a view of the given size (the world copy nearest the centre),
    // and the position under a pixel.
    QPointF toScreen(double lat, double lon, QSize size) const;
    TMapPoint fromScreen(QPointF pixel, QSize size) const;
    QPointF toScreen(double lat, double lon) const { return toScreen(lat, lon, size()); }
    TMapPoint fromScreen(QPointF pixel) const { return fromScreen(pixel, size()); }

    // The graticule of a view of the given size: its spacing in degrees and its lines.
    double graticuleStep() const;
    std::vector<TMapGraticuleLine> graticule(QSize size) const;

    // ---- Pictures ----
    void render(QPainter& painter, QSize size) const;
    QImage screenshot() const;
    bool saveSvg(const QString& path) const;

signals:
    void viewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool event(QEvent* event) override;

private:
    int zoom_ = 3;
    double centerLat_ = 0;
    double centerLon_ = 0;
    TMapType mapType_ = TMapType::Road;
    std::vector<TMapMarker> markers_;
    std::vector<TMapPolygon> polygons_;
    std::vector<TMapPolyline> polylines_;
    QToolButton* zoomInButton_ = nullptr;
    QToolButton* zoomOutButton_ = nullptr;
    bool dragging_ = false;
    QPointF dragFrom_;
    double wheelDelta_ = 0;

    double worldSize() const;  // pixels across the whole world at this zoom
    // Pixel offset of the world origin in a view of the given size (the copy nearest the centre).
    QPointF origin(QSize size) const;
    // The horizontal shifts (multiples of the world's width) of the copies a view shows.
    std::vector<double> copies(QSize size) const;
    void changed();
};
