#include "scripting/objects/members.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "scripting/objects/textlook.h"

namespace scriptobjects {

using W = ScriptWidget;

namespace {

Value point(const QPointF& p) {
    return pointF(p.x(), p.y());
}
// A form given a colour fills its area with it (its Fill of kind None shows the platform's).
void solidFill(W& o) {
    if (o.kind_ == kForm && o.fillKind_ == bkNone) o.fillKind_ = bkSolid;
}
// A point of the screen a member takes.
QPointF screenPoint(const Value& v, const char* member) {
    return pointOf(v, member);
}
Value nothing() {
    return Value();
}

}  // namespace

// The one table of members: the objects answer these, the editor offers these.
const Member memberTable[] = {
    // Every window and control.
    {"Name", MK::Property, visual, [](W& o) -> Value { return text(o.live()->objectName()); },
     [](W& o, const Value& v) { o.live()->setObjectName(qtext(v)); }},
    {"Tag", MK::Property, visual, [](W& o) -> Value { return integer(o.tag_); },
     [](W& o, const Value& v) { o.tag_ = v.toInteger(); }},
    {"Caption", MK::Property, captioned, [](W& o) -> Value { return text(captionOf(o)); },
     [](W& o, const Value& v) { setCaption(o, v); }},
    {"Text", MK::Property, textual, [](W& o) -> Value { return text(captionOf(o)); },
     [](W& o, const Value& v) { setCaption(o, v); }},
    {"Left", MK::Property, visual, [](W& o) -> Value { return integer(o.left_); },
     [](W& o, const Value& v) { moveTo(o, o.pixels(v, "Left"), o.top_); }},
    {"Top", MK::Property, visual, [](W& o) -> Value { return integer(o.top_); },
     [](W& o, const Value& v) { moveTo(o, o.left_, o.pixels(v, "Top")); }},
    {"Position", MK::ReadOnly, controls, [](W& o) -> Value { return partOf(o, kPosition); },
     nullptr},
    {"Width", MK::Property, visual | bit(kOutput), [](W& o) -> Value { return widthOf(o); },
     [](W& o, const Value& v) { setWidth(o, o.pixels(v, "Width", 0)); }},
    {"Height", MK::Property, visual | bit(kOutput),
     [](W& o) -> Value { return integer(o.live()->height() + o.frameExtra().height()); },
     [](W& o, const Value& v) { setHeight(o, o.pixels(v, "Height", 0)); }},
    {"ClientWidth", MK::Property, bit(kForm),
     [](W& o) -> Value { return integer(o.live()->width()); },
     [](W& o, const Value& v) { o.resizeTo(o.pixels(v, "ClientWidth", 0), o.live()->height()); }},
    {"ClientHeight", MK::Property, bit(kForm),
     [](W& o) -> Value { return integer(o.live()->height()); },
     [](W& o, const Value& v) { o.resizeTo(o.live()->width(), o.pixels(v, "ClientHeight", 0)); }},
    {"Align", MK::Property, controls, [](W& o) -> Value { return integer(o.align_); },
     [](W& o, const Value& v) {
         o.live();
         o.align_ = intBetween(v, "Align", alNone, alFitRight);
         // Anchors and Scale start from where the control is now.
         if (o.align_ == alNone || o.align_ == alScale) o.anchorHere();
         o.relayoutParent();
     }},
    {"Margins", MK::ReadOnly, controls, [](W& o) -> Value { return partOf(o, kMargins); },
     nullptr},
    {"Visible", MK::Property, visual, [](W& o) -> Value { return boolean(o.visible_); },
     [](W& o, const Value& v) {
         o.live();
         o.visible_ = v.toBoolean();
         o.applyVisible();
         o.relayoutParent();
     }},
    // A control's own Enabled; AbsoluteEnabled takes in its form's.
    {"Enabled", MK::Property, visual,
     [](W& o) -> Value { return boolean(!o.live()->testAttribute(Qt::WA_ForceDisabled)); },
     [](W& o, const Value& v) { o.live()->setEnabled(v.toBoolean()); }},
    {"Opacity", MK::Property, visual, [](W& o) -> Value { return Value::real(o.opacity_); },
     [](W& o, const Value& v) {
         const double x = v.toReal();
         if (!(x >= 0 && x <= 1)) throw ScriptError("Opacity lies outside 0..1");
         o.opacity_ = x;
         QWidget* w = o.live();
         if (o.kind_ == kForm) {
             w->setWindowOpacity(x);
         } else if (x >= 1) {
             w->setGraphicsEffect(nullptr);
         } else {
             auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
             if (!effect) {
                 effect = new QGraphicsOpacityEffect(w);
                 w->setGraphicsEffect(effect);
             }
             effect->setOpacity(x);
         }
     }},
    {"Hint", MK::Property, visual, [](W& o) -> Value { return text(o.hint_); },
     [](W& o, const Value& v) {
         o.hint_ = qtext(v);
         o.applyHint();
     }},
    {"ShowHint", MK::Property, visual, [](W& o) -> Value { return boolean(o.showsHint()); },
     [](W& o, const Value& v) {
         o.live();
         o.showHint_ = v.toBoolean();
         o.parentShowHint_ = false;
         o.applyHint();
     }},
    {"Color", MK::Property, visual, [](W& o) -> Value { return integer(o.color_); },
     [](W& o, const Value& v) {
         o.color_ = o.colourNumber(v, "Color");
         solidFill(o);
         o.applyColors();
     }},
    {"Font", MK::ReadOnly, visual, [](W& o) -> Value { return partOf(o, kFont); }, nullptr},
    {"FontColor", MK::Property, textual,
     [](W& o) -> Value {
         o.live();
         return argb(colourOf(o.fontColor_));
     },
     [](W& o, const Value& v) { setFontColour(o, alphaColour(v, "FontColor")); }},
    {"TextAlign", MK::Property, textual, [](W& o) -> Value { return integer(o.textAlign_); },
     [](W& o, const Value& v) {
         o.textAlign_ = intBetween(v, "TextAlign", txCenter, txTrailing);
         o.applyTextAlign();
     }},
    {"TextSettings", MK::ReadOnly, textual,
     [](W& o) -> Value { return partOf(o, kTextSettings); }, nullptr},
    {"StyledSettings", MK::Property, textual,
     [](W& o) -> Value {
         o.live();
         return Value::set(o.styled_);
     },
     [](W& o, const Value& v) { o.applyStyled(setOf(v, "StyledSettings", stOther)); }},
    {"TabOrder", MK::Property, controls, [](W& o) -> Value { return integer(o.tabOrder_); },
     [](W& o, const Value& v) {
         o.live();
         o.setTabOrder(int(std::clamp<std::int64_t>(v.toInteger(), -1, 100000)));
     }},
    {"TabStop", MK::Property, controls, [](W& o) -> Value { return boolean(o.tabStop_); },
     [](W& o, const Value& v) {
         o.tabStop_ = v.toBoolean();
         o.applyFocusPolicy();
     }},
    {"CanFocus", MK::Property, controls, [](W& o) -> Value { return boolean(o.canFocus_); },
     [](W& o, const Value& v) {
         o.canFocus_ = v.toBoolean();
         o.applyFocusPolicy();
     }},
    {"IsFocused", MK::ReadOnly, visual,
     [](W& o) -> Value {
         QWidget* w = o.live();
         return boolean(o.kind_ == kForm ? w->isActiveWindow() : w->hasFocus());
     },
     nullptr},
    {"Parent", MK::Property, controls, [](W& o) -> Value { return objectOrNil(o.parent_); },
     [](W& o, const Value& v) {
         auto old = o.parent_.lock();
         o.setParentObject(v);
         if (old) old->relayout();
         o.relayoutParent();
     }},
    {"Owner", MK::ReadOnly, visual, [](W& o) -> Value { return objectOrNil(o.owner_); }, nullptr},

    {"Anchors", MK::Property, controls,
     [](W& o) -> Value {
         o.live();
         return Value::set(o.anchors_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.anchors_ = setOf(v, "Anchors", akBottom);
         o.anchorHere();
     }},
    {"Cursor", MK::Property, visual,
     [](W& o) -> Value {
         o.live();
         return integer(o.cursor_);
     },
     [](W& o, const Value& v) {
         const std::int64_t c = v.toInteger();
         bool known = false;
         for (const CursorShape& k : cursorShapes) known = known || k.value == c;
         if (!known) throw ScriptError("Cursor: " + std::to_string(c) + " is no cursor");
         o.cursor_ = int(c);
         o.applyCursor();
     }},
    {"DragMode", MK::Property, controls,
     [](W& o) -> Value {
         o.live();
         return integer(o.dragMode_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.dragMode_ = intBetween(v, "DragMode", dmManual, dmAutomatic);
     }},
    {"HitTest", MK::Property, controls,
     [](W& o) -> Value {
         o.live();
         return boolean(o.hitTest_);
     },
     [](W& o, const Value& v) {
         o.hitTest_ = v.toBoolean();
         o.live()->setAttribute(Qt::WA_TransparentForMouseEvents, !o.hitTest_);
         o.applyTransform();
     }},
    {"Padding", MK::ReadOnly, visual,
     [](W& o) -> Value { return Value::object(recordOf(o, "padding")); }, nullptr},
    {"RotationCenter", MK::ReadOnly, controls,
     [](W& o) -> Value { return Value::object(recordOf(o, "rotationcenter")); }, nullptr},
    {"Scale", MK::ReadOnly, controls,
     [](W& o) -> Value { return Value::object(recordOf(o, "scale")); }, nullptr},
    {"RotationAngle", MK::Property, controls,
     [](W& o) -> Value {
         o.live();
         return Value::real(o.rotationAngle_);
     },
     [](W& o, const Value& v) {
         o.live();
         const double a = v.toReal();
         if (!std::isfinite(a) || std::abs(a) > 1e9)
             throw ScriptError("RotationAngle lies outside -1e9..1e9");
         o.rotationAngle_ = a;
         o.applyTransform();
     }},
    // The hint of the parent, the focus given to the parent, the drag highlight.
    {"ParentShowHint", MK::Property, controls,
     [](W& o) -> Value {
         o.live();
         return boolean(o.parentShowHint_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.parentShowHint_ = v.toBoolean();
         o.applyHint();
     }},
    {"CanParentFocus", MK::Property, controls,
     [](W& o) -> Value {
         o.live();
         return boolean(o.canParentFocus_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.canParentFocus_ = v.toBoolean();
     }},
    {"EnableDragHighlight", MK::Property, controls,
     [](W& o) -> Value {
         o.live();
         return boolean(o.enableDragHighlight_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.enableDragHighlight_ = v.toBoolean();
         if (!o.enableDragHighlight_) o.showDragHighlight(false);
     }},
    {"TouchTargetExpansion", MK::ReadOnly, controls,
     [](W& o) -> Value { return Value::object(recordOf(o, "touchtargetexpansion")); }, nullptr},
    {"Size", MK::ReadOnly, controls, [](W& o) -> Value { return partOf(o, kSize); }, nullptr},
    {"Touch", MK::ReadOnly, visual,
     [](W& o) -> Value { return Value::object(recordOf(o, "touch")); }, nullptr},
    {"Children", MK::ReadOnly, visual,
     [](W& o) -> Value { return childList(o, "TFmxChildrenList"); }, nullptr},
    {"ChildrenCount", MK::ReadOnly, visual,
     [](W& o) -> Value { return integer(std::int64_t(childrenOf(o).size())); }, nullptr},
    {"Controls", MK::ReadOnly, visual,
     [](W& o) -> Value { return childList(o, "TControlList"); }, nullptr},
    {"ControlsCount", MK::ReadOnly, visual,
     [](W& o) -> Value { return integer(std::int64_t(childrenOf(o).size())); }, nullptr},
    {"Components", MK::ReadOnly, visual,
     [](W& o) -> Value {
         const std::vector<Value> list = componentValues(o);
         if (list.empty()) return Value::nil();
         const int lo[2] = {0, 0};
         const int hi[2] = {int(list.size()) - 1, 0};
         Value a = Value::array(1, lo, hi, Value::nil());
         for (std::size_t i = 0; i < list.size(); ++i) a.atForWrite(std::int64_t(i)) = list[i];
         return a;
     },
     nullptr},
    {"ComponentCount", MK::ReadOnly, visual,
     [](W& o) -> Value { return integer(std::int64_t(componentValues(o).size())); }, nullptr},
    // The control that holds this one (nil on a form, which is no control).
    {"ParentControl", MK::ReadOnly, controls,
     [](W& o) -> Value {
         o.live();
         auto p = o.parent_.lock();
         return p && p->kind_ != kForm && p->kind_ != kOutput ? Value::object(p) : Value::nil();
     },
     nullptr},
    {"Root", MK::ReadOnly, visual,
     [](W& o) -> Value {
         o.live();
         return o.kind_ == kForm ? Value::object(o.shared_from_this())
                                 : objectOrNil(o.topParent());
     },
     nullptr},
    {"BoundsRect", MK::Property, controls,
     [](W& o) -> Value { return rectF(QRectF(o.live()->geometry())); },
     [](W& o, const Value& v) {
         auto* r = v.isObject() ? dynamic_cast<ScriptRecord*>(v.objectRef().get()) : nullptr;
         if (!r || r->className() != "TRectF")
             throw ScriptError("BoundsRect takes a rectangle (RectF(Left, Top, Right, Bottom))");
         const double l = r->real("left"), t = r->real("top");
         auto px = [](double x) { return int(std::lround(std::clamp(x, -100000.0, 100000.0))); };
         placeAt(o, px(l), px(t), std::max(0, px(r->real("right") - l)),
                 std::max(0, px(r->real("bottom") - t)));
     }},
    {"LocalRect", MK::ReadOnly, controls,
     [](W& o) -> Value { return rectF(QRectF(o.live()->rect())); }, nullptr},
    {"AbsoluteRect", MK::ReadOnly, controls,
     [](W& o) -> Value {
         return rectF(o.absoluteMatrix().mapRect(QRectF(o.live()->rect())));
     },
     nullptr},
    {"AbsoluteOpacity", MK::ReadOnly, visual,
     [](W& o) -> Value {
         o.live();
         double x = o.opacity_;
         for (auto p = o.parent_.lock(); p && p->widget(); p = p->parent_.lock()) x *= p->opacity_;
         return Value::real(x);
     },
     nullptr},
    {"IsMouseOver", MK::ReadOnly, controls,
     [](W& o) -> Value { return boolean(o.live()->underMouse()); }, nullptr},
    {"Pressed", MK::Property, controls,
     [](W& o) -> Value {
         o.live();
         return boolean(o.pressed_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.pressed_ = v.toBoolean();
     }},
    {"IsUpdating", MK::ReadOnly, visual,
     [](W& o) -> Value {
         o.live();
         return boolean(o.updating_ > 0);
     },
     nullptr},

    // TButton.
    {"RepeatClick", MK::Property, bit(kButton),
     [](W& o) -> Value { return boolean(button(o)->autoRepeat()); },
     [](W& o, const Value& v) { button(o)->setAutoRepeat(v.toBoolean()); }},
    {"GroupName", MK::Property, bit(kButton),
     [](W& o) -> Value {
         o.live();
         return text(o.groupName_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.groupName_ = qtext(v);
     }},

    // TEdit.
    {"Caret", MK::ReadOnly, bit(kEdit),
     [](W& o) -> Value { return Value::object(recordOf(o, "caret")); }, nullptr},
    {"CaretPosition", MK::Property, bit(kEdit),
     [](W& o) -> Value { return integer(edit(o)->cursorPosition()); },
     [](W& o, const Value& v) {
         auto* e = edit(o);
         e->setCursorPosition(int(std::clamp<std::int64_t>(v.toInteger(), 0, e->text().size())));
     }},
    {"CharCase", MK::Property, bit(kEdit),
     [](W& o) -> Value {
         o.live();
         return integer(o.charCase_);
     },
     [](W& o, const Value& v) {
         o.charCase_ = intBetween(v, "CharCase", ecNormal, ecLowerCase);
         o.textChanged();
         o.textSetByScript();
     }},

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
    {"Password", MK::Property, bit(kEdit),
     [](W& o) -> Value { return boolean(edit(o)->echoMode() == QLineEdit::Password); },
     [](W& o, const Value& v) {
         const bool on = v.toBoolean();
         edit(o)->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
         o.passwordChar_ = on ? std::string("*") : std::string(1, '\0');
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
    {"TextPrompt", MK::Property, bit(kEdit),
     [](W& o) -> Value { return text(edit(o)->placeholderText()); },
     [](W& o, const Value& v) { edit(o)->setPlaceholderText(qtext(v)); }},
    {"FilterChar", MK::Property, bit(kEdit),
     [](W& o) -> Value {
         o.live();
         return text(o.filterChar_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.filterChar_ = qtext(v);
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
    {"KillFocusByReturn", MK::Property, bit(kEdit),
     [](W& o) -> Value {
         o.live();
         return boolean(o.killFocusByReturn_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.killFocusByReturn_ = v.toBoolean();
     }},
    {"Modified", MK::Property, bit(kEdit),
     [](W& o) -> Value { return boolean(edit(o)->isModified()); },
     [](W& o, const Value& v) { edit(o)->setModified(v.toBoolean()); }},

    // The texts of buttons, labels and check boxes.
    {"WordWrap", MK::Property, captions,
     [](W& o) -> Value {
         o.live();
         return boolean(o.textWordWrap_);
     },
     [](W& o, const Value& v) { setWordWrap(o, v.toBoolean()); }},
    {"VertTextAlign", MK::Property, captions,
     [](W& o) -> Value {
         o.live();
         return integer(o.vertAlign_);
     },
     [](W& o, const Value& v) {
         o.vertAlign_ = intBetween(v, "VertTextAlign", txCenter, txTrailing);
         o.applyTextAlign();
     }},
    {"Trimming", MK::Property, captions,
     [](W& o) -> Value {
         o.live();
         return integer(o.trimming_);
     },
     [](W& o, const Value& v) {
         o.trimming_ = intBetween(v, "Trimming", ttNone, ttWord);
         o.applyTextAlign();
     }},

    // TLabel.
    {"Alignment", MK::Property, bit(kLabel),
     [](W& o) -> Value {
         const auto a = label(o)->alignment();
         return integer(a & Qt::AlignHCenter ? taCenter
                        : a & Qt::AlignRight ? taRightJustify
                                             : taLeftJustify);
     },
     [](W& o, const Value& v) {
         const int a = intIn(v, "Alignment", {taLeftJustify, taRightJustify, taCenter});
         o.textAlign_ = a == taCenter ? txCenter : a == taRightJustify ? txTrailing : txLeading;
         o.applyTextAlign();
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
    {"IsChecked", MK::Property, bit(kCheckBox),
     [](W& o) -> Value { return boolean(check(o)->checkState() == Qt::Checked); },
     [](W& o, const Value& v) { check(o)->setChecked(v.toBoolean()); }},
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
    {"IsPressed", MK::ReadOnly, bit(kCheckBox),
     [](W& o) -> Value { return boolean(check(o)->isDown()); }, nullptr},
    {"AllowGrayed", MK::Property, bit(kCheckBox),
     [](W& o) -> Value { return boolean(o.allowGrayed_); },
     [](W& o, const Value& v) {
         o.allowGrayed_ = v.toBoolean();
         auto* c = check(o);
         c->setTristate(o.allowGrayed_ || c->checkState() == Qt::PartiallyChecked);
     }},

    // TButton.
    {"Default", MK::Property, bit(kButton),
     [](W& o) -> Value { return boolean(button(o)->isDefault()); },
     [](W& o, const Value& v) { button(o)->setDefault(v.toBoolean()); }},
    {"Cancel", MK::Property, bit(kButton), [](W& o) -> Value { return boolean(o.cancel_); },
     [](W& o, const Value& v) { o.cancel_ = v.toBoolean(); }},
    {"StaysPressed", MK::Property, bit(kButton),
     [](W& o) -> Value { return boolean(button(o)->isCheckable()); },
     [](W& o, const Value& v) { button(o)->setCheckable(v.toBoolean()); }},
    {"IsPressed", MK::Property, bit(kButton),
     [](W& o) -> Value { return boolean(button(o)->isChecked() || button(o)->isDown()); },
     [](W& o, const Value& v) {
         auto* b = button(o);
         if (b->isCheckable()) b->setChecked(v.toBoolean());
     }},
    {"ModalResult", MK::Property, bit(kForm) | bit(kButton),
     [](W& o) -> Value { return integer(o.modalResult_); },
     [](W& o, const Value& v) {
         o.live();
         o.setModalResult(v.toInt());
     }},

    // TscriptForm.
    {"Active", MK::Property, bit(kForm),
     [](W& o) -> Value { return boolean(o.live()->isActiveWindow()); },
     [](W& o, const Value& v) {
         QWidget* w = o.live();
         if (v.toBoolean() && w->isVisible()) w->activateWindow();
     }},
    {"BiDiMode", MK::Property, bit(kForm),
     [](W& o) -> Value {
         o.live();
         return integer(o.biDiMode_);
     },
     [](W& o, const Value& v) {
         o.biDiMode_ = intBetween(v, "BiDiMode", bdLeftToRight, bdRightToLeftReadingOnly);
         o.live()->setLayoutDirection(o.biDiMode_ == bdLeftToRight ? Qt::LeftToRight
                                                                   : Qt::RightToLeft);
     }},
    {"Constraints", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return Value::object(recordOf(o, "constraints")); }, nullptr},
    {"FormStyle", MK::Property, bit(kForm),
     [](W& o) -> Value {
         o.live();
         return integer(o.formStyle_);
     },
     [](W& o, const Value& v) {
         o.formStyle_ = intBetween(v, "FormStyle", fsNormal, fsStayOnTop);
         o.applyFormStyle();
     }},
    {"FullScreen", MK::Property, bit(kForm),
     [](W& o) -> Value {
         o.live();
         return boolean(o.fullScreen_);
     },
     [](W& o, const Value& v) {
         QWidget* w = o.live();
         o.fullScreen_ = v.toBoolean();
         w->setWindowState(o.fullScreen_ ? (w->windowState() | Qt::WindowFullScreen)
                                         : (w->windowState() & ~Qt::WindowFullScreen));
     }},
    {"Transparency", MK::Property, bit(kForm),
     [](W& o) -> Value {
         o.live();
         return boolean(o.transparency_);
     },
     [](W& o, const Value& v) {
         o.transparency_ = v.toBoolean();
         o.live()->setAttribute(Qt::WA_TranslucentBackground, o.transparency_);
     }},
    {"FormFactor", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return Value::object(recordOf(o, "formfactor")); }, nullptr},
    {"SystemStatusBar", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return Value::object(recordOf(o, "systemstatusbar")); }, nullptr},
    {"Border", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return Value::object(recordOf(o, "border")); }, nullptr},
    {"Position", MK::Property, bit(kForm), [](W& o) -> Value { return integer(o.position_); },
     [](W& o, const Value& v) {
         o.position_ = intBetween(v, "Position", poDesigned, poOwnerFormCenter);
     }},
    {"BorderStyle", MK::Property, bit(kForm), [](W& o) -> Value { return integer(o.borderStyle_); },
     [](W& o, const Value& v) {
         o.borderStyle_ = intBetween(v, "BorderStyle", bsNone, bsDialog);
         o.live()->setMinimumSize(0, 0);
         o.live()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
         o.applyBorderStyle();
     }},
    {"BorderIcons", MK::Property, bit(kForm),
     [](W& o) -> Value {
         o.live();
         return Value::set(o.borderIcons_);
     },
     [](W& o, const Value& v) {
         o.borderIcons_ = setOf(v, "BorderIcons", biHelp);
         o.live()->setMinimumSize(0, 0);
         o.live()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
         o.applyBorderStyle();
     }},
    {"WindowState", MK::Property, bit(kForm),
     [](W& o) -> Value {
         const auto s = o.live()->windowState();
         return integer(s & Qt::WindowMinimized   ? wsMinimized
                        : s & Qt::WindowMaximized ? wsMaximized
                                                  : wsNormal);
     },
     [](W& o, const Value& v) {
         const int s = intBetween(v, "WindowState", wsNormal, wsMaximized);
         o.live()->setWindowState(s == wsMinimized   ? Qt::WindowMinimized
                                  : s == wsMaximized ? Qt::WindowMaximized
                                                     : Qt::WindowNoState);
     }},
    {"Fill", MK::ReadOnly, bit(kForm), [](W& o) -> Value { return partOf(o, kFill); }, nullptr},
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

    // The script window (TscriptForm) as its class makes it: its controls, its file dialogs,
    // its interpreter, the editor line of its last error, the selection copy of a run (nil
    // outside the window's own runs) and the handlers of its buttons (the Sender is not used).
    {"TMSFMXMemo1", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return windowControl(o, "tmsfmxmemo1"); }, nullptr},
    {"Panel1", MK::ReadOnly, bit(kForm), [](W& o) -> Value { return windowControl(o, "panel1"); },
     nullptr},
    {"runSpeedButton", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return windowControl(o, "runspeedbutton"); }, nullptr},
    {"openSpeedButton", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return windowControl(o, "openspeedbutton"); }, nullptr},
    {"saveSpeedButton", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return windowControl(o, "savespeedbutton"); }, nullptr},
    {"copySpeedButton", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return windowControl(o, "copyspeedbutton"); }, nullptr},
    {"pasteSpeedButton", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return windowControl(o, "pastespeedbutton"); }, nullptr},
    {"undoSpeedButton", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return windowControl(o, "undospeedbutton"); }, nullptr},
    {"redoSpeedButton", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return windowControl(o, "redospeedbutton"); }, nullptr},
    {"closeSpeedButton", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return windowControl(o, "closespeedbutton"); }, nullptr},
    {"OpenDialog1", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return Value::object(recordOf(o, "opendialog1")); }, nullptr},
    {"SaveDialog1", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return Value::object(recordOf(o, "savedialog1")); }, nullptr},
    {"Scripter", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return Value::object(recordOf(o, "scripter")); }, nullptr},
    {"lasterrorline", MK::Property, bit(kForm),
     [](W& o) -> Value {
         o.live();
         return integer(o.lasterrorline_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.lasterrorline_ = intBetween(v, "lasterrorline", -1, 2147483647);
     }},
    {"selectedarr", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value {
         o.live();
         return Value::nil();
     },
     nullptr},
    {"runSpeedButtonClick", MK::Method, bit(kForm), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>&) { return windowHandler(o, waRun); }},
    {"openSpeedButtonClick", MK::Method, bit(kForm), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>&) { return windowHandler(o, waOpen); }},
    {"saveSpeedButtonClick", MK::Method, bit(kForm), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>&) { return windowHandler(o, waSave); }},
    {"copySpeedButtonClick", MK::Method, bit(kForm), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>&) { return windowHandler(o, waCopy); }},
    {"pasteSpeedButtonClick", MK::Method, bit(kForm), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>&) { return windowHandler(o, waPaste); }},
    {"undoSpeedButtonClick", MK::Method, bit(kForm), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>&) { return windowHandler(o, waUndo); }},
    {"redoSpeedButtonClick", MK::Method, bit(kForm), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>&) { return windowHandler(o, waRedo); }},
    {"closeSpeedButtonClick", MK::Method, bit(kForm), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>&) { return windowHandler(o, waClose); }},
    // The text of a script window's editor and of its buttons.
    {"Text", MK::Property, bit(kMemo) | bit(kSpeedButton),
     [](W& o) -> Value { return text(captionOf(o)); },
     [](W& o, const Value& v) { setCaption(o, v); }},

    // Methods.
    {"ClassName", MK::Method, visual | bit(kOutput),
     [](W& o) -> Value { return Value::string(o.className()); }, nullptr},
    {"Show", MK::Method, visual,
     [](W& o) -> Value {
         o.live();
         o.visible_ = true;
         o.applyVisible();
         o.relayoutParent();
         return Value();
     },
     nullptr},
    {"ShowModal", MK::Method, bit(kForm),
     [](W& o) -> Value { return integer(o.showModal()); }, nullptr},
    {"Execute", MK::Method, bit(kForm),
     [](W& o) -> Value {
         o.live();
         o.visible_ = true;
         o.applyVisible();
         return Value();
     },
     nullptr},
    {"Hide", MK::Method, visual,
     [](W& o) -> Value {
         o.live();
         o.visible_ = false;
         o.applyVisible();
         if (o.kind_ != kForm) o.live()->hide();
         o.relayoutParent();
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
    {"SendToBack", MK::Method, visual,
     [](W& o) -> Value {
         o.live()->lower();
         return Value();
     },
     nullptr},
    {"Repaint", MK::Method, visual,
     [](W& o) -> Value {
         o.live()->repaint();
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
    {"ClearSelection", MK::Method, bit(kEdit),
     [](W& o) -> Value {
         edit(o)->deselect();
         return Value();
     },
     nullptr},
    {"Free", MK::Method, visual,
     [](W& o) -> Value {
         o.free();
         return Value();
     },
     nullptr},

    {"SetBounds", MK::Method, visual, nullptr, nullptr, nullptr, nullptr, 4,
     [](W& o, std::vector<Value>& a) -> Value {
         placeAt(o, o.pixels(a[0], "SetBounds X"), o.pixels(a[1], "SetBounds Y"),
                 o.pixels(a[2], "SetBounds AWidth", 0), o.pixels(a[3], "SetBounds AHeight", 0));
         return Value();
     }},
    {"ResetFocus", MK::Method, controls,
     [](W& o) -> Value {
         o.live()->clearFocus();
         return Value();
     },
     nullptr},
    {"BeginUpdate", MK::Method, visual,
     [](W& o) -> Value {
         if (o.updating_++ == 0) o.live()->setUpdatesEnabled(false);
         return Value();
     },
     nullptr},
    {"EndUpdate", MK::Method, visual,
     [](W& o) -> Value {
         QWidget* w = o.live();
         if (o.updating_ > 0 && --o.updating_ == 0) {
             w->setUpdatesEnabled(true);
             if (o.kind_ == kForm) o.relayout();
             w->update();
         }
         return Value();
     },
     nullptr},
    {"AbsoluteToLocal", MK::Method, controls, nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         return point(o.absoluteToLocal(pointOf(a[0], "AbsoluteToLocal")));
     }},
    {"LocalToAbsolute", MK::Method, controls, nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         return point(o.localToAbsolute(pointOf(a[0], "LocalToAbsolute")));
     }},
    {"GoToTextBegin", MK::Method, bit(kEdit),
     [](W& o) -> Value {
         edit(o)->home(false);
         return Value();
     },
     nullptr},
    {"GoToTextEnd", MK::Method, bit(kEdit),
     [](W& o) -> Value {
         edit(o)->end(false);
         return Value();
     },
     nullptr},
    {"CopyToClipboard", MK::Method, bit(kEdit),
     [](W& o) -> Value {
         edit(o)->copy();
         return Value();
     },
     nullptr},
    {"CutToClipboard", MK::Method, bit(kEdit),
     [](W& o) -> Value {
         // A read-only edit's text stays: the selection is copied only.
         if (edit(o)->isReadOnly()) {
             edit(o)->copy();
             return Value();
         }
         edit(o)->cut();
         o.textSetByScript();
         return Value();
     },
     nullptr},
    {"PasteFromClipboard", MK::Method, bit(kEdit),
     [](W& o) -> Value {
         edit(o)->paste();
         o.textSetByScript();
         return Value();
     },
     nullptr},
    {"Invalidate", MK::Method, bit(kForm),
     [](W& o) -> Value {
         o.live()->update();
         return Value();
     },
     nullptr},
    // Release frees the form once the event that runs has ended.
    {"Release", MK::Method, bit(kForm),
     [](W& o) -> Value {
         o.live();
         const std::weak_ptr<ScriptWidget> weak = o.weak_from_this();
         if (!o.inEvent()) {
             o.free();
         } else {
             QTimer::singleShot(0, o.widget_, [weak] {
                 if (auto f = weak.lock()) f->free();
             });
         }
         return Value();
     },
     nullptr},
    {"CloseModal", MK::Method, bit(kForm),
     [](W& o) -> Value {
         o.close();
         return Value();
     },
     nullptr},

    // Events: a procedure of the script (its parameter the sender), or nil.
    {"OnMouseDown", MK::Event, visual, nullptr, nullptr, "ssss",
     "(Sender: TObject; Button: TMouseButton; Shift: TShiftState; X, Y: Single)"},
    {"OnMouseUp", MK::Event, visual, nullptr, nullptr, "ssss",
     "(Sender: TObject; Button: TMouseButton; Shift: TShiftState; X, Y: Single)"},
    {"OnMouseMove", MK::Event, visual, nullptr, nullptr, "sss",
     "(Sender: TObject; Shift: TShiftState; X, Y: Single)"},
    {"OnMouseWheel", MK::Event, visual, nullptr, nullptr, "ssv",
     "(Sender: TObject; Shift: TShiftState; WheelDelta: Integer; var Handled: Boolean)"},
    {"OnCanFocus", MK::Event, controls, nullptr, nullptr, "v",
     "(Sender: TObject; var ACanFocus: Boolean)"},
    {"OnResized", MK::Event, visual, nullptr, nullptr},
    {"OnFreeStyle", MK::Event, controls, nullptr, nullptr},
    {"OnConstrainedResize", MK::Event, bit(kForm), nullptr, nullptr, "vvvv",
     "(Sender: TObject; var MinWidth, MinHeight, MaxWidth, MaxHeight: Single)"},
    {"OnPainting", MK::Event, controls, nullptr, nullptr, "ss",
     "(Sender: TObject; Canvas: TCanvas; const ARect: TRectF)"},
    {"OnPaint", MK::Event, visual, nullptr, nullptr, "ss",
     "(Sender: TObject; Canvas: TCanvas; const ARect: TRectF)"},
    {"OnApplyStyleLookup", MK::Event, controls, nullptr, nullptr},
    {"OnDragEnter", MK::Event, visual, nullptr, nullptr, "ss",
     "(Sender: TObject; const Data: TDragObject; const Point: TPointF)"},
    {"OnDragOver", MK::Event, visual, nullptr, nullptr, "ssv",
     "(Sender: TObject; const Data: TDragObject; const Point: TPointF; "
     "var Operation: TDragOperation)"},
    {"OnDragDrop", MK::Event, visual, nullptr, nullptr, "ss",
     "(Sender: TObject; const Data: TDragObject; const Point: TPointF)"},
    {"OnDragLeave", MK::Event, visual, nullptr, nullptr},
    {"OnDragEnd", MK::Event, visual, nullptr, nullptr},
    {"OnValidating", MK::Event, bit(kEdit), nullptr, nullptr, "v",
     "(Sender: TObject; var Text: string)"},
    {"OnValidate", MK::Event, bit(kEdit), nullptr, nullptr, "v",
     "(Sender: TObject; var Text: string)"},
    {"OnActivate", MK::Event, bit(kForm), nullptr, nullptr},
    {"OnDeactivate", MK::Event, bit(kForm), nullptr, nullptr},
    {"OnDestroy", MK::Event, bit(kForm), nullptr, nullptr},
    {"OnFocusChanged", MK::Event, bit(kForm), nullptr, nullptr},
    // Events of touch screens, virtual keyboards and saved states: kept, never run here.
    {"OnGesture", MK::Event, visual, nullptr, nullptr, "sv",
     "(Sender: TObject; const EventInfo: TGestureEventInfo; var Handled: Boolean)"},
    {"OnTap", MK::Event, visual, nullptr, nullptr, "s",
     "(Sender: TObject; const Point: TPointF)"},
    {"OnTouch", MK::Event, bit(kForm), nullptr, nullptr, "ss",
     "(Sender: TObject; const Touches: TTouches; const Action: TTouchAction)"},
    {"OnVirtualKeyboardShown", MK::Event, bit(kForm), nullptr, nullptr, "ss",
     "(Sender: TObject; KeyboardVisible: Boolean; const Bounds: TRect)"},
    {"OnVirtualKeyboardHidden", MK::Event, bit(kForm), nullptr, nullptr, "ss",
     "(Sender: TObject; KeyboardVisible: Boolean; const Bounds: TRect)"},
    {"OnSaveState", MK::Event, bit(kForm), nullptr, nullptr},
    {"OnPresentationNameChoosing", MK::Event, bit(kEdit), nullptr, nullptr, "v",
     "(Sender: TObject; var PresenterName: string)"},
    {"OnClick", MK::Event, visual, nullptr, nullptr},
    {"OnDblClick", MK::Event, visual, nullptr, nullptr},
    {"OnEnter", MK::Event, controls, nullptr, nullptr},
    {"OnExit", MK::Event, controls, nullptr, nullptr},
    {"OnChange", MK::Event, bit(kEdit) | bit(kCheckBox), nullptr, nullptr},
    {"OnChangeTracking", MK::Event, bit(kEdit), nullptr, nullptr},
    {"OnTyping", MK::Event, bit(kEdit), nullptr, nullptr},
    {"OnKeyDown", MK::Event, visual, nullptr, nullptr, "vvs",
     "(Sender: TObject; var Key: Word; var KeyChar: Char; Shift: TShiftState)"},
    {"OnKeyUp", MK::Event, visual, nullptr, nullptr, "vvs",
     "(Sender: TObject; var Key: Word; var KeyChar: Char; Shift: TShiftState)"},
    {"OnKeyPress", MK::Event, bit(kEdit), nullptr, nullptr, "v",
     "(Sender: TObject; var Key: Char)"},
    {"OnMouseEnter", MK::Event, controls, nullptr, nullptr},
    {"OnMouseLeave", MK::Event, controls, nullptr, nullptr},
    {"OnResize", MK::Event, visual, nullptr, nullptr},
    {"OnShow", MK::Event, bit(kForm), nullptr, nullptr},
    {"OnHide", MK::Event, bit(kForm), nullptr, nullptr},
    {"OnCloseQuery", MK::Event, bit(kForm), nullptr, nullptr, "v",
     "(Sender: TObject; var CanClose: Boolean)"},
    {"OnClose", MK::Event, bit(kForm), nullptr, nullptr, "v",
     "(Sender: TObject; var Action: TCloseAction)"},
    {"OnCreate", MK::Event, bit(kForm), nullptr, nullptr},

    // The framework's public members of TObject, TComponent, TFmxObject, TControl and the
    // classes below them, and of the form.
    {"AbsoluteEnabled", MK::ReadOnly, controls,
     [](W& o) -> Value { return boolean(o.live()->isEnabled()); }, nullptr},
    {"AbsoluteMatrix", MK::ReadOnly, controls,
     [](W& o) -> Value {
         const QTransform m = o.absoluteMatrix();
         using F = std::vector<std::pair<std::string, Value>>;
         return Value::object(std::make_shared<ScriptRecord>(
             "TMatrix",
             F{{"m11", Value::real(m.m11())}, {"m12", Value::real(m.m12())},
               {"m13", Value::real(m.m13())}, {"m21", Value::real(m.m21())},
               {"m22", Value::real(m.m22())}, {"m23", Value::real(m.m23())},
               {"m31", Value::real(m.m31())}, {"m32", Value::real(m.m32())},
               {"m33", Value::real(m.m33())}},
             false));
     },
     nullptr},
    // A control's scale times those of the controls that hold it (a form's is 1).
    {"AbsoluteScale", MK::ReadOnly, controls,
     [](W& o) -> Value {
         double x = 1, y = 1;
         for (auto c = o.shared_from_this(); c && c->kind_ != kForm && c->kind_ != kOutput;
              c = c->parent_.lock()) {
             const auto s = recordOf(*c, "scale");
             x *= s->real("x");
             y *= s->real("y");
         }
         return pointF(x, y);
     },
     nullptr},
    {"Canvas", MK::ReadOnly, visual, [](W& o) -> Value { return opaqueObject(o, "TCanvas"); },
     nullptr},
    {"ClassType", MK::ReadOnly, visual | bit(kOutput),
     [](W& o) -> Value { return classType(o); }, nullptr},
    {"ComponentIndex", MK::Property, visual,
     [](W& o) -> Value {
         o.live();
         auto owner = o.owner_.lock();
         return integer(owner && owner->widget() ? indexAmong(componentsOf(*owner), o) : -1);
     },
     [](W& o, const Value& v) {
         o.live();
         setComponentIndex(o, v.toInteger());
     }},
    {"DisabledOpacity", MK::Property, controls,
     [](W& o) -> Value {
         o.live();
         return Value::real(o.disabledOpacity_);
     },
     [](W& o, const Value& v) {
         const double x = v.toReal();
         if (!(x >= 0 && x <= 1)) throw ScriptError("DisabledOpacity lies outside 0..1");
         o.live();
         o.disabledOpacity_ = x;
     }},
    {"Index", MK::Property, controls,
     [](W& o) -> Value {
         o.live();
         auto p = o.parent_.lock();
         return integer(p ? indexAmong(childrenOf(*p), o) : -1);
     },
     [](W& o, const Value& v) {
         o.live();
         o.setIndex(v.toInteger());
     }},
    // A control whose Cursor is crDefault shows its parent's (the control or form it is on).
    {"InheritedCursor", MK::ReadOnly, controls,
     [](W& o) -> Value {
         o.live();
         int c = o.cursor_;
         for (auto p = o.parent_.lock(); c == 0 && p; p = p->parent_.lock()) c = p->cursor_;
         return integer(c);
     },
     nullptr},
    {"IsDragOver", MK::ReadOnly, visual,
     [](W& o) -> Value {
         o.live();
         return boolean(o.dragOver_);
     },
     nullptr},
    // The content of a scroll box and the like, which scripts cannot make: nil.
    {"ParentContent", MK::ReadOnly, controls,
     [](W& o) -> Value {
         o.live();
         return Value::nil();
     },
     nullptr},
    // Visible, and so are the controls that hold it (a form is none).
    {"ParentedVisible", MK::ReadOnly, controls,
     [](W& o) -> Value {
         o.live();
         bool shown = o.visible_;
         for (auto p = o.parent_.lock(); p && p->kind_ != kForm && p->kind_ != kOutput;
              p = p->parent_.lock())
             shown = shown && p->visible_;
         return boolean(shown);
     },
     nullptr},
    {"Scene", MK::ReadOnly, controls,
     [](W& o) -> Value {
         o.live();
         auto p = o.topParent();
         return p && (p->kind_ == kOutput || p->widget()) ? opaqueObject(*p, "IScene")
                                                           : Value::nil();
     },
     nullptr},
    {"ResultingTextSettings", MK::ReadOnly, textual,
     [](W& o) -> Value { return partOf(o, kTextSettings); }, nullptr},
    {"AddObject", MK::Method, visual | bit(kOutput), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         addObject(o, a[0]);
         return nothing();
     }},
    {"RemoveObject", MK::Method, visual | bit(kOutput), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         removeObject(o, a[0]);
         return nothing();
     }},
    {"DeleteChildren", MK::Method, visual,
     [](W& o) -> Value {
         for (const auto& c : childrenOf(o)) c->free();
         o.relayout();
         return nothing();
     },
     nullptr},
    {"InvalidateRect", MK::Method, visual, nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         const std::vector<double> r = rectFieldsOf(a[0], "InvalidateRect");
         o.live()->update(QRectF(QPointF(r[0], r[1]), QPointF(r[2], r[3])).toAlignedRect());
         return nothing();
     }},
    // Styles are the platform's here: a control's style is applied as it first shows, and
    // again when the script asks for it after NeedStyleLookup.
    {"ApplyStyleLookup", MK::Method, controls,
     [](W& o) -> Value {
         o.live();
         if (!o.styleApplied_) {
             o.styleApplied_ = true;
             o.fire("onapplystylelookup");
         }
         return nothing();
     },
     nullptr},
    {"NeedStyleLookup", MK::Method, controls,
     [](W& o) -> Value {
         o.live();
         o.styleApplied_ = false;
         return nothing();
     },
     nullptr},
    {"FindStyleResource", MK::Method, controls, nullptr, nullptr, nullptr, nullptr, 2,
     [](W& o, std::vector<Value>& a) -> Value {
         o.live();
         a[0].toString();
         return Value::nil();
     },
     1},
    {"UpdateEffects", MK::Method, controls,
     [](W& o) -> Value {
         o.live()->update();
         return nothing();
     },
     nullptr},
    {"LocalToScreen", MK::Method, controls, nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         return point(o.absoluteToScreen(o.localToAbsolute(pointOf(a[0], "LocalToScreen"))));
     }},
    {"ScreenToLocal", MK::Method, controls, nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         return point(o.absoluteToLocal(o.screenToAbsolute(pointOf(a[0], "ScreenToLocal"))));
     }},
    // A point of this control in AControl's coordinates, and one of AControl's in this one's.
    {"ConvertLocalPointTo", MK::Method, controls, nullptr, nullptr, nullptr, nullptr, 2,
     [](W& o, std::vector<Value>& a) -> Value {
         auto to = objectArg(a[0], "ConvertLocalPointTo");
         const QPointF p = pointOf(a[1], "ConvertLocalPointTo");
         return point(
             to->absoluteToLocal(to->screenToAbsolute(o.absoluteToScreen(o.localToAbsolute(p)))));
     }},
    {"ConvertLocalPointFrom", MK::Method, controls, nullptr, nullptr, nullptr, nullptr, 2,
     [](W& o, std::vector<Value>& a) -> Value {
         auto from = objectArg(a[0], "ConvertLocalPointFrom");
         const QPointF p = pointOf(a[1], "ConvertLocalPointFrom");
         return point(o.absoluteToLocal(
             o.screenToAbsolute(from->absoluteToScreen(from->localToAbsolute(p)))));
     }},
    {"PointInObject", MK::Method, controls, nullptr, nullptr, nullptr, nullptr, 2,
     [](W& o, std::vector<Value>& a) -> Value {
         return boolean(o.pointInObject(QPointF(a[0].toReal(), a[1].toReal())));
     }},
    {"ObjectAtPoint", MK::Method, visual, nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         auto hit = o.objectAtPoint(screenPoint(a[0], "ObjectAtPoint"));
         return hit ? Value::object(hit) : Value::nil();
     }},
    {"MakeScreenshot", MK::Method, controls,
     [](W& o) -> Value {
         const QImage shot = o.live()->grab().toImage();
         using F = std::vector<std::pair<std::string, Value>>;
         return Value::object(std::make_shared<ScriptRecord>(
             "TBitmap",
             F{{"Width", integer(shot.width())}, {"Height", integer(shot.height())}}, false));
     },
     nullptr},
    {"Equals", MK::Method, visual | bit(kOutput), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         return boolean(a[0].isObject() && a[0].objectRef().get() == &o);
     }},
    {"ToString", MK::Method, visual | bit(kOutput),
     [](W& o) -> Value { return Value::string(o.className()); }, nullptr},
    {"FindComponent", MK::Method, visual, nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         const QString name = qtext(a[0]);
         for (const auto& c : componentsOf(o))
             if (!name.isEmpty() &&
                 c->widget()->objectName().compare(name, Qt::CaseInsensitive) == 0)
                 return Value::object(c);
         // A script window's styler and file dialogs.
         if (o.kind_ == kForm && !name.isEmpty())
             for (const Value& c : componentValues(o)) {
                 Value n;
                 if (c.objectRef()->getProperty("name", n) &&
                     name.compare(qtext(n), Qt::CaseInsensitive) == 0)
                     return c;
             }
         return Value::nil();
     }},
    {"DestroyComponents", MK::Method, visual,
     [](W& o) -> Value {
         for (const auto& c : componentsOf(o)) c->free();
         o.relayout();
         return nothing();
     },
     nullptr},
    {"GetParentComponent", MK::Method, controls,
     [](W& o) -> Value {
         o.live();
         return objectOrNil(o.parent_);
     },
     nullptr},
    {"IsChild", MK::Method, visual | bit(kOutput), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         o.live();
         auto c = scriptWidget(a[0]);
         return boolean(c && c->widget() && c->parent_.lock().get() == &o);
     }},
    {"InsertObject", MK::Method, visual | bit(kOutput), nullptr, nullptr, nullptr, nullptr, 2,
     [](W& o, std::vector<Value>& a) -> Value {
         const std::int64_t index = a[0].toInteger();
         addObject(o, a[1]);
         objectArg(a[1], "InsertObject")->setIndex(index);
         return nothing();
     }},
    {"Exchange", MK::Method, visual | bit(kOutput), nullptr, nullptr, nullptr, nullptr, 2,
     [](W& o, std::vector<Value>& a) -> Value {
         auto first = objectArg(a[0], "Exchange"), second = objectArg(a[1], "Exchange");
         const auto list = childrenOf(o);
         const std::int64_t i = indexAmong(list, *first), j = indexAmong(list, *second);
         if (i < 0 || j < 0 || i == j) return nothing();
         first->setIndex(j);
         second->setIndex(i);
         return nothing();
     }},
    {"BringChildToFront", MK::Method, visual | bit(kOutput), nullptr, nullptr, nullptr, nullptr,
     1,
     [](W& o, std::vector<Value>& a) -> Value {
         auto c = objectArg(a[0], "BringChildToFront");
         if (c->parent_.lock().get() == &o) c->setIndex(std::int64_t(childrenOf(o).size()));
         return nothing();
     }},
    {"SendChildToBack", MK::Method, visual | bit(kOutput), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         auto c = objectArg(a[0], "SendChildToBack");
         if (c->parent_.lock().get() == &o) c->setIndex(0);
         return nothing();
     }},
    {"SelectWord", MK::Method, bit(kEdit),
     [](W& o) -> Value {
         selectWord(o);
         return nothing();
     },
     nullptr},
    {"ButtonsContent", MK::ReadOnly, bit(kEdit),
     [](W& o) -> Value { return opaqueObject(o, "TContent"); }, nullptr},
    {"Model", MK::ReadOnly, bit(kEdit),
     [](W& o) -> Value { return opaqueObject(o, "TCustomEditModel"); }, nullptr},
    {"FocusControl", MK::Property, bit(kLabel),
     [](W& o) -> Value {
         o.live();
         return objectOrNil(o.focusControl_);
     },
     [](W& o, const Value& v) { setFocusControl(o, v); }},
    // The form.
    // Activate and Deactivate run the form's OnActivate and OnDeactivate, as the window
    // system's activation does.
    {"Activate", MK::Method, bit(kForm),
     [](W& o) -> Value {
         o.live();
         o.fire("onactivate");
         return nothing();
     },
     nullptr},
    {"Deactivate", MK::Method, bit(kForm),
     [](W& o) -> Value {
         o.live();
         o.fire("ondeactivate");
         return nothing();
     },
     nullptr},
    {"HandleNeeded", MK::Method, bit(kForm),
     [](W& o) -> Value {
         o.live()->winId();
         return nothing();
     },
     nullptr},
    {"RecreateResources", MK::Method, bit(kForm),
     [](W& o) -> Value {
         o.live()->update();
         return nothing();
     },
     nullptr},
    {"ClientToScreen", MK::Method, bit(kForm), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         return point(o.absoluteToScreen(pointOf(a[0], "ClientToScreen")));
     }},
    {"ScreenToClient", MK::Method, bit(kForm), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         return point(o.screenToAbsolute(pointOf(a[0], "ScreenToClient")));
     }},
    // CloseQuery asks OnCloseQuery whether the form may close (without closing it).
    {"CloseQuery", MK::Method, bit(kForm),
     [](W& o) -> Value {
         o.live();
         std::vector<Value> query{Value::boolean(true)};
         o.fire("onclosequery", &query);
         return boolean(boolOr(query[0], true));
     },
     nullptr},
    // The form's place and size on the screen, its frame included.
    {"Bounds", MK::Property, bit(kForm),
     [](W& o) -> Value {
         o.live();
         const QSize size(widthOf(o).toInt(), o.live()->height() + o.frameExtra().height());
         using F = std::vector<std::pair<std::string, Value>>;
         return Value::object(std::make_shared<ScriptRecord>(
             "TRect", F{{"Left", integer(o.left_)},
                        {"Top", integer(o.top_)},
                        {"Right", integer(o.left_ + size.width())},
                        {"Bottom", integer(o.top_ + size.height())}}));
     },
     [](W& o, const Value& v) {
         const std::vector<double> r = rectFieldsOf(v, "Bounds");
         const int x = o.pixels(Value::real(r[0]), "Bounds.Left");
         const int y = o.pixels(Value::real(r[1]), "Bounds.Top");
         placeAt(o, x, y, o.pixels(Value::real(r[2] - r[0]), "Bounds width", 0),
                 o.pixels(Value::real(r[3] - r[1]), "Bounds height", 0));
     }},
    {"Focused", MK::Property, bit(kForm), [](W& o) -> Value { return focusedControl(o); },
     [](W& o, const Value& v) {
         o.live();
         auto c = scriptWidget(v);
         if (!v.isNil() && (!c || c->formOf().get() != &o || !c->widget()))
             throw ScriptError("Focused is a control on the form (or nil)");
         if (c) {
             o.activeControl_ = c;
             c->widget()->setFocus(Qt::OtherFocusReason);
         } else if (QWidget* f = o.live()->focusWidget()) {
             f->clearFocus();
         }
     }},
    // The window system's window of the form: nil until the form shows or HandleNeeded.
    {"Handle", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value {
         return o.live()->windowHandle() ? opaqueObject(o, "TWindowHandle") : Value::nil();
     },
     nullptr},
    // A script's forms stand alone: none is embedded in another form.
    {"ParentForm", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value {
         o.live();
         return Value::nil();
     },
     nullptr},
    {"SaveState", MK::ReadOnly, bit(kForm),
     [](W& o) -> Value { return opaqueObject(o, "TFormSaveState"); }, nullptr},

    // TFont.
    {"Family", MK::Property, font, [](W& o) -> Value { return text(fontOf(o).family()); },
     [](W& o, const Value& v) {
         QFont f = fontOf(o);
         f.setFamily(qtext(v));
         setFont(o, f, stFamily);
     }},
    {"Name", MK::Property, font, [](W& o) -> Value { return text(fontOf(o).family()); },
     [](W& o, const Value& v) {
         QFont f = fontOf(o);
         f.setFamily(qtext(v));
         setFont(o, f, stFamily);
     }},
    {"Size", MK::Property, font,
     [](W& o) -> Value {
         const QFont f = fontOf(o);
         const double pt = f.pointSizeF();
         return pt == std::round(pt) ? integer(std::int64_t(pt)) : Value::real(pt);
     },
     [](W& o, const Value& v) {
         const double n = v.toReal();
         if (!(n >= 1 && n <= 1000)) throw ScriptError("Font.Size lies outside 1..1000");
         QFont f = fontOf(o);
         f.setPointSizeF(n);
         setFont(o, f, stSize);
     }},
    {"Color", MK::Property, font, [](W& o) -> Value { return integer(o.fontColor_); },
     [](W& o, const Value& v) {
         const int c = o.colourNumber(v, "Font.Color");
         setFontColour(o, c == clDefault ? 0 : c);
     }},
    {"Style", MK::Property, font,
     [](W& o) -> Value {
         const QFont f = fontOf(o);
         script::SetBits bits;
         if (f.bold()) bits.add(fsBold);
         if (f.italic()) bits.add(fsItalic);
         if (f.underline()) bits.add(fsUnderline);
         if (f.strikeOut()) bits.add(fsStrikeOut);
         return Value::set(bits);
     },
     [](W& o, const Value& v) {
         const script::SetBits& bits = v.setBits();
         for (int k = 0; k < 256; ++k)
             if (bits.has(k) && k > fsStrikeOut)
                 throw ScriptError(
                     "Font.Style takes a set of fsBold, fsItalic, fsUnderline and fsStrikeOut");
         QFont f = fontOf(o);
         f.setBold(bits.has(fsBold));
         f.setItalic(bits.has(fsItalic));
         f.setUnderline(bits.has(fsUnderline));
         f.setStrikeOut(bits.has(fsStrikeOut));
         setFont(o, f, stStyle);
     }},

    // TPosition (of a control).
    {"X", MK::Property, bit(kPosition), [](W& o) -> Value { return integer(o.left_); },
     [](W& o, const Value& v) { moveTo(o, o.pixels(v, "Position.X"), o.top_); }},
    {"Y", MK::Property, bit(kPosition), [](W& o) -> Value { return integer(o.top_); },
     [](W& o, const Value& v) { moveTo(o, o.left_, o.pixels(v, "Position.Y")); }},

    // TControlSize (a control's Size).
    {"Width", MK::Property, bit(kSize), [](W& o) -> Value { return widthOf(o); },
     [](W& o, const Value& v) { setWidth(o, o.pixels(v, "Size.Width", 0)); }},
    {"Height", MK::Property, bit(kSize),
     [](W& o) -> Value { return integer(o.live()->height()); },
     [](W& o, const Value& v) { setHeight(o, o.pixels(v, "Size.Height", 0)); }},
    {"PlatformDefault", MK::Property, bit(kSize),
     [](W& o) -> Value {
         o.live();
         return boolean(o.platformDefault_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.platformDefault_ = v.toBoolean();
     }},

    // TBounds (a control's Margins).
    {"Left", MK::Property, bit(kMargins), [](W& o) -> Value { return integer(o.margins_[0]); },
     [](W& o, const Value& v) {
         o.margins_[0] = o.pixels(v, "Margins.Left");
         o.relayoutParent();
     }},
    {"Top", MK::Property, bit(kMargins), [](W& o) -> Value { return integer(o.margins_[1]); },
     [](W& o, const Value& v) {
         o.margins_[1] = o.pixels(v, "Margins.Top");
         o.relayoutParent();
     }},
    {"Right", MK::Property, bit(kMargins), [](W& o) -> Value { return integer(o.margins_[2]); },
     [](W& o, const Value& v) {
         o.margins_[2] = o.pixels(v, "Margins.Right");
         o.relayoutParent();
     }},
    {"Bottom", MK::Property, bit(kMargins), [](W& o) -> Value { return integer(o.margins_[3]); },
     [](W& o, const Value& v) {
         o.margins_[3] = o.pixels(v, "Margins.Bottom");
         o.relayoutParent();
     }},

    // TTextSettings.
    {"Font", MK::ReadOnly, bit(kTextSettings), [](W& o) -> Value { return partOf(o, kFont); },
     nullptr},
    {"FontColor", MK::Property, bit(kTextSettings),
     [](W& o) -> Value { return argb(colourOf(o.fontColor_)); },
     [](W& o, const Value& v) { setFontColour(o, alphaColour(v, "TextSettings.FontColor")); }},
    {"HorzAlign", MK::Property, bit(kTextSettings),
     [](W& o) -> Value { return integer(o.textAlign_); },
     [](W& o, const Value& v) {
         o.textAlign_ = intBetween(v, "HorzAlign", txCenter, txTrailing);
         o.applyTextAlign();
     }},
    {"VertAlign", MK::Property, bit(kTextSettings),
     [](W& o) -> Value { return integer(o.vertAlign_); },
     [](W& o, const Value& v) {
         o.vertAlign_ = intBetween(v, "VertAlign", txCenter, txTrailing);
         o.applyTextAlign();
     }},
    {"WordWrap", MK::Property, bit(kTextSettings),
     [](W& o) -> Value { return boolean(o.textWordWrap_); },
     [](W& o, const Value& v) { setWordWrap(o, v.toBoolean()); }},

    // TBrush (a form's Fill).
    {"Color", MK::Property, bit(kFill),
     [](W& o) -> Value {
         QWidget* w = o.live();
         return argb(o.color_ == clDefault ? w->palette().color(QPalette::Window)
                                           : colourOf(o.color_));
     },
     [](W& o, const Value& v) {
         o.color_ = alphaColour(v, "Fill.Color");
         solidFill(o);
         o.applyColors();
     }},
    // The framework's public members of the parts.
    {"Kind", MK::Property, bit(kFill),
     [](W& o) -> Value {
         o.live();
         return integer(o.fillKind_);
     },
     [](W& o, const Value& v) {
         o.live();
         o.fillKind_ = intBetween(v, "Fill.Kind", bkNone, bkResource);
         o.applyColors();
     }},
    {"Point", MK::Property, bit(kPosition),
     [](W& o) -> Value {
         o.live();
         return pointF(o.left_, o.top_);
     },
     [](W& o, const Value& v) {
         const QPointF p = pointOf(v, "Position.Point");
         moveTo(o, o.pixels(Value::real(p.x()), "Position.X"),
                o.pixels(Value::real(p.y()), "Position.Y"));
     }},
    {"Rect", MK::Property, bit(kMargins),
     [](W& o) -> Value {
         o.live();
         const int* m = o.margins_;
         return rectF(QRectF(QPointF(m[0], m[1]), QPointF(m[2], m[3])));
     },
     [](W& o, const Value& v) {
         const std::vector<double> r = rectFieldsOf(v, "Margins.Rect");
         const char* names[] = {"Margins.Left", "Margins.Top", "Margins.Right", "Margins.Bottom"};
         int m[4];
         for (int i = 0; i < 4; ++i) m[i] = o.pixels(Value::real(r[std::size_t(i)]), names[i]);
         std::copy(m, m + 4, o.margins_);
         o.relayoutParent();
     }},
    {"Trimming", MK::Property, bit(kTextSettings),
     [](W& o) -> Value { return integer(o.trimming_); },
     [](W& o, const Value& v) {
         o.trimming_ = intBetween(v, "Trimming", ttNone, ttWord);
         o.applyTextAlign();
     }},
};

