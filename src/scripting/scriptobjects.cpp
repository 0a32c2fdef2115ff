#include "scripting/scriptobjects.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/dialogs.h"
#include "scripting/objects/enumerations.h"
#include "scripting/objects/events.h"
#include "scripting/objects/form.h"
#include "scripting/objects/members.h"
#include "scripting/objects/records.h"
#include "scripting/objects/textlook.h"
#include "scripting/objects/widget.h"
#include "scripting/scripteditor.h"

using script::ScriptError;
using script::Value;

ScriptObjects::ScriptObjects(script::Interpreter& interpreter,
                             std::function<QWidget*()> outputWindow, QWidget* dialogParent,
                             RunText runText)
    : interpreter_(interpreter),
      outputWindow_(std::move(outputWindow)),
      dialogParent_(dialogParent),
      runText_(std::move(runText)) {}

ScriptObjects::~ScriptObjects() {
    afterRun_ = nullptr;
    ending_ = true;
    const auto objects = std::move(objects_);
    objects_.clear();
    vacant_ = 0;
    keptForms_.clear();
    for (const auto& o : objects)
        if (o) o->free();
    for (const Held& h : held_)
        if (h.widget) h.widget->deleteLater();
}

void ScriptObjects::adopt(const std::shared_ptr<scriptobjects::ScriptWidget>& o) {
    o->slot_ = objects_.size();
    objects_.push_back(o);
}

void ScriptObjects::release(scriptobjects::ScriptWidget& o) {
    if (o.slot_ >= objects_.size() || objects_[o.slot_].get() != &o) return;
    objects_[o.slot_].reset();
    if (++vacant_ * 2 > objects_.size()) compact();
}

void ScriptObjects::compact() {
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    for (std::size_t k = 0; k < objects_.size(); ++k) objects_[k]->slot_ = k;
    vacant_ = 0;
}

ScriptObjects::Busy::Busy(ScriptObjects& host, QWidget* w, BusyScope scope) : host_(host) {
    host_.busy_.push_back({w, w ? w->window() : nullptr, scope, host_.made_});
}

ScriptObjects::Busy::~Busy() {
    host_.busy_.pop_back();
    // The window system's code may still be at work on a widget whose routine returned (the
    // rest of its event, the signal's sender): the widgets that waited go from its loop.
    if (!host_.held_.empty()) host_.sweepLater();
}

bool ScriptObjects::inEvent(const QWidget* w, std::uint64_t made) const {
    for (const BusyWidget& b : busy_) {
        // The widget itself, or one that holds it (whatever window it is in), or the window it
        // was in as the event began (and what holds that).
        for (const QWidget* x = b.widget; x; x = x->parentWidget())
            if (x == w) return true;
        for (const QWidget* x = b.window; x; x = x->parentWidget())
            if (x == w) return true;
        // A widget the event's walk may reach: one that was there as it began.
        if (made > b.made || b.scope == BusyScope::Own) continue;
        if (b.scope == BusyScope::All) return true;
        const QWidget* window = w->window();
        if ((b.widget && window == b.widget->window()) || (b.window && window == b.window))
            return true;
    }
    return false;
}

namespace {

bool holdsWidget(const QWidget* holder, const QWidget* w) {
    for (const QWidget* x = w; x; x = x->parentWidget())
        if (x == holder) return true;
    return false;
}

}  // namespace

