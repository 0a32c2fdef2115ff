// Controls inside controls, driven as a user drives them: a label in a button moves, hides, turns
// and goes with it and passes its clicks on; a turned Panel1 turns its speed buttons. And the
// faults at the edges of the geometry: a form far larger than the screen, a control scaled far
// beyond it, and the drag highlight over a label's text.
//
// The turned points are worked by hand. A control turned by a about its centre (cx, cy) takes a
// point (x, y) of its own to (cx, cy) + R(a) (x - cx, y - cy), with R(90) (u, v) = (-v, u) and
// R(180) (u, v) = (-u, -v) on the screen, whose y axis points down (clockwise turns).
#include <QDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "scripting/scriptkit.h"

namespace {

class ScriptNesting : public ScriptRunTest {
protected:
    // The lines a run writes, joined by "|".
    std::string lines(const QString& script) { return run(script).join('|').toStdString(); }
};

void showNestForm(QDialog& f) {
    f.show();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
}

void clickNest(QDialog& f, QPoint at) {
    QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, at);
}

// The dark pixels (text) of a picture within a rectangle.
std::vector<QPoint> darkPixels(const QImage& img, const QRect& within) {
    std::vector<QPoint> out;
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            if (qGray(img.pixel(x, y)) < 90) out.emplace_back(x, y);
    return out;
}

}  // namespace

// A label inside a button of 200 x 60 at (120, 100) (moved there from 100), placed at (10, 10)
// of the button: its top-left lies at (130, 110) of the form. A click on it goes to the button
// while the label's HitTest is False. The button turned by 90 degrees about its centre
// (220, 130) takes the label's top-left, (-90, -20) from the centre, to (220 + 20, 130 - 90) =
// (240, 40), and its centre (30, 10), at (-60, -10) from the button's centre, to (230, 70): a
// click there reaches the label, which takes the mouse now, and its old place shows nothing.
// Disabled, hidden and freed with the button.
TEST_F(ScriptNesting, ALabelInsideAButtonMovesTurnsHidesAndGoesWithIt) {
    ModalUserScope scope;
    scope.user->act = [](QDialog& f) {
        showNestForm(f);
        QPushButton* b = f.findChild<QPushButton*>("b");
        QLabel* l = f.findChild<QLabel*>("l");
        ASSERT_TRUE(b && l);
        EXPECT_EQ(l->parentWidget(), b);
        EXPECT_EQ(l->mapTo(&f, QPoint(0, 0)), QPoint(130, 110));
        EXPECT_TRUE(l->isVisible());
        clickNest(f, QPoint(160, 120));
        const QImage turned = f.grab().toImage();
        EXPECT_TRUE(darkPixels(turned, QRect(130, 110, 55, 20)).empty());
        EXPECT_FALSE(darkPixels(turned, QRect(220, 40, 20, 60)).empty());
        clickNest(f, QPoint(230, 70));
        clickNest(f, QPoint(230, 70));  // the button is disabled now
        f.reject();
    };
    EXPECT_EQ(lines(R"(var f: TscriptForm; b: TButton; l: TLabel;
procedure ButtonClicked(Sender: TObject);
begin
  textout('button');
  l.HitTest := true; b.RotationAngle := 90;
  textout(Round(l.LocalToAbsolute(PointF(0, 0)).X)); textout(Round(l.LocalToAbsolute(PointF(0, 0)).Y));
end;
procedure LabelClicked(Sender: TObject);
begin
  textout('label'); b.Enabled := false; textout(l.AbsoluteEnabled); textout(l.Enabled);
end;
begin
  f := TscriptForm.Create(nil); f.ClientWidth := 400; f.ClientHeight := 300;
  f.TMSFMXMemo1.Visible := false; f.Panel1.Visible := false;
  b := TButton.Create(f); b.Parent := f; b.Name := 'b'; b.SetBounds(100, 100, 200, 60);
  b.OnClick := ButtonClicked;
  l := TLabel.Create(f); b.AddObject(l); l.Name := 'l'; l.SetBounds(10, 10, 60, 20);
  l.Text := 'inside'; l.OnClick := LabelClicked;
  textout(l.Parent = b); textout(l.ParentControl = b); textout(b.Children[0] = l);
  b.Left := 120; textout(Round(l.LocalToAbsolute(PointF(0, 0)).X));
  f.ShowModal;
  b.Enabled := true; textout(l.AbsoluteEnabled);
  b.Visible := false; textout(l.Visible); textout(l.ParentedVisible);
  b.Free; textout(f.ChildrenCount);
  textout(l.Text);
end.)"),
              "True|True|True|130|button|240|40|label|False|True|True|True|False|2");
    EXPECT_EQ(dialogs().errors(), QStringList({"TLabel: the object has been freed; Line 25"}));
}

