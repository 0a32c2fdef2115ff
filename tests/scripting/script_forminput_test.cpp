// The user's keys and mouse on a script's form, delivered through the window system's input
// path (into the form's window). Keys: KeyChar #0 alone drops the typed character, another
// KeyChar types that one instead, Key 0 stops the key's own action (Backspace, the arrows), and
// the form's OnKeyDown hands the key on to the control's as it left it. The mouse: a form moved
// or resized from its OnMouseDown goes with the mouse only while the button stays down.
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

// Held down, the button moves the form through the window manager, which lets it go with the
// button.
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
