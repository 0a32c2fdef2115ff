/*
 * Sits between the window system and the script routines: it catches a widget's Qt events, runs
 * the routines stored for them in events_, and decides whether the widget still gets the event.
 * eventFilter passes each event to deliver, which hands mouse, wheel and key events to helpers
 * that pack the parameters; these end in fire, which calls the host's dispatch and copies changed
 * parameters back. A routine may free the very control it runs for, so widget() or freed_ is
 * tested again after a routine before the widget is used. A result of true from the filter keeps
 * the event from the widget. Edits also keep dirty_ and committed_, which decide when the
 * validating events and OnChange run.
 */
#include "scripting/objects/events.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <new>
#include <optional>

#include "scripting/objects/form.h"
#include "scripting/objects/members.h"
#include "scripting/objects/widget.h"

namespace scriptobjects {

bool WidgetEvents::eventFilter(QObject* watched, QEvent* event) {
    // The values an event hands its routine (its Shift, KeyChar, a point) count against the
    // memory limit of scripts' values: one that does not fit is the run's error (after the run,
    // shown as a handler's), as a timer's is, not an exception thrown through the window system.
    try {
        return deliver(watched, event);
    } catch (const ScriptError& e) {
        // The weak pointer is locked afresh, because the object may have gone while the event was
        // being delivered.
        if (auto o = o_.lock()) o->host_.timerError(e.what(), o->host_.currentLine());
    } catch (const std::bad_alloc&) {
        if (auto o = o_.lock()) o->host_.timerError("Out of memory", o->host_.currentLine());
    }
    // No routine ran: the widget takes the event as it would without one.
    return false;
}

namespace {

// The widgets an event of the window system walks while its routines run (see
// ScriptObjects::Busy); none for the events that run no routine.
std::optional<ScriptObjects::BusyScope> busyScope(QEvent::Type t) {
    using S = ScriptObjects::BusyScope;
    switch (t) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Resize:
        case QEvent::Shortcut:
            return S::Own;
        case QEvent::Paint:
        case QEvent::Show:
        case QEvent::Hide:
            return S::Window;
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
            return S::All;
        // Move ends up here too: deliver just copies the coordinates for it and runs no routine.
        default:
            return std::nullopt;
    }
}

}  // namespace

