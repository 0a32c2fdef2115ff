// The value controls of the windows with a 3-D view and of the bubble windows, held against the
// windows' designs in one table: each control's kind, range and value as the window opens, the
// value labels by name, and the fractional values the zoom and exaggeration track bars take.
#include <QAction>
#include <QDial>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSlider>
#include <cmath>
#include <functional>

#include "analyses/geometry/landPCA3DUnit.h"
#include "analyses/plots/bubbleplotUnit.h"
#include "analyses/plots/plot3dUnit.h"
#include "analyses/plots/surfaceUnit.h"
#include "analyses/plots/ternaryUnit.h"
#include "main/menutable.h"
#include "platform/arcdial.h"
#include "platform/trackbar.h"
#include "platform/view3d.h"
#include "plotwindowkit.h"

namespace {

// A control as "kind min..max at value" (and how it steps): the arc dial with its wrapping, the
// track bar of real values with its Frequency, the edit box with a drop-down track bar with its
// decimals, a slider of whole values; a label as its text.
QString describe(QWidget* w) {
    if (!w) return "missing";
    const auto n = [](double v) { return QString::number(v); };
    if (auto* d = qobject_cast<TArcDial*>(w))
        return QString("dial %1..%2 at %3%4")
            .arg(n(d->minimum()), n(d->maximum()), n(d->value()), d->wrapping() ? " wrapping" : "");
    if (auto* t = qobject_cast<TTrackBar*>(w))
        return QString("track %1..%2 at %3 frequency %4")
            .arg(n(t->Min()), n(t->Max()), n(t->Value()), n(t->Frequency()));
    if (auto* c = qobject_cast<TComboTrackBar*>(w))
        return QString("combotrack %1..%2 at %3 decimals %4")
            .arg(n(c->minimum()), n(c->maximum()), n(c->value()), n(c->decimals()));
    if (auto* s = qobject_cast<QSlider*>(w))
        return QString("slider %1..%2 at %3").arg(n(s->minimum()), n(s->maximum()), n(s->value()));
    if (auto* l = qobject_cast<QLabel*>(w)) return "label " + l->text();
    return QString("other ") + w->metaObject()->className();
}

const char* const shapes3d =
    "\tx1\ty1\tz1\tx2\ty2\tz2\tx3\ty3\tz3\n"
    "a\t0\t0\t0\t10\t0\t0\t0\t10\t5\n"
    "b\t1\t0\t0\t11\t1\t0\t0\t9\t6\n"
    "c\t0\t1\t1\t9\t0\t1\t1\t10\t4\n"
    "d\t-1\t0\t0\t10\t-1\t2\t0\t12\t5\n"
    "e\t0\t-1\t1\t10\t0\t0\t-1\t11\t7\n";

class ValueControlsTest : public PlotWindowTest {
protected:
    QWidget* open(const QString& command, const QString& data, const QString& range) {
        fill(data);
        select(range);
        form().menuAction(command)->trigger();
        const MenuCommand* c = findMenuCommand(command);
        return c ? shownWindow(qPrintable(c->windowClass)) : nullptr;
    }
};

}  // namespace

