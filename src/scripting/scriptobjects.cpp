#include "scripting/scriptobjects.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <algorithm>
#include <cstdint>

#include "platform/dialogs.h"
#include "scripting/scriptUnit.h"

using script::ScriptError;
using script::Value;

namespace {

enum Kind { kForm, kButton, kEdit, kLabel, kCheckBox, kOutput, kFont };
const char* const classNameOf[] = {"TscriptForm", "TButton",           "TEdit", "TLabel",
                                   "TCheckBox",   "TscriptoutputForm", "TFont"};
constexpr int classCount = 5;  // the classes scripts can make (not the output window, the font)

// The enumerations of the members, with the values scripts compare against.
enum Alignment { taLeftJustify, taRightJustify, taCenter };
enum CheckState { cbUnchecked, cbChecked, cbGrayed };
enum Position { poDesigned = 0, poScreenCenter = 4, poMainFormCenter = 6 };
enum BorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum CloseAction { caNone, caHide, caFree, caMinimize };
enum FontStyle { fsBold, fsItalic, fsUnderline };
constexpr int clDefault = -1;  // the platform's own colour of a control

}  // namespace

// One object of a script: a window or control it made, or the output window. Its members are
// those of the member table below, which serves the script and the editor's completion alike.
class ScriptWidget : public script::Object, public std::enable_shared_from_this<ScriptWidget> {
public:
    ScriptWidget(ScriptObjects& host, Kind kind, QWidget* widget)
        : host_(host), kind_(kind), widget_(widget) {}

    std::string className() const override { return classNameOf[kind_]; }
    bool getProperty(const std::string& name, Value& result) override;
    bool setProperty(const std::string& name, const Value& v) override;
    bool callMethod(const std::string& name, std::vector<Value>& args, Value& result) override;

    Kind kind() const { return kind_; }
    QWidget* widget() const { return freed_ ? nullptr : widget_.data(); }
    bool modal() const { return modal_; }

    QWidget* live() {
        if (kind_ == kOutput && !widget_) widget_ = host_.outputWindow_();
        if (freed_ || !widget_) throw ScriptError(className() + ": the object has been freed");
        return widget_;
    }
    template <typename W>
    W* as() {
        return static_cast<W*>(live());
    }

    // Runs the event routine assigned to the event of this name (lower case), if any, with the
    // sender and extra; extra's var parameter comes back changed. False when none ran.
    bool fire(const char* event, std::vector<Value> extra = {}, Value* back = nullptr) {
        const auto it = events_.find(event);
        if (freed_ || it == events_.end()) return false;
        const Value handler = it->second;
        std::vector<Value> args{Value::object(shared_from_this())};
        for (auto& e : extra) args.push_back(std::move(e));
        const bool ran = host_.dispatch(*this, handler, args);
        if (back && args.size() > 1) *back = args[1];
        return ran;
    }

    void click() {
        if (freed_) return;
        if (kind_ == kButton && modalResult_ != 0)
            if (auto form = formOf()) form->modalResult_ = modalResult_;
        if (!fire("onclick")) host_.checkModals();
    }

    // A form's ModalResult set by the script: a modal form closes with it (after the running
    // event, if one runs).
    void setModalResult(int r) {
        modalResult_ = r;
        if (kind_ == kForm && host_.eventDepth_ == 0) host_.checkModals();
    }

    // The control on this form that has (or last got) the focus.
    Value activeControl() {
        QWidget* f = live()->focusWidget();
        for (const auto& c : host_.objects_)
            if (f && c->widget() == f && c->formOf().get() == this) return Value::object(c);
        return activeControl_.lock() ? Value::object(activeControl_.lock()) : Value::nil();
    }

    // Escape on a form: its visible Cancel button is pressed; false when it has none.
    bool pressCancel() {
        for (const auto& c : std::vector<std::shared_ptr<ScriptWidget>>(host_.objects_))
            if (c->kind_ == kButton && c->cancel_ && c->formOf().get() == this && c->widget() &&
                c->widget()->isVisibleTo(widget_) && c->widget()->isEnabled()) {
                static_cast<QPushButton*>(c->widget())->click();
                return true;
            }
        return false;
    }

    std::vector<bool> eventParams(const Value& handler) const {
        return host_.interpreter_.eventParams(handler);
    }

    // Frees the object, the objects it owns and the controls on it.
    void free() {
        if (freed_) return;
        freed_ = true;
        events_.clear();
        const auto owned = std::move(owned_);
        for (const auto& o : owned) o->free();
        for (const auto& o : std::vector<std::shared_ptr<ScriptWidget>>(host_.objects_))
            if (o->parent_.lock().get() == this) o->free();
        if (!widget_) return;
        if (modal_) {
            static_cast<QDialog*>(widget_.data())->done(QDialog::Rejected);
            widget_->deleteLater();
        } else if (host_.eventDepth_ > 0 || kind_ == kForm) {
            // The sender of the running event may be this very widget, and a form may be
            // freed from its own closing (Action := caFree).
            // The sender of the running event may be this very widget.
            widget_->hide();
            widget_->deleteLater();
        } else {
            delete widget_.data();
        }
    }

    // The form's closing (a button's modal result, Close, the close box, Escape): OnClose
    // decides with its Action; false keeps the form open.
    bool allowClose() {
        if (freed_ || closing_) return true;
        closing_ = true;
        Value action = Value::integer(caHide);
        fire("onclose", {action}, &action);
        closing_ = false;
        const std::int64_t a = action.toInteger();
        if (a == caNone) {
            modalResult_ = 0;
            return false;
        }
        freeOnClose_ = a == caFree;
        visible_ = false;
        return true;
    }

