// What a script's windows do after the run that made them: a window left open with Show runs
// that run's routines from its handlers (each a run of its own, with the selection and the
// error display of a run) until the next run closes it; the framework's members about classes,
// copies, dragging a form with the mouse and the mouse capture; the counts of OnEnter and
// OnHide.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include "platform/grid.h"
#include "platform/resultgrid.h"
#include "scripting/scriptkit.h"

namespace {

class ScriptAfterRun : public ScriptRunTest {
protected:
    std::string lines(const QString& script) { return run(script).join('|').toStdString(); }
    // The lines the Text page holds now.
    QStringList text() { return out()->textMemo->toPlainText().split('\n', Qt::SkipEmptyParts); }
    // The one script form showing.
    QDialog* shownForm() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->parentWidget())
                return d;
        return nullptr;
    }
    void click(QDialog& f, const QString& caption) {
        QPushButton* b = buttonNamed(f, caption);
        ASSERT_NE(b, nullptr) << caption.toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

// A form with a Go button that counts its clicks into a global, writes the count into the
// table and the text, a Bad button that divides by zero, a Data button that reads the
// selection, and its closing events.
const char* const keptFormScript =
    R"(var f, g: TscriptForm; go, bad, data, more: TButton; n, zero: Integer;
procedure Clicked(Sender: TObject);
begin
  n := n + 1; tablesize(1, 1); tableout(0, 0, 'clicked ' + IntToStr(n));
  textout('clicked ' + IntToStr(n));
end;
procedure Divided(Sender: TObject);
begin
  textout(1 div zero);
end;
procedure Selected(Sender: TObject);
begin
  textout('rows ' + IntToStr(nrows(spreadsheet_array)));
end;
procedure Query(Sender: TObject; var CanClose: Boolean); begin textout('query'); CanClose := false; end;
procedure Closing(Sender: TObject; var Action: TCloseAction); begin textout('close'); end;
procedure Hiding(Sender: TObject); begin textout('hide'); end;
procedure MoreClosing(Sender: TObject; var Action: TCloseAction); begin textout('close more'); end;
procedure ShowMore(Sender: TObject);
begin
  g := TscriptForm.Create(nil); g.Caption := 'More'; g.OnClose := MoreClosing; g.Show;
end;
begin
  f := TscriptForm.Create(nil); f.TMSFMXMemo1.Free; f.Panel1.Free;
  go := TButton.Create(f); go.Parent := f; go.Text := 'Go'; go.OnClick := Clicked;
  bad := TButton.Create(f); bad.Parent := f; bad.Text := 'Bad'; bad.Position.Y := 40;
  bad.OnClick := Divided;
  data := TButton.Create(f); data.Parent := f; data.Text := 'Data'; data.Position.Y := 80;
  data.OnClick := Selected;
  more := TButton.Create(f); more.Parent := f; more.Text := 'More'; more.Position.Y := 120;
  more.OnClick := ShowMore;
  f.OnCloseQuery := Query; f.OnClose := Closing; f.OnHide := Hiding;
  n := 10;
  f.Show;
end.)";

}  // namespace

// The form's handlers run the run's routines after it, with its variables; the next run first
// closes the form, running OnCloseQuery, OnClose and OnHide once each (its CanClose cannot keep
// it), and its handlers are gone with it.
TEST_F(ScriptAfterRun, AFormLeftOpenRunsItsHandlersUntilTheNextRun) {
    EXPECT_TRUE(run(keptFormScript).isEmpty());
    QDialog* f = shownForm();
    ASSERT_NE(f, nullptr);
    const QPointer<QDialog> form(f);
    click(*f, "Go");
    click(*f, "Go");
    EXPECT_EQ(text(), QStringList({"clicked 11", "clicked 12"}));
    EXPECT_EQ(out()->tableGrid->Cells(0, 0), "clicked 12");
    EXPECT_TRUE(open()->runSpeedButton->isEnabled());
    EXPECT_TRUE(dialogs().errors().isEmpty());

    // A window a handler showed stays as well, until the next run.
    click(*f, "More");
    run("textout('second');");
    EXPECT_EQ(text().mid(2), QStringList({"query", "close", "hide", "close more", "second"}));
    loopBack();
    EXPECT_TRUE(!form || !form->isVisible());
    EXPECT_EQ(shownForm(), nullptr);
}

