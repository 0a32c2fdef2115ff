// The framework's property animations of script controls: the curves of every interpolation
// and animation type, and animations run from a script (moving through intermediate values to
// the new one, waiting, stopping, delaying, refusing what they cannot animate, ending when what
// they animate has gone).
#include <QStringList>
#include <QTest>
#include <cmath>

#include "scripting/objects/easing.h"
#include "scripting/scriptkit.h"

namespace {

// An animation of 2 s from 10 to 30 read at 0.5, 1.2 and 1.7 s, for each interpolation (in
// the order of TInterpolationType) and animation type. The values are Penner's easing equations
// written out independently in tests/scripting/easing_reference.py (its output pasted here).
struct CurveCase {
    const char* interpolation;
    const char* type;
    double at[3];
};
const CurveCase curveCases[] = {
    {"Linear", "In", {15, 22, 27}},
    {"Linear", "Out", {15, 22, 27}},
    {"Linear", "InOut", {15, 22, 27}},
    {"Quadratic", "In", {11.25, 17.2, 24.45}},
    {"Quadratic", "Out", {18.75, 26.8, 29.55}},
    {"Quadratic", "InOut", {12.5, 23.6, 29.1}},
    {"Cubic", "In", {10.3125, 14.32, 22.2825}},
    {"Cubic", "Out", {21.5625, 28.72, 29.9325}},
    {"Cubic", "InOut", {11.25, 24.88, 29.73}},
    {"Quartic", "In", {10.078125, 12.592, 20.440125}},
    {"Quartic", "Out", {23.671875, 29.488, 29.989875}},
    {"Quartic", "InOut", {10.625, 25.904, 29.919}},
    {"Quintic", "In", {10.01953125, 11.5552, 18.87410625}},
    {"Quintic", "Out", {25.25390625, 29.7952, 29.99848125}},
    {"Quintic", "InOut", {10.3125, 26.7232, 29.9757}},
    {"Sinusoidal", "In", {11.52240935, 18.24429495, 25.33109272}},
    {"Sinusoidal", "Out", {17.65366865, 26.18033989, 29.44739841}},
    {"Sinusoidal", "InOut", {12.92893219, 23.09016994, 28.91006524}},
    {"Exponential", "In", {10.11048543, 11.25, 17.07106781}},
    {"Exponential", "Out", {26.46446609, 29.6875, 29.94475728}},
    {"Exponential", "InOut", {10.3125, 27.5, 29.921875}},
    {"Circular", "In", {10.63508327, 14, 19.46434625}},
    {"Circular", "Out", {23.22875656, 28.33030278, 29.77371993}},
    {"Circular", "InOut", {11.33974596, 26, 29.53939201}},
    {"Elastic", "In", {9.889514565, 9.375, 2.928932188}},
    {"Elastic", "Out", {28.23223305, 29.6875, 29.97237864}},
    {"Elastic", "InOut", {10.23938889, 32.34923155, 30.07341349}},
    {"Back", "In", {8.71726875, 9.4194496, 18.59432535}},
    {"Back", "Out", {26.34819375, 31.9870336, 30.58335435}},
    {"Back", "InOut", {8.006363125, 28.20148416, 31.36479298}},
    {"Bounce", "In", {10.546875, 11.8, 26.596875}},
    {"Bounce", "Out", {19.453125, 25.45, 28.903125}},
    {"Bounce", "InOut", {12.34375, 23.025, 29.30625}},
};

class ScriptAnimation : public ScriptRunTest {
protected:
    std::string lines(const QString& script) { return run(script).join('|').toStdString(); }
};

}  // namespace

// The curves at three moments, the enumerations' values reaching them by the scripts' names,
// and both ends of every curve.
TEST(AnimationCurves, PennersEquationsForEveryInterpolationAndType) {
    using namespace scriptobjects;
    const char* types[] = {"In", "Out", "InOut"};
    const char* kinds[] = {"Linear",  "Quadratic",  "Cubic",       "Quartic",
                           "Quintic", "Sinusoidal", "Exponential", "Circular",
                           "Elastic", "Back",       "Bounce"};
    for (const CurveCase& c : curveCases) {
        SCOPED_TRACE(std::string(c.interpolation) + " " + c.type);
        const int k =
            int(std::find_if(std::begin(kinds), std::end(kinds),
                             [&](const char* n) { return std::string(n) == c.interpolation; }) -
                std::begin(kinds));
        const int t = int(std::find_if(std::begin(types), std::end(types),
                                       [&](const char* n) { return std::string(n) == c.type; }) -
                          std::begin(types));
        const double seconds[] = {0.5, 1.2, 1.7};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(10 + 20 * easedTime(k, t, seconds[i] / 2), c.at[i], 1e-7);
        EXPECT_EQ(easedTime(k, t, 0), 0);
        EXPECT_EQ(easedTime(k, t, 1), 1);
    }
}

