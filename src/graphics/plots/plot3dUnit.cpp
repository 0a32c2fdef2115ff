/*
 * Shows rows of a selected matrix as spheres, sticks or bars in a 3D box. execute checks the
 * selection and copies its complete points into parallel vectors that count from 1; plotpoints
 * then rebuilds the whole scene from them, scaled so that the longest side of the box runs from
 * about -1 to 1. Size and style changes rebuild the scene, whereas the view and light controls
 * only alter the camera or light direction. Scene y points downwards, so data heights are negated
 * throughout.
 */
#include "graphics/plots/plot3dUnit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <algorithm>
#include <cmath>

#include "core/colors.h"
#include "core/constants.h"
#include "core/numtext.h"
#include "graphics/graphUnit.h"
#include "platform/dialogs.h"
#include "platform/selectionsource.h"
#include "platform/view3d.h"
#include "platform/view3dcontrols.h"

namespace {

// How the list "typeComboBox" draws the points, in its order.
enum class PointStyle { Bubbles, BubblesAndSticks, Bars };
// The names must stay in the order of PointStyle, because the list's choice is read back as that
// type.
constexpr const char* pointStyleNames[] = {"Bubbles", "Bubbles+sticks", "Bars"};

}  // namespace

Tplot3dForm::Tplot3dForm(QWidget* owner) : TbaseForm(owner, "3D plot", QSize(800, 600)) {
    setObjectName("Tplot3dForm");
    viewport = new TViewport3D;
    viewport->setObjectName("Viewport3D1");
    addPicturePage("3D plot", viewport);

    QVBoxLayout* panel = sidePanel(170);
    addViewTurnControls(
        *this, panel, viewport, -90, -20, 89, 20, [this] { setcamera(); }, AziDial, eleTrack,
        eLabel);
    addViewZoomLight(
        *this, panel, [this] { setcamera(); }, [this] { setlight(); }, zoomTrack, zoomLabel,
        lightelTrack, lightelLabel);
    addLabel(panel, "Bubble/bar size (%):");
    sizeTrack =
        addViewTrack(*this, panel, "sizeTrack", 10, 500, 100, sizeLabel, QString::number(100));
    typeComboBox = addOptionList(panel, "typeComboBox", pointStyleNames, PointStyle::Bubbles,
                                 [this] { plotpoints(); });
    savejpgButton =
        addButton(panel, "savejpgButton", "Save JPG image", [this] { savejpgButtonClick(); });

    // Connected last, since plotpoints also reads the style list, which must exist by then.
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
    // Columns are read as x, y, z triples, so 3, 6 or 9 columns pass. Exactly 4 means one triple
    // and a bubble value; 5 is refused.
    if (arr->numrows < 2 || nc < 3 || (nc % 3 != 0 && nc != 4)) {
        hide();
        return refuse("Need at least 2 rows, and either a multiple of 3 or exactly 4 columns");
    }
    // Reached only once the selection has passed the checks; the refusals above return without it.
    hold.keep();
    hasbubble = nc == 4;
    // Element 0 of each vector is a filler that keeps the points numbered from 1.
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
            // The second triple, k = 1, reads columns 4, 5 and 6.
            const double x = row[size_t(3 * k + 1)], y = row[size_t(3 * k + 2)],
                         z = row[size_t(3 * k + 3)];
            // One missing value drops the whole point, so the vectors stay in step. Other triples
            // of the same row are still used.
            if (!known(x) || !known(y) || !known(z) || (hasbubble && !known(row[4]))) continue;
            vecx.push_back(x);
            vecy.push_back(y);
            vecz.push_back(z);
            if (hasbubble) vecbub.push_back(row[4]);
            colors.push_back(arr->rowcolors[size_t(r)]);
        }
    }
    num = int(vecx.size()) - 1;
    // Without points the ranges would be empty and there would be no element to read.
    if (hasbubble && num > 0) {
        minw = *std::min_element(vecbub.begin() + 1, vecbub.end());
        maxw = *std::max_element(vecbub.begin() + 1, vecbub.end());
    }
    plotpoints();
    setcamera();
    setlight();
    show();
}

