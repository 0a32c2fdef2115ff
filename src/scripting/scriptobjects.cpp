#include "scripting/scriptobjects.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>

#include "platform/dialogs.h"

using script::ScriptError;
using script::Value;

namespace {

enum Kind { kForm, kButton, kEdit, kLabel, kCheckBox, kOutput };
const char* const classNameOf[] = {"TscriptForm", "TButton",   "TEdit",
                                   "TLabel",      "TCheckBox", "TscriptoutputForm"};
constexpr int classCount = 5;  // the classes scripts can make (not the output window)

// Which classes have a member: one bit per Kind.
constexpr int bit(Kind k) {
    return 1 << k;
}
constexpr int controls = bit(kButton) | bit(kEdit) | bit(kLabel) | bit(kCheckBox);
constexpr int visual = controls | bit(kForm);
constexpr int captioned = bit(kForm) | bit(kButton) | bit(kLabel) | bit(kCheckBox);
constexpr int clickable = bit(kButton) | bit(kLabel) | bit(kCheckBox);

struct Member {
    const char* name;  // as the editor offers it; methods end in "()"
    int classes;
};

// The one table of members: the objects answer these and the editor offers them.
const Member memberTable[] = {
    {"Caption", captioned},
    {"Text", bit(kEdit) | bit(kButton) | bit(kLabel) | bit(kCheckBox)},
    {"Checked", bit(kCheckBox)},
    {"Left", visual},
    {"Top", visual},
    {"Width", visual | bit(kOutput)},
    {"Height", visual | bit(kOutput)},
    {"Visible", visual},
    {"Enabled", visual},
    {"ModalResult", bit(kForm) | bit(kButton)},
    {"Parent", controls},
    {"Owner", visual},
    {"OnClick", clickable},
    {"ShowModal()", bit(kForm)},
    {"Close()", bit(kForm)},
    {"Free()", visual},
};

bool hasMember(Kind k, const char* lowerName) {
    for (const Member& m : memberTable) {
        QString n = QString::fromLatin1(m.name).toLower();
        if (n.endsWith("()")) n.chop(2);
        if (n == QLatin1String(lowerName)) return (m.classes & bit(k)) != 0;
    }
    return false;
}

QString qtext(const Value& v) {
    return QString::fromStdString(v.toString());
}

}  // namespace

// One object of a script: a window or control it made, or the output window.
class ScriptWidget : public script::Object, public std::enable_shared_from_this<ScriptWidget> {
public:
    ScriptWidget(ScriptObjects& host, Kind kind, QWidget* widget)
        : host_(host), kind_(kind), widget_(widget) {}

    std::string className() const override { return classNameOf[kind_]; }
    Kind kind() const { return kind_; }
    QWidget* widget() const { return freed_ ? nullptr : widget_.data(); }
    bool modal() const { return modal_; }
    int modalResult() const { return modalResult_; }
    void setModalResult(int r) { modalResult_ = r; }

    bool getProperty(const std::string& name, Value& result) override {
        if (!hasMember(kind_, name.c_str())) return false;
        QWidget* w = live();
        if (name == "caption" || name == "text") {
            result = Value::string(text().toStdString());
        } else if (name == "checked") {
            result = Value::boolean(static_cast<QCheckBox*>(w)->isChecked());
        } else if (name == "left") {
            result = Value::integer(left_);
        } else if (name == "top") {
            result = Value::integer(top_);
        } else if (name == "width") {
            result = Value::integer(w->width());
        } else if (name == "height") {
            result = Value::integer(w->height());
        } else if (name == "visible") {
            result = Value::boolean(visible_);
        } else if (name == "enabled") {
            result = Value::boolean(w->isEnabled());
        } else if (name == "modalresult") {
            result = Value::integer(modalResult_);
        } else if (name == "parent") {
            result = parent_.lock() ? Value::object(parent_.lock()) : Value::nil();
        } else if (name == "owner") {
            result = owner_.lock() ? Value::object(owner_.lock()) : Value::nil();
        } else if (name == "onclick") {
            result = onClick_.isRoutine() ? onClick_ : Value::nil();
        } else {
            return false;  // a method
        }
        return true;
    }