// Leaving the switch with break means false: the widget handles the event as usual. The local
// shared pointer keeps the script object alive through the routines, but not its widget, which is
// why widget() is asked again after they run.
bool WidgetEvents::deliver(QObject* watched, QEvent* event) {
    auto o = o_.lock();
    if (!o || watched != o->widget()) return false;
    QWidget* w = o->widget();
    const bool form = o->kind() == kForm;
    // The widget (with this filter) stays until the event has been handled.
    std::optional<ScriptObjects::Busy> busy;
    if (const auto scope = busyScope(event->type())) busy.emplace(o->host_, w, *scope);
    switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            const auto* m = static_cast<QMouseEvent*>(event);
            const QPoint at = m->position().toPoint();
            // A form hears the mouse only where none of its controls takes it, or everywhere
            // while it has the mouse captured (MouseCapture).
            if (form && w->childAt(at) && QWidget::mouseGrabber() != w) break;
            const bool eaten = mouse(*o, *m, at);
            // mouse() gives true when a routine has freed the widget, so w may be touched only
            // once eaten is known to be false. A form or a disabled control leaves the event to
            // Qt's normal handling.
            if (eaten || form || !w->isEnabled()) return eaten;
            // A control that takes the mouse takes it alone: the controls that hold it hear
            // nothing of it (a label inside a button takes its click, the button does not),
            // whether the widget itself does anything with it or not.
            static_cast<QObject*>(w)->event(event);
            // The direct call above does not pass through this filter again. Both the accept and
            // the true result are needed: Qt offers a mouse event left unaccepted to the parent
            // widget.
            event->accept();
            return true;
        }
        case QEvent::Wheel: {
            const auto* e = static_cast<QWheelEvent*>(event);
            // A wheel event that a control ignores travels up to its form. The form's routine runs
            // only when the pointer is over its bare area.
            if (form && w->childAt(e->position().toPoint())) break;
            return o->wheelEvent(*e);
        }
        case QEvent::FocusIn:
            // A dialog showing tells the control that is to have the focus before its window
            // has it; the focus comes with the window's activation.
            if (form || !w->hasFocus()) break;
            // OnCanFocus gets a parameter that starts as True. If the routine makes it False the
            // focus is given up again, and neither OnEnter nor OnFocusChanged follows.
            if (o->events_.count("oncanfocus")) {
                std::vector<Value> can{Value::boolean(true)};
                o->fire("oncanfocus", &can);
                if (!o->widget()) return true;
                if (!boolOr(can[0], true)) {
                    w->clearFocus();
                    return true;
                }
            }
            // Cleared on entry, so that endEditing runs the validating events only if the flag has
            // been set since the edit got the focus.
            o->dirty_ = false;
            o->fire("onenter");
            if (auto f = o->formOf()) f->fire("onfocuschanged");
            break;
        case QEvent::FocusOut:
            if (form) break;
            // Editing ends before OnExit runs, so the order is OnValidating, OnValidate, OnChange,
            // OnExit. Any of the first three may free the control.
            o->endEditing();
            if (o->widget()) o->fire("onexit");
            break;
        case QEvent::KeyPress:
            // Keys of the form itself are left to ScriptDialog's key handlers, which call keyEvent
            // on their own.
            if (!form) return o->keyDown(*static_cast<QKeyEvent*>(event));
            break;
        case QEvent::KeyRelease:
            if (!form) {
                const auto& e = *static_cast<QKeyEvent*>(event);
                auto k = ScriptWidget::keyParams(e);
                // The form hears the key first and can take it by clearing both Key and KeyChar.
                // Both calls share k, so the control sees whatever the form changed.
                if (auto f = o->formOf(); f && f->keyEvent("onkeyup", e, k)) return true;
                if (o->widget()) o->keyEvent("onkeyup", e, k);
            }
            break;
        case QEvent::Enter:
            o->fire("onmouseenter");
            break;
        case QEvent::Leave:
            o->fire("onmouseleave");
            break;
        case QEvent::Resize:
            // The size limits come first, then the layout, so that OnResize and OnResized run
            // after both. The limits' routine can free the form, hence the check that follows.
            if (form && o->events_.count("onconstrainedresize")) o->constrainedResize();
            if (!o->widget()) return false;
            if (form || o->kind() == kPanel) o->relayout();
            o->fire("onresize");
            if (o->widget()) o->fire("onresized");
            break;
        case QEvent::Move:
            // A form's Left and Top follow where the window system puts it (placing it as it
            // shows, the user moving it).
            if (form && w->isVisible()) {
                // Moves of a hidden form are not copied, so they leave the position held in left_
                // and top_ alone.
                o->left_ = w->x();
                o->top_ = w->y();
            }
            break;
        case QEvent::Shortcut:
            // A label's accelerator key focuses its FocusControl.
            if (o->kind() == kLabel) {
                focusLabelTarget(*o);
                return true;
            }
            break;
        case QEvent::Show:
            if (!o->styleApplied_) {
                // Set before the routine runs, so a routine that hides and shows the control again
                // does not get the event a second time.
                o->styleApplied_ = true;
                o->fire("onapplystylelookup");
            }
            break;
        case QEvent::Hide:
            // A spontaneous hide comes from the window system, not the program, and does not count
            // as OnHide. hidden() runs its routine once per showing, so a hide that
            // ScriptDialog::done also reports is not heard twice.
            if (form && !event->spontaneous()) o->hidden();
            break;
        case QEvent::WindowActivate:
            if (form) o->fire("onactivate");
            break;
        case QEvent::WindowDeactivate:
            if (form) o->fire("ondeactivate");
            break;
        case QEvent::Paint: {
            // Without a paint routine the widget paints in the ordinary way, and none of the steps
            // below are needed.
            if (!o->events_.count("onpainting") && !o->events_.count("onpaint")) break;
            if (o->painting_) {
                // Asked for while its OnPaint runs: the paint comes after that has returned.
                o->repaintAfter_ = true;
                return true;
            }
            {
                const ScriptObjects::Painting painting(o->host_, w, o->painting_);
                o->paintEvent("onpainting");
                // The widget draws itself here, so that OnPaint comes after it.
                if (o->widget()) static_cast<QObject*>(w)->event(event);
                if (o->widget()) o->paintEvent("onpaint");
            }
            // update() queues a paint for later instead of painting at once, so the request made
            // during OnPaint is met after this event has returned.
            if (o->repaintAfter_ && o->widget()) w->update();
            o->repaintAfter_ = false;
            return true;
        }
        default:
            break;
    }
    return false;
}