// The members a control or form keeps (see StoredMember).
const StoredMember storedTable[] = {
    {"ClipChildren", controls, 'b'},
    {"ClipParent", controls, 'b'},
    {"Locked", controls, 'b'},
    {"TagFloat", visual, 'r'},
    {"TagString", visual, 's'},
    {"TagObject", visual, 'o'},
    {"AutoTranslate", captions, 'b', 1},
    {"Action", bit(kButton) | bit(kCheckBox), 'o'},
    {"Images", bit(kButton), 'o'},
    {"ImageIndex", bit(kButton), 'i', -1},
    {"IconTintColor", bit(kButton), 'c'},
    {"TintColor", bit(kButton), 'c'},
    {"KeyboardType", bit(kEdit), 'e', 0, 8},
    {"ReturnKeyType", bit(kEdit), 'e', 0, 5},
    {"CheckSpelling", bit(kEdit), 'b'},
    {"ControlType", bit(kEdit), 'e', 0, 1},
    {"ImeMode", bit(kEdit), 'e', imDontCare, imHanguel},
    {"StyleLookup", visual, 's'},
    {"StyleBook", bit(kForm), 'o'},
    {"DisableFocusEffect", controls, 'b'},
    {"FormFamily", bit(kForm), 's'},
    {"Quality", bit(kForm), 'e', 0, 2},
    {"ShowFullScreenIcon", bit(kForm), 'b'},
    {"HelpContext", visual, 'i'},
    {"HelpKeyword", visual, 's'},
    {"HelpType", visual, 'e', htContext, htContext},
    {"PopupMenu", controls, 'o'},
    {"DesignerMasterStyle", bit(kForm), 'i'},
};

