// The forms a script makes, closed and laid out as a user and the window system drive them:
// each way of closing a form, the framework's defaults of the objects a script makes, and
// the faults of a read-only edit and of extreme layouts.
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <utility>

#include "scripting/scriptkit.h"

namespace {

class ScriptForms : public ScriptRunTest {
protected:
    // The lines a run writes, joined by "|".
    std::string lines(const QString& script) { return run(script).join('|').toStdString(); }
};

// A form that writes each of its closing events, a button Go (its OnClick or ModalResult set
// by %1) and a Cancel button; then ShowModal's result.
const char* const closingFormScript = R"(var f: TscriptForm; go, cancel: TButton; r: Integer;
procedure Query(Sender: TObject; var CanClose: Boolean);
begin
  textout('query');
end;
procedure Closing(Sender: TObject; var Action: TCloseAction);
begin
  textout('close');
end;
procedure Hiding(Sender: TObject);
begin
  textout('hide');
end;
procedure CloseIt(Sender: TObject);
begin
  f.Close;
end;
procedure CloseModalIt(Sender: TObject);
begin
  f.CloseModal;
end;
begin
  f := TscriptForm.Create(nil); f.Caption := 'Closing';
  f.OnCloseQuery := Query; f.OnClose := Closing; f.OnHide := Hiding;
  go := TButton.Create(f); go.Parent := f; go.Caption := 'Go'; go.SetBounds(10, 10, 80, 22);
  cancel := TButton.Create(f); cancel.Parent := f; cancel.Caption := 'Cancel';
  cancel.Cancel := true; cancel.ModalResult := mrCancel; cancel.SetBounds(10, 50, 80, 22);
  %1
  r := f.ShowModal;
  textout('result ' + IntToStr(r));
  f.Free;
end.)";

void showAndActivate(QDialog& f) {
    f.show();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
}

}  // namespace

