/*
 * Answers a script's reads, writes and calls on its forms, controls and their parts by member
 * name. ScriptWidget and ScriptPart both go through readMember and writeMember, which look in the
 * member table of a kind first and then among members that are merely stored; events are kept as
 * routines by name. The helpers above them turn script values into checked Qt ones, and those that
 * change text, font or size end in fit or resizeTo, so the layout follows. Parts such as Padding,
 * Scale or Caret are records made at first use, whose change callbacks apply them to the widget.
 */
#include "scripting/objects/members.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "scripting/interp/scriptlibrary.h"
#include "scripting/scriptUnit.h"

namespace scriptobjects {

// A part of a control or form (its Font, Position, Margins, TextSettings, a form's Fill): reads
// and writes go to the object it belongs to, through the members of the part's class.
class ScriptPart : public script::Object {
public:
    ScriptPart(std::weak_ptr<ScriptWidget> owner, Kind kind)
        : owner_(std::move(owner)), kind_(kind) {}
    std::string className() const override { return classNameOf[kind_]; }
    bool inheritsFrom(const std::string& cls) const override {
        return classInheritsFrom(className(), cls);
    }
    bool getProperty(const std::string& name, Value& result) override;
    bool setProperty(const std::string& name, const Value& v) override;
    bool callMethod(const std::string&, std::vector<Value>&, Value&) override { return false; }
    // Checked at each access, because a script may hold a part longer than its control lives; it
    // then gets a script error instead of a dead widget.
    ScriptWidget& owner() {
        auto o = owner_.lock();
        if (!o || !o->widget()) throw ScriptError(className() + ": its control has been freed");
        return *o;
    }

private:
    std::weak_ptr<ScriptWidget> owner_;
    Kind kind_;
};

// The part is made once and kept, so repeated reads give the script the same object. It refers
// back weakly, since a strong reference would form a cycle with its owner.
Value partOf(ScriptWidget& o, Kind part) {
    o.live();
    auto& p = o.parts_[part];
    if (!p) p = std::make_shared<ScriptPart>(o.weak_from_this(), part);
    return Value::object(p);
}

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
// Gives an empty string for "no character", whether the script passed nothing, an empty text or a
// code of 0.
QString charOf(const Value& v, const char* member) {
    // No value, the empty text and #0 are "no character".
    if (v.isUnassigned() ||
        (v.isString() && (v.text().empty() || v.text() == std::string(1, '\0'))))
        return {};
    std::int64_t code =
        script::library::charCode(v, std::string(member) + " takes one character (#0 for none)");
    // A lone half of a surrogate pair is no character: the replacement character stands in.
    if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;
    return code == 0 ? QString() : QString(QChar(char16_t(code)));
}
// Turns a reference whose object is gone into nil, so the script can test for it.
Value objectOrNil(const std::weak_ptr<ScriptWidget>& o) {
    return o.lock() ? Value::object(o.lock()) : Value::nil();
}
int intIn(const Value& v, const char* member, std::initializer_list<int> allowed) {
    const std::int64_t x = v.toInteger();
    for (int a : allowed)
        if (x == a) return a;
    throw ScriptError(std::string(member) + ": " + std::to_string(x) + " is not one of its values");
}
// Both ends are allowed. The comparison is done in 64 bits before narrowing: 4294967296 cast to
// int first would become 0 and pass as a valid value.
int intBetween(const Value& v, const char* member, int lo, int hi) {
    const std::int64_t x = v.toInteger();
    if (x < lo || x > hi)
        throw ScriptError(std::string(member) + ": " + std::to_string(x) +
                          " is not one of its values");
    return int(x);
}
// A set of the ordinals 0..last.
script::SetBits setOf(const Value& v, const char* member, int last) {
    const script::SetBits& bits = v.setBits();
    // The whole range of ordinals is searched so that the error can name the offending one: with
    // last 3, a set holding 4 is refused with "4 is not one of its elements".
    for (int k = 0; k < 256; ++k)
        if (bits.has(k) && k > last)
            throw ScriptError(std::string(member) + ": " + std::to_string(k) +
                              " is not one of its elements");
    return bits;
}

// Numbers 0..7 are the script's own colours and go through inttocolor; larger ones are read as
// $AARRGGBB, so $FF0000FF is opaque blue. A negative number gives colour 0.
QColor colourOf(std::int64_t c) {
    if (c >= 0 && c < 8) return QColor::fromRgba(TscriptForm::inttocolor(int(c)));
    if (c < 0) return QColor::fromRgba(TscriptForm::inttocolor(0));
    return QColor::fromRgba(QRgb(std::uint32_t(c)));
}

// A colour for FontColor and Fill.Color: a script colour number, or an alpha colour
// ($AARRGGBB, TAlphaColors.Red).
std::int64_t alphaColour(const Value& v, const char* member) {
    const std::int64_t c = v.toInteger();
    if (c < 0 || c > 0xFFFFFFFFLL)
        throw ScriptError(std::string(member) + ": " + std::to_string(c) +
                          " is no colour (black .. brown, or $AARRGGBB)");
    return c;
}
// The unsigned QRgb is widened, so opaque black reads as 4278190080 and not as a negative number,
// and alphaColour accepts it again.
Value argb(const QColor& c) {
    return integer(std::int64_t(c.rgba()));
}

// Each control keeps its caption in a different Qt property; kinds without a case here use the
// window title.
QString captionOf(ScriptWidget& o) {
    QWidget* w = o.live();
    switch (o.kind_) {
        case kButton:
            return static_cast<QPushButton*>(w)->text();
        case kLabel:
            return static_cast<QLabel*>(w)->text();
        case kCheckBox:
            return static_cast<QCheckBox*>(w)->text();
        case kEdit:
            return static_cast<QLineEdit*>(w)->text();
        case kMemo:
            return static_cast<QPlainTextEdit*>(w)->toPlainText();
        case kSpeedButton:
            return static_cast<QPushButton*>(w)->text();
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
        case kEdit:
            static_cast<QLineEdit*>(w)->setText(s);
            // Tells the object that this text came from the script, after the line edit has taken
            // it.
            o.textSetByScript();
            break;
        case kMemo:
            static_cast<QPlainTextEdit*>(w)->setPlainText(s);
            break;
        case kSpeedButton:
            static_cast<QPushButton*>(w)->setText(s);
            break;
        default:
            w->setWindowTitle(s);
    }
    // widget() is asked again because setting a text emits Qt signals, and a control that went
    // away meanwhile has nothing to fit.
    if (o.widget()) o.fit();
}
QFont fontOf(ScriptWidget& o) {
    return o.live()->font();
}
// A font assigned by the script: the setting becomes the control's own.
void setFont(ScriptWidget& o, const QFont& f, int setting) {
    // A new font changes the size hint, so the fit has to come after the widget has the font.
    o.ownSetting(setting);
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
QPushButton* button(ScriptWidget& o) {
    return o.as<QPushButton>();
}
// Gives null for a value that is no object and for an object that is no widget; callers must test
// the result.
std::shared_ptr<ScriptWidget> scriptWidget(const Value& v) {
    return v.isObject() ? std::dynamic_pointer_cast<ScriptWidget>(v.objectRef()) : nullptr;
}
// The number is kept as the script gave it, and applyColors brings it to the widget.
void setFontColour(ScriptWidget& o, std::int64_t c) {
    o.live();
    o.ownSetting(stFontColor);
    o.fontColor_ = c;
    o.applyColors();
}
void setWordWrap(ScriptWidget& o, bool on) {
    o.live();
    // Remembered for every kind, though a label alone has Qt's wrap switched here, and its height
    // may then change.
    o.textWordWrap_ = on;
    if (o.kind_ == kLabel) {
        label(o)->setWordWrap(on);
        o.fit();
    }
    o.applyTextAlign();
}
// Tells the two window kinds, measured in whole pixels, from controls, which keep fractions. The
// coordinate and size helpers below branch on it.
bool whole(const ScriptWidget& o) {
    return o.kind_ == kForm || o.kind_ == kOutput;
}
Value coordinate(const ScriptWidget& o, float x) {
    return whole(o) ? integer(pixel(x)) : Value::real(x);
}
// The counterpart of coordinate: windows take whole pixels, controls a single. lowest is the
// smallest value accepted, and name goes along for the checks.
float coordinateOf(const ScriptWidget& o, const Value& v, const char* name, int lowest) {
    return whole(o) ? float(ScriptWidget::pixels(v, name, lowest))
                    : ScriptWidget::single(v, name, lowest);
}
// Changes the place but not the size, then records a new anchor base so that later parent resizes
// count from here.
void moveTo(ScriptWidget& o, double x, double y) {
    o.live();
    o.left_ = float(x);
    o.top_ = float(y);
    if (whole(o))
        o.widget_->move(pixel(x), pixel(y));
    else
        o.applyGeometry();
    o.positioned_ = true;
    o.anchorHere();
}

// A width reads back as the script gave it (a control it never gave one fits its caption).
Value widthOf(ScriptWidget& o) {
    QWidget* w = o.live();
    // A window's width includes its frame: a 400 pixel client area with 16 pixels of frame reads
    // 416, and setWidth takes the same 16 off again.
    if (whole(o)) return integer(w->width() + o.frameExtra().width());
    return Value::real(float(o.sizeF().width()));
}
Value heightOf(ScriptWidget& o) {
    QWidget* w = o.live();
    if (whole(o)) return integer(w->height() + o.frameExtra().height());
    return Value::real(float(o.sizeF().height()));
}
void setWidth(ScriptWidget& o, double w) {
    o.live();
    if (whole(o)) {
        o.resizeTo(std::max(0, pixel(w) - o.frameExtra().width()), o.live()->height());
        return;
    }
    // From here on fit stops widening the control to its caption. Set before resizeTo, which calls
    // fit.
    o.widthSet_ = true;
    o.resizeTo(std::max(0.0, w), o.sizeF().height());
}
// Leaves widthSet_ alone, so giving a control a height does not end the fitting of its width.
void setHeight(ScriptWidget& o, double h) {
    o.live();
    if (whole(o)) {
        o.resizeTo(o.live()->width(), std::max(0, pixel(h) - o.frameExtra().height()));
        return;
    }
    o.resizeTo(o.sizeF().width(), std::max(0.0, h));
}
// SetBounds and BoundsRect: the place and size at once.
void placeAt(ScriptWidget& o, double x, double y, double w, double h) {
    o.live();
    o.positioned_ = true;
    o.left_ = float(x);
    o.top_ = float(y);
    // A form goes through setWidth and setHeight so that the frame is taken off its size. A
    // control has its place stored first, and the single resizeTo then applies place and size in
    // one step.
    if (o.kind_ == kForm) {
        o.widget_->move(pixel(x), pixel(y));
        setWidth(o, w);
        setHeight(o, h);
        return;
    }
    o.widthSet_ = true;
    o.resizeTo(std::max(0.0, w), std::max(0.0, h));
}

// The objects on a form (Children, Controls) and those it owns (Components), as an array
// from 0, or nil when there are none.
Value objectArray(const std::vector<std::shared_ptr<ScriptWidget>>& list) {
    if (list.empty()) return Value::nil();
    const int lo[2] = {0, 0};
    // Three objects give the bounds 0..2, so the last index is one less than the count.
    const int hi[2] = {int(list.size()) - 1, 0};
    Value a = Value::array(1, lo, hi, Value::nil());
    for (std::size_t i = 0; i < list.size(); ++i)
        a.atForWrite(std::int64_t(i)) = Value::object(list[i]);
    return a;
}
std::vector<std::shared_ptr<ScriptWidget>> childrenOf(ScriptWidget& o) {
    o.live();
    return o.heldControls();
}
// Lists by ownership, where childrenOf lists what the control holds. Empty entries in owned_ are
// skipped, so the result may be shorter than ownedCount.
std::vector<std::shared_ptr<ScriptWidget>> componentsOf(ScriptWidget& o) {
    o.live();
    std::vector<std::shared_ptr<ScriptWidget>> out;
    out.reserve(o.ownedCount());
    for (const auto& c : o.owned_)
        if (c) out.push_back(c);
    return out;
}

// The parts of a control that it only keeps, and those it applies: a form's Padding shifts its
// aligned controls, Constraints bound its size, an edit's Caret has its width.
class CaretStyle : public QProxyStyle {
public:
    // Read by Qt when it lays out or paints the text cursor; 0 makes the caret invisible. Other
    // metrics pass through to the base style.
    int width = 1;
    int pixelMetric(PixelMetric m, const QStyleOption* opt, const QWidget* w) const override {
        if (m == PM_TextCursorWidth) return width;
        return QProxyStyle::pixelMetric(m, opt, w);
    }
};
// A form may take every orientation until the script restricts it.
const script::SetBits allOrientations = [] {
    script::SetBits all;
    for (int k : {foPortrait, foLandscape, foInvertedPortrait, foInvertedLandscape}) all.add(k);
    return all;
}();

// A new part of this name for the control weak.
static std::shared_ptr<ScriptRecord> makeRecord(const std::string& name,
                                                const std::weak_ptr<ScriptWidget>& weak,
                                                std::function<void()>& onChange);

// Finds the named part of a control or makes it at first use. The record stays in records_, so the
// values written to it last as long as the control keeps it.
std::shared_ptr<ScriptRecord> recordOf(ScriptWidget& o, const std::string& name) {
    o.live();
    auto& r = o.records_[name];
    if (r) return r;
    // The callbacks are stored in a record that the control itself holds, so they must capture it
    // weakly or neither would be released.
    const std::weak_ptr<ScriptWidget> weak = o.weak_from_this();
    std::function<void()> onChange;
    r = makeRecord(name, weak, onChange);
    // A part goes with its control: a script that kept it can use it no longer.
    r->part = [weak, cls = r->className(), onChange](bool changed) {
        if (auto w = weak.lock(); !w || !w->widget())
            throw ScriptError(cls + ": its control has been freed");
        if (changed && onChange) onChange();
    };
    return r;
}

// Makes the record with its fields and defaults. onChange stays empty for the parts whose values
// are merely kept.
static std::shared_ptr<ScriptRecord> makeRecord(const std::string& name,
                                                const std::weak_ptr<ScriptWidget>& weak,
                                                std::function<void()>& onChange) {
    std::shared_ptr<ScriptRecord> r;
    using F = std::vector<std::pair<std::string, Value>>;
    const auto zero = Value::real(0);
    if (name == "padding" || name == "touchtargetexpansion") {
        r = std::make_shared<ScriptRecord>(
            "TBounds", F{{"Left", zero}, {"Top", zero}, {"Right", zero}, {"Bottom", zero}});
        // Both names share the four sides, but a touch target expansion has no effect on the
        // layout, so it gets no callback.
        if (name == "padding")
            onChange = [weak] {
                if (auto w = weak.lock(); w && w->widget()) w->relayout();
            };
    } else if (name == "rotationcenter") {
        r = std::make_shared<ScriptRecord>("TPosition",
                                           F{{"X", Value::real(0.5)}, {"Y", Value::real(0.5)}});
        // The transform is applied anew at each change, from the centre and the scale together.
        onChange = [weak] {
            if (auto w = weak.lock(); w && w->widget()) w->applyTransform();
        };
    } else if (name == "scale") {
        r = std::make_shared<ScriptRecord>("TPosition",
                                           F{{"X", Value::real(1)}, {"Y", Value::real(1)}});
        onChange = [weak] {
            if (auto w = weak.lock(); w && w->widget()) w->applyTransform();
        };
    } else if (name == "caret") {
        r = std::make_shared<ScriptRecord>("TCaret", F{{"Color", Value::integer(0)},
                                                       {"Width", Value::integer(1)},
                                                       {"Visible", Value::boolean(true)},
                                                       {"ReadOnly", Value::boolean(false)}});
        onChange = [weak] {
            auto w = weak.lock();
            if (!w || !w->widget()) return;
            // The record is fetched by name; capturing it in a callback that it stores itself
            // would keep it alive forever.
            auto c = w->records_["caret"];
            CaretStyle* style = nullptr;  // (no meta-object of its own: no findChild)
            for (QObject* c : w->widget()->children())
                if (auto* s = dynamic_cast<CaretStyle*>(c)) style = s;
            if (!style) {
                // One style is made per widget and reused by later changes. setStyle does not take
                // ownership, so the widget is made its parent and deletes it.
                style = new CaretStyle;
                style->setParent(w->widget());
                w->widget()->setStyle(style);
            }
            const std::int64_t width = c->field("width")->toInteger();
            // The field already holds the new value when this runs, so it is put back in range
            // before the error: 150 leaves 100 in the field, while the style keeps its former
            // width.
            if (width < 0 || width > 100) {
                *c->field("width") = Value::integer(std::clamp<std::int64_t>(width, 0, 100));
                throw ScriptError("Caret.Width lies outside 0..100");
            }
            // Hiding the caret is done by drawing it 0 wide; the Width field keeps its number for
            // when Visible becomes true again.
            style->width = c->field("visible")->toBoolean() ? int(width) : 0;
            w->widget()->update();
        };
    } else if (name == "constraints") {
        r = std::make_shared<ScriptRecord>(
            "TSizeConstraints",
            F{{"MinWidth", zero}, {"MinHeight", zero}, {"MaxWidth", zero}, {"MaxHeight", zero}});
        // Limits act at once on a control or form that already has its size.
        onChange = [weak] {
            if (auto w = weak.lock(); w && w->widget()) w->applySizeLimits();
        };
    } else if (name == "touch") {
        r = std::make_shared<ScriptRecord>("TTouchManager",
                                           F{{"GestureManager", Value::nil()},
                                             {"InteractiveGestures", Value::set({})},
                                             {"StandardGestures", Value::set({})}});
    } else if (name == "formfactor") {
        r = std::make_shared<ScriptRecord>("TFormFactor",
                                           F{{"Width", Value::integer(320)},
                                             {"Height", Value::integer(480)},
                                             {"Orientations", Value::set(allOrientations)}});
    } else if (name == "systemstatusbar") {
        r = std::make_shared<ScriptRecord>(
            "TFormSystemStatusBar",
            F{{"BackgroundColor", Value::integer(0)}, {"Visibility", Value::integer(0)}});
    } else if (name == "opendialog1" || name == "savedialog1") {
        // A script window's file dialogs: no filter, no default extension; FileName is the file
        // its Open or Save last chose.
        const bool open = name == "opendialog1";
        auto d = std::make_shared<ScriptComponentRecord>(
            open ? "TOpenDialog" : "TSaveDialog",
            F{{"Name", Value::string(open ? "OpenDialog1" : "SaveDialog1")},
              {"FileName", Value::string("")},
              {"Filter", Value::string("")},
              {"DefaultExt", Value::string("")}},
            false);
        // Freeing the dialog sets its bit in the window's windowComponentsFreed_, which is how the
        // window can tell afterwards that it is gone.
        d->onFree = [weak, part = open ? wcOpenDialog : wcSaveDialog] {
            if (auto o = weak.lock()) o->windowComponentsFreed_ |= part;
        };
        r = d;
    } else if (name == "scripter") {
        // A script window's interpreter, as the window set it up.
        r = std::make_shared<ScriptRecord>(
            "TatScripter",
            F{{"OptionExplicit", Value::boolean(false)}, {"AllowDLLCalls", Value::boolean(true)}},
            false);
    } else {  // border
        // Any name not matched above ends here, so a new part needs its own branch before this
        // one.
        r = std::make_shared<ScriptRecord>("TFormBorder", F{{"Styling", Value::boolean(true)}});
    }
    return r;
}

std::shared_ptr<ScriptRecord> ScriptWidget::recordOfForm(const std::string& name) {
    return recordOf(*this, name);
}

// The value a stored member reads as until the script writes it. The type letters match those in
// storedValue; the letters for colours, enumerations and integers share the last case.
Value storedDefault(const StoredMember& m) {
    switch (m.type) {
        case 'b':
            return boolean(m.def != 0);
        case 'r':
            return Value::real(double(m.def));
        case 's':
            return Value::string("");
        case 'o':
            return Value::nil();
        default:
            return integer(m.def);
    }
}
// Converts at the time of writing, so a read gives back the member's own type and a bad value
// raises its error at the assignment.
Value storedValue(const StoredMember& m, const Value& v) {
    switch (m.type) {
        case 'b':
            return boolean(v.toBoolean());
        case 'r': {
            const double x = v.toReal();
            // Infinity and NaN are refused separately, since a NaN would pass the comparison with
            // 1e9.
            if (!std::isfinite(x) || std::abs(x) > 1e9)
                throw ScriptError(std::string(m.name) + " lies outside -1e9..1e9");
            return Value::real(x);
        }
        case 's':
            return Value::string(v.toString());
        case 'o':
            if (!v.isNil() && !v.isObject())
                throw ScriptError(std::string(m.name) + " takes an object (or nil)");
            return v.isNil() ? Value::nil() : v;
        case 'c':
            return integer(alphaColour(v, m.name));
        case 'e':
            return integer(intBetween(v, m.name, 0, int(m.top)));
        default: {
            const std::int64_t x = v.toInteger();
            // Tested in 64 bits: 2147483648 raises an error and does not wrap to a negative
            // number.
            if (x < -2147483647LL - 1 || x > 2147483647LL)
                throw ScriptError(std::string(m.name) + " lies outside the range of Integer");
            return integer(x);
        }
    }
}

// Returns false for a name this kind does not have and for a method, leaving the answer to the
// caller. The tables of k are searched, which for a part differ from those of o's own kind.
bool readMember(ScriptWidget& o, Kind k, const std::string& name, Value& result) {
    // A freed object answers nothing, whatever the member keeps.
    if (o.freed_) o.live();
    const Member* m = findMember(k, name);
    if (!m) {
        const StoredMember* st = findStored(k, name);
        if (!st) return false;
        o.live();
        const auto it = o.stored_.find(name);
        // A member not yet written reads as its default without gaining an entry in stored_.
        result = it == o.stored_.end() ? storedDefault(*st) : it->second;
        return true;
    }
    if (m->kind == MK::Method) return false;
    if (m->kind == MK::Event) {
        o.live();
        const auto it = o.events_.find(name);
        // An event with no routine reads as nil, the same value that clears it in writeMember.
        result = it == o.events_.end() ? Value::nil() : it->second;
        return true;
    }
    result = m->get(o);
    return true;
}

// Returns false where the name cannot be written: unknown names, methods, read-only members, and
// everything on an output. Values that do not fit throw instead.
bool writeMember(ScriptWidget& o, Kind k, const std::string& name, const Value& v) {
    if (o.freed_) o.live();
    const Member* m = findMember(k, name);
    if (!m && o.kind_ != kOutput) {
        const StoredMember* st = findStored(k, name);
        if (!st) return false;
        o.live();
        o.stored_[name] = storedValue(*st, v);
        return true;
    }
    if (!m || m->kind == MK::Method || m->kind == MK::ReadOnly || o.kind_ == kOutput) return false;
    if (m->kind == MK::Property) {
        m->set(o, v);
        return true;
    }
    o.live();
    if (v.isNil()) {
        // Assigning nil removes the entry, so the event counts as having no routine.
        o.events_.erase(name);
        return true;
    }
    // The routine's parameters must fit the event: the sender (or nothing), and for some
    // events the parameters after it, var parameters where the event hands back a value.
    const std::vector<bool> params = o.eventParams(v);
    bool fits = v.isRoutine();
    // shape has one letter for each parameter after the sender, with 'v' for a var parameter. A
    // shape of "vc" needs three parameters, the second var and the third not; the sender itself is
    // counted but its kind is not checked.
    if (fits && m->shape) {
        const std::string shape = m->shape;
        fits = params.size() == shape.size() + 1;
        for (std::size_t i = 0; fits && i < shape.size(); ++i)
            fits = params[i + 1] == (shape[i] == 'v');
    } else if (fits) {
        // Without a shape the routine may take the sender or nothing at all.
        fits = params.size() <= 1;
    }
    if (!fits)
        throw ScriptError(std::string(m->name) + " takes a procedure of the script" +
                          (m->signature ? std::string(" ") + m->signature : "") + " (or nil)");
    // Reached after the check, so a refused routine leaves the former one in place.
    o.events_[name] = v;
    return true;
}

bool ScriptWidget::getProperty(const std::string& name, Value& result) {
    return readMember(*this, kind_, name, result);
}

bool ScriptWidget::setProperty(const std::string& name, const Value& v) {
    return writeMember(*this, kind_, name, v);
}

bool ScriptWidget::callMethod(const std::string& name, std::vector<Value>& args, Value& result) {
    if (freed_) live();
    const Member* m = findMember(kind_, name);
    if (!m || m->kind != MK::Method) return false;
    // optional counts how many trailing arguments may be left out: with argc 3 and optional 1, two
    // or three are accepted.
    if (int(args.size()) > m->argc) throw ScriptError("Too many actual parameters");
    if (int(args.size()) < m->argc - m->optional) throw ScriptError("Not enough actual parameters");
    // A method without a call function is run through its getter, which receives no arguments.
    result = m->call ? m->call(*this, args) : m->get(*this);
    return true;
}

// Passes the owner with the part's own kind, so the same control answers through a different
// member table. owner() throws first if the control has gone.
bool ScriptPart::getProperty(const std::string& name, Value& result) {
    return readMember(owner(), kind_, name, result);
}

bool ScriptPart::setProperty(const std::string& name, const Value& v) {
    return writeMember(owner(), kind_, name, v);
}

}  // namespace scriptobjects