// At 100 % a point without bubble values gets 0.04. With them, sizes run from 0.02 for the least
// value to 0.12 for the greatest; the added 0.2 keeps the least one visible.
double Tplot3dForm::spheresize(int k) const {
    const double s = sizeTrack->value();
    if (!hasbubble) return s * 0.04 / 100;
    // Equal bubble values have no range to scale by: they are drawn at one middle size.
    const double f = maxw > minw ? (vecbub[size_t(k)] - minw) / (maxw - minw) : 0.5;
    return s * (f + 0.2) * 0.1 / 100;
}

// The count follows the axis length: the longest side, twice the radius, asks for about 12 ticks
// and one half as long for about 6. Very short sides still ask for 1.
int Tplot3dForm::tickmarks(double x) const {
    const int n = int(std::floor(6 * x / boundsphere_radius));
    return n == 0 ? 1 : n;
}

void Tplot3dForm::plotpoints() {
    TScene3D& scene = viewport->scene;
    scene.clear();
    xticks.clear();
    yticks.clear();
    zticks.clear();
    // The scene is already cleared here, so a selection with no complete point shows an empty
    // view.
    if (num < 1) {
        viewport->update();
        return;
    }
    auto range = [this](const TarrayD& v, double& lo, double& hi) {
        lo = *std::min_element(v.begin() + 1, v.begin() + num + 1);
        hi = *std::max_element(v.begin() + 1, v.begin() + num + 1);
    };
    double minx, maxx, miny, maxy, minz, maxz;
    range(vecx, minx, maxx);
    range(vecy, miny, maxy);
    range(vecz, minz, maxz);
    cx = (minx + maxx) / 2;
    cy = (miny + maxy) / 2;
    cz = (minz + maxz) / 2;
    // The box reaches 5 % of the data range beyond the points at either end: values 0 to 10 give
    // -0.5 to 10.5.
    minx2 = cx - 1.1 * (maxx - minx) / 2;
    maxx2 = cx + 1.1 * (maxx - minx) / 2;
    miny2 = cy - 1.1 * (maxy - miny) / 2;
    maxy2 = cy + 1.1 * (maxy - miny) / 2;
    minz2 = cz - 1.1 * (maxz - minz) / 2;
    maxz2 = cz + 1.1 * (maxz - minz) / 2;
    boundsphere_radius = 1.1 * std::max({maxx - minx, maxy - miny, maxz - minz}) / 2;
    // All points at one place: there is no extent to scale by, and the scene keeps unit scale.
    if (!(boundsphere_radius > 0)) boundsphere_radius = 1;
    def_size = 0.04;
    const double R = boundsphere_radius;
    // The floor has a positive y because scene y grows downwards.
    const double floor = (cz - minz2) / R;

    const PointStyle type = comboValue<PointStyle>(typeComboBox);
    for (int k = 1; k <= num; ++k) {
        const TAlphaColor c = colors[size_t(k)];
        // Ambient: the colour with each channel halved and no alpha.
        const TMaterial3D m{
            c, (((c >> 16 & 0xFF) / 2) << 16) | (((c >> 8 & 0xFF) / 2) << 8) | ((c & 0xFF) / 2)};
        // Data z becomes the upright scene axis and data y the scene's z axis.
        const double X = (vecx[size_t(k)] - cx) / R, Y = (cz - vecz[size_t(k)]) / R,
                     Z = (vecy[size_t(k)] - cy) / R;
        const double d = spheresize(k);
        // The sphere carries k and the cylinder -k, so the sign tells apart the two shapes of one
        // point.
        if (type != PointStyle::Bars) scene.addSphere({X, Y, Z}, {d, d, d}, m, k);
        if (type != PointStyle::Bubbles) {
            const double w = type == PointStyle::Bars ? d : 0.2 * def_size;
            const double h = (vecz[size_t(k)] - minz2) / R;
            // When the points share one height, the floor lies at that height and there is no
            // cylinder to draw. Otherwise its centre is halfway between point and floor: heights 0
            // to 10 with R = 5.5 put the top point at -0.909, the floor at 1 and the centre at
            // 0.045.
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

    auto ticks = [this](double lo, double hi) {
        std::vector<double> t;
        double start, step, end;
        int err = 0, decimals = 0;
        nicescale(tickmarks(hi - lo), start, step, lo, hi, end, err, decimals);
        if (err != 0) return t;
        // A step of 0 would never advance the loop below, which is also capped at 1000 ticks.
        if (step == 0) step = 1;
        for (double v = start; v <= end && t.size() < 1000; v += step) t.push_back(v);
        return t;
    };
    const double ds = def_size;
    for (double t : ticks(minx2, maxx2)) {
        // Ticks on the box's corners are left out; only those strictly inside are drawn.
        if (!(minx2 < t && t < maxx2)) continue;
        xticks.push_back(t);
        const double X = (t - cx) / R;
        scene.addText({X, floor, y0 - 13 * ds}, floatToStrG(t, 5), claBlack);
        scene.addLine({X, floor, y0 - ds}, {X, floor, y0}, claBlack);
    }
    for (double t : ticks(miny2, maxy2)) {
        if (!(miny2 < t && t < maxy2)) continue;
        yticks.push_back(t);
        const double Z = (t - cy) / R;
        scene.addText({x1 + 13 * ds, floor, Z}, floatToStrG(t, 5), claBlack);
        scene.addLine({x1, floor, Z}, {x1 + ds, floor, Z}, claBlack);
    }
    const std::vector<double> zt = ticks(minz2, maxz2);
    const double zstep = zt.size() > 1 ? zt[1] - zt[0] : 1;
    for (double t : zt) {
        // The upright axis starts at least one step above the floor: with the floor at -0.5 and a
        // step of 2, the tick at 0 is skipped and 2 is drawn.
        if (!(minz2 + zstep <= t && t < maxz2)) continue;
        zticks.push_back(t);
        const double Y = (cz - t) / R;
        scene.addText({x1 + 13 * ds, Y, y1}, floatToStrG(t, 5), claBlack);
        scene.addLine({x1, Y, y1}, {x1 + ds, Y, y1}, claBlack);
    }
    // The axis titles stand clear of the tick labels, which the view's layout sees to.
    scene.addTitle({0, floor, y0 - 10 * ds}, arr->colnames.value(0), claBlack);
    // The titles come from the first three columns, also when the rows hold several triples.
    scene.addTitle({x1 + 9 * ds, floor, 0}, arr->colnames.value(1), claBlack);
    scene.addTitle({x1 + 9 * ds, 0, y1}, arr->colnames.value(2), claBlack);
    viewport->update();
}

void Tplot3dForm::setcamera() {
    // A higher zoom value brings the camera closer: 1 gives a distance of 10.
    const double dist = 11 - zoomTrack->value();
    const double theta = pi - AziDial->value() * pi / 180;
    const double e = eleTrack->value() * pi / 180;
    TCamera3D& cam = viewport->scene.camera;
    // The camera moves on a sphere around the origin, where the box is centred. Positive elevation
    // gives a negative y, which is above the box. Azimuth -90 at elevation 0 puts it at (0, 0,
    // -dist), facing the side with the lowest data y.
    cam.position = {dist * std::cos(e) * std::cos(theta), -dist * std::sin(e),
                    dist * std::cos(e) * std::sin(theta)};
    cam.target = {0, 0, 0};
    viewport->update();
}

void Tplot3dForm::setlight() {
    // The light shines along the scene's z axis turned about x by the light elevation + 90°.
    const double a = (lightelTrack->value() + 90) * pi / 180;
    // Elevation 0 gives the vector (0, -1, 0) and elevation 90 gives (0, 0, -1).
    viewport->scene.lightDirection = {0, -std::sin(a), std::cos(a)};
    viewport->update();
}

void Tplot3dForm::copyButtonClick() {
    QApplication::clipboard()->setImage(viewport->screenshot());
}

void Tplot3dForm::savejpgButtonClick() {
    saveViewJpg(viewport);
}