bool ScriptObjects::mustWait(const QWidget* w, std::uint64_t made) const {
    if (inEvent(w, made)) return true;
    // Deleting it would delete a widget that waits (a widget without widgets on it holds none).
    if (held_.empty() || !w->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        return false;
    for (const Held& h : held_)
        if (h.widget && holdsWidget(w, h.widget)) return true;
    return false;
}

void ScriptObjects::holdFreed(QWidget* w, std::uint64_t made) {
    w->hide();
    held_.push_back({w, made});
}

void ScriptObjects::sweepLater() {
    if (sweepDue_) return;
    sweepDue_ = true;
    QMetaObject::invokeMethod(
        this, [this] { sweep(); }, Qt::QueuedConnection);
}

bool ScriptObjects::paints(const QWidget* window) const {
    return window && std::any_of(painting_.begin(), painting_.end(),
                                 [window](const PaintingWindow& p) { return p.window == window; });
}

bool ScriptObjects::movesLater(scriptobjects::ScriptWidget& o, const QWidget* to) {
    QWidget* from = o.widget() ? o.widget()->window() : nullptr;
    const bool waiting = std::any_of(moves_.begin(), moves_.end(),
                                     [&o](const Move& m) { return m.object.lock().get() == &o; });
    if (!waiting && (!paints(from) || to == from)) return false;
    if (!waiting) moves_.push_back({o.weak_from_this(), from});
    return true;
}

void ScriptObjects::applyMoves() {
    if (moves_.empty()) return;
    std::vector<std::shared_ptr<scriptobjects::ScriptWidget>> due;
    const auto waits = [this, &due](const Move& m) {
        if (m.from && paints(m.from)) return true;
        if (auto o = m.object.lock()) due.push_back(std::move(o));
        return false;
    };
    moves_.erase(std::remove_if(moves_.begin(), moves_.end(), waits), moves_.end());
    for (const auto& o : due) o->placeOnParent();
}

void ScriptObjects::sweep() {
    sweepDue_ = false;
    // A control moved out of a widget that goes leaves it first.
    applyMoves();
    const auto held = std::move(held_);
    held_.clear();
    // Those whose event still runs wait, and so do the widgets that hold one of them: each
    // waiting widget marks itself and the widgets that hold it, up to the first one marked
    // already (whose holders are marked too), so that every widget is marked once.
    std::unordered_set<const QWidget*> waits;
    for (const Held& h : held) {
        if (!h.widget || !inEvent(h.widget, h.made)) continue;
        held_.push_back(h);
        for (const QWidget* x = h.widget; x && waits.insert(x).second; x = x->parentWidget()) {
        }
    }
    std::vector<QPointer<QWidget>> go;
    for (const Held& h : held) {
        if (!h.widget) continue;
        if (!waits.count(h.widget)) {
            go.push_back(h.widget);
        } else if (!inEvent(h.widget, h.made)) {
            held_.push_back(h);
        }
    }
    // Deleting one may run routines (the focus moves on), which may free and hold others.
    for (const auto& w : go) delete w.data();
}

ScriptObjects::Painting::Painting(ScriptObjects& host, QWidget* w, bool& painting)
    : host_(host), window_(w->window()), flag_(painting) {
    flag_ = true;
    auto& list = host_.painting_;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [this](const PaintingWindow& p) { return p.window == window_; });
    if (it != list.end()) {
        ++it->depth;
        return;
    }
    // The window system's requests reach the window's platform window before the widget: the
    // application's filter sees them all.
    if (list.empty()) qApp->installEventFilter(&host_);
    PaintingWindow p;
    p.window = window_;
    p.depth = 1;
    list.push_back(p);
}

ScriptObjects::Painting::~Painting() {
    flag_ = false;
    auto& list = host_.painting_;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [this](const PaintingWindow& p) { return p.window == window_; });
    if (window_ && (it == list.end() || --it->depth > 0)) return;
    PaintingWindow done;
    if (it != list.end()) {
        done = *it;
        list.erase(it);
    }
    // A window deleted meanwhile leaves an empty entry.
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const PaintingWindow& p) { return !p.window; }),
        list.end());
    if (list.empty()) qApp->removeEventFilter(&host_);
    // The controls moved out of the window meanwhile go once the window system's paint of it
    // has returned, from its loop.
    if (!host_.moves_.empty()) host_.sweepLater();
    if (!window_) return;
    // What was asked for meanwhile comes now, after the routine: the window takes its new size,
    // then is painted whole.
    if (QWindow* h = window_->windowHandle()) {
        if (done.resized)
            QCoreApplication::postEvent(h, new QResizeEvent(h->size(), window_->size()));
        if (done.exposed && h->isExposed())
            QCoreApplication::postEvent(h, new QExposeEvent(QRect(QPoint(), h->size())));
        if (done.windowUpdate) h->requestUpdate();
        if (done.closed) QCoreApplication::postEvent(h, new QCloseEvent);
    }
    if (done.asked)
        QCoreApplication::postEvent(window_, new QEvent(QEvent::UpdateRequest),
                                    Qt::LowEventPriority);
}

