// The memory of the objects, records and sets a script makes: objects that hold one another
// through their members many levels deep are freed in a loop when the run's values go, and each
// of them counts against the memory limit of scripts' values, beyond which the line that makes
// one raises EOutOfMemory.
#include <sys/resource.h>

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QString>
#include <QTest>
#include <fstream>
#include <string>

#include "scripting/interp/scriptvalue.h"
#include "scripting/scriptkit.h"

namespace {

class ScriptObjectMemory : public ScriptRunTest {
protected:
    std::string lines(const QString& script) { return run(script).join('|').toStdString(); }
    // The one script form showing.
    QDialog* shownForm() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->parentWidget())
                return d;
        return nullptr;
    }
};

// A smaller limit for the values of scripts while a test runs.
struct MemoryLimit {
    explicit MemoryLimit(std::size_t bytes) { script::setValueMemoryLimit(bytes); }
    ~MemoryLimit() { script::setValueMemoryLimit(0); }
};

}  // namespace

// 200 000 buttons, each holding the one made before it in its TagObject: the chain is freed
// when the run ends (the objects), when the next run starts (the run's variables that held the
// last button) and again at a second run of the same script, and at the program's end (the
// fixture closes the main window with the script window's last run's values). Freeing it one
// level inside the next took the stack of 80 000 levels.
TEST_F(ScriptObjectMemory, ObjectsHoldingObjectsMillionsDeepAreFreedInALoop) {
    const QString plain =
        "var b, prev: TButton; i: Integer;\nbegin\n  prev := nil;\n"
        "  for i := 1 to 200000 do begin\n    b := TButton.Create(nil);\n"
        "    b.TagObject := prev;\n    prev := b;\n  end;\n  textout('made');\nend.";
    const QString next = "begin textout('next') end.";
    EXPECT_EQ(lines(next), "next");
    const std::size_t empty = script::valueMemoryInUse();
    EXPECT_EQ(lines(plain), "made");
    EXPECT_EQ(lines(plain), "made");
    EXPECT_EQ(lines(next), "next");
    EXPECT_EQ(script::valueMemoryInUse(), empty);
    EXPECT_EQ(lines(plain), "made");
}

// Free destroys a button whatever holds it, as the framework's does: one that holds itself in
// its TagObject, or two that hold each other, are released with what they keep (a text of a
// million characters each) when freed or when the run ends, their charge against the limit given
// back. Before, each cycle kept its buttons and texts for good: some 10 MB after every run.
TEST_F(ScriptObjectMemory, ObjectsHoldingThemselvesOrEachOtherAreReleased) {
    const QString script =
        "var a, b: TButton; i: Integer;\nbegin\n  for i := 1 to 10 do begin\n"
        "    a := TButton.Create(nil);\n    b := TButton.Create(nil);\n%1\n"
        "    a.TagString := StringOfChar('x', 1000000);\n%2\n  end;\n  textout(i);\nend.";
    const struct {
        const char* hold;
        const char* free;
    } cases[] = {
        {"    a.TagObject := a;", "    a.Free;"},
        {"    a.TagObject := a;", ""},
        {"    a.TagObject := b;\n    b.TagObject := a;", "    b.Free;"},
        {"    a.TagObject := b;\n    b.TagObject := a;", ""},
    };
    const QString next = "begin textout('next') end.";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.hold) + c.free);
        EXPECT_EQ(lines(next), "next");
        const std::size_t empty = script::valueMemoryInUse();
        EXPECT_EQ(lines(script.arg(c.hold, c.free)), "10");
        // Only the records of the last two buttons, which the run's variables hold.
        EXPECT_LT(script::valueMemoryInUse(), empty + 10000);
        EXPECT_EQ(lines(next), "next");
        EXPECT_EQ(script::valueMemoryInUse(), empty);
    }
}

