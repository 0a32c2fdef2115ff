// The classes scripts work with through their members: TscriptForm (a script window as the
// program's own: its editor TMSFMXMemo1, its button panel Panel1 with the eight buttons acting on
// that editor, its lasterrorline; the script builds on it and shows it, modelessly with Show or
// modally with ShowModal), TButton, TEdit, TLabel and TCheckBox, and the script output window as
// the object scriptoutputForm (a parent for controls). A script makes an object with Create(owner)
// (nil or an object that frees it with itself), places a control with Parent := a form,
// scriptoutputForm or another control, and reads and writes its members; the members of every class
// are listed in one table (objects/membertable.cpp), which also gives the editor's completion list.
// The members carry the framework's names (Text, Position.X, TextSettings.Font.Size, IsChecked,
// Align, Margins ...) beside older ones (Caption, Left, Checked ...), and its scoped enumerations
// are constants (TAlignLayout.Client, TFormPosition.ScreenCenter, TTextAlign.Center,
// TAlphaColors.Red).
//
// Geometry is in pixels; a form's ClientWidth and ClientHeight are the area inside its frame.
// A control keeps the width the script gave it (one it never gave fits the caption), a label
// with AutoSize fits its text; a control with an Align is placed by its parent, again whenever
// the parent resizes, and one without keeps its distances to the sides of its Anchors (Align
// Scale scales it with the parent). Colours are the script's colour numbers (black .. brown),
// clDefault (the platform's own), or for FontColor and Fill.Color alpha colours ($AARRGGBB).
// Events (OnClick, OnChange, OnMouseDown ...) take a procedure of the script whose first
// parameter is the sender and whose others are the event's (var where the event hands a value
// back: OnClose's Action, OnKeyDown's Key, OnDragOver's Operation ...), or nil; they run from the
// window system's input while the script waits in ShowModal or sleep, and at once when the
// script itself changes what they report (e.Text := ... runs OnChange; an exception of such a
// handler reaches that statement, one of the window system's ends the run). A form's OnKeyDown and
// OnKeyUp see a key before the control with the focus; an edit's OnChange runs when editing
// ends. The members that mean nothing on a desktop window (virtual keyboards, touch, styles ...)
// keep what the script assigns. Modal windows go through the dialog layer (ExecDialog), so
// tests and the driver never block. Every object a run made and did not free is freed when the
// run ends; while a window it showed with Show stays open, the run's objects and events stay,
// and that window's handlers run the run's routines, until the next run closes it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "scripting/interp/scriptinterp.h"

class QEvent;
class QWidget;
class ScriptMemo;
namespace scriptobjects {
class ScriptWidget;
}

class ScriptObjects : public QObject {
    Q_OBJECT
public:
    // Runs the text of a script window's editor, whose lasterrorline is the int.
    using RunText = std::function<void(ScriptMemo&, int&)>;
    // outputWindow: the script output window; dialogParent: the window script forms belong to;
    // runText: the Run of the script windows scripts make.
    ScriptObjects(script::Interpreter& interpreter, std::function<QWidget*()> outputWindow,
                  QWidget* dialogParent, RunText runText = nullptr);
    ~ScriptObjects() override;

    // Defines the classes and the constant scriptoutputForm with the interpreter.
    void registerClasses();
    // After a run: frees every object of the run that is still alive, unless a script window
    // the run showed stays open; then the run's objects stay, with their events, until the next
    // run (closeEndedRun), and the result is false.
    bool endRun();
    // Before the next run: closes the windows the last run left open (OnCloseQuery, OnClose and
    // OnHide once each, which cannot keep them) and frees the last run's objects, but for the
    // script window keep (whose Run starts the run) and what is on it, which stay without their
    // events.
    void closeEndedRun(QWidget* keep);
    // Runs an event handler of a window a run left open, after that run (the script window
    // makes it a run of its own); without one, such handlers do nothing.
    using AfterRun = std::function<bool(const script::Value&, std::vector<script::Value>&,
                                        const script::Interpreter::EventCheck&)>;
    void setAfterRun(AfterRun afterRun) { afterRun_ = std::move(afterRun); }
    // Ends every modal form of the run (a stop of the run while one shows).
    void endModals();
    // Shows an error of a handler's kind that arose after the run (the message and the line of
    // the statement it belongs to), as the script window shows a handler's error.
    using ShowError = std::function<void(const std::string&, int)>;
    void setShowError(ShowError showError) { showError_ = std::move(showError); }