// A handler's error shows as a run's does (the message with its line, the line marked), and
// the form stays usable; each handler fetches the selection as it stands then and hands it
// back.
TEST_F(ScriptAfterRun, AHandlerAfterItsRunShowsItsErrorAndTakesTheSelection) {
    fill("\tx\nr1\t1\nr2\t2\nr3\t3\n");
    select("A1:A3");
    run(keptFormScript);
    QDialog* f = shownForm();
    ASSERT_NE(f, nullptr);
    click(*f, "Bad");
    ASSERT_EQ(dialogs().errors(), QStringList({"Division by zero; Line 9"}));
    EXPECT_TRUE(open()->isMarked(8));
    EXPECT_EQ(open()->lasterrorline, 8);
    click(*f, "Data");
    select("A1:A2");
    click(*f, "Data");
    EXPECT_EQ(text(), QStringList({"rows 3", "rows 2"}));
    EXPECT_EQ(open()->selectedarr, nullptr);
    click(*f, "Go");
    EXPECT_EQ(text().last(), "clicked 11");
    run("");
    EXPECT_FALSE(open()->isMarked(8));
}

// After the run, the user closes the form and its OnCloseQuery or OnClose raises: the error
// shows as a handler's does, and the form stays open until a closing that raises nothing.
TEST_F(ScriptAfterRun, ARaisingCloseHandlerKeepsTheFormOpen) {
    run(R"(var f: TscriptForm; stage: Integer;
procedure Query(Sender: TObject; var CanClose: Boolean);
begin
  textout('query'); if stage = 0 then begin stage := 1; raise Exception.Create('busy') end;
end;
procedure Closing(Sender: TObject; var Action: TCloseAction);
begin
  textout('close'); if stage = 1 then begin stage := 2; raise Exception.Create('later') end;
end;
procedure Hiding(Sender: TObject); begin textout('hide'); end;
begin
  f := TscriptForm.Create(nil); f.OnCloseQuery := Query; f.OnClose := Closing;
  f.OnHide := Hiding; f.Show;
end.)");
    QDialog* f = shownForm();
    ASSERT_NE(f, nullptr);
    f->windowHandle()->close();  // the close box
    EXPECT_EQ(dialogs().errors(), QStringList({"busy; Line 4"}));
    EXPECT_EQ(shownForm(), f);
    f->windowHandle()->close();
    EXPECT_EQ(dialogs().errors(), QStringList({"busy; Line 4", "later; Line 8"}));
    EXPECT_EQ(shownForm(), f);
    f->windowHandle()->close();
    EXPECT_EQ(shownForm(), nullptr);
    EXPECT_EQ(text(), QStringList({"query", "query", "close", "query", "close", "hide"}));
}

// The user closes the form: its closing events run once each, and it is gone; a form the run
// closed itself, or never showed, leaves nothing for the next run to close.
TEST_F(ScriptAfterRun, AFormClosedByItsUserClosesOnce) {
    run(QString(keptFormScript).replace("CanClose := false;", ""));
    QDialog* f = shownForm();
    ASSERT_NE(f, nullptr);
    f->windowHandle()->close();  // the close box
    EXPECT_EQ(text(), QStringList({"query", "close", "hide"}));
    EXPECT_EQ(shownForm(), nullptr);
    run("textout('next');");
    EXPECT_EQ(text().last(), "next");
    EXPECT_EQ(text().size(), 4);
}