// Every way of closing a modal form runs OnCloseQuery, OnClose and OnHide once each, in that
// order: a click on a button whose OnClick calls Close or CloseModal or whose ModalResult is
// set, Escape (the Cancel button), the window's close box, and Close from OnShow. The clicks,
// keys and the close request go to the form's window as the window system delivers them.
TEST_F(ScriptForms, EveryClosingRunsItsEventsOnce) {
    ModalUserScope scope;
    auto clickGo = [](QDialog& f) {
        showAndActivate(f);
        QPushButton* go = buttonNamed(f, "Go");
        ASSERT_NE(go, nullptr);
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, go->mapTo(&f, go->rect().center()));
        EXPECT_FALSE(f.isVisible());
    };
    auto escape = [](QDialog& f) {
        showAndActivate(f);
        QTest::keyClick(f.windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    };
    auto closeBox = [](QDialog& f) {
        showAndActivate(f);
        f.windowHandle()->close();  // what the window manager's close box asks
        EXPECT_FALSE(f.isVisible());
    };
    struct Case {
        const char* setup;
        std::function<void(QDialog&)> act;
        const char* result;
    };
    const Case cases[] = {
        {"go.OnClick := CloseIt;", clickGo, "result 2"},
        {"go.OnClick := CloseModalIt;", clickGo, "result 2"},
        {"go.ModalResult := mrOk;", clickGo, "result 1"},
        {"", escape, "result 2"},
        {"", closeBox, "result 2"},
        {"f.OnShow := CloseIt;", nullptr, "result 2"},
        {"f.OnShow := CloseModalIt;", nullptr, "result 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setup);
        scope.user->act = c.act;
        EXPECT_EQ(lines(QString(closingFormScript).arg(c.setup)),
                  std::string("query|close|hide|") + c.result);
        EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
    }
}

// A form shown modelessly and closed by the script, twice: each showing closes once.
TEST_F(ScriptForms, AModelessFormClosesOncePerShowing) {
    EXPECT_EQ(
        lines(QString(closingFormScript).arg("f.Show; f.Close; f.Show; f.Close; f.Close; exit;")),
        "query|close|hide|query|close|hide");
}

// An exception in OnCloseQuery or OnClose stops the closing there: the form stays open, and
// the exception reaches the statement that closed it.
TEST_F(ScriptForms, ARaisingCloseHandlerKeepsTheFormOpen) {
    EXPECT_EQ(lines(R"(var f: TscriptForm; raiseQuery, raiseClose: Boolean;
procedure Query(Sender: TObject; var CanClose: Boolean);
begin
  textout('query'); if raiseQuery then raise Exception.Create('not yet');
end;
procedure Closing(Sender: TObject; var Action: TCloseAction);
begin
  textout('close'); if raiseClose then raise EConvertError.Create('no');
end;
procedure Hiding(Sender: TObject);
begin
  textout('hide');
end;
begin
  f := TscriptForm.Create(nil); f.OnCloseQuery := Query; f.OnClose := Closing;
  f.OnHide := Hiding; f.Show;
  raiseQuery := true;
  try f.Close except on E: Exception do textout(E.Message) end;
  textout(f.Visible);
  raiseQuery := false; raiseClose := true;
  try f.Close except on E: EConvertError do textout(E.Message) end;
  textout(f.Visible);
  raiseClose := false;
  f.Close;
  textout(f.Visible);
end.)"),
              "query|not yet|True|query|close|no|True|query|close|hide|False");
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// While the script waits in ShowModal, the user's close runs a raising OnCloseQuery: as any
// handler's error the window system sets off during a run, it stops the run with its line, and
// the modal form ends with the run.
TEST_F(ScriptForms, ARaisingCloseQueryOfAModalFormStopsTheRun) {
    ModalUserScope scope;
    scope.user->act = [](QDialog& f) {
        showAndActivate(f);
        f.windowHandle()->close();  // the close box
    };
    EXPECT_EQ(lines(R"(var f: TscriptForm;
procedure Query(Sender: TObject; var CanClose: Boolean);
begin
  textout('query'); raise Exception.Create('busy');
end;
begin
  f := TscriptForm.Create(nil); f.OnCloseQuery := Query;
  f.ShowModal;
  textout('after');
end.)"),
              "query");
    EXPECT_EQ(dialogs().errors(), QStringList({"busy; Line 4"}));
}

// What the framework gives the objects a script makes before the script sets anything.
TEST_F(ScriptForms, TheFrameworksDefaultsOfNewObjects) {
    const std::pair<const char*, const char*> defaults[] = {
        {"l.AutoSize", "False"},
        {"l.WordWrap", "True"},
        {"l.TextSettings.WordWrap", "True"},
        {"l.Width", "120"},
        {"l.Height", "17"},
        {"b.Width", "80"},
        {"b.Height", "22"},
        {"e.Width", "100"},
        {"e.Height", "22"},
        {"e.Cursor = crIBeam", "True"},
        {"c.Width", "120"},
        {"c.Height", "19"},
        {"f.Position = TFormPosition.DefaultPosOnly", "True"},
        // A script window's client area; its size takes in its frame, none before the window
        // system gave it one.
        {"f.Width", "586"},
        {"f.Height", "440"},
        {"f.ClientWidth", "586"},
    };
    QString script =
        "f := TscriptForm.Create(nil); l := TLabel.Create(f); b := TButton.Create(f); "
        "e := TEdit.Create(f); c := TCheckBox.Create(f);\n";
    QStringList expected;
    for (const auto& [expression, value] : defaults) {
        script += QString("textout(%1);\n").arg(expression);
        expected << value;
    }
    EXPECT_EQ(lines(script + "f.Free;"), expected.join('|').toStdString());
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// A label placed with SetBounds keeps its box, whatever its text: it reads back as placed and a
// click anywhere in the box is the label's (with HitTest). A form is never narrower than its
// client area.
TEST_F(ScriptForms, ALabelKeepsTheBoxItWasGiven) {
    ModalUserScope scope;
    scope.user->act = [](QDialog& f) {
        showAndActivate(f);
        QLabel* l = f.findChild<QLabel*>();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->geometry(), QRect(10, 20, 140, 40));
        // Far right of the short text, near the bottom of the box.
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, l->mapTo(&f, QPoint(130, 35)));
        f.reject();
    };
    EXPECT_EQ(lines("procedure Clicked(Sender: TObject);\nbegin\n  textout('clicked');\nend;\n"
                    "begin\n  f := TscriptForm.Create(nil); f.ClientWidth := 400; "
                    "f.ClientHeight := 200;\n  l := TLabel.Create(f); l.Parent := f; "
                    "l.Text := 'ab'; l.SetBounds(10, 20, 140, 40);\n  l.HitTest := true; "
                    "l.OnClick := Clicked;\n  textout(l.Width); textout(l.Height);\n"
                    "  f.ShowModal;\n  f.Show; textout(f.Width >= f.ClientWidth); "
                    "textout(f.Height >= f.ClientHeight); f.Free;\nend."),
              "140|40|clicked|True|True");
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// CutToClipboard on a read-only edit copies the selection and leaves the text.
TEST_F(ScriptForms, CutFromAReadOnlyEditOnlyCopies) {
    QApplication::clipboard()->setText("before");
    EXPECT_EQ(lines("e := TEdit.Create(nil); e.Parent := scriptoutputForm; e.Text := 'keep this'; "
                    "e.ReadOnly := true; e.SelectAll; e.CutToClipboard; textout(e.Text); "
                    "e.ReadOnly := false; e.SelectAll; e.CutToClipboard; textout(e.Text = ''); "
                    "e.Free;"),
              "keep this|True");
    EXPECT_EQ(QApplication::clipboard()->text(), "keep this");
}

// Layouts at the ends of the range: a control scaled with a form grown from one pixel to 30000
// (30000 times its place and size), and a hundred controls aligned in a form whose Padding
// reaches a billion pixels outwards. The places are kept within -100000..100000 (the range a
// script may give); without that they overflow the integers of the layout.
TEST_F(ScriptForms, ExtremeLayoutsStayWithinTheRange) {
    EXPECT_EQ(lines("f := TscriptForm.Create(nil); f.ClientWidth := 1; f.ClientHeight := 1; "
                    "b := TButton.Create(f); b.Parent := f; b.SetBounds(100000, 5, 100000, 2); "
                    "b.Align := TAlignLayout.Scale; f.ClientWidth := 30000; "
                    "f.ClientHeight := 30000; textout(b.Left); textout(b.Top); textout(b.Width); "
                    "textout(b.Height); f.Free;"),
              "100000|100000|100000|60000");
    // Padding -1e9 on every side: what is left for the aligned controls runs from -100000 to
    // 100000 + the client size (400 x 300); each Top control takes 22 pixels of it.
    EXPECT_EQ(lines("f := TscriptForm.Create(nil); f.ClientWidth := 400; f.ClientHeight := 300; "
                    "f.Padding.Left := -1e9; f.Padding.Top := -1e9; f.Padding.Right := -1e9; "
                    "f.Padding.Bottom := -1e9;\n"
                    "for i := 1 to 100 do begin b := TButton.Create(f); b.Parent := f; "
                    "b.Align := TAlignLayout.Top; end;\n"
                    "textout(b.Left); textout(b.Top); textout(b.Width); textout(b.Height);\n"
                    "f.Padding.Left := 1e9; f.Padding.Right := 1e9; textout(b.Width); f.Free;"),
              "-100000|-97822|100000|22|0");
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// A button of 80 x 30 at (100, 100) turned 45 degrees about its centre (140, 115): it draws
// and takes clicks within the turned shape, not in the corners of its box that the shape
// leaves. LocalToAbsolute turns with it: its top-right corner, (40, -15) from the centre,
// lands at (140 + 55 cos 45, 115 + 25 cos 45) = (178.89, 132.68); the centre maps back to
// (40, 15). Scale X 2 stretches it from its top-left: (80, 30) lands at (260, 130).
TEST_F(ScriptForms, ATurnedButtonDrawsAndHitsItsTurnedShape) {
    // On the long axis 25 px right of the centre, 25 * cos 45 = 17.7 px right and down: below
    // the unturned box. The box's top-left corner (101, 101) lies 17.7 px off the long axis,
    // outside the turned half-height of 15.
    const QPoint inShape(158, 133), corner(101, 101), away(300, 50);
    ModalUserScope scope;
    scope.user->act = [&](QDialog& f) {
        showAndActivate(f);
        QPushButton* b = f.findChild<QPushButton*>();
        ASSERT_NE(b, nullptr);
        QWidget* client = b->parentWidget();
        const QImage shot = f.grab().toImage();
        const auto at = [&](QPoint p) { return QColor(shot.pixel(client->mapTo(&f, p))); };
        EXPECT_NE(at(inShape), at(away));
        EXPECT_EQ(at(corner), at(away));
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, client->mapTo(&f, corner));
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, client->mapTo(&f, inShape));
        f.reject();
    };
    EXPECT_EQ(lines("var f: TscriptForm; b: TButton;\n"
                    "procedure Clicked(Sender: TObject);\nbegin\n  textout('clicked');\nend;\n"
                    "begin\n  f := TscriptForm.Create(nil); f.ClientWidth := 400; "
                    "f.ClientHeight := 300;\n  b := TButton.Create(f); b.Parent := f; "
                    "b.SetBounds(100, 100, 80, 30); b.OnClick := Clicked;\n"
                    "  b.RotationAngle := 45; textout(b.RotationAngle);\n"
                    "  textout(Round(b.LocalToAbsolute(PointF(80, 0)).X * 100));\n"
                    "  textout(Round(b.LocalToAbsolute(PointF(80, 0)).Y * 100));\n"
                    "  textout(Round(b.AbsoluteToLocal(PointF(140, 115)).X * 100));\n"
                    "  textout(Round(b.AbsoluteToLocal(PointF(140, 115)).Y * 100));\n"
                    "  f.ShowModal;\n"
                    "  b.Scale.X := 2; b.RotationAngle := 0;\n"
                    "  textout(Round(b.LocalToAbsolute(PointF(80, 30)).X));\n"
                    "  textout(Round(b.LocalToAbsolute(PointF(80, 30)).Y)); f.Free;\nend."),
              "45|17889|13268|4000|1500|clicked|260|130");
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// An edit whose OnChange adds to its own text sets itself off again and again: it stops after
// 1 000 handlers with "Stack overflow" (EStackOverflow), as the framework's stack would stop it,
// instead of running for minutes. The text has its first letter and one more per handler that
// ran (by hand: 1 + 1000). Uncaught, the error names the handler's line.
TEST_F(ScriptForms, AnEditThatChangesItselfInOnChangeStopsAtAThousandLevels) {
    const QString head = R"(var e: TEdit; n: Integer;
procedure Grow(Sender: TObject);
begin
  n := n + 1;
  e.Text := e.Text + 'x';
end;
begin
  e := TEdit.Create(nil); e.OnChange := Grow; n := 0;
)";
    EXPECT_EQ(lines(head + "try e.Text := 'a' except on E: EStackOverflow do textout(E.ClassName "
                           "+ ' ' + E.Message) end; textout(n); textout(Length(e.Text));\nend."),
              "EStackOverflow Stack overflow|1000|1001");
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
    EXPECT_EQ(lines(head + "e.Text := 'a';\ntextout('after');\nend."), "");
    EXPECT_EQ(dialogs().errors(), QStringList({"Stack overflow; Line 5"}));
}

// An exception of a handler that a statement sets off (a check box's OnChange when the script
// checks it, an edit's when the script sets its text) is that statement's: the script's try
// takes it and finally parts run; uncaught, it stops the run at the handler's line. A handler
// the window system runs while the script waits (a click during ShowModal) ends the run, as
// it did.
TEST_F(ScriptForms, AHandlersExceptionReachesTheStatementThatSetItOff) {
    const QString head = R"(var cb: TCheckBox; e: TEdit; f: TscriptForm; go: TButton;
procedure Raises(Sender: TObject);
begin
  raise Exception.Create('from handler');
end;
procedure Converts(Sender: TObject);
begin
  x := StrToInt('zz');
end;
procedure Guarded(Sender: TObject);
begin
  try cb.IsChecked := not cb.IsChecked except on E: Exception do textout('inner ' + E.Message) end;
end;
begin
  cb := TCheckBox.Create(nil); cb.OnChange := Raises;
  e := TEdit.Create(nil); e.OnChange := Converts;
)";
    struct Case {
        const char* body;
        const char* lines;
        const char* error;  // "" when the run ends normally
    };
    const Case cases[] = {
        {"try cb.IsChecked := True; textout('no') except on E: Exception do "
         "textout('caught ' + E.Message) end; textout(cb.IsChecked);",
         "caught from handler|True", ""},
        {"try e.Text := 'a' except on E: EConvertError do textout(E.Message) end; textout(e.Text);",
         "'zz' is not a valid integer value|a", ""},
        {"try try cb.IsChecked := True finally textout('finally') end except textout('outer') "
         "end;",
         "finally|outer", ""},
        // Uncaught: the run stops with the message and the line of the handler's statement.
        {"try cb.IsChecked := True finally textout('finally') end; textout('after');", "finally",
         "from handler; Line 4"},
        {"e.Text := 'b';\ntextout('after');", "", "'zz' is not a valid integer value; Line 8"},
        // Caught inside the handler that set it off: the statement outside goes on.
        {"e.OnChange := Guarded; e.Text := 'c'; textout('go on');", "inner from handler|go on", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(lines(head + c.body + "\nend."), c.lines);
        if (*c.error)
            EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        else
            EXPECT_TRUE(dialogs().errors().isEmpty())
                << dialogs().errors().join('\n').toStdString();
        dialogs().clear();
    }

    // A click while the script waits in ShowModal: the window system's, not ShowModal's.
    ModalUserScope scope;
    scope.user->act = [](QDialog& f) {
        showAndActivate(f);
        QPushButton* go = buttonNamed(f, "Go");
        ASSERT_NE(go, nullptr);
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, go->mapTo(&f, go->rect().center()));
    };
    EXPECT_EQ(lines(head + "f := TscriptForm.Create(nil); go := TButton.Create(f); go.Parent := "
                           "f; go.Caption := 'Go'; go.SetBounds(10, 10, 80, 22); "
                           "go.OnClick := Raises;\ntry f.ShowModal except textout('caught') end; "
                           "textout('after');\nend."),
              "");
    EXPECT_EQ(dialogs().errors(), QStringList({"from handler; Line 4"}));
}