    bool setProperty(const std::string& name, const Value& v) override {
        if (!hasMember(kind_, name.c_str()) || kind_ == kOutput) return false;
        QWidget* w = live();
        if (name == "caption" || name == "text") {
            setText(qtext(v));
        } else if (name == "checked") {
            static_cast<QCheckBox*>(w)->setChecked(v.toBoolean());
        } else if (name == "left" || name == "top") {
            (name == "left" ? left_ : top_) = pixels(v, name);
            w->move(left_, top_);
            positioned_ = true;
        } else if (name == "width") {
            w->resize(pixels(v, name, 0), w->height());
            autoSize_ = false;
        } else if (name == "height") {
            w->resize(w->width(), pixels(v, name, 0));
            autoSize_ = false;
        } else if (name == "visible") {
            visible_ = v.toBoolean();
            applyVisible();
        } else if (name == "enabled") {
            w->setEnabled(v.toBoolean());
        } else if (name == "modalresult") {
            modalResult_ = int(v.toInt());
            if (kind_ == kForm && host_.eventDepth_ == 0) host_.checkModals();
        } else if (name == "parent") {
            setParent(v);
        } else if (name == "onclick") {
            if (!v.isRoutine() && !v.isNil())
                throw ScriptError("OnClick takes a procedure of the script (or nil)");
            onClick_ = v.isNil() ? Value() : v;
        } else {
            return false;  // Owner is read only; methods
        }
        return true;
    }

    bool callMethod(const std::string& name, std::vector<Value>& args, Value& result) override {
        if (!hasMember(kind_, name.c_str())) return false;
        if (name != "showmodal" && name != "close" && name != "free") return false;
        if (!args.empty()) throw ScriptError("Too many actual parameters");
        if (name == "free") {
            free();
        } else if (name == "close") {
            live();
            if (modal_) {
                modalResult_ = int(mrCancel);
                static_cast<QDialog*>(widget_.data())->done(QDialog::Rejected);
            } else {
                visible_ = false;
                applyVisible();
            }
        } else {
            result = Value::integer(showModal());
        }
        return true;
    }

    // Frees the object, the objects it owns and the controls on it.
    void free() {
        if (freed_) return;
        freed_ = true;
        onClick_ = Value();
        const auto owned = std::move(owned_);
        for (const auto& o : owned) o->free();
        for (const auto& o : std::vector<std::shared_ptr<ScriptWidget>>(host_.objects_))
            if (o->parent_.lock().get() == this) o->free();
        if (!widget_) return;
        if (modal_) {
            static_cast<QDialog*>(widget_.data())->done(QDialog::Rejected);
            widget_->deleteLater();
        } else if (host_.eventDepth_ > 0) {
            // The sender of the running event may be this very widget.
            widget_->hide();
            widget_->deleteLater();
        } else {
            delete widget_.data();
        }
    }

    void addOwned(const std::shared_ptr<ScriptWidget>& o) { owned_.push_back(o); }
    void setOwner(const std::shared_ptr<ScriptWidget>& o) { owner_ = o; }

    void click() {
        if (freed_) return;
        if (kind_ == kButton && modalResult_ != 0)
            if (auto form = formOf()) form->modalResult_ = modalResult_;
        host_.dispatch(*this, onClick_);
    }

    void initGeometry(int w, int h) {
        widget_->resize(w, h);
        if (kind_ != kForm) widget_->move(left_, top_);
    }

private:
    QWidget* live() {
        if (kind_ == kOutput && !widget_) widget_ = host_.outputWindow_();
        if (freed_ || !widget_) throw ScriptError(className() + ": the object has been freed");
        return widget_;
    }

    static int pixels(const Value& v, const std::string& name, int lowest = -100000) {
        const std::int64_t x = v.toInteger();
        if (x < lowest || x > 100000)
            throw ScriptError(name + " " + std::to_string(x) + " lies outside " +
                              std::to_string(lowest) + "..100000");
        return int(x);
    }

    QString text() const {
        switch (kind_) {
            case kForm:
                return widget_->windowTitle();
            case kButton:
                return static_cast<QPushButton*>(widget_.data())->text();
            case kEdit:
                return static_cast<QLineEdit*>(widget_.data())->text();
            case kLabel:
                return static_cast<QLabel*>(widget_.data())->text();
            case kCheckBox:
                return static_cast<QCheckBox*>(widget_.data())->text();
            case kOutput:
                break;
        }
        return QString();
    }