bool WidgetEvents::mouse(ScriptWidget& o, const QMouseEvent& m, const QPoint& at) {
    QWidget* w = o.widget();
    const QPoint global = m.globalPosition().toPoint();
    switch (m.type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // Qt sends a double click in place of the second press. A double-clicked label
            // therefore gets OnMouseDown, OnMouseUp, OnClick, then OnMouseDown with ssDouble,
            // OnDblClick, OnMouseUp and OnClick.
            const bool twice = m.type() == QEvent::MouseButtonDblClick;
            o.pressed_ = true;
            // A control that takes no focus gives it to its parent.
            if (o.kind() != kForm && !o.canFocus_ && o.canParentFocus_)
                if (auto p = o.parent_.lock(); p && p->widget_)
                    p->widget_->setFocus(Qt::MouseFocusReason);
            // The press only arms the drag. It becomes one in the MouseMove case, once the mouse
            // has gone far enough, so a plain click still works on a draggable control.
            if (m.button() == Qt::LeftButton && o.dragMode_ == dmAutomatic && o.kind() != kForm) {
                o.dragPending_ = true;
                o.dragFrom_ = global;
            }
            // Noted before OnMouseDown runs, because that routine may start a window move, and
            // startWindowMove takes this point as the place of the press.
            if (m.button() == Qt::LeftButton) noteLeftButton(true, global);
            o.mouseEvent("onmousedown", m, twice);
            if (twice && o.widget() && m.button() == Qt::LeftButton) o.fire("ondblclick");
            return !o.widget();
        }
        case QEvent::MouseMove:
            // The distance is the horizontal and vertical steps added together: with a start
            // distance of 10, a move of 6 across and 4 down begins the drag.
            if (o.dragPending_ && !o.dragging_ && (m.buttons() & Qt::LeftButton) &&
                (global - o.dragFrom_).manhattanLength() >= QApplication::startDragDistance()) {
                o.dragging_ = true;
                // The release that ends a drag is kept from the widget, so a button would
                // otherwise stay pressed down.
                if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setDown(false);
            }
            o.mouseEvent("onmousemove", m);
            if (o.dragging_ && o.widget()) {
                o.dragMove(global);
                return true;
            }
            return !o.widget();
        default: {  // release
            o.pressed_ = false;
            if (m.button() == Qt::LeftButton) noteLeftButton(false, global);
            o.mouseEvent("onmouseup", m);
            if (!o.widget()) return true;
            if (o.dragging_) {
                o.dragDrop(global);
                return true;
            }
            o.dragPending_ = false;
            // Buttons, check boxes and speed buttons are left out because they have a click of
            // their own; calling click() here would run OnClick twice. For the others the release
            // must fall inside the control: pressing a label and letting go beside it gives
            // OnMouseUp but no OnClick.
            if (m.button() == Qt::LeftButton && o.kind() != kButton && o.kind() != kCheckBox &&
                o.kind() != kSpeedButton && w->rect().contains(at))
                o.click();
            return !o.widget();
        }
    }
}

// Runs the routine for an event and tells whether it ran. Event names are the lower-case keys of
// events_. The routine gets the sender followed by the values of extra, and what it leaves in them
// is written back to extra. check sees the values without the sender and is ignored when there is
// no extra.
bool ScriptWidget::fire(const char* event, std::vector<Value>* extra,
                        const std::function<void(std::vector<Value>& extra)>& check) {
    const auto it = events_.find(event);
    if (freed_ || it == events_.end()) return false;
    // A copy, because the routine may assign or clear this same event while it runs, which would
    // leave the iterator's value changed or gone.
    const Value handler = it->second;
    std::vector<Value> args{Value::object(shared_from_this())};
    if (extra) args.insert(args.end(), extra->begin(), extra->end());
    script::Interpreter::EventCheck checkArgs;
    if (check && extra)
        checkArgs = [&check](std::vector<Value>& a) {
            std::vector<Value> after(a.begin() + 1, a.end());
            check(after);
            std::copy(after.begin(), after.end(), a.begin() + 1);
        };
    const bool ran = host_.dispatch(*this, handler, args, checkArgs);
    // The sender shifts the places by one: for a key event extra is Key, KeyChar, Shift and args
    // is Sender, Key, KeyChar, Shift, so extra[0] comes from args[1]. This happens even when ran
    // is false, so callers for whom a failed routine must change nothing have to look at the
    // result.
    if (extra)
        for (std::size_t i = 0; i < extra->size() && i + 1 < args.size(); ++i)
            (*extra)[i] = args[i + 1];
    return ran;
}