// Inc and Dec move the code of a variable declared Char alone. A click counter kept in a
// label's text, as users write it, reads the text as a number: clicked twelve times it shows
// 12 (a code moved past '9' would show ':', ';', '<'). An untyped variable reads any text as a
// number; Inc of a string variable is refused when the script is compiled, as the framework's
// compiler refuses it ("Incompatible types"), and nothing of that script runs. The expected
// values are worked out by hand.
TEST_F(ScriptForms, IncAndDecMoveTheCodeOfACharAndCountATextAsANumber) {
    ModalUserScope scope;
    QStringList shown;
    scope.user->act = [&shown](QDialog& f) {
        showAndActivate(f);
        QPushButton* count = buttonNamed(f, "Count");
        QLabel* l = f.findChild<QLabel*>("Label1");
        ASSERT_NE(count, nullptr);
        ASSERT_NE(l, nullptr);
        for (int i = 0; i < 12; ++i) {
            QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {},
                              count->mapTo(&f, count->rect().center()));
            shown << l->text();
        }
        f.reject();
    };
    EXPECT_EQ(lines("var f: TscriptForm; l: TLabel; b: TButton;\n"
                    "procedure CountClick(Sender: TObject);\nbegin\n"
                    "  n := l.Text;\n  Inc(n);\n  l.Text := n;\nend;\n"
                    "begin\n  f := TscriptForm.Create(nil); f.TMSFMXMemo1.Free; f.Panel1.Free;\n"
                    "  l := TLabel.Create(f); l.Parent := f; l.Name := 'Label1'; l.Text := '0';\n"
                    "  b := TButton.Create(f); b.Parent := f; b.Text := 'Count';\n"
                    "  b.Position.Y := 40; b.OnClick := CountClick;\n"
                    "  f.ShowModal;\n  textout(l.Text); f.Free;\nend."),
              "12");
    EXPECT_EQ(shown, QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();

    struct Case {
        const char* script;
        const char* output;
        const char* error;
    };
    const Case cases[] = {
        // Untyped and Variant: a text of any length is read as a number.
        {"n := '9'; Inc(n); textout(n); n := '41'; Dec(n, 2); textout(n);", "10|39", ""},
        {"var v: Variant;\nbegin v := '7'; Inc(v, 5); textout(v) end.", "12", ""},
        {"n := 'a';\nInc(n);", "",
         "Could not convert variant of type (String) into type "
         "(Integer); Line 2"},
        // A Char, a Char parameter and an element of an array of Chars move their code.
        {"var c: Char; a: array[1..2] of Char;\n"
         "function Up(d: Char): Char; begin Inc(d, 3); Result := d end;\n"
         "begin c := '9'; Inc(c); textout(c); Dec(c, 2); textout(c); textout(Up('9'));\n"
         "a[2] := '9'; Inc(a[2]); textout(a[2]) end.",
         ":|8|<|:", ""},
        // A string variable, parameter, function result or element of an array of strings.
        {"var s: string;\nbegin textout('ran'); s := '7';\nInc(s) end.", "",
         "Incompatible types; Line 3"},
        {"procedure P(s: string);\nbegin Dec(s, 2) end;\nbegin textout('ran') end.", "",
         "Incompatible types; Line 2"},
        {"function F: string;\nbegin Result := '1'; Inc(Result) end;\nbegin textout(F) end.", "",
         "Incompatible types; Line 2"},
        {"var a: array of string;\nbegin SetLength(a, 1); a[0] := '3';\nInc(a[0]) end.", "",
         "Incompatible types; Line 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        dialogs().clear();
        EXPECT_EQ(lines(c.script), c.output);
        EXPECT_EQ(dialogs().errors().join('\n').toStdString(), c.error);
    }
}
