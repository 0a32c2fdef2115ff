/*
 * Binds the member names that scripts use to code: a row joins a name, a mask of the classes that
 * have it and the functions that read, write or call it, while an event row holds no function,
 * just the shape of its parameters. A lookup goes through this table and then three tables defined
 * elsewhere, and the first row that fits both name and class wins, so one name may have several
 * rows with separate masks. The rows work on the ScriptWidget they are given: setters mostly store
 * the value in its fields and then call an apply or layout method that carries it to the Qt
 * widget. Names that are merely kept stand in a second table with its own lookup, and the
 * completion list is drawn from both.
 */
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
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "scripting/objects/textlook.h"

namespace scriptobjects {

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
    {"Text", MK::Property, textual, [](W& o) -> Value { return text(captionOf(o)); },
     [](W& o, const Value& v) { setCaption(o, v); }},
    {"Left", MK::Property, visual, [](W& o) -> Value { return coordinate(o, o.left_); },
     [](W& o, const Value& v) { moveTo(o, coordinateOf(o, v, "Left"), o.top_); }},
    {"Top", MK::Property, visual, [](W& o) -> Value { return coordinate(o, o.top_); },
     [](W& o, const Value& v) { moveTo(o, o.left_, coordinateOf(o, v, "Top")); }},
    {"Position", MK::ReadOnly, controls, [](W& o) -> Value { return partOf(o, kPosition); },
     nullptr},
    {"Width", MK::Property, visual | bit(kOutput), [](W& o) -> Value { return widthOf(o); },
     [](W& o, const Value& v) { setWidth(o, coordinateOf(o, v, "Width", 0)); }},
    {"Height", MK::Property, visual | bit(kOutput), [](W& o) -> Value { return heightOf(o); },
     [](W& o, const Value& v) { setHeight(o, coordinateOf(o, v, "Height", 0)); }},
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
         // The parent is laid out again because the control now takes its space from a different
         // side. This comes after anchorHere(), which needs the place the control had before the
         // layout moves it.
         o.relayoutParent();
     }},
    {"Margins", MK::ReadOnly, controls, [](W& o) -> Value { return partOf(o, kMargins); },
     nullptr},
    {"Visible", MK::Property, visual, [](W& o) -> Value { return boolean(o.visible_); },
     [](W& o, const Value& v) {
         o.live();
         // The script's wish is kept apart from what Qt shows: reading Visible gives this flag, so
         // a control on a hidden form still reads True. The parent is laid out afterwards, as
         // showing or hiding a control can change the room left for its siblings.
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
         // Written as a negated range test so that NaN is refused too: both comparisons are false
         // for it, and a plain x < 0 || x > 1 would let it through. The error is thrown before
         // opacity_ changes, so a refused value such as 1.5 leaves the old opacity in place.
         if (!(x >= 0 && x <= 1)) throw ScriptError("Opacity lies outside 0..1");
         o.opacity_ = x;
         QWidget* w = o.live();
         if (o.kind_ == kForm) {
             // A form is a window of its own and is blended by the window system. Qt's window
             // opacity has no effect on a child widget, so controls go through a graphics effect
             // instead.
             w->setWindowOpacity(x);
         } else if (x >= 1) {
             // A fully opaque control needs no effect, and without one Qt paints it directly
             // rather than through an intermediate picture. Setting null also deletes the
             // installed effect, so no pointer to it may be kept between calls.
             w->setGraphicsEffect(nullptr);
         } else {
             // An effect from an earlier assignment is reused: going from 0.5 to 0.3 just changes
             // its number. The cast gives null when there is no effect or one of another type, and
             // then a new one is made.
             auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
             if (!effect) {
                 effect = new QGraphicsOpacityEffect(w);
                 // The widget takes ownership of the effect and deletes one it had before, so
                 // nothing has to be freed here.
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
         // A setting of its own ends the control's tie to its parent's hints, so ParentShowHint
         // reads False after any assignment to ShowHint, even one that repeats the present value.
         // Both flags must be set before applyHint() works from them.
         o.parentShowHint_ = false;
         o.applyHint();
     }},
    {"Color", MK::Property, visual, [](W& o) -> Value { return integer(o.color_); },
     [](W& o, const Value& v) {
         o.color_ = o.colourNumber(v, "Color");
         // A form whose Fill is of kind None shows the platform's background, so the fill is made
         // solid before the colours are applied; otherwise a new Color could stay unseen on it.
         solidFill(o);
         o.applyColors();
     }},
    {"Font", MK::ReadOnly, visual, [](W& o) -> Value { return partOf(o, kFont); }, nullptr},
    {"FontColor", MK::Property, textual,
     [](W& o) -> Value {
         o.live();
         // The colour is handed out as an alpha colour number, the same form the setter takes
         // through alphaColour(), so a script can read FontColor and assign it back. Color
         // differs: it answers the number stored in color_.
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
         // The value is a set of bits, not a single number. The setter passes stOther to setOf()
         // as the last element the set may hold, so a new styled setting has to move that bound as
         // well.
         return Value::set(o.styled_);
     },
     [](W& o, const Value& v) { o.applyStyled(setOf(v, "StyledSettings", stOther)); }},
    {"TabOrder", MK::Property, controls, [](W& o) -> Value { return integer(o.tabOrder_); },
     [](W& o, const Value& v) {
         o.live();
         // A number outside the range is moved to its nearest end rather than refused: -5 becomes
         // -1 and 200000 becomes 100000. The clamp works on 64 bits before the cast, since casting
         // first could turn a huge number into an innocent-looking small one.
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
         // Qt has a single focus policy for a widget, while scripts see TabStop and CanFocus as
         // two switches. Both setters therefore store their own flag and leave it to
         // applyFocusPolicy() to combine them.
         o.applyFocusPolicy();
     }},
    {"IsFocused", MK::ReadOnly, visual,
     [](W& o) -> Value {
         QWidget* w = o.live();
         // A form counts as focused when its window is the active one. Asking hasFocus() of it
         // would give False as soon as one of its controls had the keyboard, because Qt gives the
         // focus to one widget, not to its window.
         return boolean(o.kind_ == kForm ? w->isActiveWindow() : w->hasFocus());
     },
     nullptr},
    {"Parent", MK::Property, controls, [](W& o) -> Value { return objectOrNil(o.parent_); },
     [](W& o, const Value& v) {
         // The old parent has to be fetched before setParentObject() replaces parent_, or there
         // would be no way left to reach it. The shared pointer also keeps it alive until its
         // layout below is done; it is empty for a control that had no parent.
         auto old = o.parent_.lock();
         o.setParentObject(v);
         // Both sides change: the old parent closes the gap the control left, then the new one
         // makes room for it. Leaving out the first would keep a hole where an aligned control had
         // been.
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
         // Choosing other edges does not move the control; its distances are taken anew from where
         // it stands. Without this, the next resize of the parent would work from distances
         // measured for the old choice of edges.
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
         // The cursor numbers need not be without gaps, so the value is compared with each known
         // shape instead of a range. It is compared as 64 bits and narrowed after the check, so a
         // large number cannot wrap round to a valid cursor, and an unknown one leaves cursor_
         // unchanged.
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
         // The attribute is the opposite of the property: with HitTest False, Qt lets mouse events
         // pass through the control, and through its child widgets, to what lies behind it.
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
         // NaN and the infinities are refused before the magnitude is looked at. A valid angle is
         // kept as given and not brought into 0..360, so 450 reads back as 450 and a script can go
         // on adding to it turn after turn.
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
         // Only the tie to the parent changes here; showHint_ keeps its value. Assigning ShowHint
         // is the other way to end the tie.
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
         // Switching the property off during a drag must also remove a highlight that is already
         // showing. Switching it on draws nothing by itself.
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
    {"Components", MK::ReadOnly, visual, [](W& o) -> Value { return componentList(o); },
     nullptr},
    {"ComponentCount", MK::ReadOnly, visual,
     [](W& o) -> Value { return integer(std::int64_t(componentCount(o))); }, nullptr},
    // The control that holds this one (nil on a form, which is no control).
    {"ParentControl", MK::ReadOnly, controls,
     [](W& o) -> Value {
         o.live();
         auto p = o.parent_.lock();
         // A parent that is a form or the output window gives nil, as does a missing or already
         // released one: for a button on a panel this is the panel, for a button placed straight
         // on the form it is nil. Parent, in contrast, returns the form.
         return p && p->kind_ != kForm && p->kind_ != kOutput ? Value::object(p) : Value::nil();
     },
     nullptr},
    {"Root", MK::ReadOnly, visual,
     [](W& o) -> Value {
         o.live();
         // A form is its own root, so it hands out itself. shared_from_this() shares the ownership
         // that already exists; wrapping &o in a new shared pointer would end in a second
         // deletion.
         return o.kind_ == kForm ? Value::object(o.shared_from_this())
                                 : objectOrNil(o.topParent());
     },
     nullptr},
    {"BoundsRect", MK::Property, controls,
     [](W& o) -> Value { return rectF(QRectF(QPointF(o.left_, o.top_), o.sizeF())); },
     [](W& o, const Value& v) {
         // The object is asked for after isObject() has said there is one, and the cast gives null
         // for an object that is no record. The test below checks r for null first, so className()
         // is not called on nothing, and it turns away records of other types.
         auto* r = v.isObject() ? dynamic_cast<ScriptRecord*>(v.objectRef().get()) : nullptr;
         if (!r || r->className() != "TRectF")
             throw ScriptError("BoundsRect takes a rectangle (RectF(Left, Top, Right, Bottom))");
         const double l = r->real("left"), t = r->real("top");
         // NaN becomes 0 and other numbers are held within 100000 either way, so a careless
         // calculation in a script cannot give the layout an unusable coordinate.
         auto at = [](double x) { return std::isnan(x) ? 0 : std::clamp(x, -100000.0, 100000.0); };
         // A script's rectangle has edges where placeAt() wants a size, so left and top are
         // subtracted: RectF(10, 20, 110, 60) gives place 10, 20 and size 100 x 40. The
         // differences are taken from the edges as given, not from the clamped ones. A reversed
         // rectangle such as RectF(50, 0, 20, 10) would have a width of -30 and gets 0.
         placeAt(o, float(at(l)), float(at(t)), float(std::max(0.0, at(r->real("right") - l))),
                 float(std::max(0.0, at(r->real("bottom") - t))));
     }},
    {"LocalRect", MK::ReadOnly, controls,
     [](W& o) -> Value { return rectF(QRectF(QPointF(0, 0), o.sizeF())); }, nullptr},
    {"AbsoluteRect", MK::ReadOnly, controls,
     [](W& o) -> Value {
         // mapRect() gives the upright rectangle around the mapped one. Under a matrix that holds
         // a quarter turn, a control of 100 x 20 therefore answers a rectangle of 20 x 100, and at
         // a slanted angle the answer is larger than the control itself.
         return rectF(o.absoluteMatrix().mapRect(QRectF(QPointF(0, 0), o.sizeF())));
     },
     nullptr},
    {"AbsoluteOpacity", MK::ReadOnly, visual,
     [](W& o) -> Value {
         o.live();
         double x = o.opacity_;
         // The opacities are multiplied up the chain of parents, the form's included: 0.5 in a
         // panel of 0.5 on a form of 0.8 gives 0.2. The walk ends at the top or at a parent whose
         // widget is gone.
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
         // The flag is stored for reading back and nothing is passed to the Qt widget here, so
         // this does not push a button down; a button's IsPressed is the member that reaches the
         // widget.
         o.pressed_ = v.toBoolean();
     }},
    {"IsUpdating", MK::ReadOnly, visual,
     [](W& o) -> Value {
         o.live();
         // A counter rather than a flag, because BeginUpdate calls may be nested; the object is
         // updating until as many EndUpdate calls have followed.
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
         // The position is a gap between characters, so the length itself is valid and means the
         // end: with the text abc, 10 becomes 3 and -1 becomes 0. The clamp comes before the cast
         // to int for the sake of very large numbers.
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
         // Tested at 64 bits before the cast. Unlike TabOrder, a value out of range is refused
         // rather than moved to the nearest end, and the old limit stays.
         if (n < 0 || n > 32767) throw ScriptError("MaxLength lies outside 0..32767");
         o.maxLength_ = int(n);
         // To scripts 0 means no limit, but QLineEdit would take it literally and accept no text.
         // It gets its own default maximum of 32767 instead, while maxLength_ keeps the 0 so that
         // the property reads back as assigned. That is why the getter does not ask the widget.
         edit(o)->setMaxLength(n == 0 ? 32767 : int(n));
     }},
    {"Password", MK::Property, bit(kEdit),
     [](W& o) -> Value { return boolean(edit(o)->echoMode() == QLineEdit::Password); },
     [](W& o, const Value& v) {
         const bool on = v.toBoolean();
         edit(o)->setEchoMode(on ? QLineEdit::Password : QLineEdit::Normal);
         // Password and PasswordChar are two views of one setting and have to agree. Off is stored
         // as a text of one character #0, not as an empty text, because a Char has a length of one
         // in either case.
         o.passwordChar_ = on ? std::string("*") : std::string(1, '\0');
     }},
    {"PasswordChar", MK::Property, bit(kEdit),
     [](W& o) -> Value { return Value::string(o.passwordChar_); },
     [](W& o, const Value& v) {
         const QString c = charOf(v, "PasswordChar");
         // An empty result from charOf() stands for #0, which turns hiding off. The character is
         // kept as UTF-8, so it may take more than one byte, and it is kept for reading back: Qt's
         // echo mode in the next step knows just on and off and takes no character.
         o.passwordChar_ = c.isEmpty() ? std::string(1, '\0') : c.toStdString();
         edit(o)->setEchoMode(c.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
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
         // selectionStart() is -1 when nothing is selected, so the caret's position is given then.
         // With a selection the caret may stand at its end and would be the wrong answer.
         return integer(e->hasSelectedText() ? e->selectionStart() : e->cursorPosition());
     },
     [](W& o, const Value& v) {
         auto* e = edit(o);
         // Moving the caret drops the selection, so a script has to assign SelStart first and
         // SelLength after it.
         e->setCursorPosition(int(std::clamp<std::int64_t>(v.toInteger(), 0, e->text().size())));
     }},
    {"SelLength", MK::Property, bit(kEdit),
     [](W& o) -> Value { return integer(edit(o)->selectionLength()); },
     [](W& o, const Value& v) {
         auto* e = edit(o);
         // The selection grows from its present start, or from the caret if there is none. Taking
         // the caret in both cases would go wrong on a second assignment: after characters 2 to 5
         // are selected the caret stands at 5, yet SelLength := 1 must still begin at 2.
         const int start = e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
         // The length is cut to what is left after the start: in hello with the start at 3, a
         // length of 10 selects 2 characters. A negative length becomes 0. The upper bound cannot
         // fall below 0, as the start lies within the text.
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
         // The vertical setting has its own field but is applied together with TextAlign and
         // Trimming, so a change to any of the three goes through the same method.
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
         // Read from the label's own flags, which hold the horizontal and vertical settings
         // together; hence the bit tests instead of a comparison. Without a centre or right flag
         // the answer is left.
         const auto a = label(o)->alignment();
         return integer(a & Qt::AlignHCenter ? taCenter
                        : a & Qt::AlignRight ? taRightJustify
                                             : taLeftJustify);
     },
     [](W& o, const Value& v) {
         const int a = intIn(v, "Alignment", {taLeftJustify, taRightJustify, taCenter});
         // Alignment and TextAlign are two names for one setting with differently numbered
         // constants, so the value is translated into textAlign_: taRightJustify becomes
         // txTrailing. Storing a itself would mix up the two numberings.
         o.textAlign_ = a == taCenter ? txCenter : a == taRightJustify ? txTrailing : txLeading;
         o.applyTextAlign();
     }},
    {"AutoSize", MK::Property, bit(kLabel), [](W& o) -> Value { return boolean(o.autoSize_); },
     [](W& o, const Value& v) {
         // The size has to be read before the flag changes, while sizeF() still answers under the
         // old setting. It is then stored as the label's own size, so a label that had grown to
         // fit its text starts from that size when AutoSize is switched off, not from an older
         // stored one.
         const QSizeF now = o.sizeF();
         o.autoSize_ = v.toBoolean();
         o.width_ = float(now.width());
         o.height_ = float(now.height());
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
         // The three-way state is needed here because isChecked() is also true for a grey box.
         // IsChecked and Checked compare with Qt::Checked for the same reason, so a grey box reads
         // False there.
         const auto s = check(o)->checkState();
         return integer(s == Qt::Checked ? cbChecked : s == Qt::Unchecked ? cbUnchecked : cbGrayed);
     },
     [](W& o, const Value& v) {
         auto* c = check(o);
         const int s = intIn(v, "State", {cbUnchecked, cbChecked, cbGrayed});
         // A script may set the grey state without AllowGrayed; the user's clicks then leave it
         // for good.
         if (s == cbGrayed) c->setTristate(true);
         // For the other two states the box's tristate setting stays as it was, and allowGrayed_
         // is not touched in either case: a box greyed by a script still reads AllowGrayed as
         // False.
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
         // Qt reports the grey state only while the box is tristate; dropping that from a grey box
         // would make it read as checked. So AllowGrayed := False on a grey box leaves tristate
         // on, and on a checked or unchecked one it takes effect at once.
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
         // The assignment counts just for a button with StaysPressed, as Qt keeps no checked state
         // for others; for those it is passed over without an error. The getter also answers True
         // while the mouse holds an ordinary button down.
         if (b->isCheckable()) b->setChecked(v.toBoolean());
     }},
    {"ModalResult", MK::Property, bit(kForm) | bit(kButton),
     [](W& o) -> Value { return integer(o.modalResult_); },
     [](W& o, const Value& v) {
         o.live();
         // The result goes through setModalResult() rather than straight into modalResult_, so a
         // new place that sets it should call the method too.
         o.setModalResult(v.toInt());
     }},

    // TscriptForm.
    {"Active", MK::Property, bit(kForm),
     [](W& o) -> Value { return boolean(o.live()->isActiveWindow()); },
     [](W& o, const Value& v) {
         QWidget* w = o.live();
         // Only True on a visible form does something. A window cannot simply give up being
         // active, so False is accepted without effect, and a hidden form is left alone.
         if (v.toBoolean() && w->isVisible()) w->activateWindow();
     }},
    {"BiDiMode", MK::Property, bit(kForm),
     [](W& o) -> Value {
         o.live();
         return integer(o.biDiMode_);
     },
     [](W& o, const Value& v) {
         o.biDiMode_ = intBetween(v, "BiDiMode", bdLeftToRight, bdRightToLeftReadingOnly);
         // Qt knows two layout directions, so every mode but bdLeftToRight mirrors the form. The
         // finer differences between the right-to-left modes live on in biDiMode_ for reading
         // back.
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
         // Just the full-screen bit is set or cleared. A maximized form keeps its maximized bit
         // meanwhile and returns to that state when FullScreen is switched off; assigning a single
         // state would lose it.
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
         // For a form this is a placement mode, kept as a number, and assigning it does not move
         // the window at this point. Controls have another row of the same name that gives a part
         // object; the class masks keep the two apart.
         o.position_ = intBetween(v, "Position", poDesigned, poOwnerFormCenter);
     }},
    {"BorderStyle", MK::Property, bit(kForm), [](W& o) -> Value { return integer(o.borderStyle_); },
     [](W& o, const Value& v) {
         o.borderStyle_ = intBetween(v, "BorderStyle", bsNone, bsDialog);
         // Limits left by the previous border, such as equal minimum and maximum sizes of a fixed
         // window, would otherwise survive the change. They are opened fully first,
         // QWIDGETSIZE_MAX being Qt's value for no limit, and applyBorderStyle() then works from a
         // clean start.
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
         // The size limits are opened here as for BorderStyle, because the same method is about to
         // set up the window again for the new icons.
         o.live()->setMinimumSize(0, 0);
         o.live()->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
         o.applyBorderStyle();
     }},
    {"WindowState", MK::Property, bit(kForm),
     [](W& o) -> Value {
         const auto s = o.live()->windowState();
         // The state is a combination of flags, so the order of the tests matters: a window
         // minimized from its maximized state carries both and reads wsMinimized. A window that is
         // merely full screen reads wsNormal.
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
         // nil is let through and leaves c empty. Anything else must be a script object whose form
         // is this very one, compared by address, and whose widget still exists; a control of a
         // second form is refused, since focusing it would not make it this form's active control.
         if (!v.isNil() && (!c || c->formOf().get() != &o || !c->widget()))
             throw ScriptError("ActiveControl is a control on the form (or nil)");
         o.activeControl_ = c;
         // With nil the form forgets its active control, but the keyboard focus stays where Qt has
         // it.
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
         // The field is an int, so the upper bound is the largest one; -1 is the single negative
         // number allowed.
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
         // A method without parameters sits in the getter's slot, which has to return a Value; a
         // procedure hands back an empty one.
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
             // The form notes the control itself, as Qt may hold back the focus of a widget on a
             // window that is not shown or active yet. The reference is weak, so the note does not
             // keep a freed control alive.
             if (auto f = o.formOf()) f->activeControl_ = o.weak_from_this();
         }
         return Value();
     },
     nullptr},
    // A control goes to the end (the top) or the start of its parent's children; a form's
    // window goes above or below the other windows.
    {"BringToFront", MK::Method, visual,
     [](W& o) -> Value {
         QWidget* w = o.live();
         // The parent decides, not the kind: an object without one takes the window branch. The
         // largest index asks for the last place, the top, without having to know how many
         // siblings there are.
         if (o.parent_.lock())
             o.setIndex(std::numeric_limits<std::int64_t>::max());
         else
             w->raise();
         return Value();
     },
     nullptr},
    {"SendToBack", MK::Method, visual,
     [](W& o) -> Value {
         QWidget* w = o.live();
         if (o.parent_.lock())
             o.setIndex(0);
         else
             w->lower();
         return Value();
     },
     nullptr},
    {"Repaint", MK::Method, visual,
     [](W& o) -> Value {
         // repaint() draws before the next statement of the script runs, which lets a long loop
         // show its progress. Invalidate uses update(), which only queues the drawing and joins
         // several requests into one.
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
         // The row gives 4 parameters and no optional ones, so a[0] to a[3] can be indexed without
         // a check of the size. X and Y may be negative, down to the default lowest of
         // coordinateOf(), while width and height start at 0. The texts name the parameter in an
         // error message.
         placeAt(o, coordinateOf(o, a[0], "SetBounds X"), coordinateOf(o, a[1], "SetBounds Y"),
                 coordinateOf(o, a[2], "SetBounds AWidth", 0),
                 coordinateOf(o, a[3], "SetBounds AHeight", 0));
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
         // The first call of a nested series stops the painting and later ones just count. Calling
         // setUpdatesEnabled() from anywhere else would upset this pairing.
         if (o.updating_++ == 0) o.live()->setUpdatesEnabled(false);
         return Value();
     },
     nullptr},
    {"EndUpdate", MK::Method, visual,
     [](W& o) -> Value {
         QWidget* w = o.live();
         // An EndUpdate too many is ignored, since the counter must not go below 0; at -1 the next
         // BeginUpdate would not stop the painting. After two BeginUpdate calls the first
         // EndUpdate takes 2 to 1 and does nothing more, and the second reaches 0 and lets the
         // painting go on.
         if (o.updating_ > 0 && --o.updating_ == 0) {
             w->setUpdatesEnabled(true);
             // The counter is already 0 at this point, so the layout runs with IsUpdating reading
             // False. It comes before update() so that what gets drawn is the finished
             // arrangement.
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
         // The false means that the caret moves without marking text, so an existing selection is
         // dropped. GoToTextEnd passes the same.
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
         // QLineEdit copies nothing when no text is selected or when the echo mode is not Normal,
         // so a password does not reach the clipboard this way.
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
         // Called after the text has changed. The read-only branch above leaves it out because
         // copying alters nothing.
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
         // A weak reference, so that the waiting call does not itself keep the form alive; if the
         // object is gone by then, lock() gives null and nothing happens.
         const std::weak_ptr<ScriptWidget> weak = o.weak_from_this();
         // Outside an event no handler of the form is running and it can go at once. Within one,
         // freeing it here would take the form away under the handler that called Release and
         // still has statements to run.
         if (!o.inEvent()) {
             o.free();
         } else {
             // A timer of 0 ms fires when control is back in the event loop. With the widget as
             // its context, Qt drops the call if the widget is destroyed first.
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

// A kept member is looked up apart from the others, as its row has no functions, just a type, a
// default and a top value: keyboardtype for an edit finds a row of type e with default 0 and top
// 8. The class is tested first, which spares the conversion to lower case for rows of other
// classes. The result points into the static table and must not be freed.
const StoredMember* findStored(Kind k, const std::string& lowerName) {
    for (const StoredMember& m : storedTable)
        if ((m.classes & bit(k)) && QString(m.name).toLower().toStdString() == lowerName) return &m;
    return nullptr;
}

namespace {

// Every member row in lookup order (the main table, then the tables kept beside it), with its name
// in lower case, gathered once.
struct MemberRow {
    // The name is converted once when the list is built, so a lookup, which a script may cause on
    // each access to a member, is left with plain comparisons.
    std::string lower;
    // Points into one of the constant tables, which last as long as the program; the row does not
    // own it.
    const Member* member;
};
// The list is built on the first call and not at program start, because the other tables are
// defined in other source files and C++ gives no order for initialisation across them. A local
// static is also set up just once if two threads arrive together.
const std::vector<MemberRow>& allMembers() {
    static const std::vector<MemberRow> rows = [] {
        std::vector<MemberRow> out;
        // The tables from other files are declared without a size, so std::size() cannot be used
        // on them and their counts are passed in. A table added later has to supply a count in the
        // same way.
        auto add = [&out](const Member* first, std::size_t count) {
            for (std::size_t i = 0; i < count; ++i)
                out.push_back({QString(first[i].name).toLower().toStdString(), &first[i]});
        };
        // The order is part of the behaviour: where a name and class occur in two tables, the row
        // of the earlier one answers and the later one is out of reach.
        add(memberTable, std::size(memberTable));
        add(publicMembers, publicMemberCount);
        add(animationMembers, animationMemberCount);
        add(classMembers, classMemberCount);
        return out;
    }();
    return rows;
}

}  // namespace

// The member of a class by its name in lower case (as the interpreter hands it over).
const Member* findMember(Kind k, const std::string& lowerName) {
    // Name and class must both fit, and the search goes on past a row of the right name but the
    // wrong class. So position finds the part object for a button, while for a form it passes that
    // row and reaches the number property. The name must already be in lower case; Position as
    // written would match nothing.
    for (const MemberRow& r : allMembers())
        if (r.lower == lowerName && (r.member->classes & bit(k))) return r.member;
    // Null also covers the names that are just kept, such as tagstring; those are found through
    // findStored().
    return nullptr;
}

// Methods get a pair of brackets whether or not they take parameters, so SetBounds is offered as
// SetBounds() without its four arguments. The names come in lookup order, unsorted, and are not
// checked for repeats: a name with two rows for the same class would appear twice.
QStringList memberNames(Kind k) {
    QStringList out;
    for (const MemberRow& r : allMembers())
        if (r.member->classes & bit(k))
            out << QString::fromLatin1(r.member->name) + (r.member->kind == MK::Method ? "()" : "");
    // The kept members follow last and without brackets, as there are no methods among them. A row
    // added to storedTable is thus offered by the editor with no further change.
    for (const StoredMember& m : storedTable)
        if (m.classes & bit(k)) out << QString::fromLatin1(m.name);
    return out;
}

}  // namespace scriptobjects
