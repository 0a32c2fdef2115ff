// The freeing idioms of the framework's Pascal, run through the script window: Free of nil does
// nothing (the cleanup of an object that may not have been made), FreeAndNil frees and leaves
// nil, every use of a freed object (a member read or written, a method, a part taken from it
// before) is an error, a freed object leaves the run at once (a loop that makes and frees one
// object at a time runs in the memory of one), and a control's gesture manager takes only one.
#include <QString>
#include <QStringList>
#include <string>

#include "scripting/interp/scriptvalue.h"
#include "scripting/scriptkit.h"

namespace {

class ScriptFreeing : public ScriptRunTest {};

struct FreeingMemoryLimit {
    explicit FreeingMemoryLimit(std::size_t bytes) { script::setValueMemoryLimit(bytes); }
    ~FreeingMemoryLimit() { script::setValueMemoryLimit(0); }
};

}  // namespace

TEST_F(ScriptFreeing, FreeingIdioms) {
    struct Case {
        const char* script;
        const char* output;  // the lines written, joined by |
        const char* error;   // the error box ("" for none)
    };
    // %1 makes l, a label, and frees it.
    const QString freed =
        "var l: TLabel; p, t: Variant;\nbegin\n"
        "  l := TLabel.Create(nil); p := l.Padding; t := l.Touch;\n"
        "  textout('freed'); l.Free;\n%1\nend.";
    const char* const gone = "TLabel: the object has been freed; Line 5";
    const Case cases[] = {
        // Free of nil (or of a variable never assigned) does nothing.
        {"var b, c: TButton;\nbegin\n  b := nil; b.Free; b.Free(); c.Free;\n  textout('on');\nend.",
         "on", ""},
        {"var b: TButton;\nbegin\n  b := nil;\n  try\n    textout('try');\n"
         "    raise Exception.Create('stop');\n    b := TButton.Create(nil);\n"
         "  finally\n    b.Free;\n  end;\nend.",
         "try", "stop; Line 6"},
        // FreeAndNil frees the object and sets its variable to nil; nil stays nil.
        {"var b, c: TButton;\nbegin\n  b := TButton.Create(nil); c := b;\n  FreeAndNil(b);\n"
         "  textout(b = nil); FreeAndNil(b); textout(Assigned(b));\n  textout(c.Tag);\nend.",
         "True|False", "TButton: the object has been freed; Line 6"},
        {"var a: array[1..2] of TEdit;\nbegin\n  a[2] := TEdit.Create(nil);\n"
         "  FreeAndNil(a[2]); textout(a[2] = nil);\n  n := 3;\n  FreeAndNil(n);\nend.",
         "True", "FreeAndNil takes a variable holding an object, but Integer found; Line 6"},
        // Every use of a freed object: reads of what it keeps, writes, methods, events, its
        // parts, and a second Free.
        {"  textout(l.Left);", "freed", gone},
        {"  textout(l.Visible);", "freed", gone},
        {"  textout(l.Tag);", "freed", gone},
        {"  textout(l.Parent = nil);", "freed", gone},
        {"  textout(l.Owner = nil);", "freed", gone},
        {"  textout(l.Name);", "freed", gone},
        {"  textout(l.HelpContext);", "freed", gone},
        {"  textout(l.OnClick = nil);", "freed", gone},
        {"  l.Left := 5;", "freed", gone},
        {"  l.Visible := False;", "freed", gone},
        {"  l.Tag := 1;", "freed", gone},
        {"  l.Parent := scriptoutputForm;", "freed", gone},
        {"  l.HelpContext := 2;", "freed", gone},
        {"  l.BringToFront;", "freed", gone},
        {"  l.Free;", "freed", gone},
        {"  FreeAndNil(l);", "freed", gone},
        {"  p.Left := 3;", "freed", "TBounds: its control has been freed; Line 5"},
        {"  textout(p.Top);", "freed", "TBounds: its control has been freed; Line 5"},
        {"  textout(t.GestureManager = nil);", "freed",
         "TTouchManager: its control has been freed; Line 5"},
        // The objects an object owns go with it.
        {"var e: TEdit; b: TButton;\nbegin\n  e := TEdit.Create(nil); b := TButton.Create(e);\n"
         "  e.Free;\n  b.Caption := 'x';\nend.",
         "", "TButton: the object has been freed; Line 5"},
        // A gesture manager is one of the framework's, or nil: no record, no control.
        {"var b: TButton;\nbegin\n  b := TButton.Create(nil);\n"
         "  b.Touch.GestureManager := nil; textout(b.Touch.GestureManager = nil);\n"
         "  b.Touch.GestureManager := b.Touch;\nend.",
         "True", "TTouchManager.GestureManager takes a TCustomGestureManager (or nil); Line 5"},
        {"var b: TButton;\nbegin\n  b := TButton.Create(nil);\n  textout('made');\n"
         "  b.Touch.GestureManager := b;\nend.",
         "made", "TTouchManager.GestureManager takes a TCustomGestureManager (or nil); Line 5"},
        {"var b: TButton;\nbegin\n  b := TButton.Create(nil);\n  textout('made');\n"
         "  b.Touch.GestureManager := PointF(1, 2);\nend.",
         "made", "TTouchManager.GestureManager takes a TCustomGestureManager (or nil); Line 5"},
    };
    for (const Case& c : cases) {
        const QString script =
            QString(c.script).startsWith("  ") ? freed.arg(c.script) : QString(c.script);
        SCOPED_TRACE(script.toStdString());
        dialogs().clear();
        EXPECT_EQ(run(script).join('|').toStdString(), c.output);
        EXPECT_EQ(dialogs().errors().join('\n').toStdString(), c.error);
    }

    // A loop that makes and frees one object at a time (a label; an edit with the button it
    // owns, freed with it) runs within the memory of a few: 20 000 of them under a limit of
    // 100 kB beyond what is in use, where each kept some 1.3 kB until the run ended.
    const char* const loops[] = {
        "l := TLabel.Create(nil); l.Text := 'x'; l.Free;",
        "l := TLabel.Create(nil); FreeAndNil(l);",
        "e := TEdit.Create(nil); b := TButton.Create(e); b.Parent := e; e.Free;",
    };
    for (const char* body : loops) {
        SCOPED_TRACE(body);
        run("begin end.");
        dialogs().clear();
        const FreeingMemoryLimit limit(script::valueMemoryInUse() + 100000);
        const QString loop = QString(
                                 "var l: TLabel; e: TEdit; b: TButton; i: Integer;\nbegin\n"
                                 "  for i := 1 to 20000 do begin\n    %1\n  end;\n"
                                 "  textout(i);\nend.")
                                 .arg(body);
        EXPECT_EQ(run(loop), QStringList{"20000"});
        EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
    }
}