    // The members of a class as the editor offers them after "." ("Caption", "ShowModal()"),
    // empty for a name that is no class of these (TFont, TTextSettings, TPosition, TBounds and
    // TBrush are the parts of a control or form; an enumeration such as TAlignLayout gives its
    // values).
    static QStringList members(const QString& className);
    static QStringList classNames();

    // ---- For the members that make objects or wait (objects/classmembers.cpp, animation.cpp) ----

    // A new object of a class (kind) with its owner (nil or an object of the script).
    std::shared_ptr<scriptobjects::ScriptWidget> makeObject(int kind, const script::Value& owner);
    // Lets the window system's events through once while a member waits; true when the run is
    // to stop.
    bool waitStopped();
    // Held while a member runs an event loop of its own (a Wait form's): the handlers it runs
    // are the window system's, whose errors end the run.
    script::Interpreter::EventLoop waitLoop() {
        return script::Interpreter::EventLoop(interpreter_);
    }
    // An error that arose outside the script's statements, in a timer's tick (an animation's
    // property that can no longer be read or set), belonging to the statement at line: inside a
    // run it is the run's error, after the run it is shown as a handler's error is.
    void timerError(const std::string& message, int line);
    // The line of the statement running (0 outside a run).
    int currentLine() const { return interpreter_.currentLine(); }
    // While quiet, assignments the program makes to check a value run no event routine.
    int quiet_ = 0;

    // A widget whose own code is on the stack: an event the window system hands it, an event
    // routine of the script it is the sender of, its closing, its ShowModal, a step of its
    // animation. Freed meanwhile, such a widget (or one that holds it) is hidden and waits until
    // the last of these has returned (a later Sleep, ShowModal or wait of an outer routine
    // deletes nothing that is still on the stack); every other widget goes at Free. Some of the
    // window system's events walk more than their widget: a paint, a show or a hide walks the
    // window's widgets, a change of the focus, of the window that is active or of the widget
    // under the mouse walks widgets of any window; while one runs, every widget it can walk
    // waits: those of that window, or all, that existed as it began (one made since is in none of
    // its lists, and goes at Free). The window the widget was in as its event began counts as
    // well: a control moved into another window meanwhile leaves its first window on the stack
    // (its show or paint walks on once the routine has returned).
    enum class BusyScope { Own, Window, All };
    class Busy {
    public:
        Busy(ScriptObjects& host, QWidget* w, BusyScope scope = BusyScope::Own);
        ~Busy();
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        ScriptObjects& host_;
    };
    // Whether the widget of an object (made as the made-th of the program's objects) has to
    // wait if freed now (see Busy).
    bool mustWait(const QWidget* w, std::uint64_t made) const;
    // Hides a freed widget that must wait; it is deleted once nothing of it is on the stack.
    void holdFreed(QWidget* w, std::uint64_t made);

    // An OnPaint (or OnPainting) of a control runs (painting is true meanwhile): a paint of its
    // window asked for meanwhile waits until it has returned, as does one of the control itself
    // (no OnPaint runs inside its own). Whatever asks for it: an update of the window or of one
    // of its controls, or the window system exposing or resizing the window (the script resized
    // it, the user drags its edge, it is shown again); each comes once the routine has returned.
    class Painting {
    public:
        Painting(ScriptObjects& host, QWidget* w, bool& painting);
        ~Painting();
        Painting(const Painting&) = delete;
        Painting& operator=(const Painting&) = delete;

    private:
        ScriptObjects& host_;
        QPointer<QWidget> window_;
        bool& flag_;
    };

