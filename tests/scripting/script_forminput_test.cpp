// The user's keys and mouse on a script's form, delivered through the window system's input
// path (into the form's window). Keys: KeyChar #0 alone drops the typed character, another
// KeyChar types that one instead, Key 0 stops the key's own action (Backspace, the arrows), and
// the form's OnKeyDown hands the key on to the control's as it left it. The mouse: a form moved
// or resized from its OnMouseDown goes with the mouse only while the button stays down, by
// exactly the mouse's move from the press.
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "scripting/objects/form.h"
#include "scripting/scriptkit.h"

namespace {

class ScriptTypedKeys : public ScriptRunTest {};

struct TypedCase {
    const char* handlers;  // assignments run once the form f and its edit e exist
    const char* keys;      // typed in turn: "\b" is Backspace, "<" the left arrow
    const char* text;      // the edit's text after the keys
};

// The routines the cases assign: Drop clears 'x' and turns 'q' into 'Q' (the filtering of the
// issue's example), Digits lets digits alone through, NoBack stops Backspace.
const char* const typedKeysScript = R"(var f: TscriptForm; e: TEdit;
procedure Drop(Sender: TObject; var Key: Word; var KeyChar: Char; Shift: TShiftState);
begin
  if KeyChar = 'x' then KeyChar := #0;
  if KeyChar = 'q' then KeyChar := 'Q';
end;
procedure Digits(Sender: TObject; var Key: Word; var KeyChar: Char; Shift: TShiftState);
begin
  if not (KeyChar in ['0'..'9']) then KeyChar := #0;
end;
procedure NoBack(Sender: TObject; var Key: Word; var KeyChar: Char; Shift: TShiftState);
begin
  if Key = vkBack then Key := 0;
end;
procedure Upper(Sender: TObject; var Key: Word; var KeyChar: Char; Shift: TShiftState);
begin
  if KeyChar = 'b' then KeyChar := 'B';
  if KeyChar = 'Q' then textout('control sees Q');
end;
begin
  f := TscriptForm.Create(nil); f.TMSFMXMemo1.Free; f.Panel1.Free;
  e := TEdit.Create(f); e.Parent := f; e.Name := 'e'; e.SetBounds(10, 10, 200, 22);
  f.ActiveControl := e;
  %1
  f.ShowModal;
  textout(e.Text);
  f.Free;
end.)";

}  // namespace

TEST_F(ScriptTypedKeys, KeyCharAndKeyAsTheOnKeyDownRoutinesLeaveThem) {
    const TypedCase cases[] = {
        // On the edit and on the form alike: 'x' dropped, 'q' typed as 'Q'.
        {"e.OnKeyDown := Drop;", "axbq", "abQ"},
        {"f.OnKeyDown := Drop;", "axbq", "abQ"},
        // The form's routine first, the control's then sees the key as the form left it.
        {"f.OnKeyDown := Drop; e.OnKeyDown := Upper;", "axbq", "aBQ"},
        // A filter to digits: Backspace and the arrows type no character, so they still act.
        {"e.OnKeyDown := Digits;", "1a2\b3<4z", "143"},
        {"f.OnKeyDown := Digits;", "1a2\b3", "13"},
        // Key 0 stops Backspace's own action.
        {"e.OnKeyDown := NoBack;", "ab\bc", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handlers);
        ModalUserScope scope;
        scope.user->act = [&c](QDialog& f) {
            f.show();
            f.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
            auto* e = f.findChild<QLineEdit*>("e");
            ASSERT_NE(e, nullptr);
            ASSERT_TRUE(e->hasFocus());
            for (const char* k = c.keys; *k; ++k) {
                if (*k == '<')
                    QTest::keyClick(f.windowHandle(), Qt::Key_Left);
                else
                    QTest::keyClick(f.windowHandle(), *k);
            }
            f.reject();
        };
        const QStringList out = run(QString(typedKeysScript).arg(c.handlers));
        ASSERT_FALSE(out.isEmpty());
        EXPECT_EQ(out.last().toStdString(), c.text);
        EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join('\n').toStdString();
    }
}

