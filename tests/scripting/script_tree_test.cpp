// The tree of a script's controls: the order of a parent's children (what Index, Children and
// Controls say, what is drawn on top, where aligned controls stand), the tool bar of a copied
// script window, and nestings far deeper than the stack could follow a call per level.
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "scripting/scriptkit.h"

namespace {

class ScriptTree : public ScriptRunTest {
protected:
    std::string lines(const QString& script) { return run(script).join('|').toStdString(); }
};

// The named widgets on a parent widget in the order they are stacked, the bottom one first.
QString stacking(QWidget* parent) {
    QStringList names;
    for (QObject* c : parent->children())
        if (auto* w = qobject_cast<QWidget*>(c); w && !w->objectName().isEmpty())
            names << w->objectName();
    return names.join(' ');
}

}  // namespace

// Three labels a, b, c of 20 pixels aligned to the top of a button stand at 0, 20 and 40. Each
// call moves one of them in the button's children; the line gives the children in order with
// their Index and their top, then what Controls holds last: the aligned labels stand in the new
// order at once, top to bottom, 20 pixels each. The widgets are stacked in the same order (the
// last drawn on top), and a label shown again stays where its Index puts it.
TEST_F(ScriptTree, EveryChangeOfOrderIsTheChildrenOrderTheDrawingAndTheAlignment) {
    const struct {
        const char* call;
        const char* expected;
    } cases[] = {
        {"c.Index := 0", "c0:0 a1:20 b2:40 b"},
        {"p.Exchange(a, c)", "c0:0 b1:20 a2:40 a"},
        {"p.InsertObject(0, c)", "c0:0 a1:20 b2:40 b"},
        {"p.BringChildToFront(a)", "b0:0 c1:20 a2:40 a"},
        {"p.SendChildToBack(c)", "c0:0 a1:20 b2:40 b"},
        {"a.BringToFront", "b0:0 c1:20 a2:40 a"},
        {"c.SendToBack", "c0:0 a1:20 b2:40 b"},
        // Visible again: no change of order.
        {"a.Visible := false; a.Visible := true", "a0:0 b1:20 c2:40 c"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.call);
        const QString script = QString(R"(var f: TscriptForm; p: TButton; a, b, c: TLabel;
function Lab(n: string): TLabel;
begin
  Result := TLabel.Create(f); Result.Parent := p; Result.Name := n; Result.AutoSize := false;
  Result.Height := 20; Result.Align := TAlignLayout.Top;
end;
procedure Show;
var i: integer; s: string;
begin
  s := '';
  for i := 0 to p.ChildrenCount - 1 do
    s := s + p.Children[i].Name + IntToStr(p.Children[i].Index) + ':' +
      IntToStr(Round(p.Children[i].Position.Y)) + ' ';
  textout(s + p.Controls[2].Name);
end;
begin
  f := TscriptForm.Create(nil); f.Name := 'tree';
  p := TButton.Create(f); p.Parent := f; p.SetBounds(10, 10, 200, 100);
  a := Lab('a'); b := Lab('b'); c := Lab('c');
  %1;
  Show; f.Show;
end.)")
                                   .arg(k.call);
        EXPECT_EQ(lines(script), k.expected);
        EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
        // The widgets drawn bottom first, as the children stand.
        TscriptForm* s = open();
        QDialog* tree = nullptr;
        for (QDialog* d : s->findChildren<QDialog*>())
            if (d->objectName() == "tree") tree = d;
        ASSERT_NE(tree, nullptr);
        const QStringList order = QString(k.expected).split(' ').mid(0, 3);
        QStringList names;
        for (const QString& o : order) names << o.left(1);
        EXPECT_EQ(stacking(tree->findChild<QPushButton*>()), names.join(' '));
        tree->setObjectName(QString());
    }
}