void ScriptWidget::click() {
    if (freed_) return;
    // The form's result is set before OnClick, so the routine finds it in place and can still
    // change it. A ModalResult of 0 leaves the form's alone.
    if (kind_ == kButton && modalResult_ != 0)
        if (auto form = formOf()) form->modalResult_ = modalResult_;
    if (!fire("onclick")) host_.checkModals();
}

// KeyChar is the first character typed, or empty when that is not printable. The A key without
// Shift gives 65 and "a"; Return gives 13 and an empty KeyChar, though its event carries a text.
ScriptWidget::KeyParams ScriptWidget::keyParams(const QKeyEvent& e) {
    QString ch = e.text().left(1);
    if (!ch.isEmpty() && !ch[0].isPrint()) ch.clear();
    return {virtualKey(e.key()), ch};
}

// Runs a key routine with Key, KeyChar and Shift and writes its changes to k, so that the next
// listener gets them. True means the caller must stop: either the key was taken (Key 0 and no
// KeyChar) or the control is gone.
bool ScriptWidget::keyEvent(const char* event, const QKeyEvent& e, KeyParams& k) {
    if (freed_ || !events_.count(event)) return false;
    script::SetBits shift;
    if (e.modifiers() & Qt::ShiftModifier) shift.add(ssShift);
    if (e.modifiers() & Qt::AltModifier) shift.add(ssAlt);
    if (e.modifiers() & Qt::ControlModifier) shift.add(ssCtrl);
    std::vector<Value> extra;
    try {
        extra = {Value::integer(k.key),
                 k.keyChar.isEmpty() ? Value::string(std::string(1, '\0')) : text(k.keyChar),
                 Value::set(shift)};
    } catch (const ScriptError& e) {
        // No room for them (see WidgetEvents::eventFilter): a form's keys come here directly.
        host_.timerError(e.what(), host_.currentLine());
        return false;
    }
    QString keyChar = k.keyChar;
    // The check gets the values without the sender, so a[1] is KeyChar.
    const bool ran = fire(event, &extra,
                          [&keyChar](std::vector<Value>& a) { keyChar = charOf(a[1], "KeyChar"); });
    if (freed_ || !widget_) return true;
    // A routine stopped by an error changes nothing.
    if (ran) {
        k.key = intOr(extra[0], 0);
        k.keyChar = keyChar;
    }
    return k.key == 0 && k.keyChar.isEmpty();
}

// The order matters: the form's OnKeyDown, then the control's, then for an edit the replaced
// character, Return, the character filter and last OnKeyPress. True from any step keeps the key
// from the widget.
bool ScriptWidget::keyDown(const QKeyEvent& e) {
    KeyParams k = keyParams(e);
    // The character as typed, kept so that a change made by either routine can be told from the
    // original.
    const QString typed = k.keyChar;
    if (auto f = formOf(); f && f->keyEvent("onkeydown", e, k)) return true;
    if (freed_ || !widget_) return true;  // the form's routine freed the control
    if (keyEvent("onkeydown", e, k)) return true;
    // KeyChar #0 alone types nothing; a key that types nothing (Backspace, an arrow) still
    // acts unless Key is 0.
    if (!typed.isEmpty() && k.keyChar.isEmpty()) return true;
    if (kind_ != kEdit) return false;
    auto* edit = static_cast<QLineEdit*>(widget_.data());
    // KeyChar cannot be empty here: if something was typed, the test above has returned, and if
    // nothing was typed the two would be equal. So [0] is within range. A routine that turns "a"
    // into "b" gets "b" inserted and the "a" dropped. The read-only test is needed because
    // insert() works on a read-only edit too.
    if (k.keyChar != typed) {
        if (k.keyChar[0].isPrint() && !edit->isReadOnly()) edit->insert(k.keyChar);
        return true;
    }
    // Return ends the editing without leaving the field. If the focus is then given up, FocusOut
    // calls endEditing again, which finds nothing new to report unless the text changed meanwhile.
    if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) {
        endEditing();
        if (freed_ || !widget_) return true;
        if (killFocusByReturn_) edit->clearFocus();
    }
    const QString ch = e.text().left(1);
    // An empty filter lets everything through. With "0123456789", 7 passes and x is swallowed,
    // while Backspace passes because it is not printable. Keys with Ctrl or Alt are exempt so that
    // shortcuts keep working.
    if (!filterChar_.isEmpty() && !ch.isEmpty() && ch[0].isPrint() &&
        !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && !filterChar_.contains(ch[0]))
        return true;
    return keyPress(e);
}

