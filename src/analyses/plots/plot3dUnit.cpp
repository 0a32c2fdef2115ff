#include "analyses/plots/plot3dUnit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <algorithm>
#include <cmath>

#include "core/colors.h"
#include "core/constants.h"
#include "graphics/graphUnit.h"
#include "platform/arcdial.h"
#include "platform/dialogs.h"
#include "platform/selectionsource.h"
#include "platform/trackbar.h"
#include "platform/view3d.h"
#include "platform/view3dcontrols.h"

namespace {

// How the list "typeComboBox" draws the points, in its order.
enum class PointStyle { Bubbles, BubblesAndSticks, Bars };
constexpr const char* pointStyleNames[] = {"Bubbles", "Bubbles+sticks", "Bars"};

// The box drawn about one coordinate of the points: the data's range widened by a tenth about
// its centre. Halves first, so that data near the ends of the double range give a finite centre
// and half-width.
struct AxisBox {
    double centre = 0, half = 0, lo = 0, hi = 0;
};

AxisBox axisbox(const TarrayD& v, int num) {
    AxisBox b;
    if (num < 1) return b;
    const double lo = *std::min_element(v.begin() + 1, v.begin() + num + 1);
    const double hi = *std::max_element(v.begin() + 1, v.begin() + num + 1);
    b.centre = lo / 2 + hi / 2;
    b.half = hi / 2 - lo / 2;
    b.lo = b.centre - 1.1 * b.half;
    b.hi = b.centre + 1.1 * b.half;
    return b;
}

}  // namespace

Tplot3dForm::Tplot3dForm(QWidget* owner) : TbaseForm(owner, "3D plot", QSize(800, 600)) {
    setObjectName("Tplot3dForm");
    viewport = new TViewport3D;
    viewport->setObjectName("Viewport3D1");
    addPicturePage("3D plot", viewport);

    QVBoxLayout* panel = sidePanel(170);
    addViewTurnControls(
        this, panel, viewport, -90, -20, 89, 20, [this] { setcamera(); }, AziDial, eleTrack,
        eLabel);
    addViewZoomLight(
        this, panel, [this] { setcamera(); }, [this] { setlight(); }, zoomTrack, zoomLabel,
        lightelTrack, lightelLabel);
    sizeTrack = addViewTrack(panel, "Bubble/bar size (%):", false, "sizeTrack", 10, 500, 100,
                             sizeLabel, "sizeLabel", QString::number(100));
    typeComboBox = addOptionList(panel, "typeComboBox", pointStyleNames, PointStyle::Bubbles,
                                 [this] { plotpoints(); });
    savejpgButton =
        addButton(panel, "savejpgButton", "Save JPG image", [this] { savejpgButtonClick(); });

    connect(sizeTrack, &QSlider::valueChanged, this, [this](int v) {
        sizeLabel->setText(QString::number(v));
        plotpoints();
    });
}

Tplot3dForm::~Tplot3dForm() = default;

void Tplot3dForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) {
        hide();
        return;
    }
    const int nc = arr->numcolumns;
    if (arr->numrows < 2 || nc < 3 || (nc % 3 != 0 && nc != 4)) {
        hide();
        return refuse("Need at least 2 rows, and either a multiple of 3 or exactly 4 columns");
    }
    hasbubble = nc == 4;
    vecx = {0};
    vecy = {0};
    vecz = {0};
    vecbub = {0};
    colors = {0};
    const auto known = [](double v) { return v != missing; };
    for (int r = 1; r <= arr->numrows; ++r) {
        const TarrayD& row = arr->arr[size_t(r)];
        const int triples = hasbubble ? 1 : nc / 3;
        for (int k = 0; k < triples; ++k) {
            const double x = row[size_t(3 * k + 1)], y = row[size_t(3 * k + 2)],
                         z = row[size_t(3 * k + 3)];
            if (!known(x) || !known(y) || !known(z) || (hasbubble && !known(row[4]))) continue;
            vecx.push_back(x);
            vecy.push_back(y);
            vecz.push_back(z);
            if (hasbubble) vecbub.push_back(row[4]);
            colors.push_back(arr->rowcolors[size_t(r)]);
        }
    }
    num = int(vecx.size()) - 1;
    // A box whose width lies beyond the double range has no scale and no ticks.
    const std::pair<const char*, const TarrayD*> axes[] = {
        {"x", &vecx}, {"y", &vecy}, {"z", &vecz}};
    for (const auto& [axis, v] : axes) {
        const AxisBox b = axisbox(*v, num);
        if (!std::isfinite(b.hi - b.lo)) {
            num = 0;
            hide();
            return refuse(rangeproblem(QString::fromLatin1(axis), b.lo, b.hi, 1));
        }
    }
    hold.keep();
    if (hasbubble && num > 0) {
        minw = *std::min_element(vecbub.begin() + 1, vecbub.end());
        maxw = *std::max_element(vecbub.begin() + 1, vecbub.end());
    }
    setcamera();
    setlight();
    show();
}

