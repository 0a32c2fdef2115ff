// is, as and typecasts in a button's OnClick as handlers use them on their Sender, over the
// framework's class tree (a TButton is a TCustomButton ... TControl, TFmxObject, TComponent,
// TObject; a script window's TSpeedButton is a TCustomButton but no TButton).
#include <QDialog>
#include <QPushButton>

#include "scripting/scriptkit.h"

namespace {

class ScriptCasts : public ScriptRunTest {
protected:
    // The lines a run writes, joined by "|".
    std::string lines(const QString& script) { return run(script).join('|').toStdString(); }
};

// A form with a button Go whose OnClick runs the statements %1 (c a TControl, n a TObject); the
// user clicks Go, then the form closes.
const char* const senderScript = R"(var f: TscriptForm; b: TButton; e: TEdit;
procedure Clicked(Sender: TObject);
var c: TControl; n: TObject;
begin
  %1
  f.Close;
end;
begin
  f := TscriptForm.Create(nil); f.Caption := 'Casts';
  b := TButton.Create(f); b.Parent := f; b.Text := 'Go'; b.OnClick := Clicked;
  e := TEdit.Create(f); e.Parent := f; e.Text := 'edit'; e.Position.Y := 40;
  f.ShowModal;
  f.Free;
end.)";

}  // namespace

TEST_F(ScriptCasts, TheSenderOfAClickIsTestedAndCast) {
    ModalUserScope scope;
    scope.user->act = [](QDialog& f) {
        QPushButton* go = buttonNamed(f, "Go");
        ASSERT_NE(go, nullptr);
        go->click();
    };
    struct Case {
        const char* statements;
        const char* output;
    };
    const Case cases[] = {
        // The class and each of its ancestors; none of the other classes.
        {"textout(Sender is TButton); textout(Sender is TCustomButton); "
         "textout(Sender is TControl); textout(Sender is TFmxObject); "
         "textout(Sender is TComponent); textout(Sender is TObject);",
         "True|True|True|True|True|True"},
        {"textout(Sender is TEdit); textout(Sender is TscriptForm); textout(Sender is TLabel); "
         "textout(Sender is Exception); textout(f is TForm); textout(f.runSpeedButton is "
         "TCustomButton); textout(f.runSpeedButton is TButton);",
         "False|False|False|False|True|True|False"},
        {"if Sender is TButton then textout('button') else textout('other');", "button"},
        // Members of the cast object, read and written.
        {"textout((Sender as TButton).Text); (Sender as TButton).Text := 'Done'; textout(b.Text);",
         "Go|Done"},
        {"textout(TButton(Sender).Text); TButton(Sender).Text := 'Cast'; "
         "textout(TButton(Sender).Width + (Sender as TControl).Height);",
         "Go|102"},
        {"c := Sender as TControl; textout(c = b); textout(c is TButton); "
         "textout((Sender as TObject).ClassName); textout(TComponent(f).ClassName);",
         "True|True|TButton|TscriptForm"},
        // nil is of no class and casts to nil.
        {"n := nil; textout(n is TObject); textout((n as TButton) = nil); "
         "textout(TButton(n) = nil);",
         "False|True|True"},
        // A class the object is not of: as and the typecast both raise EInvalidCast.
        {"try textout((Sender as TEdit).Text) except on E: EInvalidCast do "
         "textout(E.ClassName + ': ' + E.Message) end;",
         "EInvalidCast: Invalid class typecast"},
        {"try textout(TEdit(Sender).Text) except on E: Exception do textout(E.Message) end; "
         "try textout(TButton(e).Text) except on E: Exception do textout(E.Message) end;",
         "Invalid class typecast|Invalid class typecast"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statements);
        EXPECT_EQ(lines(QString(senderScript).arg(c.statements)), c.output);
        EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
        dialogs().clear();
    }
}

// A cast that fails in a handler stops the run as any exception there does, with its line; a
// class test of something that is no class is refused when the script is compiled.
TEST_F(ScriptCasts, AFailedCastAndAWrongClassAreReportedWithTheirLine) {
    ModalUserScope scope;
    scope.user->act = [](QDialog& f) { buttonNamed(f, "Go")->click(); };
    run(QString(senderScript).arg("textout((Sender as TEdit).Text);"));
    EXPECT_EQ(dialogs().errors(), QStringList({"Invalid class typecast; Line 5"}));
    dialogs().clear();
    run(QString(senderScript).arg("if Sender is b then textout(1);"));
    EXPECT_EQ(dialogs().errors(), QStringList({"Class type expected after IS; Line 5"}));
}

// The parts a control or form keeps are TPersistents, as the framework derives them: a TFont,
// TPosition, TBounds (Margins and Padding), TTextSettings, TControlSize and a form's TBrush
// (by way of TInterfacedPersistent) answer is, as and the typecast as their classes, and a
// variable may be declared with their classes. None of them is a control or a component.
TEST_F(ScriptCasts, AControlsPartsArePersistents) {
    EXPECT_EQ(
        lines(
            "var p: TPersistent; fn: TFont;\n"
            "begin\n"
            "b := TButton.Create(nil); f := TscriptForm.Create(nil);\n"
            "textout(b.Font is TPersistent); textout(b.Font is TFont);\n"
            "textout(b.Position is TPersistent); textout(b.Position is TPosition);\n"
            "textout(b.Margins is TPersistent); textout(b.Margins is TBounds);\n"
            "textout(b.Padding is TBounds); textout(b.Scale is TPersistent);\n"
            "textout(b.TextSettings is TPersistent); textout(b.TextSettings.Font is "
            "TFont);\n"
            "textout(b.Size is TPersistent); textout(f.Fill is TBrush);\n"
            "textout(f.Fill is TInterfacedPersistent); textout(f.Fill is TPersistent);\n"
            "textout(b.Font is TControl); textout(b.Font is TComponent); "
            "textout(b.Font is TPosition); textout(b.Font is TObject);\n"
            "p := b.Font as TPersistent; textout(p = b.Font);\n"
            "fn := TFont(b.TextSettings.Font); fn.Size := 20; textout(b.TextSettings.Font.Size);\n"
            "textout(TPersistent(f.Fill) = f.Fill); textout(TFont.ClassParent.ClassName);\n"
            "try p := b.Margins as TControl except on E: EInvalidCast do "
            "textout(E.Message) end;\n"
            "try fn := TFont(b.Position) except on E: EInvalidCast do "
            "textout(E.Message) end;\n"
            "textout(f.Border is TPersistent); textout(f.FormFactor is TPersistent);\n"
            "textout(f.SystemStatusBar is TPersistent); textout(f.Constraints is TPersistent);\n"
            "textout(b.Touch is TPersistent); textout(TCaret.ClassParent.ClassName);\n"
            "textout(TSaveDialog.InheritsFrom(TComponent));\n"
            "b.Free; f.Free;\n"
            "end."),
        "True|True|True|True|True|True|True|True|True|True|True|True|True|True|"
        "False|False|False|True|True|20|True|TPersistent|"
        "Invalid class typecast|Invalid class typecast|"
        "True|True|True|True|True|TCustomCaret|True");
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}
