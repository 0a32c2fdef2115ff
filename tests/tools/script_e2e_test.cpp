// End to end through the driver: a script file opened into the script window and run on R's
// trees (girth, height and volume of 31 felled black cherry trees; Ryan, Joiner and Ryan 1976).
// The script (tests/data/trees_regression.pas) fits volume on girth by least squares, shows
// its numbers in message boxes and writes the fitted values into the grid. References:
//   R: coef(lm(Volume ~ Girth, trees)) = -36.94345912457858, 5.06585642284377;
//      mean(trees$Girth) = 13.2483870967742; fitted(...)[1] = 5.10314918502479
//   SciPy: stats.skew(trees$Volume, bias=False) = 1.1192600146834015
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include "driver/driver.h"
#include "support/testkit.h"

using ScriptEndToEnd = VornTest;

TEST_F(ScriptEndToEnd, TreesRegression) {
    QString out;
    QTextStream s(&out);
    const int rc =
        runDriver({"--paste", VORN_TEST_DATA "/trees.tsv", "--select", "A1:C31", "--command",
                   "Script>Open scripting", "--answer", VORN_TEST_DATA "/trees_regression.pas",
                   "--click", "openSpeedButton", "--click", "runSpeedButton", "--dump-grid"},
                  s);
    EXPECT_EQ(rc, driverOk);
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    for (const char* line :
         {"INFO: n 31\n", "INFO: mean girth 13.248387096774", "INFO: skew volume 1.11926001468",
          "INFO: slope 5.065856422", " intercept -36.94345912", "\tGirth\tHeight\tVolume\tFitted\n",
          "\t8.3\t70\t10.3\t5.1031491850"})
        EXPECT_TRUE(out.contains(line)) << line << "\n" << out.toStdString();
}

namespace {

// Runs a script through the driver as a user does: opened into the script window and run. The
// driver's output (its message boxes).
QString runScript(const QString& script) {
    QTemporaryDir dir;
    const QString path = dir.filePath("script.pas");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(script.toUtf8());
    file.close();
    QString out;
    QTextStream s(&out);
    EXPECT_EQ(runDriver({"--command", "Script>Open scripting", "--answer", path, "--click",
                         "openSpeedButton", "--click", "runSpeedButton"},
                        s),
              driverOk);
    return out;
}

}  // namespace

// A widget freed from a nested event while its own event (or one of a control it holds) is still
// running: the outer routine then waits (Sleep, AnimateFloatWait), which lets the window
// system's events through, and the window system goes on with the outer event once the routine
// returns. The widget must outlast that event: the program goes on, and the run ends.
TEST_F(ScriptEndToEnd, WidgetFreedWhileItsOwnEventRuns) {
    // %1: the outer event's routine, %2: the nested one, %3: how the outer one waits.
    const QString frame =
        "var f, g: TscriptForm; a, b: TButton; n: Integer;\n"
        "procedure Outer(Sender: TObject);\nbegin\n"
        "  if b = nil then Exit;\n  b.Width := b.Width + 10; %3;\n  n := n + 1;\nend;\n"
        "procedure OuterPaint(Sender: TObject; Canvas: TCanvas; const ARect: TRectF);\n"
        "begin\n  Outer(Sender);\nend;\n"
        "procedure Nested(Sender: TObject);\nbegin\n  %2;\nend;\n"
        "begin\n"
        "  g := TscriptForm.Create(nil); g.Show;\n"
        "  f := TscriptForm.Create(nil); f.TMSFMXMemo1.Free; f.Panel1.Free;\n"
        "  a := TButton.Create(f); a.Parent := f;\n"
        "  b := TButton.Create(f); b.Parent := f; b.Position.Y := 40;\n"
        "  f.Show; sleep(100);\n"
        "  b.OnResize := Nested; %1\n"
        "  sleep(300);\n"
        "  ShowMessage('ran ' + IntToStr(n)); g.Free;\nend.";
    struct Case {
        const char* name;
        const char* outer;   // sets the outer routine off
        const char* nested;  // frees
        const char* wait;
    };
    const Case cases[] = {
        {"a form's OnResize, its button's OnResize frees the form",
         "f.OnResize := Outer; try f.Width := f.Width + 40; except end;",
         "f.Free; f := nil; a := nil; b := nil", "sleep(100)"},
        {"the same, the outer routine waiting for an animation",
         "f.OnResize := Outer; try f.Width := f.Width + 40; except end;",
         "f.Free; f := nil; a := nil; b := nil", "g.AnimateFloatWait('Opacity', 0.5, 0.1)"},
        {"two buttons: the first one's OnResize, the second one's frees the first",
         "a.OnResize := Outer; a.AnimateFloat('Width', 150, 0.05);",
         "if a <> nil then a.Free; a := nil", "sleep(100)"},
        {"a form's OnPaint, its button's OnResize frees the form",
         "f.OnPaint := OuterPaint; f.Repaint;", "f.Free; f := nil; a := nil; b := nil",
         "sleep(100)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = runScript(frame.arg(c.outer, c.nested, c.wait));
        EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
        EXPECT_TRUE(out.contains("INFO: ran 1\n")) << out.toStdString();
    }
}

// An OnPaint that makes and frees labels on its own form (each a paint the form asks for) and
// lets the window system's events through meanwhile: the form is not painted again inside its
// OnPaint, but after it, and the run ends.
TEST_F(ScriptEndToEnd, OnPaintIsNotEnteredAgainByItsOwnForm) {
    const QString out = runScript(
        "var f: TscriptForm; depth, deepest, runs, i: Integer;\n"
        "procedure Painted(Sender: TObject; Canvas: TCanvas; const ARect: TRectF);\n"
        "var l: TLabel; i: Integer;\nbegin\n"
        "  depth := depth + 1; runs := runs + 1;\n"
        "  if depth > deepest then deepest := depth;\n"
        "  if runs <= 3 then begin\n"
        "    for i := 1 to 300 do begin\n"
        "      l := TLabel.Create(f); l.Parent := f; l.Text := 'x'; l.Free;\n    end;\n"
        "    sleep(100);\n  end;\n"
        "  depth := depth - 1;\nend;\n"
        "begin\n"
        "  f := TscriptForm.Create(nil); f.OnPaint := Painted; f.Show;\n"
        "  while (runs < 3) and (i < 200) do begin sleep(50); i := i + 1; end;\n"
        "  ShowMessage('deepest ' + IntToStr(deepest));\n"
        "  if runs > 1 then ShowMessage('painted again');\n  f.Free;\nend.");
    EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
    EXPECT_TRUE(out.contains("INFO: deepest 1\nINFO: painted again\n")) << out.toStdString();
}
