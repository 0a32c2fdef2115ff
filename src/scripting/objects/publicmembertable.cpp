// The framework's public members of the five classes and their ancestors, and the members of
// their parts (TFont, TPosition, TControlSize, TBounds, TTextSettings, TBrush), beside the
// published ones of membertable.cpp.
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

// A point of the screen a member takes.
QPointF screenPoint(const Value& v, const char* member) {
    return pointOf(v, member);
}
// The result of methods that give the script no value.
Value nothing() {
    return Value();
}

}  // namespace

Value point(const QPointF& p) {
    return pointF(p.x(), p.y());
}
// Giving a form a fill colour while its fill kind is bkNone switches the kind to bkSolid; another
// kind is kept, and so are objects other than forms.
void solidFill(W& o) {
    if (o.kind_ == kForm && o.fillKind_ == bkNone) o.fillKind_ = bkSolid;
}

// A row holds the name, the kind of member, a mask of the classes or parts that have it, then the
// getter and setter. A method without parameters sits in the getter's place; one with parameters
// leaves both null and gives its parameter count and a function taking the arguments. A name may
// occur in several rows as long as their masks differ, as Color does for a font and a fill.
const Member publicMembers[] = {
    // The framework's public members of TObject, TComponent, TFmxObject, TControl and the
    // classes below them, and of the form.
    {"AbsoluteEnabled", MK::ReadOnly, controls,
     [](W& o) -> Value { return boolean(o.live()->isEnabled()); }, nullptr},
    {"AbsoluteMatrix", MK::ReadOnly, controls,
     [](W& o) -> Value {
         // The nine fields are copied out of the transform, so the record is a snapshot that does
         // not follow later moves. In Qt's layout m31 and m32 hold the shift.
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
         // Starts at the control itself and climbs until a form, the output object or a missing
         // parent ends the chain. A control scaled by 2 in a parent scaled by 1.5 gives 3; the two
         // axes are multiplied separately.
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
         // Without an owner, or once the owner's widget is gone, the index is -1.
         return integer(owner && owner->widget() ? std::int64_t(owner->ownedIndex(o)) : -1);
     },
     [](W& o, const Value& v) {
         o.live();
         // An index out of range is clamped there, not refused.
         setComponentIndex(o, v.toInteger());
     }},
    {"DisabledOpacity", MK::Property, controls,
     [](W& o) -> Value {
         o.live();
         return Value::real(o.disabledOpacity_);
     },
     [](W& o, const Value& v) {
         const double x = v.toReal();
         // Written as a negated range so that NaN, which fails both comparisons, is refused too.
         if (!(x >= 0 && x <= 1)) throw ScriptError("DisabledOpacity lies outside 0..1");
         o.live();
         o.disabledOpacity_ = x;
     }},
    {"Index", MK::Property, controls,
     [](W& o) -> Value {
         o.live();
         auto p = o.parent_.lock();
         // The place is looked up afresh in the parent's children, so it needs no upkeep when
         // siblings come and go; without a parent it is -1.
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
         // 0 is crDefault. The climb stops at the first ancestor with another cursor: with 0 on
         // the control, 0 on its panel and -21 on the form, the result is -21. If no ancestor sets
         // one, it stays 0.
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
         // Uses the stored visible_ flags, not the widget's own state, so a control on a form that
         // has not been shown yet can still answer True. The climb ends before the form, whose
         // visibility does not count.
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
         // The object is cached on the top parent and not on the control, so controls under the
         // same top parent get the same scene. The output object is accepted without a widget,
         // another top parent must still have one.
         return p && (p->kind_ == kOutput || p->widget()) ? opaqueObject(*p, "IScene")
                                                           : Value::nil();
     },
     nullptr},
    {"ResultingTextSettings", MK::ReadOnly, textual,
     [](W& o) -> Value { return partOf(o, kTextSettings); }, nullptr},
    {"AddObject", MK::Method, visual | bit(kOutput), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         // The checks and the layout of the old and new parents are in addObject.
         addObject(o, a[0]);
         return nothing();
     }},
    {"RemoveObject", MK::Method, visual | bit(kOutput), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         // The argument may be a child or its index; see removeObject for what is ignored.
         removeObject(o, a[0]);
         return nothing();
     }},
    {"DeleteChildren", MK::Method, visual,
     [](W& o) -> Value {
         // Goes by parent, while DestroyComponents below goes by owner; a control can have a
         // different one for each. The layout runs once the loop has freed the children.
         for (const auto& c : childrenOf(o)) c->free();
         o.relayout();
         return nothing();
     },
     nullptr},
    {"InvalidateRect", MK::Method, visual, nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         const std::vector<double> r = rectFieldsOf(a[0], "InvalidateRect");
         // The four fields are left, top, right and bottom. toAlignedRect widens to whole pixels,
         // so a part of a pixel at an edge is repainted too: 0.5 to 10.2 becomes 0 to 11. The
         // repaint is queued, not done at once.
         o.live()->update(QRectF(QPointF(r[0], r[1]), QPointF(r[2], r[3])).toAlignedRect());
         return nothing();
     }},
    // Styles are the platform's here: a control's style is applied as it first shows, and
    // again when the script asks for it after NeedStyleLookup.
    {"ApplyStyleLookup", MK::Method, controls,
     [](W& o) -> Value {
         o.live();
         if (!o.styleApplied_) {
             // The flag is set before the event fires, so a handler that calls ApplyStyleLookup
             // again does not start the event a second time.
             o.styleApplied_ = true;
             o.fire("onapplystylelookup");
         }
         return nothing();
     },
     nullptr},
    {"NeedStyleLookup", MK::Method, controls,
     [](W& o) -> Value {
         o.live();
         // Clears the flag and nothing more; the event comes with the next application of the
         // style.
         o.styleApplied_ = false;
         return nothing();
     },
     nullptr},
    {"FindStyleResource", MK::Method, controls, nullptr, nullptr, nullptr, nullptr, 2,
     [](W& o, std::vector<Value>& a) -> Value {
         o.live();
         // The name is converted but its result is not used, as no style resource is found here:
         // the answer is nil for every name. The second parameter is not read.
         a[0].toString();
         return Value::nil();
     },
     1},
    {"UpdateEffects", MK::Method, controls,
     [](W& o) -> Value {
         // Queues a repaint of the control, which happens when control returns to the event loop.
         o.live()->update();
         return nothing();
     },
     nullptr},
    {"LocalToScreen", MK::Method, controls, nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         // Goes in two steps, from the control's coordinates to the absolute ones of its form and
         // from there to the screen.
         return point(o.absoluteToScreen(o.localToAbsolute(pointOf(a[0], "LocalToScreen"))));
     }},
    {"ScreenToLocal", MK::Method, controls, nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         // The reverse of LocalToScreen, with the two steps in the opposite order.
         return point(o.absoluteToLocal(o.screenToAbsolute(pointOf(a[0], "ScreenToLocal"))));
     }},
    // A point of this control in AControl's coordinates, and one of AControl's in this one's.
    {"ConvertLocalPointTo", MK::Method, controls, nullptr, nullptr, nullptr, nullptr, 2,
     [](W& o, std::vector<Value>& a) -> Value {
         auto to = objectArg(a[0], "ConvertLocalPointTo");
         const QPointF p = pointOf(a[1], "ConvertLocalPointTo");
         // The way leads through the screen, the one system both controls share, so they may stand
         // on different forms. Each side uses its own conversions: this control's up to the
         // screen, the target's down from it.
         return point(
             to->absoluteToLocal(to->screenToAbsolute(o.absoluteToScreen(o.localToAbsolute(p)))));
     }},
    {"ConvertLocalPointFrom", MK::Method, controls, nullptr, nullptr, nullptr, nullptr, 2,
     [](W& o, std::vector<Value>& a) -> Value {
         auto from = objectArg(a[0], "ConvertLocalPointFrom");
         const QPointF p = pointOf(a[1], "ConvertLocalPointFrom");
         // The same path as ConvertLocalPointTo with the roles swapped: the other control's
         // conversions lead up, this one's lead down.
         return point(o.absoluteToLocal(
             o.screenToAbsolute(from->absoluteToScreen(from->localToAbsolute(p)))));
     }},
    {"PointInObject", MK::Method, controls, nullptr, nullptr, nullptr, nullptr, 2,
     [](W& o, std::vector<Value>& a) -> Value {
         // The two numbers are passed on without conversion.
         return boolean(o.pointInObject(QPointF(a[0].toReal(), a[1].toReal())));
     }},
    {"ObjectAtPoint", MK::Method, visual, nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         // The point is one of the screen, unlike that of PointInObject; where nothing is hit the
         // result is nil.
         auto hit = o.objectAtPoint(screenPoint(a[0], "ObjectAtPoint"));
         return hit ? Value::object(hit) : Value::nil();
     }},
    {"MakeScreenshot", MK::Method, controls,
     [](W& o) -> Value {
         // The picture is rendered to learn its size, and the record keeps no pixels. The size is
         // in device pixels, so a control 100 wide on a screen with ratio 2 gives 200.
         const QImage shot = o.live()->grab().toImage();
         using F = std::vector<std::pair<std::string, Value>>;
         return Value::object(std::make_shared<ScriptRecord>(
             "TBitmap",
             F{{"Width", integer(shot.width())}, {"Height", integer(shot.height())}}, false));
     },
     nullptr},
    {"Equals", MK::Method, visual | bit(kOutput), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         // Compares identity, not content: two controls with the same properties differ, and a
         // value that is no object gives False.
         return boolean(a[0].isObject() && a[0].objectRef().get() == &o);
     }},
    {"ToString", MK::Method, visual | bit(kOutput),
     [](W& o) -> Value { return Value::string(o.className()); }, nullptr},
    {"FindComponent", MK::Method, visual, nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         // An empty name must match nothing, because a widget without a name has an empty
         // objectName and would otherwise be found.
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
         // Frees what the object owns, wherever it is placed, and then lays out the object's own
         // children again.
         for (const auto& c : componentsOf(o)) c->free();
         o.relayout();
         return nothing();
     },
     nullptr},
    {"GetParentComponent", MK::Method, controls,
     [](W& o) -> Value {
         o.live();
         // This is the visual parent, not the owner that ComponentIndex refers to.
         return objectOrNil(o.parent_);
     },
     nullptr},
    {"IsChild", MK::Method, visual | bit(kOutput), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         o.live();
         auto c = scriptWidget(a[0]);
         // Direct children count, grandchildren do not. The argument is read with scriptWidget and
         // not objectArg, so nil or a freed control gives False instead of an error.
         return boolean(c && c->widget() && c->parent_.lock().get() == &o);
     }},
    {"InsertObject", MK::Method, visual | bit(kOutput), nullptr, nullptr, nullptr, nullptr, 2,
     [](W& o, std::vector<Value>& a) -> Value {
         // The control has to be added first, because setIndex orders it among the children of the
         // parent it has at that moment. The index is read before that, while nothing has changed
         // yet.
         const std::int64_t index = a[0].toInteger();
         addObject(o, a[1]);
         objectArg(a[1], "InsertObject")->setIndex(index);
         return nothing();
     }},
    {"Exchange", MK::Method, visual | bit(kOutput), nullptr, nullptr, nullptr, nullptr, 2,
     [](W& o, std::vector<Value>& a) -> Value {
         auto first = objectArg(a[0], "Exchange"), second = objectArg(a[1], "Exchange");
         const auto list = childrenOf(o);
         // Both places are read before the first move, which shifts them. In A, B, C, D,
         // exchanging A and C moves A to 2, giving B, C, A, D, and then C to 0, giving C, B, A, D:
         // the others end up where they were.
         const std::int64_t i = indexAmong(list, *first), j = indexAmong(list, *second);
         // If one of them is not a child of this object, or both are the same, nothing happens.
         if (i < 0 || j < 0 || i == j) return nothing();
         first->setIndex(j);
         second->setIndex(i);
         return nothing();
     }},
    {"BringChildToFront", MK::Method, visual | bit(kOutput), nullptr, nullptr, nullptr, nullptr,
     1,
     [](W& o, std::vector<Value>& a) -> Value {
         auto c = objectArg(a[0], "BringChildToFront");
         // The count is one past the last index, and setIndex clamps it: of three children the
         // index is 3, two are left once the control is taken out, and it goes in at 2, the last
         // place. A control with another parent is left alone.
         if (c->parent_.lock().get() == &o) c->setIndex(std::int64_t(childrenOf(o).size()));
         return nothing();
     }},
    {"SendChildToBack", MK::Method, visual | bit(kOutput), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         auto c = objectArg(a[0], "SendChildToBack");
         // The first child is the rearmost, the opposite end from BringChildToFront.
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
         // Runs the event alone; the window is neither raised nor given the focus here.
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
         // Asking for winId makes Qt create the native window even if the form has not been shown;
         // afterwards Handle is no longer nil.
         o.live()->winId();
         return nothing();
     },
     nullptr},
    {"RecreateResources", MK::Method, bit(kForm),
     [](W& o) -> Value {
         // There are no resources to rebuild here, so a repaint is queued instead.
         o.live()->update();
         return nothing();
     },
     nullptr},
    {"ClientToScreen", MK::Method, bit(kForm), nullptr, nullptr, nullptr, nullptr, 1,
     [](W& o, std::vector<Value>& a) -> Value {
         // A form's client coordinates are the absolute ones, so the local step that LocalToScreen
         // needs falls away.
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
         // The handler gets the address of the answer and can change it. It starts as True, so a
         // form without a handler may close.
         std::vector<Value> query{Value::boolean(true)};
         o.fire("onclosequery", &query);
         return boolean(boolOr(query[0], true));
     },
     nullptr},
    // The form's place and size on the screen, its frame included.
    {"Bounds", MK::Property, bit(kForm),
     [](W& o) -> Value {
         o.live();
         // The height adds what the frame takes to the widget's own height, while widthOf is used
         // as it is. With Left 100 and a width of 300, Right is 400.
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
         // Right and Bottom are turned into a size: (100, 50, 400, 250) places the form at 100, 50
         // with 300 by 200. The four numbers are converted before placeAt runs, so one that is
         // refused leaves the form where it was.
         placeAt(o, x, y, o.pixels(Value::real(r[2] - r[0]), "Bounds width", 0),
                 o.pixels(Value::real(r[3] - r[1]), "Bounds height", 0));
     }},
    {"Focused", MK::Property, bit(kForm), [](W& o) -> Value { return focusedControl(o); },
     [](W& o, const Value& v) {
         o.live();
         auto c = scriptWidget(v);
         // Nil is allowed; a value that is no control, a freed control and one on another form are
         // refused before the focus changes.
         if (!v.isNil() && (!c || c->formOf().get() != &o || !c->widget()))
             throw ScriptError("Focused is a control on the form (or nil)");
         // A control becomes the form's active control and takes the focus. Nil takes the focus
         // from the widget that has it but leaves activeControl_ as it was.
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
         // The font setters share this pattern: copy the current font, change one aspect and pass
         // the copy to setFont with the flag of that aspect.
         QFont f = fontOf(o);
         f.setFamily(qtext(v));
         setFont(o, f, stFamily);
     }},
    {"Name", MK::Property, font, [](W& o) -> Value { return text(fontOf(o).family()); },
     [](W& o, const Value& v) {
         // A second name for Family, with the same effect.
         QFont f = fontOf(o);
         f.setFamily(qtext(v));
         setFont(o, f, stFamily);
     }},
    {"Size", MK::Property, font,
     [](W& o) -> Value {
         const QFont f = fontOf(o);
         const double pt = f.pointSizeF();
         // Whole sizes are returned as integers and others as reals, so 12 reads as 12 and 10.5 as
         // 10.5.
         return pt == std::round(pt) ? integer(std::int64_t(pt)) : Value::real(pt);
     },
     [](W& o, const Value& v) {
         const double n = v.toReal();
         // The negated range refuses NaN as well.
         if (!(n >= 1 && n <= 1000)) throw ScriptError("Font.Size lies outside 1..1000");
         QFont f = fontOf(o);
         f.setPointSizeF(n);
         setFont(o, f, stSize);
     }},
    {"Color", MK::Property, font, [](W& o) -> Value { return integer(o.fontColor_); },
     [](W& o, const Value& v) {
         const int c = o.colourNumber(v, "Font.Color");
         // clDefault is passed on as 0, the other colours as they are.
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
         // The set may hold elements up to 255, so each is tested. This relies on fsStrikeOut
         // being the highest of the four styles, and it comes before the font is touched.
         for (int k = 0; k < 256; ++k)
             if (bits.has(k) && k > fsStrikeOut)
                 throw ScriptError(
                     "Font.Style takes a set of fsBold, fsItalic, fsUnderline and fsStrikeOut");
         QFont f = fontOf(o);
         // The set replaces the whole style: each of the four flags is written, so [fsItalic] on a
         // bold font leaves it italic and no longer bold.
         f.setBold(bits.has(fsBold));
         f.setItalic(bits.has(fsItalic));
         f.setUnderline(bits.has(fsUnderline));
         f.setStrikeOut(bits.has(fsStrikeOut));
         setFont(o, f, stStyle);
     }},

    // TPosition (of a control).
    {"X", MK::Property, bit(kPosition), [](W& o) -> Value { return coordinate(o, o.left_); },
     [](W& o, const Value& v) { moveTo(o, coordinateOf(o, v, "Position.X"), o.top_); }},
    {"Y", MK::Property, bit(kPosition), [](W& o) -> Value { return coordinate(o, o.top_); },
     [](W& o, const Value& v) { moveTo(o, o.left_, coordinateOf(o, v, "Position.Y")); }},

    // TControlSize (a control's Size).
    {"Width", MK::Property, bit(kSize), [](W& o) -> Value { return widthOf(o); },
     [](W& o, const Value& v) { setWidth(o, coordinateOf(o, v, "Size.Width", 0)); }},
    {"Height", MK::Property, bit(kSize), [](W& o) -> Value { return heightOf(o); },
     [](W& o, const Value& v) { setHeight(o, coordinateOf(o, v, "Size.Height", 0)); }},
    {"PlatformDefault", MK::Property, bit(kSize),
     [](W& o) -> Value {
         o.live();
         return boolean(o.platformDefault_);
     },
     [](W& o, const Value& v) {
         o.live();
         // Stores the flag and does nothing else; the control's size stays as it is.
         o.platformDefault_ = v.toBoolean();
     }},

    // TBounds (a control's Margins).
    {"Left", MK::Property, bit(kMargins), [](W& o) -> Value { return Value::real(o.margins_[0]); },
     [](W& o, const Value& v) {
         // margins_ holds left, top, right and bottom in this order, which Rect below relies on
         // too. Margins are room kept around the control, so it is the parent's layout that must
         // run again, not the control's own.
         o.margins_[0] = o.single(v, "Margins.Left");
         o.relayoutParent();
     }},
    {"Top", MK::Property, bit(kMargins), [](W& o) -> Value { return Value::real(o.margins_[1]); },
     [](W& o, const Value& v) {
         o.margins_[1] = o.single(v, "Margins.Top");
         o.relayoutParent();
     }},
    {"Right", MK::Property, bit(kMargins), [](W& o) -> Value { return Value::real(o.margins_[2]); },
     [](W& o, const Value& v) {
         o.margins_[2] = o.single(v, "Margins.Right");
         o.relayoutParent();
     }},
    {"Bottom", MK::Property, bit(kMargins), [](W& o) -> Value { return Value::real(o.margins_[3]); },
     [](W& o, const Value& v) {
         o.margins_[3] = o.single(v, "Margins.Bottom");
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
         // Both alignments take the same range of constants, txCenter to txTrailing, so a vertical
         // one is given with the same names as a horizontal one.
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
         // With clDefault there is no colour of the form's own, so the window colour of the
         // palette is reported: the script reads a real colour and not the marker.
         return argb(o.color_ == clDefault ? w->palette().color(QPalette::Window)
                                           : colourOf(o.color_));
     },
     [](W& o, const Value& v) {
         o.color_ = alphaColour(v, "Fill.Color");
         // The kind is settled before applyColors, which then sees the new colour and the new kind
         // together.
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
         // The colour is not touched, so a form set to bkNone and back to bkSolid has its former
         // colour again.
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
         // Both coordinates are converted before the move, so an invalid Y does not leave the
         // control with a new X, and it moves once instead of twice.
         moveTo(o, coordinateOf(o, Value::real(p.x()), "Position.X"),
                coordinateOf(o, Value::real(p.y()), "Position.Y"));
     }},
    {"Rect", MK::Property, bit(kMargins),
     [](W& o) -> Value {
         o.live();
         const float* m = o.margins_;
         // The rectangle is a carrier for four margins, not an area: the right and bottom margins
         // are its second corner. Margins of 5 on all sides give a rectangle from 5, 5 to 5, 5,
         // whose width is 0.
         return rectF(QRectF(QPointF(m[0], m[1]), QPointF(m[2], m[3])));
     },
     [](W& o, const Value& v) {
         const std::vector<double> r = rectFieldsOf(v, "Margins.Rect");
         const char* names[] = {"Margins.Left", "Margins.Top", "Margins.Right", "Margins.Bottom"};
         // The new margins are collected here first and copied over together, so if the third is
         // refused, the first two have not been changed either. The layout then runs once for the
         // four.
         float m[4];
         for (int i = 0; i < 4; ++i) m[i] = o.single(Value::real(r[std::size_t(i)]), names[i]);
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
// Taken from the array itself, so a new row is counted without further change.
const std::size_t publicMemberCount = sizeof(publicMembers) / sizeof(publicMembers[0]);

}  // namespace scriptobjects