double Tplot3dForm::spheresize(int k) const {
    const double s = sizeTrack->value();
    if (!hasbubble) return s * 0.04 / 100;
    // Equal bubble values have no range to scale by: they are drawn at one middle size.
    const double f = maxw > minw ? (vecbub[size_t(k)] - minw) / (maxw - minw) : 0.5;
    return s * (f + 0.2) * 0.1 / 100;
}

int Tplot3dForm::tickmarks(double x) const {
    double n = std::floor(6 * x / boundsphere_radius);
    // Near the end of the double range 6x overflows; the same count from the ratio first.
    if (!std::isfinite(n)) n = std::floor(6 * (x / boundsphere_radius));
    return n >= 1 && n <= 1000 ? int(n) : 1;
}

void Tplot3dForm::plotpoints() {
    TScene3D& scene = viewport->scene;
    scene.clear();
    xticks.clear();
    yticks.clear();
    zticks.clear();
    xticktexts.clear();
    yticktexts.clear();
    zticktexts.clear();
    if (num < 1) {
        viewport->update();
        return;
    }
    const AxisBox bx = axisbox(vecx, num), by = axisbox(vecy, num), bz = axisbox(vecz, num);
    cx = bx.centre;
    cy = by.centre;
    cz = bz.centre;
    minx2 = bx.lo;
    maxx2 = bx.hi;
    miny2 = by.lo;
    maxy2 = by.hi;
    minz2 = bz.lo;
    maxz2 = bz.hi;
    boundsphere_radius = 1.1 * std::max({bx.half, by.half, bz.half});
    // All points at one place: there is no extent to scale by, and the scene keeps unit scale.
    if (!(boundsphere_radius > 0)) boundsphere_radius = 1;
    def_size = 0.04;
    const double R = boundsphere_radius;
    const double floor = (cz - minz2) / R;

    const PointStyle type = comboValue<PointStyle>(typeComboBox);
    for (int k = 1; k <= num; ++k) {
        const TAlphaColor c = colors[size_t(k)];
        // Ambient: the colour with each channel halved and no alpha.
        const TMaterial3D m{
            c, (((c >> 16 & 0xFF) / 2) << 16) | (((c >> 8 & 0xFF) / 2) << 8) | ((c & 0xFF) / 2)};
        const double X = (vecx[size_t(k)] - cx) / R, Y = (cz - vecz[size_t(k)]) / R,
                     Z = (vecy[size_t(k)] - cy) / R;
        const double d = spheresize(k);
        if (type != PointStyle::Bars) scene.addSphere({X, Y, Z}, {d, d, d}, m, k);
        if (type != PointStyle::Bubbles) {
            const double w = type == PointStyle::Bars ? d : 0.2 * def_size;
            const double h = (vecz[size_t(k)] - minz2) / R;
            if (h > 0)
                scene.addCylinder({X, ((cz - vecz[size_t(k)]) + (cz - minz2)) / (2 * R), Z}, w, h,
                                  w, m, -k);
        }
    }

    // The box: four edges on the floor, four upright at the corners.
    const double x0 = (minx2 - cx) / R, x1 = (maxx2 - cx) / R;
    const double y0 = (miny2 - cy) / R, y1 = (maxy2 - cy) / R;
    const double top = (cz - maxz2) / R;
    for (double y : {y0, y1}) scene.addLine({x0, floor, y}, {x1, floor, y}, claBlack);
    for (double x : {x0, x1}) scene.addLine({x, floor, y0}, {x, floor, y1}, claBlack);
    for (double x : {x0, x1})
        for (double y : {y0, y1}) scene.addLine({x, floor, y}, {x, top, y}, claBlack);

    // Each axis is labelled along an edge of the box's outline as the camera sees it (an edge
    // whose screen line has the whole box on one side), and the tick labels stand beyond that
    // line, so that they never lie over the box or the points in it.
    const std::vector<Vec3> corners = {{x0, floor, y0}, {x1, floor, y0}, {x0, floor, y1},
                                       {x1, floor, y1}, {x0, top, y0},   {x1, top, y0},
                                       {x0, top, y1},   {x1, top, y1}};
    // The first edge (a, b) of the list on the outline, else the first.
    auto outline = [&](const std::vector<std::pair<Vec3, Vec3>>& edges) {
        const QSize view = viewport->size().expandedTo(QSize(1, 1));
        for (std::size_t e = 0; e < edges.size(); ++e) {
            QPointF a, b;
            if (!scene.toScreen(edges[e].first, view, a) ||
                !scene.toScreen(edges[e].second, view, b))
                continue;
            const QPointF d = b - a;
            const double len = std::hypot(d.x(), d.y());
            if (len < 1) continue;  // seen end on
            bool left = false, right = false, behind = false;
            for (const Vec3& c : corners) {
                QPointF p;
                if (!scene.toScreen(c, view, p)) {
                    behind = true;
                    break;
                }
                const double side = (d.x() * (p.y() - a.y()) - d.y() * (p.x() - a.x())) / len;
                left = left || side < -0.5;
                right = right || side > 0.5;
            }
            if (!behind && !(left && right)) return e;
        }
        return std::size_t(0);
    };
    const double ds = def_size;
    auto sign = [](double v) { return v < 0 ? -1.0 : 1.0; };
    // x along a floor edge, near or far, else along the top's (seen from the front the floor's
    // edges lie inside the outline and the top's stand on it); y likewise along a right or left
    // edge; z up a side corner.
    const std::pair<double, double> xedges[] = {{y0, floor}, {y1, floor}, {y0, top}, {y1, top}};
    const std::pair<double, double> yedges[] = {{x1, floor}, {x0, floor}, {x1, top}, {x0, top}};
    const std::pair<double, double> uprights[] = {{x1, y1}, {x1, y0}, {x0, y1}, {x0, y0}};
    std::vector<std::pair<Vec3, Vec3>> xlines, ylines, zlines;
    for (const auto& [z, h] : xedges) xlines.push_back({{x0, h, z}, {x1, h, z}});
    for (const auto& [x, h] : yedges) ylines.push_back({{x, h, y0}, {x, h, y1}});
    for (const auto& [x, z] : uprights) zlines.push_back({{x, floor, z}, {x, top, z}});
    const std::size_t xi = outline(xlines), yi = outline(ylines);
    const auto [ex, xh] = xedges[xi];
    const auto [ey, yh] = yedges[yi];
    const auto [zx, zz] = uprights[outline(zlines)];
    const double sx = sign(ex) * ds, sy = sign(ey) * ds, sz = sign(zx) * ds;
    // The box has no lines on top: an axis labelled there gets its edge.
    if (xi >= 2) scene.addLine({x0, xh, ex}, {x1, xh, ex}, claBlack);
    if (yi >= 2) scene.addLine({ey, yh, y0}, {ey, yh, y1}, claBlack);

    const TickMarks xt = nicetickmarks(tickmarks(maxx2 - minx2), minx2, maxx2);
    for (std::size_t i = 0; i < xt.values.size(); ++i) {
        const double t = xt.values[i];
        if (!(minx2 < t && t < maxx2)) continue;
        xticks.push_back(t);
        xticktexts << xt.texts[int(i)];
        const double X = (t - cx) / R;
        scene.addLabel({X, xh, ex + sx}, {1, 0, 0}, {X, xh, 0}, xt.texts[int(i)], claBlack);
        scene.addLine({X, xh, ex + sx}, {X, xh, ex}, claBlack);
    }
    const TickMarks yt = nicetickmarks(tickmarks(maxy2 - miny2), miny2, maxy2);
    for (std::size_t i = 0; i < yt.values.size(); ++i) {
        const double t = yt.values[i];
        if (!(miny2 < t && t < maxy2)) continue;
        yticks.push_back(t);
        yticktexts << yt.texts[int(i)];
        const double Z = (t - cy) / R;
        scene.addLabel({ey + sy, yh, Z}, {0, 0, 1}, {0, yh, Z}, yt.texts[int(i)], claBlack);
        scene.addLine({ey, yh, Z}, {ey + sy, yh, Z}, claBlack);
    }
    // The lowest z tick is left out: it would stand on the floor's corner.
    const TickMarks zt = nicetickmarks(tickmarks(maxz2 - minz2), minz2, maxz2);
    for (std::size_t i = 0; i < zt.values.size(); ++i) {
        const double t = zt.values[i];
        if (!(minz2 + zt.step <= t && t < maxz2)) continue;
        zticks.push_back(t);
        zticktexts << zt.texts[int(i)];
        const double Y = (cz - t) / R;
        scene.addLabel({zx + sz, Y, zz}, {0, 1, 0}, {0, Y, 0}, zt.texts[int(i)], claBlack);
        scene.addLine({zx, Y, zz}, {zx + sz, Y, zz}, claBlack);
    }
    // The axis titles stand clear of the tick labels, which the view's layout sees to.
    scene.addTitle({0, xh, ex + 10 * sx}, arr->colnames.value(0), claBlack);
    scene.addTitle({ey + 9 * sy, yh, 0}, arr->colnames.value(1), claBlack);
    scene.addTitle({zx + 9 * sz, 0, zz}, arr->colnames.value(2), claBlack);
    viewport->update();
}

void Tplot3dForm::setcamera() {
    const double dist = 11 - zoomTrack->Value();
    const double theta = pi - AziDial->value() * pi / 180;
    const double e = eleTrack->value() * pi / 180;
    TCamera3D& cam = viewport->scene.camera;
    cam.position = {dist * std::cos(e) * std::cos(theta), -dist * std::sin(e),
                    dist * std::cos(e) * std::sin(theta)};
    cam.target = {0, 0, 0};
    // The labelled edges follow the view.
    plotpoints();
}

void Tplot3dForm::setlight() {
    // The light shines along the scene's z axis turned about x by the light elevation + 90°.
    const double a = (lightelTrack->value() + 90) * pi / 180;
    viewport->scene.lightDirection = {0, -std::sin(a), std::cos(a)};
    viewport->update();
}

void Tplot3dForm::copyButtonClick() {
    QApplication::clipboard()->setImage(viewport->screenshot());
}

void Tplot3dForm::savejpgButtonClick() {
    saveViewJpg(viewport);
}
