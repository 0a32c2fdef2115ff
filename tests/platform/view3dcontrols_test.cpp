// The turning controls of the 3-D views: captions, ranges, value labels and dragging.
#include "platform/view3dcontrols.h"

#include <QBoxLayout>
#include <QLabel>
#include <QSlider>

#include "platform/arcdial.h"
#include "platform/baseform.h"
#include "platform/trackbar.h"
#include "platform/view3d.h"
#include "support/testkit.h"

namespace {

class TturnSampleForm : public TbaseForm {
public:
    explicit TturnSampleForm(QWidget* owner) : TbaseForm(owner, "Turn sample") {
        view = new TViewport3D;
        addPicturePage("View", view);
        panel = sidePanel(170);
        addViewTurnControls(
            this, panel, view, -90, -20, 89, 20, [this] { ++turns; }, turn.AziDial, turn.eleTrack,
            turn.eLabel);
    }
    void execute() override {}

    TViewport3D* view = nullptr;
    QVBoxLayout* panel = nullptr;
    struct {
        TArcDial* AziDial = nullptr;
        QSlider* eleTrack = nullptr;
        QLabel* eLabel = nullptr;
    } turn;
    int turns = 0;
};

TEST(View3dControls, DraggingTurnsAzimuthAndElevationAndTheLabelFollows) {
    TturnSampleForm form(nullptr);
    EXPECT_EQ(form.turn.AziDial->objectName(), "AziDial");
    EXPECT_EQ(form.turn.eleTrack->objectName(), "eleTrack");
    EXPECT_TRUE(form.turn.AziDial->wrapping());
    EXPECT_EQ(form.turn.eLabel->objectName(), "eLabel");
    EXPECT_EQ(form.turn.eleTrack->minimum(), -20);
    EXPECT_EQ(form.turn.eleTrack->maximum(), 89);
    EXPECT_EQ(form.turn.eLabel->text(), "20");
    // A drag of (10, -7) pixels: azimuth -5 (-90 -> -95), elevation lround(-3.5) = -4 (20 -> 16).
    form.view->onTurn(10, -7);
    EXPECT_EQ(form.turn.AziDial->value(), -95);
    EXPECT_EQ(form.turn.eleTrack->value(), 16);
    EXPECT_EQ(form.turn.eLabel->text(), "16");
    EXPECT_EQ(form.turns, 2);
    // The elevation stops at the end of its range.
    form.view->onTurn(0, 1000);
    EXPECT_EQ(form.turn.eleTrack->value(), 89);
    // The azimuth goes round: -95 + 300 = 205 is -155.
    form.view->onTurn(-600, 0);
    EXPECT_EQ(form.turn.AziDial->value(), -155);
}

// The caption and, at its right, the value label stand in one row over the track.
QLabel* captionOver(QVBoxLayout* panel, QWidget* track, QLabel* value) {
    QLayout* row = panel->itemAt(panel->indexOf(track) - 1)->layout();
    if (!row || row->indexOf(value) < 0) return nullptr;
    return qobject_cast<QLabel*>(row->itemAt(0)->widget());
}

TEST(View3dControls, TrackSitsUnderItsCaptionAndValueLabel) {
    TturnSampleForm form(nullptr);
    QLabel* label = nullptr;
    QSlider* t = addViewTrack(form.panel, "Bubble/bar size (%):", false, "sizeTrack", 10, 500, 100,
                              label, "sizeLabel", "100");
    EXPECT_EQ(t->objectName(), "sizeTrack");
    EXPECT_EQ(label->objectName(), "sizeLabel");
    EXPECT_EQ(label->text(), "100");
    QLabel* caption = captionOver(form.panel, t, label);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Bubble/bar size (%):");
    EXPECT_FALSE(caption->font().bold());
    int changes = 0;
    followViewTrack(
        &form, t, label, [](int v) { return QString("v%1").arg(v); }, [&] { ++changes; });
    t->setValue(250);
    EXPECT_EQ(label->text(), "v250");
    EXPECT_EQ(changes, 1);
}

TEST(View3dControls, ZoomAndLightSlidersWithTheirCaptionsAndLabels) {
    TturnSampleForm form(nullptr);
    TTrackBar* zoom = nullptr;
    QSlider* light = nullptr;
    QLabel *zoomLabel = nullptr, *lightLabel = nullptr;
    int zooms = 0, lights = 0;
    addViewZoomLight(
        &form, form.panel, [&] { ++zooms; }, [&] { ++lights; }, zoom, zoomLabel, light, lightLabel);
    EXPECT_EQ(zoom->objectName(), "zoomTrack");
    EXPECT_EQ(light->objectName(), "lightelTrack");
    EXPECT_EQ(zoom->Min(), 1);
    EXPECT_EQ(zoom->Max(), 10);
    EXPECT_EQ(zoom->Value(), 7);
    EXPECT_EQ(light->maximum(), 180);
    EXPECT_EQ(zoomLabel->objectName(), "zoomLabel");
    EXPECT_EQ(lightLabel->objectName(), "lightelLabel");
    EXPECT_EQ(zoomLabel->text(), "7");
    EXPECT_EQ(lightLabel->text(), "120");
    QLabel* caption = captionOver(form.panel, zoom, zoomLabel);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), "Zoom:");
    EXPECT_TRUE(caption->font().bold());
    zoom->setValue(7.354);
    light->setValue(45);
    EXPECT_EQ(zoomLabel->text(), "7.35");
    EXPECT_EQ(lightLabel->text(), "45");
    EXPECT_EQ(zooms, 1);
    EXPECT_EQ(lights, 1);
}

}  // namespace