namespace {

// The edit's OnKeyDown (or OnKeyPress) sets the character of the key 'a' to %1.
const char* const keyCharScript = R"(var f: TscriptForm; e: TEdit;
procedure Down(Sender: TObject; var Key: Word; var KeyChar: Char; Shift: TShiftState);
begin
  if KeyChar = 'a' then begin
    KeyChar := %1;
    if KeyChar = 'B' then textout('read back B');
  end;
end;
procedure Press(Sender: TObject; var Key: Char);
begin
  if Key = 'a' then begin
    Key := %1;
    if Key = 'B' then textout('read back B');
  end;
end;
begin
  f := TscriptForm.Create(nil); f.TMSFMXMemo1.Free; f.Panel1.Free;
  e := TEdit.Create(f); e.Parent := f; e.Name := 'e'; e.SetBounds(10, 10, 200, 22);
  f.ActiveControl := e; %2
  f.ShowModal;
  textout(e.Text);
  f.Free;
end.)";

struct CharCase {
    const char* value;  // what the routine assigns
    const char* typed;  // the edit's text after typing "bac", or nullptr when refused
    const char* error;  // the start of the run-time error's message when refused
};

// A Char takes a whole number as the character of that code (a 16-bit character), as Chr
// does, and refuses what Chr and a character literal refuse, and a text of more than one
// character.
const CharCase charCases[] = {
    {"66", "bBc", nullptr},
    {"Chr(66)", "bBc", nullptr},
    {"#66", "bBc", nullptr},
    {"'C'", "bCc", nullptr},
    {"66.0", "bBc", nullptr},
    {"233", u8"b\u00e9c", nullptr},
    {"0", "bc", nullptr},
    {"#0", "bc", nullptr},
    {"256", u8"b\u0100c", nullptr},
    {"8364", u8"b\u20acc", nullptr},
    {"#8364", u8"b\u20acc", nullptr},
    {"65536", nullptr, "Character code out of range"},
    {"-1", nullptr, "Character code out of range"},
    {"'xyz'", nullptr, "takes one character"},
    {"6.5", nullptr, "Could not convert variant of type (Double) into type (Char)"},
    {"True", nullptr, "Could not convert variant of type (Boolean) into type (Char)"},
};

}  // namespace

TEST_F(ScriptTypedKeys, ACharTakesAWholeNumberAsTheCharacterOfThatCode) {
    for (const char* event :
         {"e.OnKeyDown := Down;", "f.OnKeyDown := Down;", "e.OnKeyPress := Press;"})
        for (const auto& c : charCases) {
            SCOPED_TRACE(std::string(event) + " := " + c.value);
            ModalUserScope scope;
            scope.user->act = [](QDialog& f) {
                f.show();
                f.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
                for (const char* k = "bac"; *k && f.isVisible(); ++k)
                    QTest::keyClick(f.windowHandle(), *k);
                f.reject();
            };
            const QStringList out = run(QString(keyCharScript).arg(c.value, event));
            if (c.typed) {
                ASSERT_FALSE(out.isEmpty());
                EXPECT_EQ(out.last(), QString::fromUtf8(c.typed));
                // The routine reads the character it set, not the number it assigned.
                EXPECT_EQ(out.contains("read back B"), QString(c.typed) == "bBc")
                    << out.join('|').toStdString();
                EXPECT_TRUE(scope.user->errors().isEmpty())
                    << scope.user->errors().join('\n').toStdString();
            } else {
                EXPECT_TRUE(out.isEmpty()) << out.join('|').toStdString();
                ASSERT_EQ(scope.user->errors().size(), 1);
                EXPECT_TRUE(scope.user->errors()[0].contains(c.error))
                    << scope.user->errors()[0].toStdString();
                // The line of the assignment, not the routine's heading.
                const bool press = std::string(event).find("Press") != std::string::npos;
                EXPECT_TRUE(scope.user->errors()[0].endsWith(press ? "; Line 12" : "; Line 5"))
                    << scope.user->errors()[0].toStdString();
            }
        }
}