bool ScriptObjects::holdBackPaint(QObject* watched, QEvent* event) {
    const auto t = event->type();
    const bool platform = watched->isWindowType();
    if (platform ? t != QEvent::Expose && t != QEvent::Paint && t != QEvent::Resize &&
                       t != QEvent::UpdateRequest && t != QEvent::Close
                 : t != QEvent::UpdateRequest)
        return false;
    for (PaintingWindow& p : painting_) {
        if (!p.window) continue;
        if (!platform) {
            if (watched != p.window) continue;
            p.asked = true;
            return true;
        }
        if (watched != p.window->windowHandle()) continue;
        if (t == QEvent::Resize)
            p.resized = true;
        else if (t == QEvent::UpdateRequest)
            p.windowUpdate = true;
        else if (t == QEvent::Close)
            p.closed = true;
        else
            p.exposed = true;
        return true;
    }
    return false;
}

bool ScriptObjects::eventFilter(QObject* watched, QEvent* event) {
    // A window whose paint routine runs is not painted again inside it (its statements let the
    // window system's events through): the window system's expose, resize and update of it, and
    // the updates of its widgets, would paint it into the backing store it is being painted in.
    if (!painting_.empty() && holdBackPaint(watched, event)) return true;
    return QObject::eventFilter(watched, event);
}

void ScriptObjects::registerClasses() {
    using namespace scriptobjects;
    for (int k = 0; k < classCount; ++k)
        interpreter_.defineClass(classNameOf[k], [this, k](std::vector<Value>& args) {
            return Value::object(make(k, args));
        });
    output_ = std::make_shared<ScriptWidget>(*this, kOutput, nullptr);  // made when first used
    interpreter_.addConstant("scriptoutputForm", Value::object(output_));
    const std::pair<const char*, int> constants[] = {
        {"taLeftJustify", taLeftJustify},
        {"taRightJustify", taRightJustify},
        {"taCenter", taCenter},
        {"cbUnchecked", cbUnchecked},
        {"cbChecked", cbChecked},
        {"cbGrayed", cbGrayed},
        {"poDesigned", poDesigned},
        {"poScreenCenter", poScreenCenter},
        {"poMainFormCenter", poMainFormCenter},
        {"bsNone", bsNone},
        {"bsSingle", bsSingle},
        {"bsSizeable", bsSizeable},
        {"bsDialog", bsDialog},
        {"caNone", caNone},
        {"caHide", caHide},
        {"caFree", caFree},
        {"caMinimize", caMinimize},
        {"fsBold", fsBold},
        {"fsItalic", fsItalic},
        {"fsUnderline", fsUnderline},
        {"fsStrikeOut", fsStrikeOut},
        {"clDefault", clDefault},
        {"biSystemMenu", biSystemMenu},
        {"biMinimize", biMinimize},
        {"biMaximize", biMaximize},
        {"biHelp", biHelp},
        {"wsNormal", wsNormal},
        {"wsMinimized", wsMinimized},
        {"wsMaximized", wsMaximized},
        {"ssShift", ssShift},
        {"ssAlt", ssAlt},
        {"ssCtrl", ssCtrl},
        {"ssLeft", ssLeft},
        {"ssRight", ssRight},
        {"ssMiddle", ssMiddle},
        {"ssDouble", ssDouble},
    };
    for (const auto& [name, value] : constants)
        interpreter_.addConstant(name, Value::integer(value));
    for (const auto& [name, value] : virtualKeys)
        interpreter_.addConstant(name, Value::integer(value));
    for (const Enumeration& e : enumerations()) {
        interpreter_.addConstant(e.type, Value::object(std::make_shared<ScriptEnumeration>(e)));
        // The enumerations whose values carry their own prefix are constants as well (akLeft).
        const std::string type = e.type;
        if (type == "TAnchorKind" || type == "TDragMode" || type == "TMouseButton" ||
            type == "TEditCharCase" || type == "THelpType" || type == "TImeMode" ||
            type == "TBiDiMode")
            for (const Enumerator& v : e.values)
                interpreter_.addConstant(v.name, Value::integer(v.value));
    }
    for (const CursorShape& c : cursorShapes)
        interpreter_.addConstant(c.name, Value::integer(c.value));
    defineClassReferences(interpreter_);
    // A point for AbsoluteToLocal and LocalToAbsolute, a rectangle for BoundsRect.
    // Their coordinates lie within -1e9..1e9.
    auto coordinate = [](script::VirtualMachine& vm, int i, const char* routine) {
        const double x = vm.getInputArgAsFloat(i);
        if (!std::isfinite(x) || std::abs(x) > 1e9)
            throw ScriptError(std::string(routine) + ": a coordinate lies outside -1e9..1e9");
        return x;
    };
    interpreter_.defineMethod(
        "PointF", 2, script::ResultKind::Variant, [coordinate](script::VirtualMachine& vm) {
            vm.returnOutputArg(pointF(coordinate(vm, 0, "PointF"), coordinate(vm, 1, "PointF")));
        });
    interpreter_.defineMethod(
        "RectF", 4, script::ResultKind::Variant, [coordinate](script::VirtualMachine& vm) {
            double c[4];
            for (int k = 0; k < 4; ++k) c[k] = coordinate(vm, k, "RectF");
            vm.returnOutputArg(rectF(QRectF(QPointF(c[0], c[1]), QPointF(c[2], c[3]))));
        });
}