const StoredMember* findStored(Kind k, const std::string& lowerName) {
    for (const StoredMember& m : storedTable)
        if ((m.classes & bit(k)) && QString(m.name).toLower().toStdString() == lowerName) return &m;
    return nullptr;
}

namespace {

// The tables of members kept beside this one.
struct MemberRows {
    const Member* rows;
    std::size_t count;
};
std::vector<MemberRows> moreMembers() {
    return {{animationMembers, animationMemberCount}, {classMembers, classMemberCount}};
}

}  // namespace

// The member of a class by its name in lower case (as the interpreter hands it over).
const Member* findMember(Kind k, const std::string& lowerName) {
    static const std::vector<std::string> lower = [] {
        std::vector<std::string> out;
        for (const Member& m : memberTable) out.push_back(QString(m.name).toLower().toStdString());
        return out;
    }();
    for (std::size_t i = 0; i < lower.size(); ++i)
        if (lower[i] == lowerName && (memberTable[i].classes & bit(k))) return &memberTable[i];
    for (const MemberRows& more : moreMembers())
        for (std::size_t i = 0; i < more.count; ++i)
            if ((more.rows[i].classes & bit(k)) &&
                QString(more.rows[i].name).toLower().toStdString() == lowerName)
                return &more.rows[i];
    return nullptr;
}

QStringList memberNames(Kind k) {
    QStringList out;
    for (const Member& m : memberTable)
        if (m.classes & bit(k))
            out << QString::fromLatin1(m.name) + (m.kind == MK::Method ? "()" : "");
    for (const MemberRows& more : moreMembers())
        for (std::size_t i = 0; i < more.count; ++i)
            if (more.rows[i].classes & bit(k))
                out << QString::fromLatin1(more.rows[i].name) +
                           (more.rows[i].kind == MK::Method ? "()" : "");
    for (const StoredMember& m : storedTable)
        if (m.classes & bit(k)) out << QString::fromLatin1(m.name);
    return out;
}

}  // namespace scriptobjects
