#include "scripting/objects/form.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/dialogs.h"
#include "scripting/objects/widget.h"

namespace scriptobjects {

namespace {

// The form whose OnHide runs now, and the form an OnHide showed again: it shows once its hiding
// has ended, in a showing of its own.
const ScriptWidget* inOnHide = nullptr;
std::weak_ptr<ScriptWidget> showAgain;

// Shows the form its OnHide asked to show again; false when none asked.
bool showAfterHiding(ScriptWidget& o) {
    if (showAgain.lock().get() != &o) return false;
    showAgain.reset();
    if (!o.widget() || o.freed_) return false;
    o.showForm();
    return true;
}

}  // namespace

void ScriptDialog::done(int r) {
    auto o = object.lock();
    // Closed by the window system (its close box, Escape), the dialog's own code waits for this
    // to return: a form freed by its closing (caFree) goes after that. Closed by the script's
    // Close, nothing of it waits.
    std::optional<ScriptObjects::Busy> busy;
    if (o && !o->closingByScript_) busy.emplace(o->host_, this);
    if (o && !o->allowClose()) return;
    if (o && o->host_.paints(this)) {
        // Closed while its paint runs: it hides, and its platform window stays (closing that
        // would take the backing store the paint goes on in from under it).
        setResult(r);
        hide();
    } else {
        QDialog::done(r);
    }
    if (!o) return;
    // A form closed before the window system showed it (from its OnShow) hides all the same.
    o->hidden();
    if (showAfterHiding(*o)) return;
    if (!o->modal() && (o->freeOnClose_ || o->kept_)) o->free();
}

void ScriptDialog::keyPressEvent(QKeyEvent* e) {
    auto o = object.lock();
    // A key that reaches the form from one of its controls went past the form's OnKeyDown
    // there already.
    QWidget* focus = focusWidget();
    if (o && (!focus || focus == this)) {
        auto k = ScriptWidget::keyParams(*e);
        const bool typed = !k.keyChar.isEmpty();
        if (o->keyEvent("onkeydown", *e, k) || (typed && k.keyChar.isEmpty())) return;
    }
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier)
        if (o && o->pressCancel()) return;
    QDialog::keyPressEvent(e);
}

void ScriptDialog::keyReleaseEvent(QKeyEvent* e) {
    auto o = object.lock();
    QWidget* focus = focusWidget();
    if (o && (!focus || focus == this)) {
        auto k = ScriptWidget::keyParams(*e);
        if (o->keyEvent("onkeyup", *e, k)) return;
    }
    QDialog::keyReleaseEvent(e);
}

void ScriptWidget::setModalResult(int r) {
    modalResult_ = r;
    if (kind_ == kForm && host_.eventDepth_ == 0) host_.checkModals();
}

Value ScriptWidget::activeControl() {
    QWidget* f = live()->focusWidget();
    for (const auto& c : host_.objects_)
        if (f && c && c->widget() == f && c->formOf().get() == this) return Value::object(c);
    return activeControl_.lock() ? Value::object(activeControl_.lock()) : Value::nil();
}

bool ScriptWidget::pressCancel() {
    for (const auto& c : std::vector<std::shared_ptr<ScriptWidget>>(host_.objects_))
        if (c && c->kind_ == kButton && c->cancel_ && c->formOf().get() == this && c->widget() &&
            c->widget()->isVisibleTo(widget_) && c->widget()->isEnabled()) {
            static_cast<QPushButton*>(c->widget())->click();
            return true;
        }
    return false;
}