TEST_F(ValueControlsTest, KindsRangesAndValuesAsTheWindowsOpen) {
    struct Window {
        const char* command;
        const char* data;
        const char* range;
        std::vector<std::pair<const char*, const char*>> controls;
    };
    const char* const grid4 = "\tA\tB\tC\tD\nr1\t1\t2\t3\t4\nr2\t2\t1\t5\t3\nr3\t4\t4\t1\t2\n";
    const Window windows[] = {
        {"Plot>Surface plot",
         grid4,
         "A1:D3",
         {{"AziDial", "dial -180..180 at 0 wrapping"},
          {"eleTrack", "slider -10..90 at 45"},
          {"eLabel", "label 45"},
          {"exaTrack", "track 0.1..4 at 1 frequency 0"},
          {"exaLabel", "label 1"},
          {"lightelTrack", "slider 0..90 at 30"},
          {"lightelLabel", "label 30"}}},
        {"Plot>3D scatter/bubble plot",
         grid4,
         "A1:C3",
         {{"AziDial", "dial -180..180 at -90 wrapping"},
          {"eleTrack", "slider -20..89 at 20"},
          {"eLabel", "label 20"},
          {"zoomTrack", "track 1..10 at 7 frequency 0"},
          {"zoomLabel", "label 7"},
          {"lightelTrack", "slider 0..180 at 120"},
          {"lightelLabel", "label 120"},
          {"sizeTrack", "slider 10..500 at 100"},
          {"sizeLabel", "label 100"}}},
        {"Geometry>Landmarks (3D)>PCA (relative warps)",
         shapes3d,
         "A1:I5",
         {{"AziDial", "dial -180..180 at -90 wrapping"},
          {"eleTrack", "slider -20..89 at 20"},
          {"eLabel", "label 20"},
          {"zoomTrack", "track 1..10 at 7 frequency 0"},
          {"zoomLabel", "label 7"},
          {"lightelTrack", "slider 0..180 at 120"},
          {"lightelLabel", "label 120"}}},
        {"Plot>Ternary plot",
         grid4,
         "A1:D3",
         {{"bubbleComboTrackBar", "combotrack 0..100 at 0 decimals 3"}}},
        {"Plot>Bubble plot",
         grid4,
         "A1:C3",
         {{"bubbleComboTrackBar", "combotrack 0..100 at 0 decimals 3"}}},
    };
    for (const Window& win : windows) {
        QWidget* w = open(win.command, win.data, win.range);
        ASSERT_NE(w, nullptr) << win.command;
        EXPECT_TRUE(dialogs().errors().isEmpty()) << win.command;
        for (const auto& [name, want] : win.controls)
            EXPECT_EQ(describe(w->findChild<QWidget*>(name)).toStdString(), want)
                << win.command << ": " << name;
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Zoom 7.35 stands the camera 11 - 7.35 = 3.65 units from the centre and reads "7.35"; an
// exaggeration of 2.5 makes the surface 19 * 2.5 = 47.5 units high and reads "2.5".
TEST_F(ValueControlsTest, ZoomAndExaggerationTakeFractionalValues) {
    const char* const grid = "\tA\tB\tC\nr1\t0\t1\t2\nr2\t3\t4\t5\nr3\t1\t0\t2\n";
    const auto distance = [](const Vec3& c) {
        return std::sqrt(c.x * c.x + c.y * c.y + c.z * c.z);
    };

    auto* plot = qobject_cast<Tplot3dForm*>(open("Plot>3D scatter/bubble plot", grid, "A1:C3"));
    ASSERT_NE(plot, nullptr);
    plot->zoomTrack->setValue(7.35);
    EXPECT_EQ(plot->zoomLabel->text(), "7.35");
    EXPECT_NEAR(distance(plot->viewport->scene.camera.position), 3.65, 1e-12);
    plot->close();

    auto* land = qobject_cast<TlandPCA3DForm*>(
        open("Geometry>Landmarks (3D)>PCA (relative warps)", shapes3d, "A1:I5"));
    ASSERT_NE(land, nullptr);
    land->zoomTrack->setValue(7.35);
    EXPECT_EQ(land->zoomLabel->text(), "7.35");
    EXPECT_NEAR(distance(land->Viewport3D1->scene.camera.position), 3.65, 1e-12);
    land->close();

    auto* surface = qobject_cast<TsurfaceForm*>(open("Plot>Surface plot", grid, "A1:C3"));
    ASSERT_NE(surface, nullptr);
    surface->exaTrack->setValue(2.5);
    EXPECT_EQ(surface->exag, 2.5);
    EXPECT_EQ(surface->exaLabel->text(), "2.5");
    double lo = 1e9, hi = -1e9;
    for (const Vec3& v : surface->meshVertices) {
        lo = std::min(lo, v.y * surface->exag);
        hi = std::max(hi, v.y * surface->exag);
    }
    EXPECT_DOUBLE_EQ(hi - lo, 47.5);
    // A second run sets the exaggeration back to 1.
    open("Plot>Surface plot", grid, "A1:C3");
    EXPECT_EQ(surface->exag, 1);
    EXPECT_EQ(surface->exaTrack->Value(), 1);
    EXPECT_EQ(surface->exaLabel->text(), "1");
}