// Under a cap on the address space (as prlimit --as sets it), the values of scripts take at most
// half of the room the cap leaves: ten million buttons linked through their TagObject end each of
// two runs with "Out of memory" at the line that makes them, which leave none of their values
// behind, and the window and the next run work.
// Before, the system refused an allocation first, wherever it fell: inside the window system,
// which then crashed at its next step or at the program's end, or hung starting a thread to
// paint. The runs go on in a second copy of this test program, the only one the cap holds.
TEST_F(ScriptObjectMemory, ARunThatFillsACappedAddressSpaceEndsInItsError) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any cap leaves";
#endif
    const char* const capped = "VORN_CAPPED_RUNS";
    if (qEnvironmentVariableIsSet(capped)) {
        const QString fill =
            "var b, prev: TButton; i: Integer;\nbegin\n  prev := nil;\n"
            "  for i := 1 to 10000000 do begin\n    b := TButton.Create(nil);\n"
            "    b.TagObject := prev;\n    prev := b;\n  end;\nend.";
        run("begin end.");
        const std::size_t empty = script::valueMemoryInUse();
        for (int k = 0; k < 2; ++k) {
            run(fill);
            // The run's objects and its variables are gone.
            EXPECT_EQ(script::valueMemoryInUse(), empty);
        }
        EXPECT_EQ(dialogs().errors(),
                  QStringList({"Out of memory; Line 5", "Out of memory; Line 5"}));
        EXPECT_EQ(run("begin textout('after') end."), QStringList{"after"});
        return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(capped, "1");
    child.setProcessEnvironment(env);
    // What this program maps now and 1.5 GB more.
    std::size_t mapped = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmSize:", 0) == 0) mapped = std::stoull(line.substr(7)) * 1024;
    ASSERT_GT(mapped, 0u);
    const rlim_t cap = rlim_t(mapped + (std::size_t(1536) << 20));
    child.setChildProcessModifier([cap] {
        rlimit r{};
        getrlimit(RLIMIT_AS, &r);
        r.rlim_cur = cap;
        setrlimit(RLIMIT_AS, &r);
    });
    const QString name =
        QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->name());
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ScriptObjectMemory." + name});
    ASSERT_TRUE(child.waitForFinished(240000));
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
}

// A set takes a block of 64 bytes (its 32 bytes of elements beside its two counts and its
// charge), a point (a record of the framework with its two fields) 288, a button 1 280 for its
// object and some 2 350 for its widget, an exception object 112: by hand, of 8 MB beyond what is
// in use, the array of 100 000 holders (3.2 MB) leaves 4.8 MB, room for 75 000 sets, 16 666
// points, 1 322 buttons or 42 857 exceptions.
// Without their charge all 100 000 were made. The refusal is the script's exception, and after
// the run only the values its variables still hold count.
TEST_F(ScriptObjectMemory, SetsRecordsAndObjectsCountAgainstTheLimit) {
    const QString fill =
        "var a: array of Variant; i, n: Integer;\nbegin\n  SetLength(a, 100000);\n  n := 0;\n"
        "  try\n    for i := 0 to 99999 do begin\n      a[i] := %1;\n      n := i + 1;\n"
        "    end;\n  except\n    on E: EOutOfMemory do begin\n      a := nil;\n      "
        "textout(E.Message);\n    end;\n  end;\n"
        "  textout(n);\nend.";
    const struct {
        const char* make;
        int low, high;
    } cases[] = {
        {"[1, i mod 200]", 74000, 75000},
        {"PointF(i, 1)", 16400, 16700},
        {"TButton.Create(nil)", 1250, 1400},
        {"Exception.Create('x')", 42500, 43000},
    };
    for (const auto& c : cases) {
        run("begin end.");
        const MemoryLimit limit(script::valueMemoryInUse() + 8'000'000);
        const QStringList out = run(fill.arg(c.make));
        ASSERT_EQ(out.size(), 2) << c.make;
        EXPECT_EQ(out[0], "Out of memory") << c.make;
        EXPECT_GE(out[1].toInt(), c.low) << c.make;
        EXPECT_LE(out[1].toInt(), c.high) << c.make;
    }
}

// The values an event hands its routine (a mouse button's Shift, a key's KeyChar) count against
// the limit too: one that does not fit is the handler's error, shown as one after the run (at no
// line of the script), where it was an exception thrown through the window system, which ends
// the program. With room again, the handlers run.
TEST_F(ScriptObjectMemory, AnEventsValuesBeyondTheLimitAreTheHandlersError) {
    run("procedure Down(Sender: TObject; Button: TMouseButton; Shift: TShiftState; X, Y: "
        "Single);\nbegin\n  textout('down');\nend;\n"
        "procedure Key(Sender: TObject; var Key: Word; var KeyChar: Char; Shift: TShiftState);\n"
        "begin\n  textout('key ' + KeyChar);\nend;\nvar f: TscriptForm;\nbegin\n"
        "  f := TscriptForm.Create(nil);\n  f.TMSFMXMemo1.Free;\n  f.Panel1.Free;\n"
        "  f.OnMouseDown := Down;\n  f.OnKeyDown := Key;\n  f.Show;\nend.");
    QDialog* f = shownForm();
    ASSERT_NE(f, nullptr);
    auto events = [f] {
        QTest::mousePress(f, Qt::LeftButton, {}, QPoint(40, 40));
        QTest::mouseRelease(f, Qt::LeftButton, {}, QPoint(40, 40));
        QTest::keyClick(f, Qt::Key_A);
    };
    {
        const MemoryLimit limit(script::valueMemoryInUse());
        events();
    }
    EXPECT_EQ(dialogs().errors(), QStringList({"Out of memory; Line 0", "Out of memory; Line 0"}));
    events();
    EXPECT_EQ(out()->textMemo->toPlainText().split('\n'), QStringList({"down", "key a"}));
}