// PasswordChar, the one Char property of the classes scripts use, takes the same values.
TEST_F(ScriptTypedKeys, PasswordCharTakesTheSameValuesAsKeyChar) {
    for (const auto& c : charCases) {
        SCOPED_TRACE(c.value);
        const QStringList out = run(QString(R"(var e: TEdit;
begin
  e := TEdit.Create(nil); e.PasswordChar := %1;
  if e.PasswordChar = #0 then textout('none') else textout(e.PasswordChar);
  if e.Password then textout('hidden') else textout('shown');
  e.Free;
end.)")
                                        .arg(c.value));
        if (c.typed) {
            // The character the key 'a' became is the password character.
            const QString typed = QString::fromUtf8(c.typed);
            const bool none = typed.size() == 2;
            EXPECT_EQ(out,
                      QStringList({none ? "none" : typed.mid(1, 1), none ? "shown" : "hidden"}));
            EXPECT_TRUE(dialogs().errors().isEmpty())
                << dialogs().errors().join('\n').toStdString();
        } else {
            EXPECT_TRUE(out.isEmpty());
            ASSERT_EQ(dialogs().errors().size(), 1);
            EXPECT_TRUE(dialogs().errors()[0].contains(c.error))
                << dialogs().errors()[0].toStdString();
        }
        dialogs().clear();
    }
}

namespace {

// A window manager as an X server has one: told to move (or resize) a window, it acts once the
// program has gone back to its event loop, and moves the window with the mouse from there
// until the button comes up. Told while the button was still down in the program but is up by
// the time it acts (press and release back to back), it waits for a release that never comes:
// the window follows the mouse, button up, until the next press, which it takes for itself.
class StandInWindowManager : public QObject {
public:
    explicit StandInWindowManager(QWidget* form) : form_(form) {
        qApp->installEventFilter(this);
        previous_ = scriptobjects::setSystemMoveStart([this](QWindow&, bool resize) {
            ++started;
            QTimer::singleShot(0, this, [this, resize] { takeOver(resize); });
            return true;
        });
    }
    ~StandInWindowManager() override { scriptobjects::setSystemMoveStart(std::move(previous_)); }
    int started = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const auto t = e->type();
        if (!qobject_cast<QWindow*>(watched) ||
            (t != QEvent::MouseMove && t != QEvent::MouseButtonPress &&
             t != QEvent::MouseButtonRelease))
            return false;
        const QPoint at = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
        last_ = at;
        if (!active_ || !form_) return false;
        if (t == QEvent::MouseMove) {
            const QPoint d = at - from_;
            if (resize_)
                form_->resize(geometry_.size() + QSize(d.x(), d.y()));
            else
                form_->move(geometry_.topLeft() + d);
            return true;
        }
        if (t == QEvent::MouseButtonRelease && held_) active_ = false;
        if (t == QEvent::MouseButtonPress && !held_) {
            active_ = false;
            return true;
        }
        return false;
    }

private:
    void takeOver(bool resize) {
        active_ = true;
        resize_ = resize;
        held_ = QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
        from_ = last_;
        geometry_ = form_->geometry();
    }
    QPointer<QWidget> form_;
    scriptobjects::SystemMoveStart previous_;
    bool active_ = false, resize_ = false, held_ = false;
    QPoint last_, from_;
    QRect geometry_;
};

class ScriptWindowDrag : public ScriptRunTest {
protected:
    // The one script form showing.
    QDialog* shownForm() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible() && d->parentWidget())
                return d;
        return nullptr;
    }
};

// A borderless form of 300 x 200 whose %1 starts %2.
const char* const dragFormScript = R"(var f: TscriptForm;
procedure Mouse(Sender: TObject; Button: TMouseButton; Shift: TShiftState; X, Y: Single);
begin textout('mouse'); f.%2; end;
begin
  f := TscriptForm.Create(nil); f.TMSFMXMemo1.Free; f.Panel1.Free;
  f.BorderStyle := TFmxFormBorderStyle.None; f.ClientWidth := 300; f.ClientHeight := 200;
  f.%1 := Mouse; f.Show;
end.)";

}  // namespace