// AnimateFloat moves the property through values between its start and its new value while the
// script waits, and it reads the new value at the end; the Wait form returns once it is there.
TEST_F(ScriptAnimation, AFloatAnimationPassesThroughIntermediateValues) {
    const QStringList r =
        run("f := TscriptForm.Create(nil); x := TButton.Create(f); x.Parent := f; "
            "x.Position.X := 10; x.AnimateFloat('Position.X', 210, 1.5); n := 0; "
            "while (x.Position.X < 210) and (n < 2000) do begin sleep(10); textout(x.Position.X); "
            "n := n + 1; end; "
            "x.AnimateFloatWait('Opacity', 0.25, 0.3, TAnimationType.InOut, "
            "TInterpolationType.Quadratic); textout('opacity ' + FloatToStr(x.Opacity)); f.Free;");
    ASSERT_GE(r.size(), 2);
    EXPECT_EQ(r.last(), "opacity 0.25");
    EXPECT_EQ(r[r.size() - 2], "210");
    int between = 0;
    double last = 10;
    for (int i = 0; i + 1 < r.size(); ++i) {
        const double x = r[i].toDouble();
        EXPECT_GE(x, last) << "Linear moves one way only";
        last = x;
        if (x > 10 && x < 210) ++between;
    }
    EXPECT_GE(between, 2);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

// The other forms and StopPropertyAnimation, which ends an animation at its new value (also one
// still in its delay); a new animation of a property ends the running one first; the defaults
// of the optional parameters; keywords after a dot (TAnimationType.In).
TEST_F(ScriptAnimation, WaitStopDelayColourAndIntegerForms) {
    EXPECT_EQ(lines("f := TscriptForm.Create(nil); x := TLabel.Create(f); x.Parent := f; "
                    "x.AnimateIntWait('Width', 37, 0.05); textout(x.Width); "
                    "x.AnimateIntWait('Height', 40); textout(x.Height); "
                    "x.AnimateColor('TextSettings.FontColor', TAlphaColors.Red, 100); "
                    "x.StopPropertyAnimation('textsettings.fontcolor'); "
                    "textout(x.TextSettings.FontColor = TAlphaColors.Red); "
                    "x.AnimateFloatDelay('Opacity', 0.5, 0.05, 100); sleep(50); "
                    "textout(x.Opacity); x.StopPropertyAnimation('Opacity'); textout(x.Opacity); "
                    "x.AnimateFloat('Position.Y', 300, 100); "
                    "x.AnimateFloatWait('Position.Y', 7, 0.05, TAnimationType.Out); "
                    "textout(x.Position.Y); x.StopPropertyAnimation('Position.Y'); "
                    "textout(x.Position.Y); f.AnimateFloatWait('Left', 20, 0.05); "
                    "textout(f.Left); textout(TAnimationType.In); "
                    "textout(TInterpolationType.Bounce); f.Free;"),
              "37|40|True|1|0.5|7|7|20|0|10");
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}

TEST_F(ScriptAnimation, RefusesWhatItCannotAnimate) {
    const char* cases[][2] = {
        {"x.AnimateFloat('Nothing', 1)", "AnimateFloat: TButton has no number property 'Nothing'"},
        {"x.AnimateFloat('Font', 1)", "AnimateFloat: TButton has no number property 'Font'"},
        {"x.AnimateFloat('Font.Nothing.Size', 1)",
         "AnimateFloat: TButton has no number property 'Font.Nothing.Size'"},
        {"x.AnimateFloat('Opacity', 1, -1)",
         "AnimateFloat: the duration lies outside 0..86400 seconds"},
        {"x.AnimateFloatDelay('Opacity', 1, 1, 1e9)",
         "AnimateFloatDelay: the delay lies outside 0..86400 seconds"},
        {"x.AnimateFloat('Opacity', 1e300)", "AnimateFloat: the new value lies outside -1e9..1e9"},
        {"x.AnimateInt('Width', 1, 1, TAnimationType.InOut, 11)",
         "TInterpolationType: 11 is not one of its values"},
        {"x.AnimateFloat('Opacity')", "Not enough actual parameters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        dialogs().clear();
        run(QString("f := TscriptForm.Create(nil); x := TButton.Create(f);\n%1;").arg(c[0]));
        ASSERT_EQ(dialogs().errors().size(), 1);
        EXPECT_TRUE(dialogs().errors()[0].startsWith(c[1])) << dialogs().errors()[0].toStdString();
        EXPECT_TRUE(dialogs().errors()[0].endsWith("; Line 2"));
    }
}

// An animation whose property path runs through another object outlives that object: its next
// tick ends it with the error, after the run shown as a handler's error is (with the line of the
// call that started it), inside a run as the run's error; the program goes on.
TEST_F(ScriptAnimation, AFreedHolderEndsTheAnimationWithAnError) {
    const char* const after[][2] = {
        {"y.Parent := g; y.AnimateFloat('Parent.Width', 900, 86400);",
         "Animation of 'Parent.Width': TscriptForm: the object has been freed; Line 2"},
        {"y.Parent := h; y.AnimateFloat('Parent.Position.X', 900, 86400);",
         "Animation of 'Parent.Position.X': TPosition: its control has been freed; Line 2"},
        {"y.Parent := h; y.AnimateFloatDelay('Root.Height', 500, 1, 0.05);",
         "Animation of 'Root.Height': TscriptForm: the object has been freed; Line 2"},
    };
    for (const auto& c : after) {
        SCOPED_TRACE(c[0]);
        dialogs().clear();
        // g, and h on it, are freed: y, on f now, animates a property of theirs.
        run(QString("f := TscriptForm.Create(nil); g := TscriptForm.Create(nil); "
                    "h := TButton.Create(nil); h.Parent := g; y := TButton.Create(nil);\n%1\n"
                    "y.Parent := f; g.Free; f.Show;")
                .arg(c[0]));
        EXPECT_TRUE(dialogs().errors().isEmpty());
        QTest::qWait(150);
        EXPECT_EQ(dialogs().errors().join('|').toStdString(), c[1]);
        QTest::qWait(50);
        EXPECT_EQ(dialogs().errors().size(), 1) << "the animation has ended";
        EXPECT_TRUE(open()->isMarked(1));
    }
    // Inside a run, the run stops with it at the statement running then.
    dialogs().clear();
    EXPECT_EQ(run("f := TscriptForm.Create(nil); g := TscriptForm.Create(nil); "
                  "y := TButton.Create(f); y.Parent := g;\n"
                  "y.AnimateFloat('Parent.Width', 900, 86400); y.Parent := f; g.Free;\n"
                  "textout('before');\nsleep(150);\ntextout('after');"),
              QStringList({"before"}));
    EXPECT_EQ(dialogs().errors().join('|').toStdString(),
              "Animation of 'Parent.Width': TscriptForm: the object has been freed; Line 4");
}

// A new value its property refuses is refused as the animation starts, with the message of the
// assignment; a value it takes leaves the property as it was until the animation moves it (no
// event runs for the check).
TEST_F(ScriptAnimation, ANewValueThePropertyRefusesIsRefusedAtTheStart) {
    const char* const cases[][2] = {
        {"x.Position.X := 1e9", "x.AnimateFloat('Position.X', 1e9)"},
        {"x.Align := 999", "x.AnimateInt('Align', 999)"},
        {"x.Font.Size := 1e9", "x.AnimateFloat('Font.Size', 1e9)"},
        {"x.Opacity := 5", "x.AnimateFloat('Opacity', 5)"},
        {"f.Top := 1e9", "f.AnimateFloat('Top', 1e9)"},
        {"x.Width := -5", "x.AnimateIntWait('Width', -5, 0.05)"},
    };
    const QString head = "f := TscriptForm.Create(nil); x := TButton.Create(f); x.Parent := f;\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c[1]);
        dialogs().clear();
        run(head + c[0] + ";");
        ASSERT_EQ(dialogs().errors().size(), 1);
        const QString assigned = dialogs().errors()[0];
        EXPECT_TRUE(assigned.endsWith("; Line 2"));
        dialogs().clear();
        EXPECT_EQ(run(head + c[1] + "; textout('went on');"), QStringList());
        EXPECT_EQ(dialogs().errors(), QStringList({assigned}));
    }
    dialogs().clear();
    EXPECT_EQ(lines("var f: TscriptForm; x: TButton;\n"
                    "procedure Resized(Sender: TObject); begin textout('resized'); end;\n"
                    "begin f := TscriptForm.Create(nil); x := TButton.Create(f); x.Parent := f;\n"
                    "x.Width := 40; f.Show; x.OnResize := Resized;\n"
                    "x.AnimateFloatDelay('Width', 90, 0.05, 100); textout(x.Width);\n"
                    "x.StopPropertyAnimation('Width'); textout(x.Width); f.Free; end."),
              "40|resized|90");
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
}