bool ScriptWidget::allowClose() {
    if (freed_ || closing_ || closed_) return true;
    closing_ = true;
    // A handler that raises stops the closing there, and the form stays open.
    std::vector<Value> query{Value::boolean(true)};
    host_.eventFailed_ = false;
    fire("onclosequery", &query);
    bool failed = host_.eventFailed_;
    const bool canClose = freed_ || (!failed && boolOr(query[0], true));
    std::int64_t a = caHide;
    if (canClose) {
        std::vector<Value> action{Value::integer(caHide)};
        host_.eventFailed_ = false;
        fire("onclose", &action);
        failed = host_.eventFailed_;
        a = intOr(action[0], caHide);
    }
    closing_ = false;
    if (freed_) return true;
    if (!canClose || failed || a == caNone) {
        modalResult_ = 0;
        return false;
    }
    freeOnClose_ = a == caFree;
    visible_ = false;
    closed_ = true;
    return true;
}

void ScriptWidget::hidden() {
    if (hideRan_) return;
    hideRan_ = true;
    const ScriptWidget* outer = inOnHide;
    inOnHide = this;
    fire("onhide");
    inOnHide = outer;
    // A hiding that is no closing (Hide, Visible := False, the end of ShowModal) shows the form
    // again once the window system has hidden it.
    if (showAgain.lock().get() == this)
        QTimer::singleShot(0, widget_, [weak = weak_from_this()] {
            if (auto o = weak.lock()) showAfterHiding(*o);
        });
}

void ScriptWidget::newShowing() {
    closed_ = false;
    hideRan_ = false;
}

void ScriptWidget::constrainedResize() {
    const auto c = recordOfForm("constraints");
    const char* names[] = {"minwidth", "minheight", "maxwidth", "maxheight"};
    std::vector<Value> bounds;
    for (const char* n : names) bounds.push_back(Value::real(c->real(n)));
    fire("onconstrainedresize", &bounds);
    if (freed_ || !widget_) return;
    for (std::size_t i = 0; i < 4; ++i) {
        double x = 0;
        try {
            x = bounds[i].toReal();
        } catch (const ScriptError&) {
        }
        *c->field(names[i]) = Value::real(std::isfinite(x) ? std::clamp(x, 0.0, 100000.0) : 0);
    }
    applySizeLimits();
}

void ScriptWidget::applyFormStyle() {
    QWidget* w = live();
    const bool shown = w->isVisible();
    w->setWindowFlag(Qt::WindowStaysOnTopHint, formStyle_ == fsStayOnTop);
    if (shown) w->show();
}

QSize ScriptWidget::frameExtra() {
    QWidget* w = live();
    if (kind_ != kForm) return QSize(0, 0);
    // A window not made yet reports a frame one pixel smaller than itself.
    const QSize extra = w->frameGeometry().size() - w->size();
    return QSize(std::max(0, extra.width()), std::max(0, extra.height()));
}

void ScriptWidget::applySizeLimits() {
    QWidget* w = widget_;
    if (borderStyle_ == bsDialog || borderStyle_ == bsSingle || borderStyle_ == bsToolWindow) {
        w->setFixedSize(w->size());
    } else if (const auto c = records_.find("constraints"); c != records_.end()) {
        auto bound = [&](const char* f, int none) {
            const double x = c->second->real(f);
            return x > 0 ? int(std::min(x, 100000.0)) : none;
        };
        w->setMinimumSize(bound("minwidth", 0), bound("minheight", 0));
        w->setMaximumSize(bound("maxwidth", QWIDGETSIZE_MAX), bound("maxheight", QWIDGETSIZE_MAX));
    }
    if (w->isVisible() || modal_) holdToScreen();
}

namespace {

// The screens' available area (no screen at all: that of a large monitor).
QRect availableArea(QWidget* w) {
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableVirtualGeometry() : QRect(0, 0, 3840, 2160);
}

// The window system frames a window after it shows: a form held to the screens is held again,
// frame and all, once its frame is known or changes. (Not a child of the form, whose children
// are its controls in their stacking order; it goes with the form.)
class FrameWatch : public QObject {
public:
    FrameWatch(QWidget* form, std::weak_ptr<ScriptWidget> o) : o_(std::move(o)) {
        form->installEventFilter(this);
        connect(form, &QObject::destroyed, this, &QObject::deleteLater);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto t = event->type();
        if (t != QEvent::Move && t != QEvent::Resize && t != QEvent::Show) return false;
        auto o = o_.lock();
        QWidget* w = o ? o->widget() : nullptr;
        if (!w || watched != w || !w->isVisible() || !w->windowHandle()) return false;
        const QMargins frame = w->windowHandle()->frameMargins();
        if (frame == seen_) return false;
        seen_ = frame;
        o->holdToScreen();
        return false;
    }

private:
    std::weak_ptr<ScriptWidget> o_;
    QMargins seen_;
};

}  // namespace