// A form's children: the script window's editor and panel come first. BringToFront and
// SendToBack make a control the last and the first of them; the control on top takes the mouse
// where two overlap, also after the other was hidden and shown again.
TEST_F(ScriptTree, BringToFrontAndSendToBackSayWhatTakesTheMouse) {
    EXPECT_EQ(lines(R"(f := TscriptForm.Create(nil); f.ClientWidth := 400; f.ClientHeight := 300;
f.TMSFMXMemo1.Visible := false; f.Panel1.Visible := false;
x := TButton.Create(f); x.Parent := f; x.SetBounds(10, 10, 100, 50);
y := TButton.Create(f); y.Parent := f; y.SetBounds(50, 30, 100, 50);
z := TButton.Create(f); z.Parent := f; z.SetBounds(300, 200, 50, 50);
textout(IntToStr(x.Index) + ' ' + IntToStr(f.ChildrenCount));
x.BringToFront;
textout(IntToStr(x.Index) + ' ' + IntToStr(y.Index)); textout(f.Children[4] = x);
textout(f.ObjectAtPoint(f.ClientToScreen(PointF(60, 40))) = x);
y.Visible := false; y.Visible := true;
textout(f.ObjectAtPoint(f.ClientToScreen(PointF(60, 40))) = x);
x.SendToBack;
textout(IntToStr(x.Index) + ' ' + IntToStr(y.Index)); textout(f.Children[0] = x);
textout(f.ObjectAtPoint(f.ClientToScreen(PointF(60, 40))) = y);
f.Free;)"),
              "2 5|4 2|True|True|True|0 3|True|True");
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// A script window 300 wide whose tool bar was hidden as it narrowed: shown again, the bar is
// 300 wide and Close stands at 300 - 8 - 80 = 212, its margin from the right end, Run at 8. A
// copy made while the bar was hidden lays its bar out the same.
TEST_F(ScriptTree, ACopiedScriptWindowLaysOutItsToolBarAsTheOriginal) {
    EXPECT_EQ(
        lines(R"(f := TscriptForm.Create(nil); f.Panel1.Visible := false; f.ClientWidth := 300;
g := f.Clone(nil);
f.Panel1.Visible := true; g.Panel1.Visible := true;
textout(IntToStr(f.Panel1.Width) + ' ' + IntToStr(Round(f.closeSpeedButton.Position.X)) + ' ' +
  IntToStr(Round(f.runSpeedButton.Position.X)));
textout(IntToStr(g.Panel1.Width) + ' ' + IntToStr(Round(g.closeSpeedButton.Position.X)) + ' ' +
  IntToStr(Round(g.runSpeedButton.Position.X)));
g.ClientWidth := 400; textout(Round(g.closeSpeedButton.Position.X));
f.Free; g.Free;)"),
        "300 212 8|300 212 8|312");
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// 10 000 buttons, each aligned to the client area of the one before with margins of 1 at the
// left and top: the innermost lies at (9999, 9999) of the form and is 10 300 - 9999 = 301 wide;
// the point (9999.5, 9999.5) is (0.5, 0.5) of its own and takes it. The form widened by 200
// widens every level down to the innermost (501), and moved by 5 through the outermost's margin
// moves it to 10 004. The sanitizer build runs this with its larger stack frames. (Each level
// costs the window system a walk up the chain, so the nesting takes a while to build.)
TEST_F(ScriptTree, ANestingTenThousandDeepIsReadBackThroughEveryLevel) {
    EXPECT_EQ(lines(R"(var f: TscriptForm; p, c, top, inner: TButton; i: integer;
begin
  f := TscriptForm.Create(nil); f.ClientWidth := 10300; f.ClientHeight := 10200;
  f.TMSFMXMemo1.Visible := false; f.Panel1.Visible := false;
  p := TButton.Create(f); p.Parent := f; p.Align := TAlignLayout.Client; top := p;
  for i := 2 to 10000 do begin
    c := TButton.Create(f); c.Parent := p; c.Margins.Left := 1; c.Margins.Top := 1;
    c.Align := TAlignLayout.Client; p := c;
  end;
  inner := p;
  textout(Round(inner.LocalToAbsolute(PointF(0, 0)).Y)); textout(inner.Width);
  textout(inner.AbsoluteToLocal(PointF(9999.5, 9999.5)).X);
  textout(Round(inner.AbsoluteRect.Left));
  textout(f.ObjectAtPoint(inner.LocalToScreen(PointF(0.5, 0.5))) = inner);
  f.ClientWidth := 10500; textout(inner.Width);
  top.Margins.Left := 5; textout(Round(inner.LocalToAbsolute(PointF(0, 0)).X));
  f.Free;
end.)"),
              "9999|301|0.5|9999|True|501|10004");
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}