void ScriptWidget::textChanged() {
    auto* e = static_cast<QLineEdit*>(widget_.data());
    if (charCase_ != ecNormal) {
        const QString t = e->text();
        const QString c = charCase_ == ecUpperCase ? t.toUpper() : t.toLower();
        // Setting the converted text enters this method again, where the text already matches and
        // OnChangeTracking runs. The return keeps the outer call from running it a second time.
        if (c != t) {
            // setText puts the cursor at the end, which would disturb typing in the middle of the
            // text.
            const int at = e->cursorPosition();
            e->setText(c);  // comes back here with the converted text
            e->setCursorPosition(at);
            return;
        }
    }
    fire("onchangetracking");
}

void ScriptWidget::endEditing() {
    if (freed_ || !widget_ || kind_ != kEdit) return;
    auto* e = static_cast<QLineEdit*>(widget_.data());
    if (dirty_) {
        // Cleared before the routines run, so that a focus change they cause does not start the
        // validation over.
        dirty_ = false;
        // Each routine gets the current text and may replace it, and OnValidate sees what
        // OnValidating left. If "12" was typed and OnValidate makes it "12.0", the edit shows
        // "12.0" before OnChange is considered below.
        for (const char* event : {"onvalidating", "onvalidate"}) {
            if (!events_.count(event)) continue;
            std::vector<Value> t{text(e->text())};
            fire(event, &t);
            if (freed_ || !widget_) return;
            const QString now = QString::fromStdString(textOr(t[0]));
            if (now != e->text()) e->setText(now);
        }
    }
    textSetByScript();
}

void ScriptWidget::textSetByScript() {
    if (freed_ || !widget_ || kind_ != kEdit) return;
    const QString now = static_cast<QLineEdit*>(widget_.data())->text();
    if (now == committed_) return;
    // Stored before OnChange runs, so that a nested call with the same text returns early instead
    // of running the routine again.
    committed_ = now;
    fire("onchange");
}

script::SetBits ScriptWidget::shiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b, bool twice) {
    script::SetBits shift;
    if (m & Qt::ShiftModifier) shift.add(ssShift);
    if (m & Qt::AltModifier) shift.add(ssAlt);
    if (m & Qt::ControlModifier) shift.add(ssCtrl);
    if (b & Qt::LeftButton) shift.add(ssLeft);
    if (b & Qt::RightButton) shift.add(ssRight);
    if (b & Qt::MiddleButton) shift.add(ssMiddle);
    if (twice) shift.add(ssDouble);
    return shift;
}

void ScriptWidget::mouseEvent(const char* event, const QMouseEvent& m, bool twice) {
    if (!events_.count(event)) return;
    const QPointF at = m.position();
    std::vector<Value> args;
    // OnMouseMove has no Button parameter: it gets Shift, X, Y, and the other mouse events get
    // Button, Shift, X, Y.
    const bool move = std::string(event) == "onmousemove";
    if (!move) {
        const int b = m.button() == Qt::RightButton    ? mbRight
                      : m.button() == Qt::MiddleButton ? mbMiddle
                                                       : mbLeft;
        args.push_back(Value::integer(b));
    }
    // The buttons held: with the one going down, without the one going up.
    args.push_back(Value::set(shiftOf(m.modifiers(), m.buttons(), twice)));
    args.push_back(Value::real(at.x()));
    args.push_back(Value::real(at.y()));
    fire(event, &args);
}

bool ScriptWidget::wheelEvent(const QWheelEvent& e) {
    if (!events_.count("onmousewheel")) return false;
    // The vertical turn is passed on in Qt's units, where one notch of a common wheel is 120. The
    // last value starts as False; a routine that sets it to True keeps the wheel from the widget.
    std::vector<Value> args{Value::set(shiftOf(e.modifiers(), e.buttons())),
                            Value::integer(e.angleDelta().y()), Value::boolean(false)};
    fire("onmousewheel", &args);
    return boolOr(args[2], false);
}

