// What Free leaves behind, idiom by idiom: a component leaves its owner's Components at Free, its
// widget goes at Free (also inside an event routine, and a form at the script's top level), only
// a widget whose own event is still running waits until that returns, and a control's animations
// go with it, so that a form freed or closed with caFree while it fades ends no run with an error.
// The scripts count the program's widgets (livewidgets) and the memory of scripts' values
// (inuse) around what they make and free.
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <string>

#include "scripting/interp/scriptvalue.h"
#include "scripting/scriptkit.h"

namespace {

class ScriptFrees : public ScriptRunTest {
protected:
    void SetUp() override {
        ScriptRunTest::SetUp();
        using namespace script;
        TscriptForm* s = open();
        ASSERT_NE(s, nullptr);
        s->Scripter.defineMethod("livewidgets", 0, ResultKind::Integer, [](VirtualMachine& vm) {
            vm.returnOutputArg(Value::integer(std::int64_t(QApplication::allWidgets().size())));
        });
        s->Scripter.defineMethod("inuse", 0, ResultKind::Integer, [](VirtualMachine& vm) {
            vm.returnOutputArg(Value::integer(std::int64_t(script::valueMemoryInUse())));
        });
        // The buttons on the edit whose text is "holder", bottom to top as the window system
        // stacks them: the numbers after the "b" of their captions.
        s->Scripter.defineMethod("stacking", 0, ResultKind::String, [](VirtualMachine& vm) {
            QString out;
            for (QWidget* w : QApplication::allWidgets())
                if (auto* e = qobject_cast<QLineEdit*>(w); e && e->text() == "holder")
                    for (QObject* c : e->children())
                        if (auto* b = qobject_cast<QAbstractButton*>(c))
                            out += " " + b->text().mid(1);
            vm.returnOutputArg(Value::string(out.toStdString()));
        });
    }
    std::string lines(const QString& script) { return run(script).join('|').toStdString(); }
    static int liveWidgets() {
        loopBack();
        return int(QApplication::allWidgets().size());
    }
    // The one script form showing.
    static QDialog* shownForm() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->parentWidget())
                return d;
        return nullptr;
    }
    // Lets the window system's events through for ms milliseconds.
    static void wait(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QTest::qWait(5);
        }
    }
};

// A TscriptForm owns its editor, its panel and the panel's eight buttons, then its styler and
// its two file dialogs: 13 components (10 of them its controls) before the script adds any.
const char* const formClosing =
    "procedure Closing(Sender: TObject; var Action: TCloseAction);\n"
    "begin\n  Action := caFree;\nend;\n";

}  // namespace