// The control a modal form names as its ActiveControl before it shows gets OnEnter once; an
// OnHide that shows the form again runs once for the one Close.
TEST_F(ScriptAfterRun, OnEnterAndOnHideRunOncePerEvent) {
    ModalUserScope scope;
    scope.user->act = [](QDialog& d) {
        d.show();
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        QApplication::processEvents();
        d.reject();
    };
    EXPECT_EQ(lines("var f: TscriptForm; e, g: TEdit;\n"
                    "procedure Entered(Sender: TObject); begin textout('enter ' + Sender.Name); "
                    "end;\n"
                    "begin f := TscriptForm.Create(nil); f.TMSFMXMemo1.Free; f.Panel1.Free;\n"
                    "g := TEdit.Create(f); g.Parent := f; g.Name := 'g'; g.OnEnter := Entered;\n"
                    "e := TEdit.Create(f); e.Parent := f; e.Name := 'e'; e.Position.Y := 40;\n"
                    "e.OnEnter := Entered; f.ActiveControl := e; f.ShowModal; f.Free; end."),
              "enter e");
    EXPECT_EQ(lines("var f: TscriptForm; n: Integer;\n"
                    "procedure Hiding(Sender: TObject);\n"
                    "begin textout('hide'); if n = 0 then begin n := 1; f.Show; end; end;\n"
                    "begin f := TscriptForm.Create(nil); f.OnHide := Hiding; f.Show; f.Close;\n"
                    "textout(f.Visible); f.Close; textout(f.Visible); f.Free; end."),
              "hide|True|hide|False");
}

// InheritsFrom takes a class of the five or an ancestor (or its name); ClassNameIs ignores case;
// ClassType is the class reference of the class's name.
TEST_F(ScriptAfterRun, ClassMembers) {
    EXPECT_EQ(
        lines(
            "f := TscriptForm.Create(nil); b := TButton.Create(f); e := TEdit.Create(f); "
            "l := TLabel.Create(f); c := TCheckBox.Create(f); "
            "textout(b.InheritsFrom(TControl)); textout(b.InheritsFrom(TCustomButton)); "
            "textout(b.InheritsFrom(TButton)); textout(b.InheritsFrom(TEdit)); "
            "textout(e.InheritsFrom(TCustomEdit)); textout(e.InheritsFrom(TPresentedTextControl)); "
            "textout(l.InheritsFrom('tstyledcontrol')); textout(c.InheritsFrom(TFmxObject)); "
            "textout(f.InheritsFrom(TCommonCustomForm)); textout(f.InheritsFrom(TControl)); "
            "textout(f.TMSFMXMemo1.InheritsFrom(TComponent)); "
            "textout(f.runSpeedButton.InheritsFrom(TCustomButton)); "
            "textout(b.ClassNameIs('tbutton')); textout(b.ClassNameIs('TEdit')); "
            "textout(b.ClassType = TButton); textout(f.ClassType = TscriptForm); "
            "textout(b.ClassType = TControl); textout(f.GetParentComponent = nil); "
            "textout(b.ClassParent = TCustomButton); textout(f.ClassParent.ClassName); "
            "textout(f.ComponentCount); textout(f.Components[16] = f.SaveDialog1); "
            "textout(f.Components[14].Name); "
            "textout(f.FindComponent('opendialog1') = f.OpenDialog1); f.Free; "
            "g := TscriptForm.Create(nil); textout(g.ComponentCount); g.Free;"),
        "True|True|True|False|True|False|True|True|True|False|True|True|True|False|True|"
        "True|False|True|True|TForm|17|True|TMSFMXMemoPascalStyler1|True|13");
    dialogs().clear();
    run("b := TButton.Create(nil); b.InheritsFrom(3);");
    EXPECT_EQ(dialogs().errors(),
              QStringList({"InheritsFrom takes a class, such as TControl; Line 1"}));
}