    // Controls are at least as wide as their text; a label with AutoSize fits its text.
    void fit() {
        QWidget* w = widget_;
        if (!w || kind_ == kForm || kind_ == kOutput || kind_ == kEdit) return;
        if (kind_ == kLabel) {
            auto* l = static_cast<QLabel*>(w);
            if (!autoSize_) {
                w->resize(width_, height_);
            } else if (l->wordWrap() && width_ > 0) {
                w->resize(width_, std::max(1, l->heightForWidth(width_)));
            } else {
                w->resize(l->sizeHint());
            }
            return;
        }
        w->resize(std::max(width_, w->sizeHint().width()), height_);
    }

    void initGeometry(int w, int h) {
        width_ = w;
        height_ = h;
        widget_->resize(w, h);
        if (kind_ != kForm) widget_->move(left_, top_);
        fit();
    }

    // ---- State the member table works on ----

    ScriptObjects& host_;
    Kind kind_;
    QPointer<QWidget> widget_;
    bool freed_ = false;
    bool modal_ = false;
    bool closing_ = false;
    bool freeOnClose_ = false;
    bool visible_ = true;
    bool autoSize_ = true;
    bool transparent_ = true;
    bool positioned_ = false;
    bool showHint_ = false;
    bool cancel_ = false;
    bool allowGrayed_ = false;
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;  // as the script set it (controls may be wider to hold their text)
    int height_ = 0;
    int modalResult_ = 0;
    int color_ = clDefault;
    int fontColor_ = 0;  // black
    int tabOrder_ = 0;
    int maxLength_ = 0;  // 0: no limit
    int position_ = poDesigned;
    int borderStyle_ = bsSizeable;
    std::int64_t tag_ = 0;
    QString hint_;
    std::string passwordChar_;
    std::map<std::string, Value> events_;
    std::shared_ptr<script::Object> font_;
    std::weak_ptr<ScriptWidget> activeControl_;
    std::weak_ptr<ScriptWidget> owner_;
    std::weak_ptr<ScriptWidget> parent_;
    std::vector<std::shared_ptr<ScriptWidget>> owned_;

    // ---- Helpers of the members ----

    // The form a control sits on.
    std::shared_ptr<ScriptWidget> formOf() {
        auto p = parent_.lock();
        return p && p->kind_ == kForm ? p : nullptr;
    }

    // A control shows only on a parent; a form shows when made visible (not while modal).
    void applyVisible() {
        if (kind_ == kForm) {
            if (modal_) return;
            if (visible_) {
                showForm();
            } else {
                widget_->hide();
            }
            return;
        }
        if (!parent_.lock()) return;
        widget_->setVisible(visible_);
        if (visible_) widget_->raise();
    }

    void setParentObject(const Value& v) {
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
        tabOrder_ = int(siblingsOn(target).size());
        w->setParent(container);
        w->move(left_, top_);
        parent_ = target->shared_from_this();
        applyVisible();
    }

    std::vector<std::shared_ptr<ScriptWidget>> siblingsOn(const ScriptWidget* parent) {
        std::vector<std::shared_ptr<ScriptWidget>> out;
        for (const auto& o : host_.objects_)
            if (o.get() != this && !o->freed_ && o->parent_.lock().get() == parent)
                out.push_back(o);
        std::stable_sort(out.begin(), out.end(),
                         [](const auto& a, const auto& b) { return a->tabOrder_ < b->tabOrder_; });
        return out;
    }