    void setText(const QString& s) {
        switch (kind_) {
            case kForm:
                widget_->setWindowTitle(s);
                return;
            case kButton:
                static_cast<QPushButton*>(widget_.data())->setText(s);
                return;
            case kEdit:
                static_cast<QLineEdit*>(widget_.data())->setText(s);
                return;
            case kLabel: {
                auto* l = static_cast<QLabel*>(widget_.data());
                l->setText(s);
                if (autoSize_) l->resize(l->sizeHint());
                return;
            }
            case kCheckBox:
                static_cast<QCheckBox*>(widget_.data())->setText(s);
                return;
            case kOutput:
                return;
        }
    }

    // A control shows only on a parent; a form shows (not modally) when made visible.
    void applyVisible() {
        if (kind_ == kForm) {
            if (!modal_) widget_->setVisible(visible_);
            return;
        }
        if (!parent_.lock()) return;
        widget_->setVisible(visible_);
        if (visible_) widget_->raise();
    }

    void setParent(const Value& v) {
        QWidget* w = live();
        if (v.isNil()) {
            w->hide();
            w->setParent(nullptr);
            parent_.reset();
            return;
        }
        auto* target = v.isObject() ? dynamic_cast<ScriptWidget*>(v.objectRef().get()) : nullptr;
        if (!target || (target->kind_ != kForm && target->kind_ != kOutput))
            throw ScriptError("The parent of a control is a TscriptForm or scriptoutputForm");
        QWidget* container = target->live();
        w->setParent(container);
        w->move(left_, top_);
        parent_ = target->shared_from_this();
        applyVisible();
    }

    // The form a control sits on.
    std::shared_ptr<ScriptWidget> formOf() {
        auto p = parent_.lock();
        return p && p->kind_ == kForm ? p : nullptr;
    }

    int showModal() {
        auto* dialog = static_cast<QDialog*>(live());
        if (modal_) throw ScriptError("The form is showing already");
        modalResult_ = 0;
        if (positioned_) dialog->move(left_, top_);
        modal_ = true;
        const auto self = shared_from_this();  // an event may free it meanwhile
        const QPointer<QDialog> guard(dialog);
        const bool accepted = ExecDialog(*dialog);
        modal_ = false;
        if (guard) guard->hide();
        if (modalResult_ == 0) modalResult_ = int(accepted ? mrOk : mrCancel);
        return modalResult_;
    }

    ScriptObjects& host_;
    Kind kind_;
    QPointer<QWidget> widget_;
    bool freed_ = false;
    bool modal_ = false;
    bool visible_ = true;
    bool autoSize_ = true;
    bool positioned_ = false;
    int left_ = 0;
    int top_ = 0;
    int modalResult_ = 0;
    Value onClick_;
    std::weak_ptr<ScriptWidget> owner_;
    std::weak_ptr<ScriptWidget> parent_;
    std::vector<std::shared_ptr<ScriptWidget>> owned_;
};

// ---- The classes ----------------------------------------------------------------------------