// The class methods of TObject on a class reference as on an object: a class named in the
// script (TButton, TControl), the ClassType and the ClassParent of an object.
TEST_F(ScriptAfterRun, ClassMethodsOnAClassReference) {
    EXPECT_EQ(
        lines("o := TButton.Create(nil); textout(TButton.ClassName); "
              "textout(TButton.InheritsFrom(TControl)); "
              "textout(TControl.InheritsFrom(TButton)); "
              "textout(o.ClassParent.ClassParent.ClassName); "
              "textout(o.ClassType.InheritsFrom(TControl)); "
              "textout(o.ClassType.InheritsFrom(TEdit)); "
              "textout(TButton.ClassNameIs('tBUTTON')); textout(TButton.ClassNameIs('TEdit')); "
              "textout(TButton.ClassParent = TCustomButton); "
              "textout(TscriptForm.ClassParent.ClassName); "
              "textout(TControl.ClassParent.ClassName); textout(TObject.ClassParent = nil); "
              "textout(TEdit.InheritsFrom('TCustomEdit')); "
              "textout(TCheckBox.InheritsFrom(TCheckBox)); "
              "textout(TFmxObject.InheritsFrom(TPersistent)); "
              "textout(o.ClassType.ClassParent = o.ClassParent); o.Free;"),
        "TButton|True|False|TPresentedTextControl|True|False|True|False|True|TForm|"
        "TFmxObject|True|True|True|True|True");
    const char* errors[][2] = {
        {"TButton.InheritsFrom;", "Not enough actual parameters; Line 1"},
        {"TButton.ClassName(1);", "Too many actual parameters; Line 1"},
        {"TButton.InheritsFrom(3);", "InheritsFrom takes a class, such as TControl; Line 1"},
        {"TButton.Nothing;", "Unknown member: TClass.nothing; Line 1"},
    };
    for (const auto& e : errors) {
        SCOPED_TRACE(e[0]);
        dialogs().clear();
        run(e[0]);
        EXPECT_EQ(dialogs().errors(), QStringList({e[1]}));
    }
}

// Clone copies the published properties, its parts' and the handlers, without a parent and
// under the owner given; the copy's handler runs as the original's would.
TEST_F(ScriptAfterRun, CloneCopiesPropertiesAndHandlersWithoutAParent) {
    EXPECT_EQ(
        lines("var f, g: TscriptForm; x, c: TButton;\n"
              "procedure Ev(Sender: TObject);\n"
              "begin textout('clicked ' + Sender.Text + ' ' + IntToStr(Sender.Position.X)); end;\n"
              "begin f := TscriptForm.Create(nil); f.TMSFMXMemo1.Free; f.Panel1.Free;\n"
              "f.Caption := 'Original'; x := TButton.Create(f); x.Parent := f; x.Name := 'orig';\n"
              "x.Text := 'Copy me'; x.Width := 77; x.Opacity := 0.5; x.Font.Size := 15;\n"
              "x.Hint := 'h'; x.Tag := 9; x.OnClick := Ev; x.Margins.Left := 3;\n"
              "x.TextSettings.FontColor := TAlphaColors.Red; x.TagString := 'kept';\n"
              "c := x.Clone(f); textout(c.Parent = nil); textout(c.Owner = f);\n"
              "textout(c.Name = ''); textout(c.Text); textout(c.Width); textout(c.Opacity);\n"
              "textout(c.Font.Size); textout(c.Hint); textout(c.Tag); textout(c.Margins.Left);\n"
              "textout(c.TextSettings.FontColor = TAlphaColors.Red); textout(c.TagString);\n"
              "textout(c.ClassName); textout(x.Clone(nil).Owner = nil);\n"
              "g := f.Clone(nil); textout(g.Caption); textout(g.Visible);\n"
              "textout(g.ChildrenCount); textout(g.Children[0].Text); g.Free;\n"
              "c.Parent := f; c.Position.X := 200; f.Show; end."),
        "True|True|True|Copy me|77|0.5|15|h|9|3|True|kept|TButton|True|Original|False|1|Copy me");
    QDialog* f = shownForm();
    ASSERT_NE(f, nullptr);
    for (QPushButton* b : f->findChildren<QPushButton*>())
        if (b->x() == 200) QTest::mouseClick(b, Qt::LeftButton);
    ASSERT_EQ(text().size(), 19);
    EXPECT_EQ(text().last(), "clicked Copy me 200");
}

