// The framework's value controls: the track bar of real values, the edit box with a drop-down
// track bar, and the arc dial that wraps round and writes its value.
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>
#include <vector>

#include "platform/arcdial.h"
#include "platform/trackbar.h"
#include "support/testkit.h"

namespace {

class ValueControls : public VornTest {};

void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

}  // namespace

TEST_F(ValueControls, TrackBarTakesFractionalValuesAndKeepsWhatIsSet) {
    TTrackBar t(1, 10, 7);
    EXPECT_EQ(t.Min(), 1);
    EXPECT_EQ(t.Max(), 10);
    EXPECT_EQ(t.Value(), 7);
    EXPECT_EQ(t.Frequency(), 0);
    std::vector<double> seen;
    QObject::connect(&t, &TTrackBar::valueChanged, [&](double v) { seen.push_back(v); });
    // Set values stay exactly as given; outside the range they are held to its ends.
    t.setValue(7.35);
    EXPECT_EQ(t.Value(), 7.35);
    t.setValue(12);
    EXPECT_EQ(t.Value(), 10);
    t.setValue(-3);
    EXPECT_EQ(t.Value(), 1);
    EXPECT_EQ(seen, (std::vector<double>{7.35, 10, 1}));
    // The thumb moved by the user: a continuous track stops between whole values, at every
    // hundredth of the range or finer (1 + 9 * 0.4567 = 5.1103).
    ASSERT_GE(t.positions(), 900);
    t.moveThumb(t.positions() * 4567 / 10000);
    EXPECT_NEAR(t.Value(), 5.1103, 1e-9);
    EXPECT_NE(t.Value(), std::round(t.Value()));
    t.moveThumb(t.positions());
    EXPECT_EQ(t.Value(), 10);

    // With a Frequency the value keeps to its steps from Min, set or moved.
    TTrackBar f(0.1, 4, 1, 0.5);
    EXPECT_EQ(f.Value(), 1.1);
    f.setValue(2.2);
    EXPECT_DOUBLE_EQ(f.Value(), 2.1);
    EXPECT_EQ(f.positions(), 8);  // 0.1, 0.6 .. 3.6 and the end 4
    f.moveThumb(8);
    EXPECT_EQ(f.Value(), 4);
    f.moveThumb(1);
    EXPECT_DOUBLE_EQ(f.Value(), 0.6);
}

TEST_F(ValueControls, ComboTrackBarIsAnEditWithADropDownTrack) {
    TComboTrackBar c(0, 100, 3, 0);
    c.resize(150, 24);
    EXPECT_EQ(c.minimum(), 0);
    EXPECT_EQ(c.maximum(), 100);
    EXPECT_EQ(c.decimals(), 3);
    EXPECT_EQ(c.value(), 0);
    // A typed value (of three decimals at most) moves the track.
    c.findChild<QLineEdit*>()->setText("12.345");
    c.interpretText();
    EXPECT_DOUBLE_EQ(c.value(), 12.345);
    EXPECT_DOUBLE_EQ(c.track()->Value(), 12.345);
    // The drop-down button opens the track bar over the same range; moving it sets the box.
    EXPECT_FALSE(c.isDroppedDown());
    c.dropButton()->click();
    EXPECT_TRUE(c.isDroppedDown());
    EXPECT_EQ(c.track()->Min(), 0);
    EXPECT_EQ(c.track()->Max(), 100);
    int changes = 0;
    QObject::connect(&c, qOverload<double>(&QDoubleSpinBox::valueChanged), [&] { ++changes; });
    c.track()->moveThumb(c.track()->positions() * 3 / 8);
    EXPECT_DOUBLE_EQ(c.value(), 37.5);
    EXPECT_EQ(c.text(), "37.500");
    EXPECT_EQ(changes, 1);
    c.track()->setValue(41.23456);
    EXPECT_DOUBLE_EQ(c.value(), 41.235);
}

// A drag round the dial from its right, clockwise past the bottom, to its left: the value runs
// 90, 135, 172 and on past 180 to -172, -135 and -90 (-180 and 180 being the same place).
TEST_F(ValueControls, ArcDialTurnsWithTheMouseAndWraps) {
    TArcDial d(-90);
    EXPECT_EQ(d.minimum(), -180);
    EXPECT_EQ(d.maximum(), 180);
    EXPECT_TRUE(d.wrapping());
    EXPECT_EQ(d.value(), -90);
    EXPECT_EQ(d.valueText(), QString("-90") + QChar(0x00B0));
    d.resize(80, 80);
    std::vector<int> seen;
    QObject::connect(&d, &QDial::valueChanged, [&](int v) { seen.push_back(v); });
    // Angles about the centre (40, 40), by hand: value = 180 - 360 * (angle from straight down,
    // counted clockwise) / 360; (45, 75) lies 8.13° right of straight down: 172.
    mouse(&d, QEvent::MouseButtonPress, {70, 40}, Qt::LeftButton);
    for (const QPoint p :
         {QPoint(60, 60), QPoint(45, 75), QPoint(35, 75), QPoint(20, 60), QPoint(10, 40)})
        mouse(&d, QEvent::MouseMove, p, Qt::LeftButton);
    mouse(&d, QEvent::MouseButtonRelease, {10, 40}, Qt::NoButton);
    EXPECT_EQ(seen, (std::vector<int>{90, 135, 172, -172, -135, -90}));
    // Turned on by keys or the view past the end, it goes on from the start.
    d.setValue(175);
    d.setValue(d.value() + 10);
    EXPECT_EQ(d.value(), -175);
    EXPECT_EQ(d.valueText(), QString("-175") + QChar(0x00B0));
}