std::shared_ptr<scriptobjects::ScriptWidget> ScriptObjects::make(int kind,
                                                                 std::vector<Value>& args) {
    using namespace scriptobjects;
    if (args.size() != 1)
        throw ScriptError(std::string(classNameOf[kind]) +
                          ".Create takes one parameter, the owner (or nil)");
    std::shared_ptr<ScriptWidget> owner;
    if (!args[0].isNil()) {
        owner = args[0].isObject() ? std::dynamic_pointer_cast<ScriptWidget>(args[0].objectRef())
                                   : nullptr;
        if (!owner || (owner->kind() != kOutput && !owner->widget()))
            throw ScriptError("The owner is an object of the script, or nil");
    }
    // Charged before its widget is made.
    auto o = std::make_shared<ScriptWidget>(*this, Kind(kind), nullptr);
    o->chargeWidget();
    QWidget* w = nullptr;
    QSize size;
    switch (Kind(kind)) {
        case kForm: {
            auto* d = new ScriptDialog(dialogParent_);
            d->setAttribute(Qt::WA_DeleteOnClose, false);
            w = d;
            d->setWindowTitle(scriptWindowCaption);
            size = scriptWindowClientSize;
            break;
        }
        case kButton:
            w = new ScriptButton;
            size = QSize(80, 22);
            break;
        case kEdit:
            w = new QLineEdit;
            size = QSize(100, 22);
            break;
        case kLabel:
            w = new ScriptLabel;
            w->setFocusPolicy(Qt::NoFocus);
            // A label takes no mouse input until its HitTest is set.
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Its box as placed, the text wrapped within it.
            static_cast<QLabel*>(w)->setWordWrap(true);
            size = QSize(120, 17);
            break;
        case kCheckBox:
            w = new ScriptCheckBox;
            size = QSize(120, 19);
            break;
        default:
            break;
    }
    o->widget_ = w;
    const std::weak_ptr<ScriptWidget> weak = o;
    w->setMouseTracking(true);
    o->anchors_.add(akLeft);
    o->anchors_.add(akTop);
    if (kind == kLabel) {
        o->hitTest_ = false;
        o->autoSize_ = false;
        o->textWordWrap_ = true;
    }
    if (kind == kButton) o->textAlign_ = txCenter;
    o->initGeometry(size.width(), size.height());
    if (kind == kForm) {
        static_cast<ScriptDialog*>(w)->object = weak;
        o->visible_ = false;
        for (int icon : {biSystemMenu, biMinimize, biMaximize}) o->borderIcons_.add(icon);
        o->position_ = poDefaultPosOnly;
        // Its title bar has the buttons its BorderIcons name.
        o->applyBorderStyle();
    }
    if (kind == kEdit) {
        o->cursor_ = -4;  // crIBeam
        o->applyCursor();
    }
    if (kind == kLabel) o->canFocus_ = o->tabStop_ = false;
    for (int setting : {stFamily, stSize, stStyle, stFontColor}) o->styled_.add(setting);
    auto* events = new WidgetEvents(weak);
    events->setParent(w);
    w->installEventFilter(events);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        QObject::connect(b, &QAbstractButton::clicked, b, [weak] {
            if (auto s = weak.lock()) s->click();
        });
        if (auto* p = qobject_cast<QPushButton*>(b)) {
            p->setAutoDefault(false);
            // Buttons of one GroupName that stay pressed release one another.
            QObject::connect(p, &QPushButton::toggled, p, [this, weak](bool on) {
                auto s = weak.lock();
                if (!on || !s || s->groupName_.isEmpty()) return;
                for (const auto& other : std::vector<std::shared_ptr<ScriptWidget>>(objects_))
                    if (other && other != s && other->kind() == kButton && other->widget() &&
                        other->groupName_ == s->groupName_)
                        static_cast<QPushButton*>(other->widget())->setChecked(false);
            });
        }
    }
    if (auto* c = qobject_cast<QCheckBox*>(w))
        QObject::connect(c, &QCheckBox::stateChanged, c, [weak, c](int state) {
            auto s = weak.lock();
            if (!s) return;
            if (!s->allowGrayed_ && state != Qt::PartiallyChecked) c->setTristate(false);
            s->fire("onchange");
        });
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // OnChangeTracking follows every change; OnChange runs when editing ends (see
        // endEditing) or the script sets the text.
        QObject::connect(e, &QLineEdit::textChanged, e, [weak] {
            if (auto s = weak.lock()) s->textChanged();
        });
        QObject::connect(e, &QLineEdit::textEdited, e, [weak] {
            auto s = weak.lock();
            if (!s) return;
            s->dirty_ = true;
            s->fire("ontyping");
        });
    }
    if (owner && owner->kind() != kOutput) {
        owner->addOwned(o);
        o->owner_ = owner;
    }
    adopt(o);
    if (kind == kForm) addWindowControls(o);
    return o;
}

