#include "analyses/plots/surfaceUnit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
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
#include "platform/view3dcontrols.h"

namespace {

constexpr TAlphaColor gridColor = 0x50505050;

// The grey of the lit style: diffuse and ambient grey.
const TMaterial3D lightMaterial{0xFFA0A0A0, 0xFF404040};

// The styles of the list "Style", in its order.
enum class SurfaceStyle { Colored, Lighted, ColoredLighted };
constexpr const char* surfaceStyleNames[] = {"Colored", "Lighted", "Colored+lighted"};

}  // namespace

TsurfaceForm::TsurfaceForm(QWidget* owner) : TbaseForm(owner, "Surface plot", QSize(800, 600)) {
    setObjectName("TsurfaceForm");
    viewport = new TViewport3D;
    viewport->setObjectName("Viewport3D1");
    viewport->scene.background = claBlack;
    addPicturePage("Surface plot", viewport);

    QVBoxLayout* panel = sidePanel(170);
    addViewTurnControls(
        this, panel, viewport, 0, -10, 90, 45, [this] { setcamera(); }, AziDial, eleTrack, eLabel);
    exaTrack = addViewTrackBar(
        this, panel, "Vertical exaggeration:", true, "exaTrack", 0.1, 4, 1, exaLabel, "exaLabel",
        [](double v) { return floatToStrG(v, 3); },
        [this] {
            exag = exaTrack->Value();
            buildscene();
        });
    addLabel(panel, "Style", true);
    shadingCombo = addOptionList(panel, "ComboBox1", surfaceStyleNames, SurfaceStyle::Colored,
                                 [this] { buildscene(); });
    lightelTrack = addViewTrack(panel, "Light elevation:", true, "lightelTrack", 0, 90, 30,
                                lightelLabel, "lightelLabel", QString::number(30));
    savejpgButton =
        addButton(panel, "savejpgButton", "Save JPG image", [this] { savejpgButtonClick(); });

    followViewTrack(
        this, lightelTrack, lightelLabel, [](int v) { return QString::number(v); },
        [this] { setlight(); });
    setlight();
}

TsurfaceForm::~TsurfaceForm() = default;

void TsurfaceForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) {
        hide();
        return;
    }
    if (arr->numrows < 2 || arr->numcolumns < 2) {
        hide();
        return refuse("Need at least 2 rows and 2 columns");
    }
    hold.keep();
    colorscheme = 0;
    exag = 1;
    {
        const QSignalBlocker block(exaTrack);
        exaTrack->setValue(1);
        exaLabel->setText(floatToStrG(1, 3));
    }
    GenerateMesh();
    buildscene();
    setcamera();
    show();
}

void TsurfaceForm::GenerateMesh() {
    const int m = arr->numrows, n = arr->numcolumns;
    const auto cell = [this](int r, int c) { return arr->arr[size_t(r)][size_t(c)]; };
    // Missing cells take no part in the height range, and cells with a missing corner are left
    // out (a hole), rather than rising to the missing value's code.
    double zmin = INFINITY, zmax = -INFINITY;
    for (int r = 1; r <= m; ++r)
        for (int c = 1; c <= n; ++c)
            if (cell(r, c) != missing) {
                zmin = std::min(zmin, cell(r, c));
                zmax = std::max(zmax, cell(r, c));
            }
    grcontext ramp;
    ramp.colorscheme = 0;
    ramp.colorscalemin = 0;
    ramp.colorscalemax = 1;
    BMP.assign(360, 0);
    for (int i = 0; i < 360; ++i) BMP[size_t(i)] = scalecolor(&ramp, i / 360.0);

    const double s = std::min(40.0 / m, 40.0 / n);
    // Equal values have no height range: the surface lies flat in the middle of its box. Heights
    // are taken from halves, so that values near the ends of the double range keep a finite
    // range.
    const bool flat = !(zmax > zmin);
    const double range = zmax / 2 - zmin / 2;
    const auto h = [&](double v) { return flat ? 0.0 : 10 - 20 * ((v / 2 - zmin / 2) / range); };
    meshVertices.clear();
    meshTriangles.clear();
    meshTexture.clear();
    for (int r = 1; r <= m - 1; ++r)
        for (int c = 1; c <= n - 1; ++c) {
            const double v[4] = {cell(r, c), cell(r + 1, c), cell(r + 1, c + 1), cell(r, c + 1)};
            if (std::any_of(v, v + 4, [](double x) { return x == missing; })) continue;
            const double X0 = (r - m / 2.0 - 0.5) * s, Z0 = (c - n / 2.0 - 0.5) * s;
            const int q = int(meshVertices.size());
            meshVertices.push_back({X0, h(v[0]), Z0});
            meshVertices.push_back({X0 + s, h(v[1]), Z0});
            meshVertices.push_back({X0 + s, h(v[2]), Z0 + s});
            meshVertices.push_back({X0, h(v[3]), Z0 + s});
            for (int k = 0; k < 4; ++k)
                meshTexture.push_back((10 - meshVertices[size_t(q + k)].y) / 20);
            meshTriangles.push_back({q + 1, q + 2, q + 3});
            meshTriangles.push_back({q + 3, q, q + 1});
        }
    if (n < m) {
        xscale = 40;
        zscale = 40.0 * n / m;
    } else {
        zscale = 40;
        xscale = 40.0 * m / n;
    }
    yscale = 19;
    // The mesh is fitted into its box (-1/2..1/2 on each axis) and then scaled; an axis without
    // extent stays at the box's middle.
    if (meshVertices.empty()) return;
    Vec3 lo = meshVertices[0], hi = meshVertices[0];
    for (const Vec3& p : meshVertices) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const auto fit = [](double v, double a, double b, double scale) {
        return b > a ? ((v - a) / (b - a) - 0.5) * scale : 0.0;
    };
    for (Vec3& p : meshVertices)
        p = {fit(p.x, lo.x, hi.x, xscale), fit(p.y, lo.y, hi.y, yscale),
             fit(p.z, lo.z, hi.z, zscale)};
}