// A quick click, press and release back to back before the window manager acts: the form
// neither moves nor resizes with the mouse afterwards, and the next click reaches it.
TEST_F(ScriptWindowDrag, AQuickClickLeavesTheFormWhereItIs) {
    const std::pair<const char*, const char*> cases[] = {
        {"OnMouseDown", "StartWindowDrag"},
        {"OnMouseDown", "StartWindowResize"},
        {"OnMouseUp", "StartWindowDrag"},
    };
    for (const auto& [event, start] : cases) {
        SCOPED_TRACE(std::string(event) + " " + start);
        run(QString(dragFormScript).arg(event, start));
        QDialog* f = shownForm();
        ASSERT_NE(f, nullptr);
        StandInWindowManager wm(f);
        QWindow* w = f->windowHandle();
        const QRect before = f->geometry();
        // Both reach the program before it goes back to its event loop (QTest's own press
        // and release each go back to it).
        const QPoint p(100, 100), g = w->mapToGlobal(p);
        qt_handleMouseEvent(w, p, g, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                            1000000);
        qt_handleMouseEvent(w, p, g, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {},
                            1000001);
        QCoreApplication::processEvents();
        QTest::mouseMove(w, QPoint(160, 140));
        EXPECT_EQ(f->geometry(), before);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(160, 140));
        EXPECT_EQ(out()->textMemo->toPlainText().count("mouse"), 2);
        EXPECT_EQ(wm.started, 0);
        out()->textMemo->clear();
    }
}

// Where only the window system moves windows (Wayland), the held button moves the form through
// it, which lets it go with the button.
TEST_F(ScriptWindowDrag, AHeldButtonMovesTheFormThroughTheWindowManager) {
    run(QString(dragFormScript).arg("OnMouseDown", "StartWindowDrag"));
    QDialog* f = shownForm();
    ASSERT_NE(f, nullptr);
    StandInWindowManager wm(f);
    QWindow* w = f->windowHandle();
    const QPoint at = f->pos();
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(w, QPoint(110, 110));
    QCoreApplication::processEvents();
    QTest::mouseMove(w, QPoint(160, 140));
    EXPECT_EQ(f->pos(), at + QPoint(50, 30));
    // The mouse stands where it was on the screen: on the moved form, at (110, 110).
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(110, 110));
    QTest::mouseMove(w, QPoint(20, 20));
    EXPECT_EQ(f->pos(), at + QPoint(50, 30));
    EXPECT_EQ(wm.started, 1);
}

// A held drag moves (or resizes) the form by exactly the mouse's move from the press, whether
// the mouse gets there in ten steps or in one jump; the first step is not lost. The events
// come into the form's window as the window system delivers them, with their screen places.
TEST_F(ScriptWindowDrag, AHeldDragGoesExactlyAsFarAsTheMouse) {
    struct DragCase {
        const char* start;
        int steps;
        QPoint by;
    };
    const DragCase cases[] = {
        {"StartWindowDrag", 10, {200, 100}},  {"StartWindowDrag", 1, {200, 100}},
        {"StartWindowDrag", 4, {-60, -40}},   {"StartWindowResize", 10, {150, 100}},
        {"StartWindowResize", 1, {150, 100}}, {"StartWindowResize", 3, {-90, -30}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " in " + std::to_string(c.steps) + " steps");
        run(QString(dragFormScript).arg("OnMouseDown", c.start));
        QDialog* f = shownForm();
        ASSERT_NE(f, nullptr);
        f->move(100, 100);
        QCoreApplication::processEvents();
        QWindow* w = f->windowHandle();
        const QRect before = f->geometry();
        const QPoint press = w->mapToGlobal(QPoint(150, 100));
        ulong time = 2000000;
        auto send = [&](const QPoint& global, Qt::MouseButtons held, QEvent::Type type) {
            qt_handleMouseEvent(w, w->mapFromGlobal(QPointF(global)), global, held, Qt::LeftButton,
                                type, {}, ++time);
            QCoreApplication::processEvents();
        };
        send(press, Qt::LeftButton, QEvent::MouseButtonPress);
        for (int k = 1; k <= c.steps; ++k)
            send(press + c.by * k / c.steps, Qt::LeftButton, QEvent::MouseMove);
        send(press + c.by, Qt::NoButton, QEvent::MouseButtonRelease);
        const bool resize = QString(c.start).contains("Resize");
        EXPECT_EQ(f->geometry().topLeft(), before.topLeft() + (resize ? QPoint() : c.by));
        EXPECT_EQ(f->geometry().size(),
                  before.size() + (resize ? QSize(c.by.x(), c.by.y()) : QSize(0, 0)));
        // Let go, the form stays where the drag left it.
        const QRect after = f->geometry();
        send(press + c.by + QPoint(30, 30), Qt::NoButton, QEvent::MouseMove);
        EXPECT_EQ(f->geometry(), after);
        f->close();
        QCoreApplication::processEvents();
    }
}
