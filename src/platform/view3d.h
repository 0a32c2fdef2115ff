// A small 3-D viewport in software: a camera with perspective projection, one directional
// light, meshes (spheres, cylinders and free meshes are built as triangle meshes, optionally
// coloured through a colour ramp), lines and labels. Meshes and lines are drawn pixel by pixel
// with a depth per pixel, so that whatever is nearer hides what lies behind it, with Lambert
// shading; labels go on top. Deterministic and independent of any GPU, so scenes render
// offscreen and tests can check the projected polygons. The scene's y axis points down, as in
// the windows that use it.
#pragma once

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "core/arrays.h"
#include "core/colors.h"

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

// Colour of a surface: lit part (diffuse, scaled by the light's incidence) plus unlit part.
struct TMaterial3D {
    TAlphaColor diffuse = claGray;
    TAlphaColor ambient = claBlack;
};

struct TCamera3D {
    Vec3 position{0, 0, -10};
    Vec3 target{0, 0, 0};
    double angleOfView = 45;  // vertical, in degrees
};

// One filled triangle on screen, as render draws it.
struct TProjectedPolygon {
    std::array<QPointF, 3> points;
    double depth = 0;       // mean distance from the camera along its view direction
    TAlphaColor color = 0;  // shaded colour
    int tag = 0;
};

// Where a 3-D text stands in its box along the reading direction.
enum class TTextAlign3D { Leading, Center };

// A 3-D text as the scene holds it (addText).
struct TText3D {
    QString text;
    Vec3 at, right, up;  // the box's centre and its reading and upward directions
    double width = 0, height = 0;
    TTextAlign3D align = TTextAlign3D::Leading;
    TAlphaColor color = 0;
    int tag = 0;
    bool visible = true;
};

class TScene3D {
public:
    TCamera3D camera;
    // The direction the light travels (need not be of unit length).
    Vec3 lightDirection{0, 1, 0};
    TAlphaColor background = claWhite;

    // A mesh of triangles (vertex indices, counter-clockwise seen from outside); returns its id.
    int addMesh(const std::vector<Vec3>& vertices, const std::vector<std::array<int, 3>>& triangles,
                const TMaterial3D& material, int tag = 0);
    // The same with a material of its own for each triangle (faceMaterials[i] for triangle i).
    int addMesh(const std::vector<Vec3>& vertices, const std::vector<std::array<int, 3>>& triangles,
                const std::vector<TMaterial3D>& faceMaterials, int tag = 0);
    // A mesh coloured through a colour ramp: texCoords[i] is vertex i's place along texture (0
    // its first entry, 1 the end of its last), interpolated over each triangle in perspective;
    // at each pixel the ramp colour there multiplies the material's colours before shading.
    int addTexturedMesh(const std::vector<Vec3>& vertices,
                        const std::vector<std::array<int, 3>>& triangles,
                        const std::vector<double>& texCoords,
                        const std::vector<TAlphaColor>& texture, const TMaterial3D& material,
                        int tag = 0);
    // An ellipsoid centred at c whose extents along x, y, z are the diameters in size.
    int addSphere(const Vec3& c, const Vec3& size, const TMaterial3D& material, int tag = 0);
    // An upright cylinder (axis along y) of that width, height and depth, centred at c.
    int addCylinder(const Vec3& c, double width, double height, double depth,
                    const TMaterial3D& material, int tag = 0);
    int addLine(const Vec3& a, const Vec3& b, TAlphaColor color, int tag = 0);
    // A 3-D text: a flat box of width x height scene units (depth 0) centred at `at`, lying in
    // the plane of `right` (the reading direction) and `up` (unit vectors at right angles); the
    // text is as high as the box, left-aligned or centred in it, and seen only from the front
    // (the side that right x up points to).
    int addText(const Vec3& at, const Vec3& right, const Vec3& up, double width, double height,
                TTextAlign3D align, const QString& text, TAlphaColor color, int tag = 0);
    void setVisible(int id, bool visible);
    void clear();
    int count() const { return int(items_.size()); }

    // The shaded triangles of the visible meshes, farthest first, for a view of that size (a
    // textured triangle with the ramp colour at its mean place).
    std::vector<TProjectedPolygon> project(QSize view) const;
    // Screen position of a scene point; false behind the camera.
    bool toScreen(const Vec3& p, QSize view, QPointF& out, double* depth = nullptr) const;
    // The 3-D texts in the order added.
    std::vector<TText3D> texts() const;
    // Where the texts that show in a view of that size stand on the screen, drawn in the given
    // font's family: each visible text seen from its front with all of it before the camera,
    // with the projected quadrilateral of its glyphs' box (corners top-left, top-right,
    // bottom-right, bottom-left as the text reads) and that quadrilateral's bounding box.
    struct PlacedText {
        QString text;
        QPolygonF quad;
        QRectF box;
        TAlphaColor color;
    };
    std::vector<PlacedText> placeTexts(QSize view, const QFont& font) const;
    // Where the visible lines stand in a view of that size (those with both ends in front of
    // the camera).
    std::vector<QLineF> placeLines(QSize view) const;
    // The picture of the scene (the screenshot of the viewport).
    QImage render(QSize view) const;

private:
    enum class Kind { Mesh, Line, Text };
    struct Item {
        Kind kind = Kind::Mesh;
        std::vector<Vec3> vertices;
        std::vector<std::array<int, 3>> triangles;
        TMaterial3D material;
        std::vector<TMaterial3D> faceMaterials;  // empty: material for every triangle
        std::vector<double> texCoords;           // per vertex; empty: no texture
        std::vector<TAlphaColor> texture;
        TAlphaColor color = 0;
        TText3D label;  // a text's place and look
        int tag = 0;
        bool visible = true;
    };
    std::vector<Item> items_;
    // Colours a visible mesh or line into image, against and into the depths per pixel.
    void rasterMesh(const Item& it, QImage& image, std::vector<float>& depth) const;
    void rasterLine(const Item& it, QImage& image, const std::vector<float>& depth) const;
};

// Lambert shading: ambient plus diffuse times the cosine of incidence (0 when lit from behind),
// per channel and clipped at 255; the alpha is the diffuse colour's.
TAlphaColor shade3d(const TMaterial3D& material, const Vec3& normal, const Vec3& lightDirection);

// The viewport widget: paints its scene; dragging with the mouse reports the movement in pixels
// (onTurn), so the window turns its camera.
class TViewport3D : public QWidget {
public:
    explicit TViewport3D(QWidget* parent = nullptr);
    TScene3D scene;
    std::function<void(double dx, double dy)> onTurn;
    // The scene at the widget's size (at least 1 x 1).
    QImage screenshot() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPointF last_;
};