// Each idiom run through the script window: what it writes (ComponentCount, the widgets and the
// memory of values it leaves, as differences from before), and the error box ("" for none).
TEST_F(ScriptFrees, FreeIdioms) {
    struct Case {
        const char* name;
        QString script;
        const char* output;
        const char* error;
    };
    const Case cases[] = {
        {"a control made with a live owner and freed leaves its Components, widget and all",
         "var f: TscriptForm; b: TButton; i, w, c, m: Integer;\nbegin\n"
         "  f := TscriptForm.Create(nil); c := f.ComponentCount;\n"
         "  b := TButton.Create(f); b.Free; b := nil;\n"
         "  w := livewidgets; m := inuse;\n"
         "  for i := 1 to 1000 do begin\n"
         "    b := TButton.Create(f); b.Parent := f; b.Free;\n  end;\n"
         "  b := nil;\n"
         "  textout(c); textout(f.ComponentCount - c); textout(livewidgets - w);\n"
         "  textout(inuse - m);\nend.",
         "13|0|0|0", ""},
        {"components freed in the order they were made; ComponentIndex counts the live ones",
         "var f: TscriptForm; a: array of TButton; i, c: Integer;\nbegin\n"
         "  f := TscriptForm.Create(nil); c := f.ComponentCount; SetLength(a, 1000);\n"
         "  for i := 0 to 999 do a[i] := TButton.Create(f);\n"
         "  textout(f.ComponentCount - c);\n"
         "  for i := 0 to 997 do a[i].Free;\n"
         "  textout(f.ComponentCount - c);\n"
         "  textout(a[998].ComponentIndex); textout(a[999].ComponentIndex);\n"
         "  a[999].ComponentIndex := 0;\n"
         "  textout(a[999].ComponentIndex); textout(a[998].ComponentIndex);\n"
         "  textout(f.Components[11] = a[998]);\nend.",
         "1000|2|10|11|0|11|True", ""},
        {"every component of a script window freed through Components, from the last",
         "var f: TscriptForm; d: TSaveDialog; i, w: Integer;\nbegin\n"
         "  w := livewidgets; f := TscriptForm.Create(nil); d := f.SaveDialog1;\n"
         "  for i := f.ComponentCount - 1 downto 0 do f.Components[i].Free;\n"
         "  textout(f.ComponentCount); f.Free; textout(livewidgets - w);\n"
         "  textout(d.FileName);\nend.",
         "0|0", "TSaveDialog: the object has been freed; Line 6"},
        {"owned buttons freed through Components from the last, then from the first",
         "var f: TscriptForm; i, c: Integer;\nbegin\n"
         "  f := TscriptForm.Create(nil); c := f.ComponentCount;\n"
         "  for i := 1 to 3000 do TButton.Create(f);\n"
         "  for i := f.ComponentCount - 1 downto 0 do f.Components[i].Free;\n"
         "  textout(f.ComponentCount); f.Free; f := TscriptForm.Create(nil);\n"
         "  for i := 1 to 3000 do TButton.Create(f);\n"
         "  while f.ComponentCount > 0 do f.Components[0].Free;\n"
         "  textout(f.ComponentCount); textout(f.Components[0] = nil);\nend.",
         "0|0", "List index out of bounds (0); Line 9"},
        {"components freed from the front, the end and the middle keep their order",
         "var e: TEdit; b: array of TButton; i: Integer;\nbegin\n"
         "  e := TEdit.Create(nil); SetLength(b, 8);\n"
         "  for i := 0 to 7 do b[i] := TButton.Create(e);\n"
         "  b[0].Free; b[1].Free; b[4].Free; b[7].Free; b[6].ComponentIndex := 0;\n"
         "  textout(e.ComponentCount); textout(b[6].ComponentIndex);\n"
         "  textout(b[5].ComponentIndex); textout(e.Components[1] = b[2]);\n"
         "  textout(e.Components[3] = b[5]); b[6].Free; b[3].Free;\n"
         "  textout(e.Components[1] = b[5]); textout(e.Components[2] = nil);\nend.",
         "4|0|3|True|True|True", "List index out of bounds (2); Line 9"},
        {"labels among buttons freed through Components from the last; gaps left in the middle "
         "keep the order and the indices",
         "var e: TEdit; c: array of TObject; i: Integer; s: string;\nbegin\n"
         "  e := TEdit.Create(nil); SetLength(c, 12);\n"
         "  for i := 0 to 11 do begin\n"
         "    if i mod 3 = 1 then c[i] := TLabel.Create(e) else c[i] := TButton.Create(e);\n"
         "    c[i].Tag := i;\n  end;\n"
         "  c[4].Free; c[7].Free; textout(e.ComponentCount); textout(c[8].ComponentIndex);\n"
         "  textout(e.Components[4] = c[5]); textout(e.Components[6] = c[8]);\n"
         "  for i := e.ComponentCount - 1 downto 0 do\n"
         "    if e.Components[i] is TLabel then e.Components[i].Free;\n"
         "  for i := 0 to e.ComponentCount - 1 do s := s + ' ' + IntToStr(e.Components[i].Tag);\n"
         "  textout(s); textout(c[11].ComponentIndex);\nend.",
         "10|6|True|True| 0 2 3 5 6 8 9 11|7", ""},
        {"components freed at random among new ones stay in the order and at the indices of "
         "a plain list",
         "var e: TEdit; b: TButton; live: array of Integer; n, t, k, i, j, bad: Integer;\n"
         "begin\n"
         "  e := TEdit.Create(nil); RandSeed := 7; n := 300; t := n; SetLength(live, n);\n"
         "  for i := 0 to n - 1 do begin b := TButton.Create(e); b.Tag := i; live[i] := i end;\n"
         "  bad := 0;\n"
         "  while n > 0 do begin\n"
         "    if Random(5) = 0 then begin\n"
         "      b := TButton.Create(e); b.Tag := t; SetLength(live, n + 1); live[n] := t;\n"
         "      t := t + 1; n := n + 1;\n    end;\n"
         "    k := Random(n); e.Components[k].Free;\n"
         "    for j := k to n - 2 do live[j] := live[j + 1];\n"
         "    n := n - 1;\n"
         "    for i := 0 to n - 1 do\n"
         "      if (e.Components[i].Tag <> live[i]) or (e.Components[i].ComponentIndex <> i) then\n"
         "        bad := bad + 1;\n"
         "  end;\n"
         "  textout(bad); textout(e.ComponentCount);\nend.",
         "0|0", ""},
        {"FreeAndNil of an owned control",
         "var f: TscriptForm; b: TButton; c: Integer;\nbegin\n"
         "  f := TscriptForm.Create(nil); c := f.ComponentCount;\n"
         "  b := TButton.Create(f); textout(f.ComponentCount - c);\n"
         "  FreeAndNil(b); textout(f.ComponentCount - c); textout(b = nil);\nend.",
         "1|0|True", ""},
        {"free via the owner: what it owns goes with it, once",
         "var e: TEdit; b, d: TButton; w: Integer;\nbegin\n"
         "  w := livewidgets;\n"
         "  e := TEdit.Create(nil); b := TButton.Create(e); b.Parent := e;\n"
         "  d := TButton.Create(e); textout(e.ComponentCount); d.Free;\n"
         "  textout(e.ComponentCount); e.Free; textout(livewidgets - w);\n"
         "  b.Caption := 'x';\nend.",
         "2|1|0", "TButton: the object has been freed; Line 7"},
        {"DestroyComponents leaves a form only its styler and file dialogs",
         "var f: TscriptForm; b: TButton;\nbegin\n"
         "  f := TscriptForm.Create(nil);\n"
         "  b := TButton.Create(f); b.Parent := f;\n"
         "  f.DestroyComponents; textout(f.ComponentCount); textout(b = nil);\n"
         "  b.Parent := f;\nend.",
         "3|False", "TButton: the object has been freed; Line 6"},
        {"controls made and freed in an event routine go at Free",
         "var f: TscriptForm;\n"
         "procedure Shown(Sender: TObject);\nvar l: TLabel; i, w: Integer;\nbegin\n"
         "  w := livewidgets;\n"
         "  for i := 1 to 1000 do begin\n"
         "    l := TLabel.Create(f); l.Parent := f; l.Text := 'x'; l.Free;\n  end;\n"
         "  textout(livewidgets - w); textout(f.ComponentCount);\nend;\n"
         "begin\n  f := TscriptForm.Create(nil); f.OnShow := Shown; f.Show; f.Free;\nend.",
         "0|13", ""},
        {"controls made and freed in the window system's events go at Free",
         "var f: TscriptForm; e: TEdit; k, left, i: Integer;\n"
         "procedure Churn(Sender: TObject);\nvar l: TLabel; i, w: Integer;\nbegin\n"
         "  w := livewidgets; k := k + 1;\n"
         "  for i := 1 to 300 do begin\n"
         "    l := TLabel.Create(f); l.Parent := f; l.Text := 'x'; l.Free;\n  end;\n"
         "  left := left + livewidgets - w;\nend;\n"
         "procedure Painted(Sender: TObject; Canvas: TCanvas; const ARect: TRectF);\n"
         "begin\n  f.OnPaint := nil; Churn(Sender);\nend;\n"
         "begin\n  f := TscriptForm.Create(nil); e := TEdit.Create(f); e.Parent := f;\n"
         "  f.OnActivate := Churn; f.OnPaint := Painted; e.OnEnter := Churn; f.Show;\n"
         "  while (k < 2) and (i < 200) do begin sleep(20); i := i + 1; end;\n"
         "  f.OnActivate := nil; e.SetFocus;\n"
         "  while (k < 3) and (i < 400) do begin sleep(20); i := i + 1; end;\n"
         "  textout(k >= 3); textout(left);\n  f.Free;\nend.",
         "True|0", ""},
        {"a control freed in a sibling's OnPaint waits for the paint, then goes",
         "var f: TscriptForm; a, b: TButton; w: Integer;\n"
         "procedure Painted(Sender: TObject; Canvas: TCanvas; const ARect: TRectF);\n"
         "begin\n  a.OnPaint := nil; b.Free; textout(livewidgets - w);\nend;\n"
         "begin\n  f := TscriptForm.Create(nil); a := TButton.Create(f); a.Parent := f;\n"
         "  b := TButton.Create(f); b.Parent := f; w := livewidgets;\n"
         "  a.OnPaint := Painted; f.Show; sleep(100); textout(livewidgets - w);\n"
         "  f.Free;\nend.",
         "0|-1", ""},
        {"a control freed in its own event waits for it: an edit freed in its OnChange",
         "var e: TEdit; w: Integer;\n"
         "procedure Changed(Sender: TObject);\nbegin\n"
         "  Sender.Free; textout(livewidgets - w);\nend;\n"
         "begin\n  e := TEdit.Create(nil); e.Parent := scriptoutputForm; e.OnChange := Changed;\n"
         "  w := livewidgets; e.Text := 'x'; textout(livewidgets - w);\n"
         "  textout(e.Text);\nend.",
         "0|0", "TEdit: the object has been freed; Line 9"},
        {"a form freed in its own OnShow",
         "var f: TscriptForm;\n"
         "procedure Shown(Sender: TObject);\nbegin\n  f.Free; textout('freed');\nend;\n"
         "begin\n  f := TscriptForm.Create(nil); f.OnShow := Shown; f.Show;\n"
         "  textout(f = nil);\n  f.Show;\nend.",
         "freed|False", "TscriptForm: the object has been freed; Line 9"},
        {"forms freed at the top level go at Free, shown or not",
         "var f: TscriptForm; i, w: Integer;\nbegin\n  w := livewidgets;\n"
         "  for i := 1 to 200 do begin\n"
         "    f := TscriptForm.Create(nil); f.Free;\n  end;\n"
         "  textout(livewidgets - w);\n"
         "  f := TscriptForm.Create(nil); f.Show; f.Free; textout(livewidgets - w);\nend.",
         "0|0", ""},
        {"a form closed with caFree at the top level goes at Close",
         QString(formClosing) +
             "var f: TscriptForm; w: Integer;\nbegin\n  w := livewidgets;\n"
             "  f := TscriptForm.Create(nil); f.OnClose := Closing; f.Show; f.Close;\n"
             "  textout(livewidgets - w);\n  f.Show;\nend.",
         "0", "TscriptForm: the object has been freed; Line 10"},
        {"a form freed while its Opacity animates",
         "var f: TscriptForm; w: Integer;\nbegin\n  w := livewidgets;\n"
         "  f := TscriptForm.Create(nil); f.Show; f.AnimateFloat('Opacity', 0, 0.3);\n"
         "  sleep(50); f.Free; textout(livewidgets - w);\n  sleep(400); textout('after');\nend.",
         "0|after", ""},
        {"a form closed with caFree while its Opacity animates",
         QString(formClosing) + "var f: TscriptForm; w: Integer;\nbegin\n  w := livewidgets;\n"
                                "  f := TscriptForm.Create(nil); f.OnClose := Closing; f.Show;\n"
                                "  f.AnimateFloat('Opacity', 0, 0.3); sleep(50); f.Close;\n"
                                "  textout(livewidgets - w); sleep(400); textout('after');\nend.",
         "0|after", ""},
        {"a fade-out, then caFree",
         QString(formClosing) +
             "var f: TscriptForm; w: Integer;\nbegin\n  w := livewidgets;\n"
             "  f := TscriptForm.Create(nil); f.OnClose := Closing; f.Show;\n"
             "  f.AnimateFloatWait('Opacity', 0, 0.1); f.Close; textout(livewidgets - w);\nend.",
         "0", ""},
        {"a form freed with the animations of its controls running",
         "var f: TscriptForm; b: TButton;\nbegin\n"
         "  f := TscriptForm.Create(nil); b := TButton.Create(f); b.Parent := f; f.Show;\n"
         "  b.AnimateFloat('Position.X', 200, 0.3);\n"
         "  b.AnimateColor('TextSettings.FontColor', TAlphaColors.Red, 0.3);\n"
         "  sleep(50); f.Free; sleep(400); textout('after');\nend.",
         "after", ""},
        {"an animation's step runs an event routine that frees the animated control",
         "var f: TscriptForm; a, c: TLabel;\n"
         "procedure Resized(Sender: TObject);\nbegin\n"
         "  if a <> nil then begin\n    a.Free; a := nil; textout('freed');\n  end;\nend;\n"
         "begin\n  f := TscriptForm.Create(nil); f.TMSFMXMemo1.Free; f.Panel1.Free;\n"
         "  a := TLabel.Create(f); a.Parent := f; a.Align := TAlignLayout.Left; a.Width := 50;\n"
         "  c := TLabel.Create(f); c.Parent := f; c.Align := TAlignLayout.Client;\n"
         "  f.Show; c.OnResize := Resized;\n"
         "  a.AnimateFloat('Width', 100, 0.1); sleep(300); textout(f.ComponentCount);\n"
         "  f.Free;\nend.",
         "freed|4", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lines("begin end.");
        const int before = liveWidgets();
        dialogs().clear();
        EXPECT_EQ(lines(c.script), c.output);
        EXPECT_EQ(dialogs().errors().join('\n').toStdString(), c.error);
        // The run's objects are gone, widgets and all.
        EXPECT_EQ(liveWidgets(), before);
        wait(20);
        EXPECT_EQ(dialogs().errors().join('\n').toStdString(), c.error);
    }
}

// The window system's own events on a form the run left open: a button's OnClick frees the
// button itself, or the form it sits on (its press still on the stack: they go after it), and the
// close box of a form whose OnClose answers caFree while its Opacity animates. No error follows,
// and nothing of the form is left.
// Controls on a parent freed from the end and from the middle, moved by their Index and put
// on it again: the parent's Children keep their order, a control that joins gets the TabOrder
// of the count of its new siblings, and the widgets stack in the order of the Children (one
// shown again goes back under the next sibling, past the freed ones, not on top).
TEST_F(ScriptFrees, ControlsOnAParentKeepTheirOrderTabOrderAndStacking) {
    const QString script =
        "var e: TEdit; c: array of TButton; n: TButton; i: Integer;\n"
        "function kids: string;\nvar i: Integer;\nbegin\n  Result := '';\n"
        "  for i := 0 to e.ChildrenCount - 1 do\n"
        "    Result := Result + ' ' + IntToStr(e.Children[i].Tag);\nend;\n"
        "begin\n  e := TEdit.Create(nil); e.Text := 'holder'; SetLength(c, 10);\n"
        "  for i := 0 to 9 do begin\n"
        "    c[i] := TButton.Create(nil); c[i].Tag := i; c[i].Text := 'b' + IntToStr(i);\n"
        "    c[i].Parent := e;\n  end;\n"
        "  c[9].Free; c[2].Free; c[5].Free; c[6].Free; c[0].Free;\n"
        "  textout(kids); textout(stacking);\n"
        "  n := TButton.Create(nil); n.Tag := 10; n.Text := 'b10'; n.Parent := e;\n"
        "  textout(n.TabOrder);\n"
        "  c[4].Visible := False; c[4].Visible := True; textout(stacking);\n"
        "  c[7].Index := 0; textout(kids); textout(stacking);\n"
        "  c[3].Free; c[1].Free; c[4].Free; c[8].Free;\n"
        "  textout(kids); textout(c[7].Index); textout(n.Index);\n"
        "  c[7].Visible := False; c[7].Visible := True; textout(stacking);\n"
        "  c[7].Parent := nil; c[7].Parent := e;\n"
        "  textout(kids); textout(c[7].TabOrder); textout(stacking);\n"
        "  c[7].Parent := e; textout(c[7].TabOrder); textout(kids);\n"
        "  n.Free; c[7].Free; textout(e.ChildrenCount);\nend.";
    EXPECT_EQ(lines(script),
              " 1 3 4 7 8| 1 3 4 7 8|5| 1 3 4 7 8 10| 7 1 3 4 8 10| 7 1 3 4 8 10| 7 10|0|1|"
              " 7 10| 10 7|1| 10 7|1| 10 7|0");
}

TEST_F(ScriptFrees, AFormsOwnEventsFreeingIt) {
    const QString script = "var f: TscriptForm; a, b: TButton;\n" + QString(formClosing) +
                           "procedure Gone(Sender: TObject);\nbegin\n  Sender.Free;\nend;\n"
                           "procedure FreeForm(Sender: TObject);\nbegin\n  f.Free;\nend;\n"
                           "begin\n"
                           "  f := TscriptForm.Create(nil); f.OnClose := Closing;\n"
                           "  a := TButton.Create(f); a.Parent := f; a.Text := 'Self';\n"
                           "  a.Position.Y := 40; a.OnClick := Gone;\n"
                           "  b := TButton.Create(f); b.Parent := f; b.Text := 'Form';\n"
                           "  b.Position.Y := 80; b.OnClick := FreeForm;\n"
                           "  f.Show;%1\nend.";
    auto click = [](QDialog& d, const char* text) {
        QPushButton* b = buttonNamed(d, text);
        ASSERT_NE(b, nullptr) << text;
        QTest::mouseClick(b, Qt::LeftButton);
    };
    lines("begin end.");
    const int before = liveWidgets();
    struct Step {
        const char* start;   // after f.Show
        const char* button;  // clicked, or nullptr for the close box
    } steps[] = {
        {"", "Self"},
        {"", "Form"},
        {" f.AnimateFloat('Opacity', 0, 0.3);", nullptr},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button ? s.button : "close box");
        dialogs().clear();
        run(script.arg(s.start));
        QDialog* d = shownForm();
        ASSERT_NE(d, nullptr);
        const int shown = liveWidgets();
        if (s.button) {
            // The button's press is still running as its routine frees it (or the form
            // holding it): both go after it, once the window system's loop is back.
            const QPointer<QWidget> button = buttonNamed(*d, s.button), form = d;
            click(*d, s.button);
            EXPECT_TRUE(button && form);
            loopBack();
            EXPECT_FALSE(button);
            EXPECT_EQ(bool(form), std::string(s.button) == "Self");
        } else {
            // Its closing runs inside the window system's close: it goes after that.
            const QPointer<QWidget> form = d;
            wait(50);
            d->close();
            EXPECT_TRUE(form);
            loopBack();
            EXPECT_FALSE(form);
        }
        wait(400);
        EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
        // The button, or the form and everything on it.
        EXPECT_EQ(liveWidgets(), s.button && std::string(s.button) == "Self" ? shown - 1 : before);
        lines("begin end.");
        EXPECT_EQ(liveWidgets(), before);
    }
}