    // Tab moves through the controls of a parent in the order of their TabOrder (0, 1, ...).
    void setTabOrder(int order) {
        auto parent = parent_.lock();
        if (!parent) {
            tabOrder_ = std::max(0, order);
            return;
        }
        auto list = siblingsOn(parent.get());
        const auto at = std::size_t(std::clamp(order, 0, int(list.size())));
        list.insert(list.begin() + std::ptrdiff_t(at), shared_from_this());
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->tabOrder_ = int(i);
        applyTabOrder();
    }
    void applyTabOrder() {
        auto parent = parent_.lock();
        if (!parent) return;
        auto list = siblingsOn(parent.get());
        list.push_back(shared_from_this());
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a->tabOrder_ < b->tabOrder_; });
        // A widget that joins its parent again goes to the end of the focus chain (Qt 6.4's
        // setTabOrder cannot swap two neighbours).
        QWidget* container = parent->live();
        for (const auto& c : list) {
            QWidget* w = c->widget();
            if (!w) continue;
            const bool hidden = w->isHidden();
            w->setParent(nullptr);
            w->setParent(container);
            w->move(c->left_, c->top_);
            w->setVisible(!hidden);
        }
    }

    // The colour a number stands for: the script colours black .. brown, or clDefault.
    static int colourNumber(const Value& v, const char* member) {
        const std::int64_t c = v.toInteger();
        if (c != clDefault && (c < 0 || c > 7))
            throw ScriptError(std::string(member) + ": " + std::to_string(c) +
                              " is no colour (black .. brown, or clDefault)");
        return int(c);
    }
    void applyColors() {
        QWidget* w = live();
        QPalette p = w->parentWidget() ? w->parentWidget()->palette() : QApplication::palette(w);
        if (color_ != clDefault) {
            const QColor c = QColor::fromRgba(TscriptForm::inttocolor(color_));
            const auto role = kind_ == kEdit     ? QPalette::Base
                              : kind_ == kButton ? QPalette::Button
                                                 : QPalette::Window;
            p.setColor(role, c);
        }
        const QColor text = QColor::fromRgba(TscriptForm::inttocolor(fontColor_));
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(role, text);
        w->setPalette(p);
        const bool fill = color_ != clDefault && kind_ != kEdit && kind_ != kButton &&
                          (kind_ != kLabel || !transparent_);
        w->setAutoFillBackground(fill);
    }

    static int pixels(const Value& v, const char* name, int lowest = -100000) {
        const std::int64_t x = v.toInteger();
        if (x < lowest || x > 100000)
            throw ScriptError(std::string(name) + " " + std::to_string(x) + " lies outside " +
                              std::to_string(lowest) + "..100000");
        return int(x);
    }

    // A form's Width and Height take in the window frame once the window system has given it
    // one; ClientWidth and ClientHeight are the area inside.
    QSize frameExtra() {
        QWidget* w = live();
        return kind_ == kForm ? w->frameGeometry().size() - w->size() : QSize(0, 0);
    }
    void resizeTo(int w, int h) {
        width_ = w;
        height_ = h;
        QWidget* q = live();
        if (kind_ == kForm) {
            q->setMinimumSize(0, 0);
            q->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            q->resize(w, h);
            applySizeLimits();
            return;
        }
        q->resize(w, h);
        fit();
    }

    void applySizeLimits() {
        QWidget* w = widget_;
        if (borderStyle_ == bsDialog || borderStyle_ == bsSingle) w->setFixedSize(w->size());
    }
    void applyBorderStyle() {
        QWidget* w = live();
        Qt::WindowFlags f = Qt::Dialog;
        if (borderStyle_ == bsNone) f |= Qt::FramelessWindowHint;
        if (borderStyle_ == bsDialog)
            f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        const bool shown = w->isVisible();
        w->setWindowFlags(f);
        applySizeLimits();
        if (shown) w->show();
    }

    // Where Position puts a form as it shows.
    void place() {
        QWidget* w = live();
        QRect around;
        if (position_ == poMainFormCenter && host_.dialogParent_) {
            QWidget* main = host_.dialogParent_;
            while (main->parentWidget()) main = main->parentWidget();
            around = main->frameGeometry();
        }
        if (position_ == poScreenCenter || (position_ == poMainFormCenter && around.isEmpty())) {
            QScreen* s = host_.dialogParent_ ? host_.dialogParent_->screen()
                                             : QGuiApplication::primaryScreen();
            if (s) around = s->availableGeometry();
        }
        if (!around.isEmpty()) {
            const QSize size = w->size() + frameExtra();
            left_ = around.center().x() - size.width() / 2;
            top_ = around.center().y() - size.height() / 2;
            w->move(left_, top_);
        } else if (positioned_) {
            w->move(left_, top_);
        }
    }

    void showForm() {
        QWidget* w = live();
        if (w->isVisible()) {
            w->raise();
            return;
        }
        place();
        w->show();
        fire("onshow");
    }

    int showModal() {
        auto* dialog = as<QDialog>();
        if (modal_) throw ScriptError("The form is showing already");
        if (dialog->isVisible()) throw ScriptError("Cannot make a visible window modal");
        modalResult_ = 0;
        freeOnClose_ = false;
        place();
        modal_ = true;
        const auto self = shared_from_this();  // an event may free it meanwhile
        const QPointer<QDialog> guard(dialog);
        fire("onshow");
        bool accepted = false;
        if (modalResult_ == 0 && !freed_ && !host_.interpreter_.stopping()) {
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

    void close() {
        auto* dialog = as<QDialog>();
        if (modal_) {
            if (modalResult_ == 0) modalResult_ = int(mrCancel);
            dialog->done(QDialog::Rejected);
        } else if (dialog->isVisible()) {
            dialog->done(QDialog::Rejected);
        }
    }

    // A key typed into an edit: OnKeyPress sees it as Key and may change it, or drop it with
    // #0. True when the edit is not to get the key as typed.
    bool keyPress(const QKeyEvent& e) {
        if (!events_.count("onkeypress") || e.text().isEmpty()) return false;
        const QString typed = e.text();
        Value key = text(typed);
        fire("onkeypress", {key}, &key);
        if (freed_ || !widget_) return true;
        const QString now = QString::fromStdString(key.toString());
        if (now == typed) return false;
        if (!now.isEmpty() && now[0].isPrint())
            static_cast<QLineEdit*>(widget_.data())->insert(now);
        return true;
    }

    static Value text(const QString& s) { return Value::string(s.toStdString()); }
};

// ---- The font of a control ------------------------------------------------------------------

namespace {

// A control's Font: reads and writes go to the control it belongs to.
class ScriptFont : public script::Object {
public:
    explicit ScriptFont(std::weak_ptr<ScriptWidget> owner) : owner_(std::move(owner)) {}
    std::string className() const override { return "TFont"; }
    bool getProperty(const std::string& name, Value& result) override;
    bool setProperty(const std::string& name, const Value& v) override;
    bool callMethod(const std::string&, std::vector<Value>&, Value&) override { return false; }
    ScriptWidget& owner() {
        auto o = owner_.lock();
        if (!o || !o->widget()) throw ScriptError("TFont: its control has been freed");
        return *o;
    }

private:
    std::weak_ptr<ScriptWidget> owner_;
};

// ---- The member table -----------------------------------------------------------------------

constexpr int bit(Kind k) {
    return 1 << k;
}
constexpr int controls = bit(kButton) | bit(kEdit) | bit(kLabel) | bit(kCheckBox);
constexpr int visual = controls | bit(kForm);
constexpr int captioned = bit(kForm) | bit(kButton) | bit(kLabel) | bit(kCheckBox);
constexpr int font = bit(kFont);

enum class MemberKind { Property, ReadOnly, Method, Event };

using Getter = Value (*)(ScriptWidget&);
using Setter = void (*)(ScriptWidget&, const Value&);

struct Member {
    const char* name;  // as scripts write it and the editor offers it
    MemberKind kind;
    int classes;
    Getter get;  // a property's value, a method's action (and result)
    Setter set;  // a property's assignment
    // An event whose routine takes a var parameter after the sender: its parameters.
    const char* varParameter = nullptr;
};

Value integer(std::int64_t v) {
    return Value::integer(v);
}
Value boolean(bool b) {
    return Value::boolean(b);
}
Value text(const QString& s) {
    return Value::string(s.toStdString());
}
QString qtext(const Value& v) {
    return QString::fromStdString(v.toString());
}
Value objectOrNil(const std::weak_ptr<ScriptWidget>& o) {
    return o.lock() ? Value::object(o.lock()) : Value::nil();
}
int intIn(const Value& v, const char* member, std::initializer_list<int> allowed) {
    const std::int64_t x = v.toInteger();
    for (int a : allowed)
        if (x == a) return a;
    throw ScriptError(std::string(member) + ": " + std::to_string(x) + " is not one of its values");
}
QString captionOf(ScriptWidget& o) {
    QWidget* w = o.live();
    switch (o.kind_) {
        case kButton:
            return static_cast<QPushButton*>(w)->text();
        case kLabel:
            return static_cast<QLabel*>(w)->text();
        case kCheckBox:
            return static_cast<QCheckBox*>(w)->text();
        default:
            return w->windowTitle();
    }
}
void setCaption(ScriptWidget& o, const Value& v) {
    QWidget* w = o.live();
    const QString s = qtext(v);
    switch (o.kind_) {
        case kButton:
            static_cast<QPushButton*>(w)->setText(s);
            break;
        case kLabel:
            static_cast<QLabel*>(w)->setText(s);
            break;
        case kCheckBox:
            static_cast<QCheckBox*>(w)->setText(s);
            break;
        default:
            w->setWindowTitle(s);
    }
    o.fit();
}
QFont fontOf(ScriptWidget& o) {
    return o.live()->font();
}
void setFont(ScriptWidget& o, const QFont& f) {
    o.live()->setFont(f);
    o.fit();
}
QLineEdit* edit(ScriptWidget& o) {
    return o.as<QLineEdit>();
}
QCheckBox* check(ScriptWidget& o) {
    return o.as<QCheckBox>();
}
QLabel* label(ScriptWidget& o) {
    return o.as<QLabel>();
}
std::shared_ptr<ScriptWidget> scriptWidget(const Value& v) {
    return v.isObject() ? std::dynamic_pointer_cast<ScriptWidget>(v.objectRef()) : nullptr;
}

using MK = MemberKind;
using W = ScriptWidget;

// The one table of members: the objects answer these, the editor offers these.
const Member memberTable[] = {
    // Every window and control.
    {"Name", MK::Property, visual, [](W& o) -> Value { return text(o.live()->objectName()); },
     [](W& o, const Value& v) { o.live()->setObjectName(qtext(v)); }},
    {"Tag", MK::Property, visual, [](W& o) -> Value { return integer(o.tag_); },
     [](W& o, const Value& v) { o.tag_ = v.toInteger(); }},
    {"Caption", MK::Property, captioned, [](W& o) -> Value { return text(captionOf(o)); },
     [](W& o, const Value& v) { setCaption(o, v); }},
    {"Text", MK::Property, bit(kEdit), [](W& o) -> Value { return text(edit(o)->text()); },
     [](W& o, const Value& v) { edit(o)->setText(qtext(v)); }},
    {"Left", MK::Property, visual, [](W& o) -> Value { return integer(o.left_); },
     [](W& o, const Value& v) {
         o.left_ = o.pixels(v, "Left");
         o.live()->move(o.left_, o.top_);
         o.positioned_ = true;
     }},
    {"Top", MK::Property, visual, [](W& o) -> Value { return integer(o.top_); },
     [](W& o, const Value& v) {
         o.top_ = o.pixels(v, "Top");
         o.live()->move(o.left_, o.top_);
         o.positioned_ = true;
     }},
    {"Width", MK::Property, visual | bit(kOutput),
     [](W& o) -> Value { return integer(o.live()->width() + o.frameExtra().width()); },
     [](W& o, const Value& v) {
         const int w = o.pixels(v, "Width", 0) - o.frameExtra().width();
         o.resizeTo(std::max(0, w), o.live()->height());
     }},
    {"Height", MK::Property, visual | bit(kOutput),
     [](W& o) -> Value { return integer(o.live()->height() + o.frameExtra().height()); },
     [](W& o, const Value& v) {
         const int h = o.pixels(v, "Height", 0) - o.frameExtra().height();
         o.resizeTo(o.live()->width(), std::max(0, h));
     }},
    {"ClientWidth", MK::Property, bit(kForm),
     [](W& o) -> Value { return integer(o.live()->width()); },
     [](W& o, const Value& v) { o.resizeTo(o.pixels(v, "ClientWidth", 0), o.live()->height()); }},
    {"ClientHeight", MK::Property, bit(kForm),
     [](W& o) -> Value { return integer(o.live()->height()); },
     [](W& o, const Value& v) { o.resizeTo(o.live()->width(), o.pixels(v, "ClientHeight", 0)); }},
    {"Visible", MK::Property, visual, [](W& o) -> Value { return boolean(o.visible_); },
     [](W& o, const Value& v) {
         o.live();
         o.visible_ = v.toBoolean();
         o.applyVisible();
     }},
    {"Enabled", MK::Property, visual, [](W& o) -> Value { return boolean(o.live()->isEnabled()); },
     [](W& o, const Value& v) { o.live()->setEnabled(v.toBoolean()); }},
    {"Hint", MK::Property, visual, [](W& o) -> Value { return text(o.hint_); },
     [](W& o, const Value& v) {
         o.hint_ = qtext(v);
         o.live()->setToolTip(o.showHint_ ? o.hint_ : QString());
     }},
    {"ShowHint", MK::Property, visual, [](W& o) -> Value { return boolean(o.showHint_); },
     [](W& o, const Value& v) {
         o.showHint_ = v.toBoolean();
         o.live()->setToolTip(o.showHint_ ? o.hint_ : QString());
     }},
    {"Color", MK::Property, visual, [](W& o) -> Value { return integer(o.color_); },
     [](W& o, const Value& v) {
         o.color_ = o.colourNumber(v, "Color");
         o.applyColors();
     }},
    {"Font", MK::ReadOnly, visual, [](W& o) -> Value {
         o.live();
         if (!o.font_) o.font_ = std::make_shared<ScriptFont>(o.weak_from_this());
         return Value::object(o.font_);
     },
     nullptr},
    {"TabOrder", MK::Property, controls, [](W& o) -> Value { return integer(o.tabOrder_); },
     [](W& o, const Value& v) {
         o.live();
         o.setTabOrder(int(std::clamp<std::int64_t>(v.toInteger(), -1, 100000)));
     }},
    {"TabStop", MK::Property, controls,
     [](W& o) -> Value { return boolean(o.live()->focusPolicy() & Qt::TabFocus); },
     [](W& o, const Value& v) {
         const bool canFocus = o.kind_ != kLabel;
         o.live()->setFocusPolicy(v.toBoolean() && canFocus ? Qt::StrongFocus
                                  : canFocus                 ? Qt::ClickFocus
                                                             : Qt::NoFocus);
     }},
    {"Parent", MK::Property, controls, [](W& o) -> Value { return objectOrNil(o.parent_); },
     [](W& o, const Value& v) { o.setParentObject(v); }},
    {"Owner", MK::ReadOnly, visual, [](W& o) -> Value { return objectOrNil(o.owner_); }, nullptr},

    // TEdit.
    {"ReadOnly", MK::Property, bit(kEdit),
     [](W& o) -> Value { return boolean(edit(o)->isReadOnly()); },
     [](W& o, const Value& v) { edit(o)->setReadOnly(v.toBoolean()); }},
    {"MaxLength", MK::Property, bit(kEdit), [](W& o) -> Value { return integer(o.maxLength_); },
     [](W& o, const Value& v) {
         const std::int64_t n = v.toInteger();
         if (n < 0 || n > 32767) throw ScriptError("MaxLength lies outside 0..32767");
         o.maxLength_ = int(n);
         edit(o)->setMaxLength(n == 0 ? 32767 : int(n));
     }},
    {"PasswordChar", MK::Property, bit(kEdit),
     [](W& o) -> Value { return Value::string(o.passwordChar_); },
     [](W& o, const Value& v) {
         std::string c = v.toString();
         if (c.size() > 1 && c != std::string(1, '\0'))
             throw ScriptError("PasswordChar takes one character (#0 for none)");
         if (c.size() == 1 && c[0] == '\0') c.clear();
         o.passwordChar_ = c.empty() ? std::string(1, '\0') : c;
         edit(o)->setEchoMode(c.empty() ? QLineEdit::Normal : QLineEdit::Password);
     }},
    {"SelStart", MK::Property, bit(kEdit),
     [](W& o) -> Value {
         auto* e = edit(o);
         return integer(e->hasSelectedText() ? e->selectionStart() : e->cursorPosition());
     },
     [](W& o, const Value& v) {
         auto* e = edit(o);
         e->setCursorPosition(int(std::clamp<std::int64_t>(v.toInteger(), 0, e->text().size())));
     }},
    {"SelLength", MK::Property, bit(kEdit),
     [](W& o) -> Value { return integer(edit(o)->selectionLength()); },
     [](W& o, const Value& v) {
         auto* e = edit(o);
         const int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
         const auto n = std::clamp<std::int64_t>(v.toInteger(), 0, e->text().size() - start);
         e->setSelection(start, int(n));
     }},
    {"SelText", MK::Property, bit(kEdit),
     [](W& o) -> Value { return text(edit(o)->selectedText()); },
     [](W& o, const Value& v) { edit(o)->insert(qtext(v)); }},
    {"Modified", MK::Property, bit(kEdit),
     [](W& o) -> Value { return boolean(edit(o)->isModified()); },
     [](W& o, const Value& v) { edit(o)->setModified(v.toBoolean()); }},

    // TLabel.
    {"WordWrap", MK::Property, bit(kLabel),
     [](W& o) -> Value { return boolean(label(o)->wordWrap()); },
     [](W& o, const Value& v) {
         label(o)->setWordWrap(v.toBoolean());
         o.fit();
     }},
    {"Alignment", MK::Property, bit(kLabel),
     [](W& o) -> Value {
         const auto a = label(o)->alignment();
         return integer(a & Qt::AlignHCenter ? taCenter
                        : a & Qt::AlignRight ? taRightJustify
                                             : taLeftJustify);
     },
     [](W& o, const Value& v) {
         const int a = intIn(v, "Alignment", {taLeftJustify, taRightJustify, taCenter});
         label(o)->setAlignment(Qt::AlignTop | (a == taCenter         ? Qt::AlignHCenter
                                                : a == taRightJustify ? Qt::AlignRight
                                                                      : Qt::AlignLeft));
     }},
    {"AutoSize", MK::Property, bit(kLabel), [](W& o) -> Value { return boolean(o.autoSize_); },
     [](W& o, const Value& v) {
         o.autoSize_ = v.toBoolean();
         o.width_ = o.live()->width();
         o.height_ = o.live()->height();
         o.fit();
     }},
    {"Transparent", MK::Property, bit(kLabel),
     [](W& o) -> Value { return boolean(o.transparent_); },
     [](W& o, const Value& v) {
         o.transparent_ = v.toBoolean();
         o.applyColors();
     }},

    // TCheckBox.
    {"Checked", MK::Property, bit(kCheckBox),
     [](W& o) -> Value { return boolean(check(o)->checkState() == Qt::Checked); },
     [](W& o, const Value& v) { check(o)->setChecked(v.toBoolean()); }},
    {"State", MK::Property, bit(kCheckBox),
     [](W& o) -> Value {
         const auto s = check(o)->checkState();
         return integer(s == Qt::Checked ? cbChecked : s == Qt::Unchecked ? cbUnchecked : cbGrayed);
     },
     [](W& o, const Value& v) {
         auto* c = check(o);
         const int s = intIn(v, "State", {cbUnchecked, cbChecked, cbGrayed});
         // A script may set the grey state without AllowGrayed; the user's clicks then leave it
         // for good.
         if (s == cbGrayed) c->setTristate(true);
         c->setCheckState(s == cbChecked     ? Qt::Checked
                          : s == cbUnchecked ? Qt::Unchecked
                                             : Qt::PartiallyChecked);
     }},
    {"AllowGrayed", MK::Property, bit(kCheckBox),
     [](W& o) -> Value { return boolean(o.allowGrayed_); },
     [](W& o, const Value& v) {
         o.allowGrayed_ = v.toBoolean();
         auto* c = check(o);
         c->setTristate(o.allowGrayed_ || c->checkState() == Qt::PartiallyChecked);
     }},

    // TButton.
    {"Default", MK::Property, bit(kButton),
     [](W& o) -> Value { return boolean(o.as<QPushButton>()->isDefault()); },
     [](W& o, const Value& v) { o.as<QPushButton>()->setDefault(v.toBoolean()); }},
    {"Cancel", MK::Property, bit(kButton), [](W& o) -> Value { return boolean(o.cancel_); },
     [](W& o, const Value& v) { o.cancel_ = v.toBoolean(); }},
    {"ModalResult", MK::Property, bit(kForm) | bit(kButton),
     [](W& o) -> Value { return integer(o.modalResult_); },
     [](W& o, const Value& v) {
         o.live();
         o.setModalResult(v.toInt());
     }},

    // TscriptForm.
    {"Position", MK::Property, bit(kForm), [](W& o) -> Value { return integer(o.position_); },
     [](W& o, const Value& v) {
         o.position_ = intIn(v, "Position", {poDesigned, poScreenCenter, poMainFormCenter});
     }},
    {"BorderStyle", MK::Property, bit(kForm), [](W& o) -> Value { return integer(o.borderStyle_); },
     [](W& o, const Value& v) {
         o.borderStyle_ = intIn(v, "BorderStyle", {bsNone, bsSingle, bsSizeable, bsDialog});
         o.live()->setMinimumSize(0, 0);
         o.live()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
         o.applyBorderStyle();
     }},
    {"ActiveControl", MK::Property, bit(kForm),
     [](W& o) -> Value { return o.activeControl(); },
     [](W& o, const Value& v) {
         o.live();
         auto c = scriptWidget(v);
         if (!v.isNil() && (!c || c->formOf().get() != &o || !c->widget()))
             throw ScriptError("ActiveControl is a control on the form (or nil)");
         o.activeControl_ = c;
         if (c) c->widget()->setFocus(Qt::OtherFocusReason);
     }},

    // Methods.
    {"Show", MK::Method, visual,
     [](W& o) -> Value {
         o.live();
         o.visible_ = true;
         o.applyVisible();
         return Value();
     },
     nullptr},
    {"ShowModal", MK::Method, bit(kForm),
     [](W& o) -> Value { return integer(o.showModal()); }, nullptr},
    {"Hide", MK::Method, visual,
     [](W& o) -> Value {
         o.live();
         o.visible_ = false;
         o.applyVisible();
         if (o.kind_ != kForm) o.live()->hide();
         return Value();
     },
     nullptr},
    {"Close", MK::Method, bit(kForm),
     [](W& o) -> Value {
         o.close();
         return Value();
     },
     nullptr},
    {"SetFocus", MK::Method, visual,
     [](W& o) -> Value {
         QWidget* w = o.live();
         if (o.kind_ == kForm) {
             w->activateWindow();
         } else {
             w->setFocus(Qt::OtherFocusReason);
             if (auto f = o.formOf()) f->activeControl_ = o.weak_from_this();
         }
         return Value();
     },
     nullptr},
    {"BringToFront", MK::Method, visual,
     [](W& o) -> Value {
         o.live()->raise();
         return Value();
     },
     nullptr},
    {"Clear", MK::Method, bit(kEdit),
     [](W& o) -> Value {
         edit(o)->clear();
         return Value();
     },
     nullptr},
    {"SelectAll", MK::Method, bit(kEdit),
     [](W& o) -> Value {
         edit(o)->selectAll();
         return Value();
     },
     nullptr},
    {"Free", MK::Method, visual,
     [](W& o) -> Value {
         o.free();
         return Value();
     },
     nullptr},

    // Events: a procedure of the script (its parameter the sender), or nil.
    {"OnClick", MK::Event, visual, nullptr, nullptr},
    {"OnEnter", MK::Event, controls, nullptr, nullptr},
    {"OnExit", MK::Event, controls, nullptr, nullptr},
    {"OnChange", MK::Event, bit(kEdit) | bit(kCheckBox), nullptr, nullptr},
    {"OnKeyPress", MK::Event, bit(kEdit), nullptr, nullptr, "(Sender: TObject; var Key: Char)"},
    {"OnShow", MK::Event, bit(kForm), nullptr, nullptr},
    {"OnClose", MK::Event, bit(kForm), nullptr, nullptr,
     "(Sender: TObject; var Action: TCloseAction)"},
    {"OnCreate", MK::Event, bit(kForm), nullptr, nullptr},

    // TFont.
    {"Name", MK::Property, font, [](W& o) -> Value { return text(fontOf(o).family()); },
     [](W& o, const Value& v) {
         QFont f = fontOf(o);
         f.setFamily(qtext(v));
         setFont(o, f);
     }},
    {"Size", MK::Property, font, [](W& o) -> Value { return integer(fontOf(o).pointSize()); },
     [](W& o, const Value& v) {
         const std::int64_t n = v.toInteger();
         if (n < 1 || n > 1000) throw ScriptError("Font.Size lies outside 1..1000");
         QFont f = fontOf(o);
         f.setPointSize(int(n));
         setFont(o, f);
     }},
    {"Color", MK::Property, font, [](W& o) -> Value { return integer(o.fontColor_); },
     [](W& o, const Value& v) {
         const int c = o.colourNumber(v, "Font.Color");
         o.fontColor_ = c == clDefault ? 0 : c;
         o.applyColors();
     }},
    {"Style", MK::Property, font,
     [](W& o) -> Value {
         const QFont f = fontOf(o);
         script::SetBits bits;
         if (f.bold()) bits.add(fsBold);
         if (f.italic()) bits.add(fsItalic);
         if (f.underline()) bits.add(fsUnderline);
         return Value::set(bits);
     },
     [](W& o, const Value& v) {
         const script::SetBits& bits = v.setBits();
         for (int k = 0; k < 256; ++k)
             if (bits.has(k) && k != fsBold && k != fsItalic && k != fsUnderline)
                 throw ScriptError("Font.Style takes a set of fsBold, fsItalic and fsUnderline");
         QFont f = fontOf(o);
         f.setBold(bits.has(fsBold));
         f.setItalic(bits.has(fsItalic));
         f.setUnderline(bits.has(fsUnderline));
         setFont(o, f);
     }},
};

// The member of a class by its name in lower case (as the interpreter hands it over).
const Member* findMember(Kind k, const std::string& lowerName) {
    static const std::vector<std::string> lower = [] {
        std::vector<std::string> out;
        for (const Member& m : memberTable) out.push_back(QString(m.name).toLower().toStdString());
        return out;
    }();
    for (std::size_t i = 0; i < lower.size(); ++i)
        if (lower[i] == lowerName && (memberTable[i].classes & bit(k))) return &memberTable[i];
    return nullptr;
}

bool readMember(ScriptWidget& o, Kind k, const std::string& name, Value& result) {
    const Member* m = findMember(k, name);
    if (!m || m->kind == MK::Method) return false;
    if (m->kind == MK::Event) {
        o.live();
        const auto it = o.events_.find(name);
        result = it == o.events_.end() ? Value::nil() : it->second;
        return true;
    }
    result = m->get(o);
    return true;
}

bool writeMember(ScriptWidget& o, Kind k, const std::string& name, const Value& v) {
    const Member* m = findMember(k, name);
    if (!m || m->kind == MK::Method || m->kind == MK::ReadOnly || o.kind_ == kOutput) return false;
    if (m->kind == MK::Property) {
        m->set(o, v);
        return true;
    }
    o.live();
    if (v.isNil()) {
        o.events_.erase(name);
        return true;
    }
    // The routine's parameters must fit the event: the sender (or nothing), and for some
    // events a var parameter after it.
    const std::vector<bool> params = o.eventParams(v);
    const bool fits =
        v.isRoutine() && (m->varParameter ? params.size() == 2 && params[1] : params.size() <= 1);
    if (!fits)
        throw ScriptError(std::string(m->name) + " takes a procedure of the script" +
                          (m->varParameter ? std::string(" ") + m->varParameter : "") +
                          " (or nil)");
    o.events_[name] = v;
    return true;
}

}  // namespace

bool ScriptWidget::getProperty(const std::string& name, Value& result) {
    return readMember(*this, kind_, name, result);
}

bool ScriptWidget::setProperty(const std::string& name, const Value& v) {
    return writeMember(*this, kind_, name, v);
}

bool ScriptWidget::callMethod(const std::string& name, std::vector<Value>& args, Value& result) {
    const Member* m = findMember(kind_, name);
    if (!m || m->kind != MK::Method) return false;
    if (!args.empty()) throw ScriptError("Too many actual parameters");
    result = m->get(*this);
    return true;
}

bool ScriptFont::getProperty(const std::string& name, Value& result) {
    return readMember(owner(), kFont, name, result);
}

bool ScriptFont::setProperty(const std::string& name, const Value& v) {
    return writeMember(owner(), kFont, name, v);
}

// ---- The classes ----------------------------------------------------------------------------

namespace {

// A script's form: its closing asks OnClose first, and Escape presses its Cancel button.
class ScriptDialog : public QDialog {
public:
    explicit ScriptDialog(QWidget* parent) : QDialog(parent) {}
    std::weak_ptr<ScriptWidget> object;

    void done(int r) override {
        auto o = object.lock();
        if (o && !o->allowClose()) return;
        QDialog::done(r);
        if (o && !o->modal() && o->freeOnClose_) o->free();
    }

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier)
            if (auto o = object.lock(); o && o->pressCancel()) return;
        QDialog::keyPressEvent(e);
    }
};

