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