// Align, Margins, Padding and Anchors inside a button of 200 x 60: a label aligned to the client
// area within Padding 5, 4, 5, 4 and its own left margin 2 takes (7, 4, 188, 52); an edit
// anchored to the top and right keeps its distance to the right side as the button grows to
// 300 (150 + 100); the label takes 288. The members of the tree: the children, the parent
// control, the root, AbsoluteEnabled, ParentedVisible, AbsoluteOpacity (0.5 * 0.5), AbsoluteScale,
// InheritedCursor, the points (the edit's top-left at (10 + 250, 10 + 5) of the form), the
// object at a point (the label only while its HitTest is True; none where a child lies outside
// its parent, which draws it only within), RemoveObject, InsertObject, and a parent that would
// sit in a control it holds.
TEST_F(ScriptNesting, LayoutAndTheMembersOfTheTree) {
    EXPECT_EQ(lines(R"(f := TscriptForm.Create(nil); f.ClientWidth := 400; f.ClientHeight := 300;
b := TButton.Create(f); b.Parent := f; b.SetBounds(10, 10, 200, 60);
b.Padding.Left := 5; b.Padding.Top := 4; b.Padding.Right := 5; b.Padding.Bottom := 4;
l := TLabel.Create(f); l.Parent := b; l.Margins.Left := 2; l.Align := TAlignLayout.Client;
textout(IntToStr(l.Left) + ' ' + IntToStr(l.Top) + ' ' + IntToStr(l.Width) + ' ' + IntToStr(l.Height));
e := TEdit.Create(f); b.AddObject(e); e.SetBounds(150, 5, 40, 20); e.Anchors := [akTop, akRight];
b.Width := 300; textout(IntToStr(l.Width) + ' ' + IntToStr(e.Left));
textout(b.ChildrenCount); textout(b.Controls[1] = e); textout(b.ParentControl = nil);
textout(e.Root = f); textout(f.ChildrenCount);
b.Enabled := false; textout(e.AbsoluteEnabled); textout(e.Enabled); b.Enabled := true;
b.Visible := false; textout(e.ParentedVisible); b.Visible := true; textout(e.ParentedVisible);
b.Opacity := 0.5; e.Opacity := 0.5; textout(e.AbsoluteOpacity);
b.Scale.X := 2; textout(e.AbsoluteScale.X); b.Scale.X := 1;
b.Cursor := crHandPoint; textout(l.InheritedCursor = crHandPoint);
textout(Round(e.LocalToAbsolute(PointF(0, 0)).X)); textout(Round(e.LocalToAbsolute(PointF(0, 0)).Y));
textout(e.PointInObject(265, 20)); textout(b.PointInObject(265, 20)); textout(l.PointInObject(265, 20));
textout(f.ObjectAtPoint(e.LocalToScreen(PointF(5, 5))) = e);
textout(f.ObjectAtPoint(b.LocalToScreen(PointF(20, 30))) = b);
l.HitTest := true; textout(f.ObjectAtPoint(b.LocalToScreen(PointF(20, 30))) = l);
textout(b.ObjectAtPoint(b.LocalToScreen(PointF(20, 30))) = l);
e.Left := 400; textout(f.ObjectAtPoint(e.LocalToScreen(PointF(5, 5))) = nil);
b.RemoveObject(nil); textout(b.ChildrenCount);
b.RemoveObject(e); textout(e.Parent = nil); textout(b.ChildrenCount);
b.InsertObject(0, e); textout(b.Children[0] = e);
b.Parent := l;)"),
              "7 4 188 52|288 250|2|True|True|True|3|False|True|False|True|0.25|2|True|260|15|True|"
              "True|True|True|True|True|True|True|2|True|1|True");
    EXPECT_EQ(dialogs().errors(),
              QStringList({"A control cannot sit on itself or on a control it holds; Line 25"}));
}