// The events a widget has no signal for: clicks on labels, edits and forms, the focus coming
// and going, keys typed into an edit.
class WidgetEvents : public QObject {
public:
    explicit WidgetEvents(std::weak_ptr<ScriptWidget> o) : o_(std::move(o)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto o = o_.lock();
        if (!o || watched != o->widget()) return false;
        QWidget* w = o->widget();
        switch (event->type()) {
            case QEvent::MouseButtonRelease: {
                const auto* m = static_cast<QMouseEvent*>(event);
                const QPoint at = m->position().toPoint();
                if (m->button() == Qt::LeftButton && o->kind() != kButton &&
                    o->kind() != kCheckBox && w->rect().contains(at) &&
                    (o->kind() != kForm || !w->childAt(at)))
                    o->click();
                break;
            }
            case QEvent::FocusIn:
                o->fire("onenter");
                break;
            case QEvent::FocusOut:
                o->fire("onexit");
                break;
            case QEvent::KeyPress:
                if (o->kind() == kEdit) return o->keyPress(*static_cast<QKeyEvent*>(event));
                break;
            default:
                break;
        }
        return false;
    }

private:
    std::weak_ptr<ScriptWidget> o_;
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
        {"clDefault", clDefault},
    };
    for (const auto& [name, value] : constants)
        interpreter_.addConstant(name, Value::integer(value));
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
            auto* d = new ScriptDialog(dialogParent_);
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
            w->setFocusPolicy(Qt::NoFocus);
            break;
        case kCheckBox:
            w = new QCheckBox;
            size = QSize(97, 17);
            break;
        default:
            break;
    }
    auto o = std::make_shared<ScriptWidget>(*this, Kind(kind), w);
    const std::weak_ptr<ScriptWidget> weak = o;
    o->initGeometry(size.width(), size.height());
    if (kind == kForm) {
        static_cast<ScriptDialog*>(w)->object = weak;
        o->visible_ = false;
    }
    auto* events = new WidgetEvents(weak);
    events->setParent(w);
    w->installEventFilter(events);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        QObject::connect(b, &QAbstractButton::clicked, b, [weak] {
            if (auto s = weak.lock()) s->click();
        });
        if (auto* p = qobject_cast<QPushButton*>(b)) p->setAutoDefault(false);
    }
    if (auto* c = qobject_cast<QCheckBox*>(w))
        QObject::connect(c, &QCheckBox::stateChanged, c, [weak, c](int state) {
            auto s = weak.lock();
            if (!s) return;
            if (!s->allowGrayed_ && state != Qt::PartiallyChecked) c->setTristate(false);
            s->fire("onchange");
        });
    if (auto* e = qobject_cast<QLineEdit*>(w))
        QObject::connect(e, &QLineEdit::textChanged, e, [weak] {
            if (auto s = weak.lock()) s->fire("onchange");
        });
    if (owner && owner->kind() != kOutput) {
        owner->owned_.push_back(o);
        o->owner_ = owner;
    }
    objects_.push_back(o);
    return o;
}

