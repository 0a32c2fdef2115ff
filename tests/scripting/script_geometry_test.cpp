// A control's place and size are fractions, kept as the framework's Singles (a value stored as a
// 32-bit float and read back as that float's value), laid out in fractions and drawn at the
// nearest pixel; a form's own members stay whole pixels. And a form held to the screens keeps its
// frame within their available area.
//
// The Single values were worked with Python's struct module, which stores a number as a 32-bit
// float and reads it back (f below), and printed with 15 significant digits as FloatToStr does:
//   f = lambda v: struct.unpack('f', struct.pack('f', v))[0]
//   '%.15g' % f(10.4)  -> 10.3999996185303      '%.15g' % f(33.3) -> 33.2999992370605
//   '%.15g' % f(0.1)   -> 0.100000001490116
//   x = f(10.0); for i in range(20): x = f(x + 0.4)   -> 17.9999923706055
//   x = f(80.0); for i in range(20): x = f(x + 0.4)   -> 88.0000305175781
// The other values are sums of halves, quarters and eighths, exact in a float, worked by hand.
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "scripting/scriptkit.h"

namespace {

class ScriptGeometry : public ScriptRunTest {
protected:
    // The lines a run writes, joined by "|".
    std::string lines(const QString& script) { return run(script).join('|').toStdString(); }
};

// A script form left open after its run (the program's own script window is not one).
QDialog* scriptFormLeftOpen() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w);
            d && d->isVisible() && d->windowTitle() == "Left open")
            return d;
    return nullptr;
}

}  // namespace

