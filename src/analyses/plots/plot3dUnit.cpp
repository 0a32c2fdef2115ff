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
#include "core/numtext.h"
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
    plotpoints();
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

    // Every text is a box of 100 x 10 scaled by 0.23 def_size, black. Tick values and the
    // titles of x and y lie on the floor reading outwards from the box, those of z stand upright
    // facing the front; titles are centred on their points, tick values start at the left of
    // their boxes.
    const double ds = def_size;
    const double textw = 100 * 0.23 * ds, texth = 10 * 0.23 * ds;
    const Vec3 east{1, 0, 0}, west{-1, 0, 0}, near{0, 0, -1}, far{0, 0, 1}, upward{0, -1, 0};
    auto text = [&](const Vec3& at, const Vec3& right, const Vec3& up, TTextAlign3D align,
                    const QString& s) {
        scene.addText(at, right, up, textw, texth, align, s, claBlack);
    };
    auto ticktext = [](double t) { return floatToStrG(t, 5); };

    // Ticks of an axis as nicescale gives them for tickmarks(max2 - min2) ticks.
    auto ticksOf = [&](double lo, double hi, double& step) {
        const TickMarks m = nicetickmarks(tickmarks(hi - lo), lo, hi);
        step = m.step > 0 ? m.step : 1;
        return m.values;
    };
    double step = 1;
    for (double t : ticksOf(minx2, maxx2, step)) {
        if (!(minx2 < t && t < maxx2)) continue;
        const double X = (t - cx) / R;
        xticks.push_back(t);
        xticktexts << ticktext(t);
        text({X, floor, y0 - 13 * ds}, near, east, TTextAlign3D::Leading, xticktexts.back());
        scene.addLine({X, floor, y0 - ds}, {X, floor, y0}, claBlack);  // the tick outside
        scene.addLine({X, floor, y0}, {X, floor, y0 + ds}, claBlack);  // and inside
    }
    for (double t : ticksOf(miny2, maxy2, step)) {
        if (!(miny2 < t && t < maxy2)) continue;
        const double Z = (t - cy) / R;
        yticks.push_back(t);
        yticktexts << ticktext(t);
        text({x1 + 13 * ds, floor, Z}, east, far, TTextAlign3D::Leading, yticktexts.back());
        scene.addLine({x1, floor, Z}, {x1 + ds, floor, Z}, claBlack);
        scene.addLine({x0, floor, Z}, {x0 + ds, floor, Z}, claBlack);
    }
    for (double t : ticksOf(minz2, maxz2, step)) {
        if (!(minz2 < t && t < maxz2)) continue;
        const double Y = (cz - t) / R;
        scene.addLine({x0, Y, y1}, {x0 + ds, Y, y1}, claBlack);
        if (t < minz2 + step) continue;  // the lowest has no value and no tick outside
        zticks.push_back(t);
        zticktexts << ticktext(t);
        text({x1 + 13 * ds, Y, y1}, east, upward, TTextAlign3D::Leading, zticktexts.back());
        scene.addLine({x1, Y, y1}, {x1 + ds, Y, y1}, claBlack);
    }
    text({0, floor, y0 - 10 * ds}, east, far, TTextAlign3D::Center, arr->colnames.value(0));
    text({x1 + 9 * ds, floor, 0}, near, east, TTextAlign3D::Center, arr->colnames.value(1));
    text({x1 + 9 * ds, 0, y1}, upward, west, TTextAlign3D::Center, arr->colnames.value(2));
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
    viewport->update();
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