QMargins ScriptWidget::windowFrame() {
    QWidget* w = live();
    if (borderStyle_ == bsNone || fullScreen_ || (w->windowFlags() & Qt::FramelessWindowHint))
        return {};
    if (QWindow* h = w->windowHandle(); h && w->isVisible() && !h->frameMargins().isNull())
        return h->frameMargins();
    // Until the window system has framed it, the frame of another window it framed: the
    // frames of one window system are alike.
    QMargins most;
    for (QWindow* t : QGuiApplication::topLevelWindows()) {
        if (!t->isVisible() || t->type() == Qt::Popup || t->type() == Qt::ToolTip) continue;
        const QMargins m = t->frameMargins();
        most = QMargins(std::max(most.left(), m.left()), std::max(most.top(), m.top()),
                        std::max(most.right(), m.right()), std::max(most.bottom(), m.bottom()));
    }
    return most;
}

QSize ScriptWidget::paintableSize() {
    const QSize screens = availableArea(live()).size();
    const QMargins frame = windowFrame();
    return (screens - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()))
        .expandedTo(QSize(1, 1));
}

void ScriptWidget::holdToScreen() {
    QWidget* w = live();
    if (!frameWatch_) frameWatch_ = new FrameWatch(w, weak_from_this());
    const QSize most = paintableSize();
    w->setMinimumSize(w->minimumSize().boundedTo(most));
    w->setMaximumSize(w->maximumSize().boundedTo(most));
    if (w->width() > most.width() || w->height() > most.height())
        w->resize(w->size().boundedTo(most));
    // A window as wide (or high) as the area stands with its frame inside it (the window system
    // places a full-screen or maximized one itself).
    if (!w->isVisible() || w->isFullScreen() || w->isMaximized()) return;
    const QRect area = availableArea(w), frame = w->frameGeometry();
    QPoint to = frame.topLeft();
    if (w->width() >= most.width())
        to.setX(std::clamp(to.x(), area.left(),
                           std::max(area.left(), area.right() + 1 - frame.width())));
    if (w->height() >= most.height())
        to.setY(std::clamp(to.y(), area.top(),
                           std::max(area.top(), area.bottom() + 1 - frame.height())));
    if (to == frame.topLeft()) return;
    left_ = float(to.x());
    top_ = float(to.y());
    w->move(to);
}

void ScriptWidget::applyBorderStyle() {
    QWidget* w = live();
    const bool tool = borderStyle_ == bsToolWindow || borderStyle_ == bsSizeToolWin;
    Qt::WindowFlags f = tool ? Qt::Tool : Qt::Dialog;
    if (borderStyle_ == bsNone) {
        f |= Qt::FramelessWindowHint;
    } else {
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (borderIcons_.has(biSystemMenu))
            f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (!tool && borderStyle_ != bsDialog) {
            if (borderIcons_.has(biMinimize)) f |= Qt::WindowMinimizeButtonHint;
            if (borderIcons_.has(biMaximize)) f |= Qt::WindowMaximizeButtonHint;
        }
        if (borderIcons_.has(biHelp)) f |= Qt::WindowContextHelpButtonHint;
    }
    const bool shown = w->isVisible();
    w->setWindowFlags(f);
    applySizeLimits();
    if (shown) w->show();
}