// A script window's copy has its editor, panel and buttons as the original has them: hidden
// ones stay hidden, with their texts, sizes, handlers and the controls on them.
TEST_F(ScriptAfterRun, ACloneOfAScriptWindowKeepsItsEditorAndPanel) {
    EXPECT_EQ(lines("var f, g: TscriptForm; b: TButton;\n"
                    "procedure Ev(Sender: TObject); begin textout('run pressed'); end;\n"
                    "begin f := TscriptForm.Create(nil); f.Caption := 'Original';\n"
                    "f.TMSFMXMemo1.Text := 'kept text'; f.TMSFMXMemo1.Visible := False;\n"
                    "f.Panel1.Height := 50; f.runSpeedButton.Text := 'Go';\n"
                    "f.runSpeedButton.OnClick := Ev; f.closeSpeedButton.Free;\n"
                    "b := TButton.Create(f); b.Parent := f.Panel1; b.Text := 'On panel';\n"
                    "g := f.Clone(nil); g.Caption := 'Copy';\n"
                    "textout(g.TMSFMXMemo1.Visible); textout(g.TMSFMXMemo1.Text);\n"
                    "textout(g.Panel1.Visible); textout(g.Panel1.Height);\n"
                    "textout(g.runSpeedButton.Text);\n"
                    "textout(g.Panel1.ChildrenCount); textout(g.Panel1.Children[7].Text);\n"
                    "f.Panel1.Visible := False;\n"
                    "textout(f.Clone(nil).Panel1.Visible); g.Show; end."),
              "False|kept text|True|50|Go|8|On panel|False");
    QDialog* g = shownForm();
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->windowTitle(), "Copy");
    QWidget* memo = g->findChild<QWidget*>("TMSFMXMemo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_FALSE(memo->isVisible());
    click(*g, "Go");
    EXPECT_EQ(text().last(), "run pressed");
}

// A new form's title bar has the buttons its BorderIcons name (the framework's default has the
// system menu with the close button, minimize and maximize), and an assignment changes them.
TEST_F(ScriptAfterRun, BorderIconsGiveTheTitleBarsButtons) {
    run("f := TscriptForm.Create(nil); f.Caption := 'new'; f.Show;\n"
        "f := TscriptForm.Create(nil); f.Caption := 'close'; f.BorderIcons := [biSystemMenu];\n"
        "f.Show; f := TscriptForm.Create(nil); f.Caption := 'minimize';\n"
        "f.BorderIcons := [biSystemMenu, biMinimize]; f.Show;\n"
        "f := TscriptForm.Create(nil); f.Caption := 'none'; f.BorderIcons := []; f.Show;\n"
        "f := TscriptForm.Create(nil); f.Caption := 'all'; f.BorderIcons := [biMinimize];\n"
        "f.BorderIcons := [biSystemMenu, biMinimize, biMaximize]; f.Show;");
    const struct {
        const char* caption;
        bool close, minimize, maximize;
    } cases[] = {{"new", true, true, true},
                 {"close", true, false, false},
                 {"minimize", true, true, false},
                 {"none", false, false, false},
                 {"all", true, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        QDialog* form = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w);
                d && d->isVisible() && d->windowTitle() == c.caption)
                form = d;
        ASSERT_NE(form, nullptr);
        const Qt::WindowFlags f = form->windowFlags();
        EXPECT_EQ(bool(f & Qt::WindowCloseButtonHint), c.close);
        EXPECT_EQ(bool(f & Qt::WindowMinimizeButtonHint), c.minimize);
        EXPECT_EQ(bool(f & Qt::WindowMaximizeButtonHint), c.maximize);
    }
}

// A form's Left and Top follow where the window system puts it: where it placed the form as it
// showed, where it moved it, and where a drag with the mouse took it.
TEST_F(ScriptAfterRun, LeftAndTopFollowWhereTheFormStands) {
    run("var f: TscriptForm; b: TButton;\n"
        "procedure Where(Sender: TObject); begin textout(f.Left); textout(f.Top); end;\n"
        "procedure Down(Sender: TObject; Button: TMouseButton; Shift: TShiftState; X, Y: Single);\n"
        "begin f.StartWindowDrag; end;\n"
        "begin f := TscriptForm.Create(nil); f.TMSFMXMemo1.Free; f.Panel1.Free;\n"
        "f.BorderStyle := TFmxFormBorderStyle.None; f.ClientWidth := 300; f.ClientHeight := 160;\n"
        "b := TButton.Create(f); b.Parent := f; b.Text := 'Where'; b.OnClick := Where;\n"
        "f.OnMouseDown := Down; f.Show; end.");
    QDialog* f = shownForm();
    ASSERT_NE(f, nullptr);
    click(*f, "Where");
    EXPECT_EQ(text(), QStringList({QString::number(f->x()), QString::number(f->y())}));
    // The window system moves it (here the test does, as a window manager would).
    f->move(143, 275);
    click(*f, "Where");
    EXPECT_EQ(text().mid(2), QStringList({"143", "275"}));
    QWindow* w = f->windowHandle();
    // The mouse's places on the screen, as the form under it has them when each comes.
    const QPoint press = w->mapToGlobal(QPoint(200, 100));
    const auto on = [w](const QPoint& global) { return w->mapFromGlobal(global); };
    QTest::mousePress(w, Qt::LeftButton, {}, on(press));
    QTest::mouseMove(w, on(press + QPoint(10, 10)));
    QTest::mouseMove(w, on(press + QPoint(50, 30)));
    QTest::mouseRelease(w, Qt::LeftButton, {}, on(press + QPoint(50, 30)));
    EXPECT_EQ(f->pos(), QPoint(193, 305));
    click(*f, "Where");
    EXPECT_EQ(text().mid(4), QStringList({"193", "305"}));
}