// Panel1 of a script window turned by 180 degrees about its centre turns its speed buttons: the
// Close button's top-left (x, y) on the panel lands at (w - x, top + h - y) of the form, and a
// click where the turned Close button shows closes the form, while the run waits in ShowModal
// and on a form the run left open.
TEST_F(ScriptNesting, ATurnedPanelTurnsItsSpeedButtons) {
    auto clickTurnedClose = [](QDialog& f) {
        QWidget* panel = f.findChild<QWidget*>("Panel1");
        QWidget* close = f.findChild<QWidget*>("closeSpeedButton");
        ASSERT_TRUE(panel && close);
        const QPoint c = close->geometry().center();
        const QPointer<QDialog> form(&f);
        clickNest(
            f, panel->mapTo(&f, QPoint(panel->width() - 1 - c.x(), panel->height() - 1 - c.y())));
        // A form left open after its run is freed as it closes.
        EXPECT_TRUE(!form || !form->isVisible());
        if (form && form->isVisible()) form->reject();
    };
    ModalUserScope scope;
    scope.user->act = [&](QDialog& f) {
        showNestForm(f);
        clickTurnedClose(f);
    };
    EXPECT_EQ(lines(R"(var f: TscriptForm;
procedure Closing(Sender: TObject; var Action: TCloseAction); begin textout('closing'); end;
begin
  f := TscriptForm.Create(nil); f.OnClose := Closing;
  f.Panel1.RotationAngle := 180;
  p := f.closeSpeedButton.LocalToAbsolute(PointF(0, 0));
  textout(Round(p.X) = f.Panel1.Width - f.closeSpeedButton.Left);
  textout(Round(p.Y) = f.Panel1.Top + f.Panel1.Height - f.closeSpeedButton.Top);
  f.ShowModal; f.Free;
end.)"),
              "True|True|closing");
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
    EXPECT_TRUE(lines("f := TscriptForm.Create(nil); f.Caption := 'Left open'; "
                      "f.Panel1.RotationAngle := 180; f.Show;")
                    .empty());
    QDialog* left = nullptr;
    for (auto* d : open()->findChildren<QDialog*>())
        if (d->isVisible() && d->windowTitle() == "Left open") left = d;
    ASSERT_NE(left, nullptr);
    showNestForm(*left);
    clickTurnedClose(*left);
}