void ScriptWidget::place() {
    QWidget* w = live();
    QRect around;
    const bool onMain = position_ == poMainFormCenter || position_ == poOwnerFormCenter;
    if (onMain && host_.dialogParent_) {
        QWidget* main = host_.dialogParent_;
        while (main->parentWidget()) main = main->parentWidget();
        around = main->frameGeometry();
    }
    if (position_ == poScreenCenter || position_ == poDesktopCenter ||
        (onMain && around.isEmpty())) {
        QScreen* s =
            host_.dialogParent_ ? host_.dialogParent_->screen() : QGuiApplication::primaryScreen();
        if (s) around = s->availableGeometry();
    }
    if (!around.isEmpty()) {
        const QSize size = w->size() + frameExtra();
        left_ = around.center().x() - size.width() / 2;
        top_ = around.center().y() - size.height() / 2;
        w->move(pixel(left_), pixel(top_));
    } else if (positioned_ && (position_ == poDesigned || position_ == poDefaultSizeOnly)) {
        w->move(pixel(left_), pixel(top_));
    }
}

void ScriptWidget::showForm() {
    QWidget* w = live();
    if (inOnHide == this) {
        // Shown from its own OnHide: it shows once the hiding has ended.
        visible_ = true;
        showAgain = weak_from_this();
        return;
    }
    if (w->isVisible()) {
        w->raise();
        return;
    }
    holdToScreen();
    place();
    newShowing();
    w->show();
    fire("onshow");
}

int ScriptWidget::showModal() {
    auto* dialog = as<QDialog>();
    if (modal_) throw ScriptError("The form is showing already");
    if (dialog->isVisible()) throw ScriptError("Cannot make a visible window modal");
    modalResult_ = 0;
    freeOnClose_ = false;
    holdToScreen();
    place();
    newShowing();
    modal_ = true;
    const auto self = shared_from_this();  // an event may free it meanwhile
    const QPointer<QDialog> guard(dialog);
    fire("onshow");
    bool accepted = false;
    if (modalResult_ == 0 && !freed_ && !host_.interpreter_.stopping() &&
        !host_.interpreter_.handlerFailed()) {
        // The window system's input from here on: its handlers' errors are no longer ShowModal's.
        const script::Interpreter::EventLoop loop(host_.interpreter_);
        const ScriptObjects::Busy busy(host_, dialog);
        accepted = ExecDialog(*dialog);
    } else if (guard && !freed_) {
        guard->done(QDialog::Rejected);  // OnShow set the result or freed it already
    }
    modal_ = false;
    visible_ = false;
    if (guard) guard->hide();
    if (modalResult_ == 0) modalResult_ = int(accepted ? mrOk : mrCancel);
    const int result = modalResult_;
    if (freeOnClose_) free();
    return result;
}

void ScriptWidget::close() {
    auto* dialog = as<QDialog>();
    struct ByScript {
        explicit ByScript(bool& b) : flag(b), was(b) { flag = true; }
        ~ByScript() { flag = was; }
        bool& flag;
        bool was;
    } byScript(closingByScript_);
    if (modal_) {
        if (modalResult_ == 0) modalResult_ = int(mrCancel);
        dialog->done(QDialog::Rejected);
    } else if (dialog->isVisible()) {
        dialog->done(QDialog::Rejected);
    }
}

// ---- Moving and resizing a form with the mouse ----

namespace {

// Where the program cannot place its own windows (Wayland), only the window system moves them,
// from where the mouse is as it takes over. Elsewhere the form follows the mouse itself: a
// window manager told to move a window takes the mouse's place then as its start, and the step
// the mouse made since the press would be lost.
SystemMoveStart systemMoveStart = [](QWindow& window, bool resize) {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return false;
    return resize ? window.startSystemResize(Qt::BottomEdge | Qt::RightEdge)
                  : window.startSystemMove();
};

// Where the left button last went down on a script's control or form, while it is down.
std::optional<QPoint> leftPress;

// The form follows the mouse, by exactly the mouse's move from the press, until the button is
// released. The place (or size) is worked out from the press each time, never added up step by
// step, so a repeated or a skipped mouse position leaves no error behind.
class WindowFollower : public QObject {
public:
    WindowFollower(QWidget* form, bool resize, const QPoint& press, const QRect& geometry)
        : QObject(form), form_(form), resize_(resize), from_(press), geometry_(geometry) {
        qApp->installEventFilter(this);
    }