    // Whether a paint routine of the window (or of a control on it) runs.
    bool paints(const QWidget* window) const;
    // A control taken out of a window whose paint runs (to a parent in window to, or to none)
    // moves on the script's side at once, and its widget once that paint has returned: the
    // window system goes on painting it in that window after the routine (true). Once one move
    // of a control waits, so do its later ones.
    bool movesLater(scriptobjects::ScriptWidget& o, const QWidget* to);
    // Moves the widgets whose windows' paints have returned.
    void applyMoves();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class scriptobjects::ScriptWidget;
    std::shared_ptr<scriptobjects::ScriptWidget> make(int kind, std::vector<script::Value>& args);
    // The controls of a script window on a form the script made (scripteditor.h), as objects
    // of the script: the editor aligned to fill the form above the panel aligned to its foot,
    // the buttons on the panel, Close anchored to its right end.
    void addWindowControls(const std::shared_ptr<scriptobjects::ScriptWidget>& form);
    // Runs an event routine of the script for sender with args (the sender first; a var
    // parameter comes back in them), then ends the modal forms whose modal result is now set.
    // True when the routine ran.
    bool dispatch(scriptobjects::ScriptWidget& sender, const script::Value& handler,
                  std::vector<script::Value>& args,
                  const script::Interpreter::EventCheck& check = {});
    void checkModals();
    void freeAll();
    // The list of the run's objects: a new one joins it; a freed one leaves it at once (its slot
    // stays empty until half the list is empty), so that the run holds nothing of it.
    void adopt(const std::shared_ptr<scriptobjects::ScriptWidget>& o);
    void release(scriptobjects::ScriptWidget& o);
    void compact();
    // Marks the script windows showing (not modally) as kept; false when none shows.
    bool keepOpenForms();

    script::Interpreter& interpreter_;
    std::function<QWidget*()> outputWindow_;
    QPointer<QWidget> dialogParent_;
    RunText runText_;
    // Made in this run and not freed (null where a freed one was, see release).
    std::vector<std::shared_ptr<scriptobjects::ScriptWidget>> objects_;
    std::size_t vacant_ = 0;  // the null slots of objects_
    // Script windows earlier runs left open.
    std::vector<std::shared_ptr<scriptobjects::ScriptWidget>> keptForms_;
    std::shared_ptr<scriptobjects::ScriptWidget> output_;
    int eventDepth_ = 0;
    // The objects made so far (each object keeps its number).
    std::uint64_t made_ = 0;
    struct BusyWidget {
        QPointer<QWidget> widget;
        QPointer<QWidget> window;  // its window as its event began
        BusyScope scope;
        std::uint64_t made;  // the objects made as its event began
    };
    std::vector<BusyWidget> busy_;
    // Whether an event of w (or of a widget it holds, or one walking it) is on the stack.
    bool inEvent(const QWidget* w, std::uint64_t made) const;
    // The freed widgets that wait (see Busy), and the deletion of those that no longer do, due
    // once the window system's loop runs.
    struct Held {
        QPointer<QWidget> widget;
        std::uint64_t made;
    };
    std::vector<Held> held_;
    bool sweepDue_ = false;
    void sweepLater();
    void sweep();
    // The windows whose paint routines run: how deep, and what the window system asked of them
    // meanwhile (held back until the last of them returns; see Painting).
    struct PaintingWindow {
        QPointer<QWidget> window;
        int depth = 0;
        bool asked = false;         // an update of the widget
        bool exposed = false;       // its window exposed (or painted) by the window system
        bool resized = false;       // its window resized by the window system
        bool windowUpdate = false;  // an update request of its window
        bool closed = false;        // its window closed by the window system
    };
    // Holds back an event that would paint a window whose paint routine runs.
    bool holdBackPaint(QObject* watched, QEvent* event);
    std::vector<PaintingWindow> painting_;
    // The controls whose widgets wait to move (see movesLater), with the window they are in.
    struct Move {
        std::weak_ptr<scriptobjects::ScriptWidget> object;
        QPointer<QWidget> from;
    };
    std::vector<Move> moves_;
    bool eventFailed_ = false;  // the last event routine dispatched raised or was stopped
    AfterRun afterRun_;
    ShowError showError_;
    bool ending_ = false;  // objects are freed at a run's end: their events run nothing
};

// The text before the cursor ends in "name." : what the editor offers there. A variable
// declared with a class type or assigned a class's Create gets that class's members, "x.Font."
// the font's, a class name gets Create, a keyword ("end.") or a number nothing, any other name
// the language's message routines.
QStringList scriptCompletions(const QString& textBeforeCursor);