void TsurfaceForm::buildscene() {
    TScene3D& scene = viewport->scene;
    scene.clear();
    if (!arr) return;
    std::vector<Vec3> v = meshVertices;
    for (Vec3& p : v) p.y *= exag;
    // The ramp colours the surface by its height at every pixel: unlit in "Colored", as the
    // diffuse and ambient colour of the grey lit material in "Colored+lighted". Each cell has
    // vertices of its own, and the light shades each triangle by its face normal: facets.
    switch (comboValue<SurfaceStyle>(shadingCombo)) {
        case SurfaceStyle::Colored:
            scene.addTexturedMesh(v, meshTriangles, meshTexture, BMP, {claBlack, claWhite}, 1);
            break;
        case SurfaceStyle::Lighted:
            scene.addMesh(v, meshTriangles, lightMaterial, 1);
            break;
        case SurfaceStyle::ColoredLighted:
            scene.addTexturedMesh(v, meshTriangles, meshTexture, BMP, lightMaterial, 1);
            break;
    }

    // Grid planes: back wall at z = -20, side wall at x = -20, floor at y = 10·exag.
    const double wall = 10 * exag;
    for (int i = 0; i <= 10; ++i) {
        const double a = -20 + 4 * i, b = -wall + 2 * wall * i / 10;
        scene.addLine({a, -wall, -20}, {a, wall, -20}, gridColor);
        scene.addLine({-20, b, -20}, {20, b, -20}, gridColor);
        scene.addLine({-20, -wall, a}, {-20, wall, a}, gridColor);
        scene.addLine({-20, b, -20}, {-20, b, 20}, gridColor);
        scene.addLine({a, wall, -20}, {a, wall, 20}, gridColor);
        scene.addLine({-20, wall, a}, {20, wall, a}, gridColor);
    }
    viewport->update();
}

void TsurfaceForm::setcamera() {
    const double theta = pi - AziDial->value() * pi / 180;
    const double phi = eleTrack->value() * pi / 180;
    TCamera3D& cam = viewport->scene.camera;
    cam.position = {-80 * std::cos(phi) * std::cos(theta), -80 * std::sin(phi),
                    -80 * std::cos(phi) * std::sin(theta)};
    cam.target = {0, 0, 0};
    viewport->update();
}

void TsurfaceForm::setlight() {
    // The light comes from the light elevation above the horizon, shining into the scene.
    const double a = lightelTrack->value() * pi / 180;
    viewport->scene.lightDirection = {0, std::sin(a), std::cos(a)};
    viewport->update();
}

void TsurfaceForm::copyButtonClick() {
    QApplication::clipboard()->setImage(viewport->screenshot());
}

void TsurfaceForm::savejpgButtonClick() {
    saveViewJpg(viewport);
}