    void follow(const QPoint& global) {
        if (!form_) return;
        const QPoint d = global - from_;
        if (resize_)
            form_->resize(std::max(1, geometry_.width() + d.x()),
                          std::max(1, geometry_.height() + d.y()));
        else
            form_->move(form_->pos() + (geometry_.topLeft() + d - form_->geometry().topLeft()));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const auto t = e->type();
        if (!form_ || (t != QEvent::MouseMove && t != QEvent::MouseButtonRelease) ||
            !qobject_cast<QWindow*>(watched))
            return false;
        const auto* m = static_cast<QMouseEvent*>(e);
        const bool held = t == QEvent::MouseMove && m->buttons().testFlag(Qt::LeftButton);
        if (!held) {
            deleteLater();
            form_ = nullptr;
            return false;
        }
        follow(m->globalPosition().toPoint());
        return false;
    }

private:
    QPointer<QWidget> form_;
    bool resize_;
    QPoint from_;
    QRect geometry_;
};

// One mouse, one move at a time.
QPointer<WindowFollower> follower;

// A move asked for while the button goes down begins at the next move of the mouse with the
// button still held, and is dropped when the button comes up first. Press and release can
// reach the program back to back (a quick click, a loaded machine), and a window manager told
// to move the window after the button came up moves it with the mouse until the next click.
class PendingWindowMove : public QObject {
public:
    PendingWindowMove(QWidget* form, bool resize, const QPoint& press)
        : QObject(form), form_(form), resize_(resize), press_(press), geometry_(form->geometry()) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        const auto t = e->type();
        if (!form_ || !qobject_cast<QWindow*>(watched) ||
            (t != QEvent::MouseMove && t != QEvent::MouseButtonRelease &&
             t != QEvent::MouseButtonPress))
            return false;
        QWidget* form = form_;
        form_ = nullptr;
        deleteLater();
        const auto* m = static_cast<QMouseEvent*>(e);
        if (t == QEvent::MouseMove && m->buttons().testFlag(Qt::LeftButton)) begin(form, *m);
        return false;
    }

private:
    void begin(QWidget* w, const QMouseEvent& m) {
        QWindow* window = w->windowHandle();
        if (!w->isVisible() || !window) return;
        // The window system takes the mouse's place on the screen from the window's place as
        // the platform layer knows it, which for a window the window manager has just placed
        // can still be 0,0 (the move would then add the window's own place to the mouse's): it
        // is told where the window stands first.
        if (window->position() != w->geometry().topLeft()) window->setFramePosition(w->pos());
        if (systemMoveStart(*window, resize_)) return;
        follower = new WindowFollower(w, resize_, press_, geometry_);
        follower->follow(m.globalPosition().toPoint());
    }

    QPointer<QWidget> form_;
    bool resize_;
    QPoint press_;
    QRect geometry_;
};

QPointer<PendingWindowMove> pendingMove;

}  // namespace

void noteLeftButton(bool down, const QPoint& global) {
    if (down)
        leftPress = global;
    else
        leftPress.reset();
}

void startWindowMove(ScriptWidget& o, bool resize) {
    QWidget* w = o.live();
    if (!w->isVisible() || !w->windowHandle()) return;
    // Asked for with the button up (OnMouseUp, OnClick, a timer), nothing moves; asked for
    // again while the form already follows the mouse, the move under way goes on.
    if (!QGuiApplication::mouseButtons().testFlag(Qt::LeftButton) || follower) return;
    delete pendingMove;
    pendingMove = new PendingWindowMove(w, resize, leftPress ? *leftPress : QCursor::pos());
}

SystemMoveStart setSystemMoveStart(SystemMoveStart start) {
    std::swap(start, systemMoveStart);
    return start;
}

}  // namespace scriptobjects