std::shared_ptr<scriptobjects::ScriptWidget> ScriptObjects::makeObject(int kind,
                                                                       const Value& owner) {
    std::vector<Value> args{owner};
    return make(kind, args);
}

bool ScriptObjects::waitStopped() {
    return interpreter_.pollNow();
}

bool ScriptObjects::dispatch(scriptobjects::ScriptWidget& sender, const Value& handler,
                             std::vector<Value>& args,
                             const script::Interpreter::EventCheck& check) {
    bool ran = false;
    eventFailed_ = false;
    if (handler.isRoutine() && quiet_ == 0) {
        const auto keep = sender.shared_from_this();
        const Busy busy(*this, sender.widget());
        ++eventDepth_;
        // A window a run left open runs the handlers of that run, each as a run of its own.
        bool runs = false;
        if (!interpreter_.running() && afterRun_ && !ending_) {
            runs = interpreter_.hasEndedRun();
            ran = afterRun_(handler, args, check);
            // A window the handler showed stays as the run's did.
            keepOpenForms();
        } else {
            runs =
                interpreter_.running() && !interpreter_.stopping() && !interpreter_.handlerFailed();
            ran = interpreter_.callEvent(handler, args, check);
        }
        // It began and did not end: it raised (or was stopped).
        eventFailed_ = runs && !ran;
        --eventDepth_;
    }
    if (interpreter_.stopping()) {
        endModals();
        return ran;
    }
    checkModals();
    return ran;
}

void ScriptObjects::timerError(const std::string& message, int line) {
    if (interpreter_.running()) {
        interpreter_.raiseError(script::ScriptError(message));
        endModals();
    } else if (showError_) {
        showError_(message, line);
    }
}

void ScriptObjects::checkModals() {
    using namespace scriptobjects;
    for (const auto& o : std::vector<std::shared_ptr<ScriptWidget>>(objects_))
        if (o && o->kind() == kForm && o->modal() && o->modalResult_ != 0 && !o->closing_ &&
            o->widget())
            static_cast<QDialog*>(o->widget())
                ->done(o->modalResult_ == int(mrCancel) ? QDialog::Rejected : QDialog::Accepted);
}

void ScriptObjects::endModals() {
    using namespace scriptobjects;
    for (const auto& o : std::vector<std::shared_ptr<ScriptWidget>>(objects_))
        if (o && o->kind() == kForm && o->modal() && o->widget()) {
            if (o->modalResult_ == 0) o->modalResult_ = int(mrCancel);
            static_cast<QDialog*>(o->widget())->done(QDialog::Rejected);
        }
}

namespace {

// A window the run showed (not modally) and left open.
bool staysOpen(const scriptobjects::ScriptWidget& o) {
    return !o.freed_ && o.kind() == scriptobjects::kForm && o.widget() && o.widget()->isVisible() &&
           !o.modal();
}

// Whether an object is the form, or sits on it or is owned by it.
bool belongsTo(const scriptobjects::ScriptWidget& o, const scriptobjects::ScriptWidget& form) {
    if (&o == &form) return true;
    if (auto p = o.parent_.lock(); p && belongsTo(*p, form)) return true;
    auto owner = o.owner_.lock();
    return owner && belongsTo(*owner, form);
}

}  // namespace