bool ScriptObjects::dispatch(ScriptWidget& sender, const Value& handler, std::vector<Value>& args) {
    bool ran = false;
    if (handler.isRoutine()) {
        const auto keep = sender.shared_from_this();
        ++eventDepth_;
        ran = interpreter_.callEvent(handler, args);
        --eventDepth_;
    }
    if (interpreter_.stopping()) {
        endModals();
        return ran;
    }
    checkModals();
    return ran;
}

void ScriptObjects::checkModals() {
    for (const auto& o : std::vector<std::shared_ptr<ScriptWidget>>(objects_))
        if (o->kind() == kForm && o->modal() && o->modalResult_ != 0 && o->widget())
            static_cast<QDialog*>(o->widget())
                ->done(o->modalResult_ == int(mrCancel) ? QDialog::Rejected : QDialog::Accepted);
}

void ScriptObjects::endModals() {
    for (const auto& o : std::vector<std::shared_ptr<ScriptWidget>>(objects_))
        if (o->kind() == kForm && o->modal() && o->widget()) {
            if (o->modalResult_ == 0) o->modalResult_ = int(mrCancel);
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
    for (int k = 0; k <= kFont; ++k) {
        if (className.compare(QLatin1String(classNameOf[k]), Qt::CaseInsensitive) != 0) continue;
        QStringList out;
        for (const Member& m : memberTable)
            if (m.classes & bit(Kind(k)))
                out << QString::fromLatin1(m.name) + (m.kind == MK::Method ? "()" : "");
        return out;
    }
    return {};
}

QStringList scriptCompletions(const QString& textBeforeCursor) {
    static const QRegularExpression tail("(?:^|[^A-Za-z0-9_.])([A-Za-z_][A-Za-z0-9_]*)\\.$");
    static const QRegularExpression fontTail("[A-Za-z_][A-Za-z0-9_]*\\.Font\\.$",
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = tail.match(textBeforeCursor);
    if (fontTail.match(textBeforeCursor).hasMatch()) return ScriptObjects::members("TFont");
    // Nothing after a number ("1.") or a keyword ("end."); a word the editor cannot place
    // gets the message routines.
    if (!m.hasMatch()) return {};
    const QString name = m.captured(1);
    static const QStringList keywords = {"end", "begin", "then", "else", "do", "of", "nil"};
    if (keywords.contains(name, Qt::CaseInsensitive)) return {};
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
    return {"ShowMessage()", "MessageDlg()"};
}