// What a script assigns reads back as the framework's Single holds it: Position, the older Left,
// Width, Height, Size, Margins, Padding, SetBounds, BoundsRect, LocalRect, and what Clone copies.
// A form's ClientWidth, Left and Width are Integers in the framework and stay whole.
TEST_F(ScriptGeometry, FractionalValuesReadBackAsSingles) {
    const char* const head =
        "f := TscriptForm.Create(nil); x := TButton.Create(f); x.Parent := f;\n";
    const struct {
        const char* script;
        const char* expected;
    } cases[] = {
        {"x.Position.X := 10.25; x.Position.Y := 10.4; textout(x.Position.X); "
         "textout(x.Position.Y); textout(x.Left); x.Top := 7.5; textout(x.Position.Y);",
         "10.25|10.3999996185303|10.25|7.5"},
        {"x.Width := 80.5; x.Height := 20.25; textout(x.Width); textout(x.Size.Height); "
         "x.Size.Width := 33.3; textout(x.Width);",
         "80.5|20.25|33.2999992370605"},
        {"x.Margins.Left := 1.5; x.Margins.Bottom := 0.1; f.Padding.Top := 2.25; "
         "textout(x.Margins.Left); textout(x.Margins.Bottom); textout(f.Padding.Top);",
         "1.5|0.100000001490116|2.25"},
        {"x.SetBounds(1.5, 2.25, 50.75, 20.5); r := x.BoundsRect; "
         "textout(FloatToStr(r.Left) + ' ' + FloatToStr(r.Top) + ' ' + FloatToStr(r.Right) + "
         "' ' + FloatToStr(r.Bottom)); r := x.LocalRect; textout(r.Right); textout(r.Bottom);",
         "1.5 2.25 52.25 22.75|50.75|20.5"},
        {"x.BoundsRect := RectF(0.5, 1.25, 10.75, 11.5); textout(x.Position.X + x.Position.Y); "
         "textout(x.Width); textout(x.Height);",
         "1.75|10.25|10.25"},
        {"x.Position.X := 10.25; x.Width := 50.75; x.Margins.Left := 1.5; c := x.Clone(nil); "
         "textout(c.Position.X); textout(c.Width); textout(c.Margins.Left); c.Free;",
         "10.25|50.75|1.5"},
        {"f.ClientWidth := 300.6; f.Left := 10.4; f.Width := 400.25; textout(f.ClientWidth); "
         "textout(f.Left); textout(f.Width);",
         "400|10|400"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines(QString(head) + c.script + " f.Free;"), c.expected) << c.script;
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// Twenty steps of 0.4 from 10 come to 18 (within the Single's rounding), and the control is
// drawn at the nearest pixel: at 18, 88 wide (its right edge, 106.00002, rounds to 106). A button
// at (10.6, 0.5), 20.3 wide, has its edges at 11 and 31 (30.9 rounded).
TEST_F(ScriptGeometry, SmallStepsAddUpAndDrawAtTheNearestPixel) {
    ModalUserScope scope;
    QRect stepped, placed;
    scope.user->act = [&](QDialog& f) {
        auto* b = f.findChild<QPushButton*>("b");
        auto* c = f.findChild<QPushButton*>("c");
        ASSERT_TRUE(b && c);
        stepped = b->geometry();
        placed = c->geometry();
    };
    EXPECT_EQ(lines("f := TscriptForm.Create(nil); b := TButton.Create(f); b.Parent := f; "
                    "b.Name := 'b';\n"
                    "b.Position.X := 10; b.Width := 80; b.Height := 22;\n"
                    "for i := 1 to 20 do begin b.Position.X := b.Position.X + 0.4; "
                    "b.Width := b.Width + 0.4; end;\n"
                    "textout(b.Position.X); textout(Round(b.Position.X)); textout(b.Width);\n"
                    "c := TButton.Create(f); c.Parent := f; c.Name := 'c'; c.Position.X := 10.6; "
                    "c.Position.Y := 0.5; c.Width := 20.3; c.Height := 22;\n"
                    "f.ShowModal; f.Free;"),
              "17.9999923706055|18|88.0000305175781");
    EXPECT_EQ(stepped, QRect(18, 0, 88, 22));
    EXPECT_EQ(placed, QRect(11, 1, 20, 22));
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// Align, Margins and Padding, Anchors and Align Scale compute in fractions:
// - a form 200 x 100 with Padding.Left 10.5: a (Left, 33.25 wide) stands at 10.5; b (Client,
//   Margins.Left 0.125) at 10.5 + 33.25 + 0.125 = 43.875, 200 - 43.875 = 156.125 wide; drawn,
//   a spans the pixels 11 .. 44 (33) and b 44 .. 200 (156);
// - anchored to no side, c at 20.25 keeps the middle as the form grows from 200 to 301: it moves
//   by 101 / 2 = 50.5 to 70.75;
// - d (Align Scale) at (10.25, 5.5), 50.5 x 20.25, on a form grown from 200 x 100 to 300 x 150
//   (1.5 times): (15.375, 8.25), 75.75 x 30.375.
TEST_F(ScriptGeometry, LayoutComputesInFractions) {
    ModalUserScope scope;
    QRect drawnA, drawnB;
    scope.user->act = [&](QDialog& f) {
        auto* a = f.findChild<QPushButton*>("a");
        auto* b = f.findChild<QPushButton*>("b");
        ASSERT_TRUE(a && b);
        drawnA = a->geometry();
        drawnB = b->geometry();
    };
    EXPECT_EQ(
        lines("f := TscriptForm.Create(nil); f.TMSFMXMemo1.Free; f.Panel1.Free;\n"
              "f.ClientWidth := 200; f.ClientHeight := 100; f.Padding.Left := 10.5;\n"
              "a := TButton.Create(f); a.Parent := f; a.Name := 'a'; a.Width := 33.25; "
              "a.Align := TAlignLayout.Left;\n"
              "b := TButton.Create(f); b.Parent := f; b.Name := 'b'; b.Margins.Left := 0.125; "
              "b.Align := TAlignLayout.Client;\n"
              "textout(a.Position.X); textout(b.Position.X); textout(b.Width);\n"
              "f.ShowModal; f.Free;\n"
              "g := TscriptForm.Create(nil); g.ClientWidth := 200; g.ClientHeight := 100;\n"
              "c := TButton.Create(g); c.Parent := g; c.Position.X := 20.25; c.Anchors := [];\n"
              "g.ClientWidth := 301; textout(c.Position.X); g.Free;\n"
              "h := TscriptForm.Create(nil); h.ClientWidth := 200; h.ClientHeight := 100;\n"
              "d := TButton.Create(h); d.Parent := h; d.SetBounds(10.25, 5.5, 50.5, 20.25);\n"
              "d.Align := TAlignLayout.Scale; h.ClientWidth := 300; h.ClientHeight := 150;\n"
              "textout(FloatToStr(d.Position.X) + ' ' + FloatToStr(d.Position.Y) + ' ' + "
              "FloatToStr(d.Width) + ' ' + FloatToStr(d.Height)); h.Free;"),
        "10.5|43.875|156.125|70.75|15.375 8.25 75.75 30.375");
    EXPECT_EQ(drawnA, QRect(11, 0, 33, 100));
    EXPECT_EQ(drawnB, QRect(44, 0, 156, 100));
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// The coordinate members see the fractions: x at (10.25, 20.5) in p at (5.5, 0) has its origin
// at (15.75, 20.5) of the form and, 20.5 wide, its right edge at 36.25; PointInObject and
// ObjectAtPoint take 15.8 and 36.2 but not 15.7 and 36.3. Turned by 180 degrees about its
// centre (10.25, 11) (22 high), its own (0, 0) goes to (20.5, 22), at (36.25, 42.5) of the form.
TEST_F(ScriptGeometry, CoordinatesAndHitsFollowTheFractions) {
    EXPECT_EQ(lines("f := TscriptForm.Create(nil); f.TMSFMXMemo1.Free; f.Panel1.Free;\n"
                    "p := TButton.Create(f); p.Parent := f; p.SetBounds(5.5, 0, 200, 100);\n"
                    "x := TButton.Create(f); x.Parent := p; x.SetBounds(10.25, 20.5, 20.5, 22);\n"
                    "pt := x.LocalToAbsolute(PointF(0, 0)); "
                    "textout(FloatToStr(pt.X) + ' ' + FloatToStr(pt.Y));\n"
                    "r := x.AbsoluteRect; textout(r.Right);\n"
                    "textout(x.PointInObject(15.8, 21)); textout(x.PointInObject(15.7, 21)); "
                    "textout(x.PointInObject(36.2, 21)); textout(x.PointInObject(36.3, 21));\n"
                    "textout(f.ObjectAtPoint(f.ClientToScreen(PointF(15.8, 21))) = x); "
                    "textout(f.ObjectAtPoint(f.ClientToScreen(PointF(15.7, 21))) = p);\n"
                    "pt := x.AbsoluteToLocal(PointF(16, 21)); textout(pt.X);\n"
                    "x.RotationAngle := 180; pt := x.LocalToAbsolute(PointF(0, 0)); "
                    "textout(FloatToStr(pt.X) + ' ' + FloatToStr(pt.Y)); f.Free;"),
              "15.75 20.5|36.25|True|False|True|False|True|True|0.25|36.25 42.5");
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// A form asked for 100000 x 100000 pixels is held, frame and all, within the screens' available
// area as it shows: its frame fills that area and reaches not past it, and its Width and Height
// (frame included) are the area's.
TEST_F(ScriptGeometry, AHeldFormKeepsItsFrameWithinTheAvailableArea) {
    const QRect area = QGuiApplication::primaryScreen()->availableVirtualGeometry();
    EXPECT_EQ(lines("f := TscriptForm.Create(nil); f.Caption := 'Left open'; "
                    "f.ClientWidth := 100000; f.ClientHeight := 100000; f.Show; sleep(50);\n"
                    "textout(IntToStr(f.Width) + ' ' + IntToStr(f.Height));"),
              std::to_string(area.width()) + " " + std::to_string(area.height()));
    QDialog* f = scriptFormLeftOpen();
    ASSERT_NE(f, nullptr);
    QTest::qWait(50);
    const QRect frame = f->frameGeometry();
    EXPECT_TRUE(area.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_EQ(frame.size(), area.size());
    f->close();
}