bool ScriptObjects::endRun() {
    // While a window the run showed stays open, the run's objects stay with their events: the
    // window's handlers run the run's routines, which may reach any of them, until the next
    // run. Without one, every object of the run is freed now.
    if (keepOpenForms()) return false;
    freeAll();
    return true;
}

bool ScriptObjects::keepOpenForms() {
    bool open = false;
    for (const auto& o : objects_)
        if (o && staysOpen(*o)) {
            open = true;
            if (!o->kept_) keptForms_.push_back(o);
            o->kept_ = true;
        }
    return open;
}

void ScriptObjects::freeAll() {
    ending_ = true;
    const auto objects = std::move(objects_);
    objects_.clear();
    vacant_ = 0;
    keptForms_.clear();
    for (const auto& o : objects)
        if (o) o->free();
    ending_ = false;
    sweep();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ScriptObjects::closeEndedRun(QWidget* keep) {
    using namespace scriptobjects;
    keepOpenForms();
    std::shared_ptr<ScriptWidget> kept;
    for (const auto& f : std::vector<std::shared_ptr<ScriptWidget>>(keptForms_)) {
        if (f->widget() && f->widget() == keep) {
            kept = f;
            continue;
        }
        if (f->freed_ || !f->widget()) continue;
        // Its routines end now: the close runs OnCloseQuery, OnClose and OnHide once each, and
        // their answers cannot keep it open.
        std::vector<Value> query{Value::boolean(true)};
        f->fire("onclosequery", &query);
        std::vector<Value> action{Value::integer(caHide)};
        if (!f->freed_) f->fire("onclose", &action);
        if (f->freed_) continue;
        f->closed_ = true;
        f->visible_ = false;
        if (f->widget()) f->widget()->hide();
        if (!f->freed_) f->hidden();
        f->free();
    }
    if (!kept) {
        freeAll();
        return;
    }
    // The window whose Run starts the next run stays, without the ended run's events.
    ending_ = true;
    std::vector<std::shared_ptr<ScriptWidget>> stay;
    for (const auto& o : std::vector<std::shared_ptr<ScriptWidget>>(objects_)) {
        if (!o || o->freed_) continue;
        if (belongsTo(*o, *kept)) {
            o->events_.clear();
            stay.push_back(o);
        } else {
            o->free();
        }
    }
    objects_ = stay;
    compact();
    keptForms_ = {kept};
    ending_ = false;
    sweep();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList ScriptObjects::classNames() {
    using namespace scriptobjects;
    QStringList names;
    for (int k = 0; k < classCount; ++k) names << classNameOf[k];
    return names;
}

QStringList ScriptObjects::members(const QString& className) {
    using namespace scriptobjects;
    for (int k = 0; k < kindCount; ++k) {
        if (className.compare(QLatin1String(classNameOf[k]), Qt::CaseInsensitive) != 0) continue;
        return memberNames(Kind(k));
    }
    // The records: points, rectangles, the drag object and the parts a control keeps.
    static const std::pair<const char*, QStringList> records[] = {
        {"TPointF", {"X", "Y"}},
        {"TRectF", {"Left", "Top", "Right", "Bottom", "Width", "Height"}},
        {"TDragObject", {"Source", "Data", "Files"}},
        {"TCaret", {"Color", "Width", "Visible", "ReadOnly"}},
        {"TSizeConstraints", {"MinWidth", "MinHeight", "MaxWidth", "MaxHeight"}},
        {"TFormFactor", {"Width", "Height", "Orientations"}},
        {"TFmxChildrenList", {"Count", "Items", "IndexOf()"}},
        {"TControlList", {"Count", "Items", "IndexOf()"}},
        {"TFormSystemStatusBar", {"BackgroundColor", "Visibility"}},
        {"TFormBorder", {"Styling"}},
        {"TOpenDialog", {"Name", "FileName", "Filter", "DefaultExt"}},
        {"TSaveDialog", {"Name", "FileName", "Filter", "DefaultExt"}},
        {"TatScripter", {"OptionExplicit", "AllowDLLCalls"}},
    };
    for (const auto& [name, fields] : records)
        if (className.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return fields;
    for (const Enumeration& e : enumerations()) {
        if (className.compare(QLatin1String(e.type), Qt::CaseInsensitive) != 0) continue;
        QStringList out;
        for (const Enumerator& v : e.values) out << QString::fromLatin1(v.name);
        return out;
    }
    return {};
}