// A form of 100000 x 100000 pixels that shows (its picture would take 40 GB) is held, frame
// and all (Width and Height), to the screens' available area, and so is one whose Constraints
// ask for that size; a hidden form keeps the size it was given.
TEST_F(ScriptNesting, AFormTooLargeToPaintIsHeldToTheScreens) {
    const QSize screens = QGuiApplication::primaryScreen()->availableVirtualGeometry().size();
    const std::string held =
        std::to_string(screens.width()) + " " + std::to_string(screens.height());
    EXPECT_EQ(lines("f := TscriptForm.Create(nil); f.ClientWidth := 100000; "
                    "f.ClientHeight := 100000;\n"
                    "textout(IntToStr(f.ClientWidth) + ' ' + IntToStr(f.ClientHeight));\n"
                    "f.Show; sleep(50);\n"
                    "textout(IntToStr(f.Width) + ' ' + IntToStr(f.Height));\n"
                    "f.ClientWidth := 100000; textout(f.Width); f.Free;\n"
                    "g := TscriptForm.Create(nil); g.Constraints.MinWidth := 100000; "
                    "g.Constraints.MinHeight := 100000; g.Show; sleep(50);\n"
                    "textout(IntToStr(g.Width) + ' ' + IntToStr(g.Height)); g.Free;"),
              "100000 100000|" + held + "|" + std::to_string(screens.width()) + "|" + held);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// A 1000 x 1000 button scaled 10000 times about a centre 10000 times its size, turned by 45
// degrees: the centre lies at c = 10000 * 1000 * 10000 = 1e11 on both axes; the top-left corner,
// at (-c, -c) from it, turns to (0, -c * sqrt 2), so it lands at (1e11, 1e11 - 1.41421e11) =
// (100e9, -41.42e9). Its turned box, far beyond the integers of the window system, is cut to
// the form, which shows and paints.
TEST_F(ScriptNesting, AControlScaledFarBeyondTheScreenStaysInRange) {
    EXPECT_EQ(lines("f := TscriptForm.Create(nil); b := TButton.Create(f); b.Parent := f; "
                    "b.SetBounds(0, 0, 1000, 1000);\n"
                    "b.Scale.X := 10000; b.Scale.Y := 10000; b.RotationCenter.X := 10000; "
                    "b.RotationCenter.Y := 10000; b.RotationAngle := 45;\n"
                    "textout(Round(b.LocalToAbsolute(PointF(0, 0)).X / 1e9));\n"
                    "textout(Round(b.LocalToAbsolute(PointF(0, 0)).Y / 1e9));\n"
                    "f.Show; sleep(50); b.RotationCenter.X := 0.5; b.RotationCenter.Y := 0.5; "
                    "sleep(50); f.Free;"),
              "100|-41");
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// The highlight of a label that accepts a dragged button outlines it outside its box: the
// letters at the label's left edge stay as dark as they were, and the outline shows just left
// of the box. The form, which accepts it on its own area, shows the outline within its edges.
TEST_F(ScriptNesting, TheDragHighlightLeavesALabelsTextClear) {
    ModalUserScope scope;
    scope.user->act = [](QDialog& f) {
        showNestForm(f);
        QLabel* y = f.findChild<QLabel*>("y");
        ASSERT_NE(y, nullptr);
        const QRect box = y->geometry();
        const QColor selection = y->palette().color(QPalette::Highlight);
        const QRect leftEdge(box.left(), box.top(), 3, box.height());
        const std::vector<QPoint> letters = darkPixels(f.grab().toImage(), leftEdge);
        ASSERT_FALSE(letters.empty());
        QWindow* w = f.windowHandle();
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(50, 25));
        for (int x : {60, 120, 180, 220, 240}) QTest::mouseMove(w, QPoint(x, 25));
        const QImage lit = f.grab().toImage();
        for (const QPoint& p : letters) EXPECT_LT(qGray(lit.pixel(p)), 90) << p.x() << "," << p.y();
        const QColor outline(lit.pixel(box.left() - 2, box.center().y()));
        EXPECT_LT(std::abs(outline.hue() - selection.hue()), 20);
        for (int y : {80, 120, 150}) QTest::mouseMove(w, QPoint(240, y));
        const QColor edge(f.grab().toImage().pixel(1, 150));
        EXPECT_LT(std::abs(edge.hue() - selection.hue()), 20);
        QTest::mouseMove(w, QPoint(240, 25));
        QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(240, 25));
        f.reject();
    };
    EXPECT_EQ(lines(R"(var f: TscriptForm; x: TButton; y: TLabel;
procedure DragOver(Sender: TObject; const Data: TDragObject; const Point: TPointF;
  var Operation: TDragOperation);
begin
  Operation := TDragOperation.Move;
end;
procedure Dropped(Sender: TObject; const Data: TDragObject; const Point: TPointF);
begin
  textout('drop on ' + Sender.Name);
end;
begin
  f := TscriptForm.Create(nil); f.ClientWidth := 400; f.ClientHeight := 200;
  f.TMSFMXMemo1.Visible := false; f.Panel1.Visible := false;
  x := TButton.Create(f); x.Parent := f; x.DragMode := dmAutomatic; x.SetBounds(10, 10, 80, 30);
  y := TLabel.Create(f); y.Parent := f; y.Name := 'y'; y.SetBounds(200, 10, 150, 30);
  y.Text := 'WWWW'; y.HitTest := true; y.OnDragOver := DragOver; y.OnDragDrop := Dropped;
  f.OnDragOver := DragOver;
  f.ShowModal; f.Free;
end.)"),
              "drop on y");
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// The focus within a control: an edit inside a button takes the keys typed into the form's
// window while it has the focus, and a click on it takes the focus to it when the button is
// turned (by 180 degrees about its centre (110, 40): the edit's centre (60, 21) shows at
// (220 - 60, 80 - 21) = (160, 59)).
TEST_F(ScriptNesting, AnEditInsideAButtonTakesTheFocusAndTheKeys) {
    ModalUserScope scope;
    scope.user->act = [](QDialog& f) {
        showNestForm(f);
        QLineEdit* e = f.findChild<QLineEdit*>("e");
        QLineEdit* other = f.findChild<QLineEdit*>("other");
        ASSERT_TRUE(e && other);
        EXPECT_TRUE(e->hasFocus());
        for (char c : {'a', 'b'}) QTest::keyClick(f.windowHandle(), c);
        other->setFocus();
        clickNest(f, QPoint(160, 59));
        EXPECT_TRUE(e->hasFocus());
        QTest::keyClick(f.windowHandle(), 'c');
        f.reject();
    };
    EXPECT_EQ(lines(R"(var f: TscriptForm; b: TButton; e, other: TEdit;
begin
  f := TscriptForm.Create(nil); f.ClientWidth := 400; f.ClientHeight := 300;
  f.TMSFMXMemo1.Visible := false; f.Panel1.Visible := false;
  b := TButton.Create(f); b.Parent := f; b.SetBounds(0, 0, 220, 80);
  e := TEdit.Create(f); e.Parent := b; e.Name := 'e'; e.SetBounds(10, 10, 100, 22);
  other := TEdit.Create(f); other.Parent := f; other.Name := 'other'; other.SetBounds(10, 200, 100, 22);
  f.ActiveControl := e;
  b.RotationAngle := 180;
  f.ShowModal;
  textout(e.Text);
end.)"),
              "abc");
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// A label inside a button takes the mouse alone while its HitTest is True: a click on it runs
// its OnMouseDown and OnClick and none of the button's; with HitTest False (the label's handler
// sets it) the same click goes to the button. The button of 200 x 60 at (100, 100) holds the
// label at (10, 10), 60 x 20: the label's middle lies at (140, 120) of the form. Turned by 180
// degrees about the button's centre (200, 130), the label's middle shows at (260, 140), where a
// click reaches it alone again.
TEST_F(ScriptNesting, ALabelThatTakesTheMouseTakesItsClickAlone) {
    ModalUserScope scope;
    scope.user->act = [](QDialog& f) {
        showNestForm(f);
        for (QPoint at : {QPoint(140, 120), QPoint(250, 145), QPoint(140, 120), QPoint(260, 140)})
            clickNest(f, at);
        f.reject();
    };
    EXPECT_EQ(lines(R"(var f: TscriptForm; b: TButton; l: TLabel; clicks: integer;
procedure Down(Sender: TObject; Button: TMouseButton; Shift: TShiftState; X, Y: Single);
begin
  textout(Sender.Name + ' down');
end;
procedure Clicked(Sender: TObject);
begin
  textout(Sender.Name); clicks := clicks + 1;
  if clicks = 2 then l.HitTest := false;
  if clicks = 3 then begin l.HitTest := true; b.RotationAngle := 180; end;
end;
begin
  f := TscriptForm.Create(nil); f.ClientWidth := 400; f.ClientHeight := 300;
  f.TMSFMXMemo1.Visible := false; f.Panel1.Visible := false;
  b := TButton.Create(f); b.Parent := f; b.Name := 'b'; b.SetBounds(100, 100, 200, 60);
  l := TLabel.Create(f); l.Parent := b; l.Name := 'l'; l.SetBounds(10, 10, 60, 20);
  l.HitTest := true;
  b.OnClick := Clicked; l.OnClick := Clicked; b.OnMouseDown := Down; l.OnMouseDown := Down;
  f.ShowModal;
end.)"),
              "l down|l|b down|b|b down|b|l down|l");
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// A click outside the shape of a turned control reaches what lies beneath it, as PointInObject
// says. A button of 80 x 22 at (100, 100) of the form, scaled 10000 times and turned by 1 degree
// about its scaled centre (400000, 110000): its top-left corner, at (-400000, -110000) from the
// centre, turns to (-400000 cos 1 + 110000 sin 1, -400000 sin 1 - 110000 cos 1) = (-398019.3,
// -116964.2), so it lies at (100 + 1980.7, 100 - 6964.2); its left side runs down from there by
// (-sin 1, cos 1) and passes the form's rows near x = 1960: the whole form lies outside its
// shape, and a click anywhere on the form reaches the form (or the control there). A button of
// 60 x 60 at (80, 30) of a button of 200 x 90 at (0, 0), turned by 45 degrees about its centre
// (110, 60), shows as a square standing on a corner that reaches 30 sqrt 2 = 42.4 pixels from
// its centre across and up and down, partly below its holder: (72, 25), 38 + 35 = 73 from the
// centre, lies outside it and the click goes to the holder; (110, 60) goes to the turned one.
TEST_F(ScriptNesting, AClickOutsideATurnedShapeReachesWhatLiesBeneath) {
    ModalUserScope scope;
    scope.user->act = [](QDialog& f) {
        showNestForm(f);
        for (QPoint at : {QPoint(140, 110), QPoint(350, 250), QPoint(72, 25), QPoint(110, 60)})
            clickNest(f, at);
        f.reject();
    };
    EXPECT_EQ(lines(R"(var f: TscriptForm; big, holder, t: TButton;
procedure Clicked(Sender: TObject);
begin
  textout(Sender.Name);
end;
begin
  f := TscriptForm.Create(nil); f.Name := 'f'; f.ClientWidth := 400; f.ClientHeight := 300;
  f.TMSFMXMemo1.Visible := false; f.Panel1.Visible := false;
  holder := TButton.Create(f); holder.Parent := f; holder.Name := 'holder';
  holder.SetBounds(0, 0, 200, 90);
  t := TButton.Create(f); t.Parent := holder; t.Name := 't'; t.SetBounds(80, 30, 60, 60);
  t.RotationAngle := 45;
  big := TButton.Create(f); big.Parent := f; big.Name := 'big'; big.SetBounds(100, 100, 80, 22);
  big.Scale.X := 10000; big.Scale.Y := 10000; big.RotationAngle := 1;
  textout(big.PointInObject(140, 110)); textout(big.PointInObject(350, 250));
  textout(t.PointInObject(72, 25)); textout(t.PointInObject(110, 60));
  f.OnClick := Clicked; holder.OnClick := Clicked; t.OnClick := Clicked; big.OnClick := Clicked;
  f.ShowModal;
end.)"),
              "False|False|False|True|f|f|holder|t");
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// Buttons nested 3000 deep, each at (1, 1) of the last, shown, copied and freed: the nesting
// with its form by the script, its copy at the end of the run. The innermost lies at (2999,
// 2999) of the form. Freeing goes through the levels without a call per level, which the
// checking build (AddressSanitizer) would find overflowing the stack.
TEST_F(ScriptNesting, ANestingThousandsDeepIsBuiltShownAndFreed) {
    EXPECT_EQ(lines(R"(function Nest(f: TscriptForm): TButton;
var p, c: TButton; i: integer;
begin
  p := TButton.Create(f); p.Parent := f; Result := p;
  for i := 2 to 3000 do begin
    c := TButton.Create(f); c.Parent := p; c.Position.X := 1; c.Position.Y := 1; p := c;
  end;
  textout(Round(p.LocalToAbsolute(PointF(0, 0)).Y));
end;
begin
  f := TscriptForm.Create(nil); top := Nest(f); f.Show; sleep(10);
  copy := top.Clone(nil); textout(copy.ChildrenCount); textout(copy.Children[0].ChildrenCount);
  f.Free; textout(top.Width);
end.)"),
              "2999|1|1");
    EXPECT_EQ(dialogs().errors().join('\n').toStdString(),
              "TButton: the object has been freed; Line 13");
}
