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

// A form is never painted inside its own paint routine, whatever asks for it meanwhile: the
// routine resizes the form and waits (the window system's resize and expose of the window), a
// control's routine resizes its form, two forms' routines widen each other, an animation resizes
// the form while a slow routine runs, or the routine closes the form and waits. Each of these
// ended the program. Every run ends with its message, no paint routine ran inside its own, and
// the form has the size the script gave it (its width as the first paint began, and 20 more).
TEST_F(ScriptEndToEnd, NoFormIsPaintedInsideItsOwnPaint) {
    // %1: what a paint routine does the first two times (the routine of f, or of b on f with
    // b.OnPaint, or of g), %2: its routines set and the forms shown, %3: the end's message, %4:
    // what the run waits for (some seconds at most, on a loaded machine).
    const QString frame =
        "var f, g: TscriptForm; b, h: TButton; nf, ng, df, dg, deepest, w0, h0, k: Integer;\n"
        "x: Double;\n"
        "procedure FPaint(Sender: TObject; Canvas: TCanvas; const ARect: TRectF);\n"
        "begin\n  Inc(df); if df > deepest then deepest := df; Inc(nf);\n"
        "  if nf = 1 then begin w0 := f.Width; h0 := f.Height; end;\n"
        "  if nf < 3 then begin %1; end;\n  Dec(df);\nend;\n"
        "procedure GPaint(Sender: TObject; Canvas: TCanvas; const ARect: TRectF);\n"
        "begin\n  Inc(dg); if dg > deepest then deepest := dg; Inc(ng);\n"
        "  if ng < 3 then begin f.Width := f.Width + 10; Sleep(20); end;\n  Dec(dg);\nend;\n"
        "procedure SlowPaint(Sender: TObject; Canvas: TCanvas; const ARect: TRectF);\n"
        "var k: Integer;\nbegin\n  Inc(df); if df > deepest then deepest := df; Inc(nf);\n"
        "  for k := 1 to 400000 do x := x + Sqrt(k);\n  Dec(df);\nend;\n"
        "begin\n"
        "  f := TscriptForm.Create(nil); g := TscriptForm.Create(nil);\n"
        "  b := TButton.Create(f); b.Parent := f; h := TButton.Create(g); h.Parent := g;\n"
        "  %2;\n  while not (%4) and (k < 250) do begin Sleep(20); Inc(k); end;\n"
        "  ShowMessage('deepest ' + IntToStr(deepest) + ', ' + %3);\n  f.Free; g.Free;\nend.";
    const QString widened = "'widened ' + IntToStr(f.Width - w0)";
    struct Case {
        const char* name;
        const char* paint;
        const char* start;
        QString end;
        const char* expected;
        const char* until = "nf >= 3";
    };
    const Case cases[] = {
        {"the form's OnPaint widens it and waits", "f.Width := f.Width + 10; Sleep(20)",
         "f.OnPaint := FPaint; f.Show", widened, "deepest 1, widened 20"},
        {"the same with its height", "f.Height := f.Height + 10; Sleep(20)",
         "f.OnPaint := FPaint; f.Show", "'heightened ' + IntToStr(f.Height - h0)",
         "deepest 1, heightened 20"},
        {"the same with SetBounds", "f.SetBounds(f.Left, f.Top, f.Width + 10, f.Height); Sleep(20)",
         "f.OnPaint := FPaint; f.Show", widened, "deepest 1, widened 20"},
        {"the same, waiting for an animation of another form's control",
         "f.Width := f.Width + 10; h.AnimateFloatWait('Opacity', 0.5, 0.05)",
         "g.Show; f.OnPaint := FPaint; f.Show", widened, "deepest 1, widened 20"},
        {"a button's OnPaint widens its form", "f.Width := f.Width + 10; Sleep(20)",
         "b.OnPaint := FPaint; f.Show", widened, "deepest 1, widened 20"},
        {"a button's OnPainting widens its form", "f.Width := f.Width + 10; Sleep(20)",
         "b.OnPainting := FPaint; f.Show", widened, "deepest 1, widened 20"},
        {"two forms' OnPaints widen each other", "g.Width := g.Width + 10; Sleep(20)",
         "f.OnPaint := FPaint; g.OnPaint := GPaint; f.Show; g.Show",
         "'both ' + IntToStr(Ord((nf >= 2) and (ng >= 2)))", "deepest 1, both 1",
         "(nf >= 2) and (ng >= 2)"},
        {"an animation resizes the form while its slow OnPaint runs", "",
         "f.OnPaint := SlowPaint; f.Show; Sleep(50); f.AnimateFloat('Width', 500, 1.0)",
         "'width ' + IntToStr(f.Width)", "deepest 1, width 500", "f.Width = 500"},
        {"the OnPaint closes its form and waits; the form is shown again after",
         "if nf = 1 then begin f.Close; Sleep(100); end",
         "f.OnPaint := FPaint; f.Show; Sleep(300); f.Show",
         "'painted again ' + IntToStr(Ord(nf > 1))", "deepest 1, painted again 1", "nf > 1"},
        {"the OnPaint closes its form, waits and shows it again",
         "if nf = 1 then begin f.Close; Sleep(100); f.Show; Sleep(100); end",
         "f.OnPaint := FPaint; f.Show", "'painted again ' + IntToStr(Ord(nf > 1))",
         "deepest 1, painted again 1", "nf > 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString out = runScript(frame.arg(c.paint, c.start, c.end, c.until));
        EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
        EXPECT_TRUE(out.contains(QString("INFO: ") + c.expected + "\n")) << out.toStdString();
    }
}

// A control moved out of its form during that form's show (its OnApplyStyleLookup) or paint (its
// OnPaint), and the form freed there: the form goes once its show or paint has returned, the
// control stays on the form it went to, and the run ends (the form was deleted while the window
// system was still inside its show, and a control moved out of a window during that window's
// paint ended the program).
TEST_F(ScriptEndToEnd, AFormFreedAfterItsControlMovedOutDuringItsShowOrPaint) {
    const QString frame =
        "var a, c: TscriptForm; b: TButton; n: Integer;\n"
        "procedure Moved(Sender: TObject);\nbegin\n"
        "  Inc(n); if n = 1 then begin b.Parent := c; a.Free; a := nil; Sleep(50); end;\nend;\n"
        "procedure MovedInPaint(Sender: TObject; Canvas: TCanvas; const ARect: TRectF);\n"
        "begin\n  Moved(Sender);\nend;\n"
        "begin\n"
        "  a := TscriptForm.Create(nil); c := TscriptForm.Create(nil);\n"
        "  b := TButton.Create(nil); b.Parent := a;\n"
        "  %1; a.Show; Sleep(300); c.Show; Sleep(100);\n"
        "  ShowMessage('freed ' + IntToStr(Ord(a = nil)) + ', on c ' + "
        "IntToStr(Ord(b.Parent = c)));\n  c.Free;\nend.";
    const char* starts[] = {"b.OnApplyStyleLookup := Moved", "b.OnPaint := MovedInPaint"};
    for (const char* start : starts) {
        SCOPED_TRACE(start);
        const QString out = runScript(frame.arg(start));
        EXPECT_FALSE(out.contains("ERROR:")) << out.toStdString();
        EXPECT_TRUE(out.contains("INFO: freed 1, on c 1\n")) << out.toStdString();
    }
}
