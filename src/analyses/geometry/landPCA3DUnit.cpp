/*
 * Shows landmark PCA in a 3-D view: spheres at the mean shape, a stick with a cone for each
 * landmark that moves, and three black bars as axes. The vector helpers and addSolid build the
 * tilted cylinders and cones as triangle meshes. plotpoints rebuilds the scene from the stored
 * result, while setcamera and setlight only alter how that scene is seen. computed3d runs all
 * three; drawDeformation rebuilds the scene alone, so a new score or component leaves the camera
 * where it was.
 */
#include "analyses/geometry/landPCA3DUnit.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "core/colors.h"
#include "core/constants.h"
#include "core/numtext.h"
#include "platform/arcdial.h"
#include "platform/dialogs.h"
#include "platform/trackbar.h"
#include "platform/view3d.h"
#include "platform/view3dcontrols.h"

namespace {

Vec3 subtract(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// The order of the arguments matters: x cross y gives z, y cross x gives -z. addSolid relies on
// this for the handedness of its frame.
Vec3 crossProduct(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double vectorLength(const Vec3& a) {
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

// A cylinder (tip false) or cone (tip true) of that radius from the centre of its base at a to
// b, built as the scene builds its upright cylinder, turned so that its axis runs along b - a.
void addSolid(TScene3D& scene, const Vec3& a, const Vec3& b, double radius, bool tip,
              const TMaterial3D& material, int tag) {
    constexpr int segments = 16;
    const Vec3 d = subtract(b, a);
    const double len = vectorLength(d);
    // Written as a negation so that a NaN length returns too; the divisions below need a positive
    // length.
    if (!(len > 0)) return;
    const Vec3 axis{d.x / len, d.y / len, d.z / len};
    // e1 perpendicular to the axis; (e1, axis, e2) has the handedness of (x, y, z).
    const Vec3 helper = std::fabs(axis.x) < 0.9 ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
    // The helper is never close to parallel with the axis: x is used only when |axis.x| < 0.9, and
    // otherwise z. The length l1 therefore stays above 0.43.
    Vec3 e1 = crossProduct(axis, helper);
    const double l1 = vectorLength(e1);
    e1 = {e1.x / l1, e1.y / l1, e1.z / l1};
    const Vec3 e2 = crossProduct(e1, axis);
    std::vector<Vec3> v;
    std::vector<std::array<int, 3>> t;
    // Adds 16 vertices at steps of 22.5 degrees on a circle about c, in the plane spanned by e1
    // and e2.
    const auto ring = [&](const Vec3& c, double r) {
        for (int j = 0; j < segments; ++j) {
            const double th = 2 * pi * j / segments;
            const double cx = r * std::cos(th), cz = r * std::sin(th);
            v.push_back({c.x + e1.x * cx + e2.x * cz, c.y + e1.y * cx + e2.y * cz,
                         c.z + e1.z * cx + e2.z * cz});
        }
    };
    ring(a, radius);
    if (!tip) ring(b, radius);
    // The rings come first: vertices 0 to 15 at a and, for a cylinder, 16 to 31 at b. The two end
    // points follow, so centre is 32 for a cylinder and 16 for a cone, and centre + 1 is b, the
    // far cap's centre or the tip.
    const int centre = int(v.size());
    v.push_back(a);
    v.push_back(b);
    for (int j = 0; j < segments; ++j) {
        // The remainder closes the ring: segment 15 joins vertex 15 to vertex 0.
        const int p = j, q = (j + 1) % segments;
        if (tip) {
            t.push_back({p, q, centre + 1});
        } else {
            // Segment 0 of a cylinder gives the side triangles {0, 1, 16} and {1, 17, 16} and the
            // cap triangle {33, 16, 17}.
            t.push_back({p, q, p + segments});
            t.push_back({q, q + segments, p + segments});
            t.push_back({centre + 1, p + segments, q + segments});
        }
        // q comes before p here so that the base winds the same way as the side when both are seen
        // from outside.
        t.push_back({centre, q, p});
    }
    scene.addMesh(v, t, material, tag);
}

Vec3 scenePoint(const landpca::SceneBox& box, double x, double y, double z) {
    const landpca::Point3 p = landpca::toScene(box, x, y, z);
    return {p.x, p.y, p.z};
}

}  // namespace

TlandPCA3DForm::TlandPCA3DForm(QWidget* owner)
    : TlandpcaBase(owner, "3D landmarks PCA", QSize(555, 440), 3) {
    setObjectName("TlandPCA3DForm");
    buildFirstPages();

    deformationsPage = new QWidget;
    deformationsPage->setObjectName("deformationsPage");
    auto* row = new QHBoxLayout(deformationsPage);
    row->setContentsMargins(0, 0, 0, 0);
    Viewport3D1 = new TViewport3D;
    Viewport3D1->setObjectName("Viewport3D1");
    row->addWidget(Viewport3D1, 1);
    auto* panelWidget = new QWidget;
    setPanelWidth(panelWidget, 170);
    auto* panel = new QVBoxLayout(panelWidget);
    panel->setContentsMargins(4, 4, 4, 4);
    panel->addStretch(1);
    row->addWidget(panelWidget);
    addPicturePage("Deformations", deformationsPage);

    addViewTurnControls(
        this, panel, Viewport3D1, -90, -20, 89, 20, [this] { setcamera(); }, AziDial, eleTrack,
        eLabel);
    addViewZoomLight(
        this, panel, [this] { setcamera(); }, [this] { setlight(); }, zoomTrack, zoomLabel,
        lightelTrack, lightelLabel);
    // Nothing in the data defines links between landmarks: the box changes nothing.
    linkCheck = addCheck(panel, "linkCheck", "Links", true);
    // The Score box beside its caption: the column then fits the window's 440-pixel height.
    addDeformationControls(
        panel, [this] { drawDeformation(); }, true);
    savejpgButton =
        addButton(panel, "savejpgButton", "Save JPG image", [this] { savejpgButtonClick(); });
    buildLastPages();
}

TlandPCA3DForm::~TlandPCA3DForm() = default;

void TlandPCA3DForm::computed3d() {
    plotpoints();
    setcamera();
    setlight();
}

void TlandPCA3DForm::drawDeformation() {
    // The view has no score reset of its own: the Score keeps its value across computations.
    first = false;
    plotpoints();
}

void TlandPCA3DForm::plotpoints() {
    TScene3D& scene = Viewport3D1->scene;
    // Cleared before the status test, so that without a computation the view is empty instead of
    // keeping the last shape.
    scene.clear();
    if (!computed()) {
        Viewport3D1->update();
        return;
    }
    const int K = N / 3;
    // The list counts from 0 and the components from 1.
    lambdascaled =
        landpca::loadings(result, compoCombo->currentIndex() + 1, eigenvalCheck->isChecked());
    const double t = scoreSpin->value();
    vecx = newVector(K);
    vecy = newVector(K);
    vecz = newVector(K);
    for (int i = 1; i <= K; ++i) {
        // Coordinates lie in triples from index 1: landmark 2 takes entries 4, 5 and 6.
        vecx[i] = meanshape[3 * i - 2];
        vecy[i] = meanshape[3 * i - 1];
        vecz[i] = meanshape[3 * i];
    }
    // The box is fitted to the mean shape alone. The spheres thus keep their places when the score
    // changes, and a large score can carry a target outside the box.
    box = landpca::sceneBox(vecx, vecy, vecz, K);
    // Scales the solids in scene units: sticks get radius 0.006, cones radius 0.03 and height
    // 0.06, axes radius 0.004.
    def_size = 0.04;
    // The tags tell the solids apart: i for the sphere of landmark i, -i for its stick and cone, 0
    // for the axes.
    const TMaterial3D sphere{claBlue, 0x0000007F};
    for (int i = 1; i <= K; ++i)
        scene.addSphere(scenePoint(box, vecx[i], vecy[i], vecz[i]), {0.05, 0.05, 0.05}, sphere, i);
    // Sticks from the mean landmark to its target and arrow heads on the target pointing along
    // the displacement; a landmark that does not move has neither.
    for (int i = 1; i <= K; ++i) {
        const Vec3 from = scenePoint(box, vecx[i], vecy[i], vecz[i]);
        // The target is the mean plus score times loading: a mean of 2, a loading of 0.5 and a
        // score of 3 give 3.5, mapped through the same box as the mean.
        const Vec3 to =
            scenePoint(box, vecx[i] + t * lambdascaled[3 * i - 2],
                       vecy[i] + t * lambdascaled[3 * i - 1], vecz[i] + t * lambdascaled[3 * i]);
        const Vec3 d = subtract(to, from);
        const double len = vectorLength(d);
        if (!(len > 0)) continue;
        addSolid(scene, from, to, 0.15 * def_size, false, sphere, -i);
        // Half the cone's height. The cone is centred on the target, so its base lies 0.03 before
        // that point and its tip 0.03 beyond.
        const double h = 1.5 * def_size / 2;
        const Vec3 u{d.x / len * h, d.y / len * h, d.z / len * h};
        addSolid(scene, {to.x - u.x, to.y - u.y, to.z - u.z}, {to.x + u.x, to.y + u.y, to.z + u.z},
                 0.75 * def_size, true, sphere, -i);
    }
    const TMaterial3D axes{claBlack, 0};
    const double r = 0.1 * def_size;
    // The three axes meet in the corner (minx2, maxy2, minz2) and run along the box's edges from
    // there.
    addSolid(scene, scenePoint(box, box.minx2, box.maxy2, box.minz2),
             scenePoint(box, box.maxx2, box.maxy2, box.minz2), r, false, axes, 0);
    addSolid(scene, scenePoint(box, box.minx2, box.miny2, box.minz2),
             scenePoint(box, box.minx2, box.maxy2, box.minz2), r, false, axes, 0);
    addSolid(scene, scenePoint(box, box.minx2, box.maxy2, box.minz2),
             scenePoint(box, box.minx2, box.maxy2, box.maxz2), r, false, axes, 0);
    Viewport3D1->update();
}

void TlandPCA3DForm::setcamera() {
    // The camera moves on a sphere of radius a about the origin, nearer as the zoom grows. Zoom 1
    // with both angles 0 puts it at (-10, 0, 0); raising the elevation to 30 degrees gives y = -5,
    // so up in this view is towards negative y.
    const double a = 11 - zoomTrack->Value();
    const double b = pi - AziDial->value() * pi / 180;
    const double e = eleTrack->value() * pi / 180 - pi;
    TCamera3D& cam = Viewport3D1->scene.camera;
    cam.position = {-a * std::cos(e) * std::cos(b), a * std::sin(e),
                    -a * std::cos(e) * std::sin(b)};
    cam.target = {0, 0, 0};
    Viewport3D1->update();
}

void TlandPCA3DForm::setlight() {
    // The light shines along the scene's z axis turned about x by the light elevation + 90°.
    const double a = (lightelTrack->value() + 90) * pi / 180;
    // Light elevation 0 gives the direction (0, -1, 0), and 90 gives (0, 0, -1).
    Viewport3D1->scene.lightDirection = {0, -std::sin(a), std::cos(a)};
    Viewport3D1->update();
}

void TlandPCA3DForm::copyButtonClick() {
    // Only the 3-D page is copied as a picture of the viewport; the other pages go to the base
    // window.
    if (currentPage() == deformationsPage) {
        QApplication::clipboard()->setImage(Viewport3D1->screenshot());
        return;
    }
    TlandpcaBase::copyButtonClick();
}

void TlandPCA3DForm::savejpgButtonClick() {
    saveViewJpg(Viewport3D1);
}