// A borderless form moved and resized with the mouse from its OnMouseDown (where the window
// system does not move it, as offscreen, the form follows the mouse itself); MouseCapture
// sends the mouse to the form until ReleaseCapture.
TEST_F(ScriptAfterRun, StartWindowDragAndResizeAndTheMouseCapture) {
    run("var f: TscriptForm;\n"
        "procedure Down(Sender: TObject; Button: TMouseButton; Shift: TShiftState; X, Y: Single);\n"
        "begin if X > 200 then f.StartWindowResize else f.StartWindowDrag; end;\n"
        "begin f := TscriptForm.Create(nil); f.TMSFMXMemo1.Free; f.Panel1.Free;\n"
        "f.BorderStyle := TFmxFormBorderStyle.None; f.ClientWidth := 300; f.ClientHeight := 200;\n"
        "f.OnMouseDown := Down; f.Show; end.");
    QDialog* f = shownForm();
    ASSERT_NE(f, nullptr);
    QWindow* w = f->windowHandle();
    const QPoint at = f->pos();
    // The mouse's places on the screen, as the form under it has them when each comes.
    const auto on = [w](const QPoint& global) { return w->mapFromGlobal(global); };
    QPoint press = w->mapToGlobal(QPoint(100, 100));
    QTest::mousePress(w, Qt::LeftButton, {}, on(press));
    QTest::mouseMove(w, on(press + QPoint(10, 10)));
    QTest::mouseMove(w, on(press + QPoint(60, 40)));
    QTest::mouseRelease(w, Qt::LeftButton, {}, on(press + QPoint(60, 40)));
    EXPECT_EQ(f->pos(), at + QPoint(60, 40));
    QTest::mouseMove(w, QPoint(20, 20));  // no button: the form stays
    EXPECT_EQ(f->pos(), at + QPoint(60, 40));
    press = w->mapToGlobal(QPoint(250, 150));
    QTest::mousePress(w, Qt::LeftButton, {}, on(press));
    QTest::mouseMove(w, on(press + QPoint(1, 1)));
    QTest::mouseMove(w, on(press + QPoint(21, -9)));
    QTest::mouseRelease(w, Qt::LeftButton, {}, on(press + QPoint(21, -9)));
    EXPECT_EQ(f->size(), QSize(321, 191));
    EXPECT_EQ(f->pos(), at + QPoint(60, 40));

    run("var f: TscriptForm; b: TButton;\n"
        "procedure Up(Sender: TObject; Button: TMouseButton; Shift: TShiftState; X, Y: Single);\n"
        "begin textout('up'); f.ReleaseCapture; end;\n"
        "begin f := TscriptForm.Create(nil); f.TMSFMXMemo1.Free; f.Panel1.Free;\n"
        "b := TButton.Create(f); b.Parent := f; b.Text := 'B';\n"
        "f.OnMouseUp := Up; f.Show; f.MouseCapture; end.");
    f = shownForm();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(QWidget::mouseGrabber(), f);
    QPushButton* b = buttonNamed(*f, "B");
    ASSERT_NE(b, nullptr);
    // Over the button, the captured mouse goes to the form.
    QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, b->geometry().center());
    EXPECT_EQ(text(), QStringList({"up"}));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}