Value ScriptWidget::dragData() {
    return Value::object(std::make_shared<ScriptRecord>(
        "TDragObject",
        std::vector<std::pair<std::string, Value>>{
            {"Source", Value::object(shared_from_this())}, {"Data", Value()}, {"Files", Value()}},
        false));
}

// Goes from screen coordinates to absolute ones and from there to the target's own, so each target
// gets the point relative to itself.
Value ScriptWidget::localPoint(ScriptWidget& target, const QPoint& global) {
    const QPointF at = target.absoluteToLocal(target.screenToAbsolute(QPointF(global)));
    return pointF(at.x(), at.y());
}

void ScriptWidget::dragMove(const QPoint& global) {
    const auto target = controlAt(global);
    const auto old = dragTarget_.lock();
    // On a change of target the old one hears OnDragLeave before the new one hears OnDragEnter.
    // The operation goes back to doNone, so one control's consent does not carry over to the next.
    if (old != target) {
        if (old) old->dragOver_ = false;
        if (old && old->widget()) {
            old->showDragHighlight(false);
            old->fire("ondragleave");
        }
        dragOperation_ = doNone;
        dragTarget_ = target;
        if (target) {
            target->dragOver_ = true;
            std::vector<Value> a{dragData(), localPoint(*target, global)};
            target->fire("ondragenter", &a);
        }
    }
    if (target && target->widget()) {
        // Runs on each move of the drag, with the operation starting at doNone. A target without
        // an OnDragOver routine therefore refuses the drop.
        std::vector<Value> a{dragData(), localPoint(*target, global), Value::integer(doNone)};
        target->fire("ondragover", &a);
        dragOperation_ = int(intOr(a[2], doNone));
        // The control shows that it accepts the drop.
        target->showDragHighlight(dragOperation_ != doNone);
    }
}

void ScriptWidget::dragDrop(const QPoint& global) {
    const auto target = dragTarget_.lock();
    // The drag's state is cleared before any routine runs, so events arriving during them no
    // longer find a drag under way.
    dragging_ = dragPending_ = false;
    dragTarget_.reset();
    if (target) target->dragOver_ = false;
    if (target && target->widget()) {
        target->showDragHighlight(false);
        // The answer of the last OnDragOver decides; the target is not asked again. One that
        // accepted gets OnDragDrop, one that refused gets OnDragLeave, and OnDragEnd follows in
        // either case.
        if (dragOperation_ != doNone) {
            std::vector<Value> a{dragData(), localPoint(*target, global)};
            target->fire("ondragdrop", &a);
        } else {
            target->fire("ondragleave");
        }
    }
    if (!freed_) fire("ondragend");
    // The form whose control was dragged hears the end of the drag as well.
    if (auto f = formOf(); f && f->widget()) f->fire("ondragend");
}

void ScriptWidget::paintEvent(const char* event) {
    if (!events_.count(event)) return;
    std::vector<Value> args{opaqueObject(*this, "TCanvas"), rectF(QRectF(QPointF(0, 0), sizeF()))};
    fire(event, &args);
}

// The last step of keyDown, reached only for an edit, so the cast to QLineEdit holds. Unlike
// KeyChar, the text is passed unfiltered, so Backspace and Return reach OnKeyPress as control
// characters.
bool ScriptWidget::keyPress(const QKeyEvent& e) {
    if (!events_.count("onkeypress") || e.text().isEmpty()) return false;
    const QString typed = e.text();
    std::vector<Value> key{text(typed)};
    QString now = typed;
    const bool ran =
        fire("onkeypress", &key, [&now](std::vector<Value>& a) { now = charOf(a[0], "Key"); });
    if (freed_ || !widget_) return true;
    // An unchanged key, or a routine that failed, leaves the typing to the edit itself. A changed
    // one is inserted in its place: "." turned into "," types a comma. An unprintable replacement
    // such as #0 types nothing.
    if (!ran || now == typed) return false;
    if (!now.isEmpty() && now[0].isPrint()) static_cast<QLineEdit*>(widget_.data())->insert(now);
    return true;
}

}  // namespace scriptobjects