namespace {

// Labels have no click signal of their own.
class LabelClicks : public QObject {
public:
    explicit LabelClicks(std::function<void()> onClick) : onClick_(std::move(onClick)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            onClick_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onClick_;
};

}  // namespace

ScriptObjects::ScriptObjects(script::Interpreter& interpreter,
                             std::function<QWidget*()> outputWindow, QWidget* dialogParent)
    : interpreter_(interpreter),
      outputWindow_(std::move(outputWindow)),
      dialogParent_(dialogParent) {}

ScriptObjects::~ScriptObjects() {
    endRun();
}

void ScriptObjects::registerClasses() {
    for (int k = 0; k < classCount; ++k)
        interpreter_.defineClass(classNameOf[k], [this, k](std::vector<Value>& args) {
            return Value::object(make(k, args));
        });
    output_ = std::make_shared<ScriptWidget>(*this, kOutput, nullptr);  // made when first used
    interpreter_.addConstant("scriptoutputForm", Value::object(output_));
}

std::shared_ptr<ScriptWidget> ScriptObjects::make(int kind, std::vector<Value>& args) {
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
    QWidget* w = nullptr;
    QSize size;
    switch (Kind(kind)) {
        case kForm: {
            auto* d = new QDialog(dialogParent_);
            d->setAttribute(Qt::WA_DeleteOnClose, false);
            w = d;
            size = QSize(400, 300);
            break;
        }
        case kButton:
            w = new QPushButton;
            size = QSize(75, 25);
            break;
        case kEdit:
            w = new QLineEdit;
            size = QSize(121, 21);
            break;
        case kLabel:
            w = new QLabel;
            size = QSize(0, 0);
            break;
        case kCheckBox:
            w = new QCheckBox;
            size = QSize(97, 17);
            break;
        case kOutput:
            break;
    }
    auto o = std::make_shared<ScriptWidget>(*this, Kind(kind), w);
    o->initGeometry(size.width(), size.height());
    if (kind == kForm) o->setProperty("visible", Value::boolean(false));
    if (kind == kLabel) {
        w->resize(w->sizeHint());
        auto* clicks = new LabelClicks([weak = std::weak_ptr<ScriptWidget>(o)] {
            if (auto s = weak.lock()) s->click();
        });
        clicks->setParent(w);
        w->installEventFilter(clicks);
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        QObject::connect(b, &QAbstractButton::clicked, b, [weak = std::weak_ptr<ScriptWidget>(o)] {
            if (auto s = weak.lock()) s->click();
        });
        if (auto* p = qobject_cast<QPushButton*>(b)) p->setAutoDefault(false);
    }
    if (owner && owner->kind() != kOutput) {
        owner->addOwned(o);
        o->setOwner(owner);
    }
    objects_.push_back(o);
    return o;
}

void ScriptObjects::dispatch(ScriptWidget& sender, const Value& handler) {
    if (handler.isRoutine()) {
        ++eventDepth_;
        interpreter_.callEvent(handler, {Value::object(sender.shared_from_this())});
        --eventDepth_;
    }
    if (interpreter_.stopping()) {
        endModals();
        return;
    }
    checkModals();
}

void ScriptObjects::checkModals() {
    for (const auto& o : std::vector<std::shared_ptr<ScriptWidget>>(objects_))
        if (o->kind() == kForm && o->modal() && o->modalResult() != 0 && o->widget())
            static_cast<QDialog*>(o->widget())
                ->done(o->modalResult() == int(mrCancel) ? QDialog::Rejected : QDialog::Accepted);
}

void ScriptObjects::endModals() {
    for (const auto& o : std::vector<std::shared_ptr<ScriptWidget>>(objects_))
        if (o->kind() == kForm && o->modal() && o->widget()) {
            if (o->modalResult() == 0) o->setModalResult(int(mrCancel));
            static_cast<QDialog*>(o->widget())->done(QDialog::Rejected);
        }
}

void ScriptObjects::endRun() {
    const auto objects = std::move(objects_);
    objects_.clear();
    for (const auto& o : objects) o->free();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList ScriptObjects::classNames() {
    QStringList names;
    for (int k = 0; k < classCount; ++k) names << classNameOf[k];
    return names;
}

QStringList ScriptObjects::members(const QString& className) {
    for (int k = 0; k <= kOutput; ++k) {
        if (className.compare(QLatin1String(classNameOf[k]), Qt::CaseInsensitive) != 0) continue;
        QStringList out;
        for (const Member& m : memberTable)
            if (m.classes & bit(Kind(k))) out << m.name;
        return out;
    }
    return {};
}

QStringList scriptCompletions(const QString& textBeforeCursor) {
    static const QRegularExpression tail("([A-Za-z_][A-Za-z0-9_]*)\\.$");
    const auto m = tail.match(textBeforeCursor);
    const QStringList routines = {"ShowMessage()", "MessageDlg()"};
    if (!m.hasMatch()) return routines;
    const QString name = m.captured(1);
    if (name.compare("scriptoutputForm", Qt::CaseInsensitive) == 0)
        return ScriptObjects::members("TscriptoutputForm");
    for (const QString& c : ScriptObjects::classNames())
        if (name.compare(c, Qt::CaseInsensitive) == 0) return {"Create()"};
    // The last declaration (name: TClass) or construction (name := TClass.Create) before the
    // cursor tells the class.
    const QString classes = ScriptObjects::classNames().join('|');
    const QRegularExpression typed(
        "\\b" + QRegularExpression::escape(name) + "\\s*(?::|:=)\\s*(" + classes + ")\\b",
        QRegularExpression::CaseInsensitiveOption);
    QString found;
    auto it = typed.globalMatch(textBeforeCursor);
    while (it.hasNext()) found = it.next().captured(1);
    if (!found.isEmpty()) return ScriptObjects::members(found);
    return routines;
}