// A form freed from its button's OnResize while the form's own OnResize runs, which then shows
// a modal form: the modal form's loop lets the window system's events through, and the freed
// form outlasts its resize all the same.
TEST_F(ScriptFrees, AFormFreedInANestedEventOutlastsTheOuterRoutinesShowModal) {
    ModalUserScope scope;
    scope.user->act = [](QDialog& d) {
        wait(50);
        d.reject();
    };
    lines("begin end.");
    const int before = liveWidgets();
    EXPECT_EQ(
        lines("var f, g: TscriptForm; b: TButton; n: Integer;\n"
              "procedure Outer(Sender: TObject);\nbegin\n"
              "  if b = nil then Exit;\n  b.Width := b.Width + 10; g.ShowModal; n := n + 1;\n"
              "end;\n"
              "procedure Nested(Sender: TObject);\nbegin\n  f.Free; f := nil; b := nil;\nend;\n"
              "begin\n  g := TscriptForm.Create(nil);\n"
              "  f := TscriptForm.Create(nil); b := TButton.Create(f); b.Parent := f;\n"
              "  f.Show; b.OnResize := Nested; f.OnResize := Outer;\n"
              "  try f.Width := f.Width + 40; except end;\n  textout(n);\nend."),
        "1");
    EXPECT_EQ(scope.user->shown, 1);
    EXPECT_TRUE(scope.user->errors().isEmpty()) << scope.user->errors().join('\n').toStdString();
    EXPECT_EQ(liveWidgets(), before);
}
