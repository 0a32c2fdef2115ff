// The framework's public members about an object's class (InheritsFrom, ClassNameIs and the
// class references TControl, TFmxObject ... they take), copies (Clone), the form's window
// dragging and resizing by the mouse (StartWindowDrag, StartWindowResize), the mouse capture
// (MouseCapture, ReleaseCapture), a form's GetParentComponent, and the components of a script
// window with its two file dialogs.
#include <algorithm>
#include <iterator>
#include <map>

#include "scripting/objects/form.h"
#include "scripting/objects/members.h"

namespace scriptobjects {

namespace {

// Each class a script meets with its ancestors, nearest first, as the framework derives them.
const std::vector<std::vector<const char*>>& classLines() {
    static const std::vector<std::vector<const char*>> lines = {
        {"TscriptForm", "TForm", "TCustomForm", "TCommonCustomForm", "TFmxObject", "TComponent",
         "TPersistent", "TObject"},
        {"TscriptoutputForm", "TForm", "TCustomForm", "TCommonCustomForm", "TFmxObject",
         "TComponent", "TPersistent", "TObject"},
        {"TButton", "TCustomButton", "TPresentedTextControl", "TPresentedControl", "TStyledControl",
         "TControl", "TFmxObject", "TComponent", "TPersistent", "TObject"},
        {"TSpeedButton", "TCustomSpeedButton", "TCustomButton", "TPresentedTextControl",
         "TPresentedControl", "TStyledControl", "TControl", "TFmxObject", "TComponent",
         "TPersistent", "TObject"},
        {"TEdit", "TCustomEdit", "TPresentedControl", "TStyledControl", "TControl", "TFmxObject",
         "TComponent", "TPersistent", "TObject"},
        {"TLabel", "TPresentedTextControl", "TPresentedControl", "TStyledControl", "TControl",
         "TFmxObject", "TComponent", "TPersistent", "TObject"},
        {"TCheckBox", "TPresentedTextControl", "TPresentedControl", "TStyledControl", "TControl",
         "TFmxObject", "TComponent", "TPersistent", "TObject"},
        {"TPanel", "TPresentedControl", "TStyledControl", "TControl", "TFmxObject", "TComponent",
         "TPersistent", "TObject"},
        {"TTMSFMXMemo", "TStyledControl", "TControl", "TFmxObject", "TComponent", "TPersistent",
         "TObject"},
        // The parts a control or form keeps (Font, Position, Margins, TextSettings, Fill, Size,
        // Caret, Touch, Constraints, FormFactor, SystemStatusBar, Border) and a script window's
        // file dialogs.
        {"TFont", "TPersistent", "TObject"},
        {"TPosition", "TPersistent", "TObject"},
        {"TBounds", "TPersistent", "TObject"},
        {"TTextSettings", "TPersistent", "TObject"},
        {"TBrush", "TInterfacedPersistent", "TPersistent", "TObject"},
        {"TControlSize", "TPersistent", "TObject"},
        {"TCaret", "TCustomCaret", "TPersistent", "TObject"},
        {"TTouchManager", "TPersistent", "TObject"},
        {"TSizeConstraints", "TPersistent", "TObject"},
        {"TFormFactor", "TPersistent", "TObject"},
        {"TFormSystemStatusBar", "TPersistent", "TObject"},
        {"TFormBorder", "TPersistent", "TObject"},
        {"TSaveDialog", "TOpenDialog", "TCommonDialog", "TFmxObject", "TComponent", "TPersistent",
         "TObject"},
    };
    return lines;
}

bool sameClassName(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// A class and its ancestors, from the class itself to TObject; empty for a class scripts do not
// meet.
std::vector<const char*> ancestryOf(const std::string& cls) {
    for (const auto& line : classLines())
        for (auto it = line.begin(); it != line.end(); ++it)
            if (sameClassName(*it, cls)) return {it, line.end()};
    return {};
}

// The class name a member takes: a class reference (TControl, x.ClassType) or a text.
std::string classArg(const Value& v, const char* member) {
    if (v.isString()) return v.toString();
    Value name;
    if (v.isObject() && v.objectRef() && v.objectRef()->className() == "TClass" &&
        v.objectRef()->getProperty("classname", name))
        return name.toString();
    throw ScriptError(std::string(member) + " takes a class, such as TControl");
}

// The framework's class methods of TObject, the same on an object and on a class reference:
// InheritsFrom (the class itself or an ancestor), ClassParent (nil above TObject).
Value inheritsFromMember(const std::string& cls, const Value& ancestor) {
    const std::string name = classArg(ancestor, "InheritsFrom");
    for (const char* c : ancestryOf(cls))
        if (sameClassName(c, name)) return boolean(true);
    return boolean(sameClassName(cls, name));
}
Value classParent(const std::string& cls) {
    const auto line = ancestryOf(cls);
    return line.size() > 1 ? classReference(line[1]) : Value::nil();
}

// A class reference (TButton, TControl, x.ClassType, x.ClassParent): the class methods an
// object of the class has, called on the class itself.
class ClassReference : public script::Object {
public:
    explicit ClassReference(std::string name) : name_(std::move(name)) {}
    std::string className() const override { return "TClass"; }
    bool getProperty(const std::string& name, Value& result) override {
        std::vector<Value> none;
        return name != "classnameis" && name != "inheritsfrom" && callMethod(name, none, result);
    }
    bool setProperty(const std::string&, const Value&) override { return false; }
    bool callMethod(const std::string& name, std::vector<Value>& args, Value& result) override {
        const bool oneArg = name == "classnameis" || name == "inheritsfrom";
        if (!oneArg && name != "classname" && name != "classparent") return false;
        if (args.size() > (oneArg ? 1u : 0u)) throw ScriptError("Too many actual parameters");
        if (oneArg && args.empty()) throw ScriptError("Not enough actual parameters");
        if (name == "classname")
            result = Value::string(name_);
        else if (name == "classparent")
            result = classParent(name_);
        else if (name == "classnameis")
            result = boolean(sameClassName(name_, args[0].toString()));
        else
            result = inheritsFromMember(name_, args[0]);
        return true;
    }

private:
    std::string name_;
};

// ---- Clone ----

// The members a copy does not take from its original: its place among the objects (Name,
// Parent, Owner, order, focus) and the state of one editing session.
bool copied(const Member& m, Kind k) {
    static const char* const skipped[] = {
        "Name",          "Parent",    "Owner",   "ComponentIndex", "Index",       "TabOrder",
        "SelStart",      "SelLength", "SelText", "CaretPosition",  "Modified",    "IsFocused",
        "ActiveControl", "IsPressed", "Active",  "lasterrorline",  "FocusControl"};
    if (m.kind != MK::Property || !m.get || !m.set) return false;
    for (const char* s : skipped)
        if (std::string(s) == m.name) return false;
    // A copy of a form waits to be shown.
    if (k == kForm && (std::string(m.name) == "Visible" || std::string(m.name) == "ModalResult"))
        return false;
    return true;
}

// The members of one class or part (part) of an object of kind k.
void copyMembers(ScriptWidget& from, ScriptWidget& to, Kind part) {
    for (const QString& name : memberNames(part)) {
        if (name.endsWith("()")) continue;
        const std::string lower = name.toLower().toStdString();
        const Member* m = findMember(part, lower);
        if (!m || !copied(*m, from.kind_)) continue;
        Value v;
        if (!readMember(from, part, lower, v)) continue;
        try {
            writeMember(to, part, lower, v);
        } catch (const ScriptError&) {
            // A value the copy cannot take where it is (no parent yet) keeps its default.
        }
    }
}

// The published members, parts and handlers of an object.
void copyObject(ScriptWidget& o, ScriptWidget& copy) {
    copyMembers(o, copy, o.kind_);
    const int k = bit(o.kind_);
    if (k & visual) copyMembers(o, copy, kFont);
    if (k & textual) copyMembers(o, copy, kTextSettings);
    if (k & controls) {
        copyMembers(o, copy, kMargins);
        copyMembers(o, copy, kSize);
    }
    if (o.kind_ == kForm) copyMembers(o, copy, kFill);
    copy.stored_ = o.stored_;
    copy.events_ = o.events_;
}

// One object to copy: the original, the owner of its copy and the copy of its parent (nil for
// the object Clone was called on).
struct CloneStep {
    std::shared_ptr<ScriptWidget> original;
    Value owner;
    std::shared_ptr<ScriptWidget> parent;
};

// The controls on from, to be copied onto to (a script window's own come with it), owned by the
// copy (copyOwner) where the original's were owned by the original (original), else by owner.
// Pushed last first, so that they are copied in their order.
void pushChildren(std::vector<CloneStep>& steps, ScriptWidget& from, ScriptWidget& to,
                  ScriptWidget& original, const std::shared_ptr<ScriptWidget>& copyOwner,
                  const Value& owner) {
    const auto children = childrenOf(from);
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if ((*it)->windowPart()) continue;
        const bool ownedHere = (*it)->owner_.lock().get() == &original;
        steps.push_back({*it, ownedHere ? Value::object(copyOwner) : owner, to.shared_from_this()});
    }
}

// The copy of o and of everything it holds. Each copy goes onto the copy of its parent before
// the copies of what it holds go onto it, so that no copy already holding others moves. A walk
// with a list of its own: the controls may nest thousands deep.
std::shared_ptr<ScriptWidget> cloneOf(ScriptWidget& o, const Value& owner) {
    o.live();
    std::shared_ptr<ScriptWidget> top;
    std::vector<CloneStep> steps{{o.shared_from_this(), owner, nullptr}};
    while (!steps.empty()) {
        const CloneStep step = std::move(steps.back());
        steps.pop_back();
        ScriptWidget& from = *step.original;
        from.live();
        auto copy = from.host_.makeObject(from.kind_, step.owner);
        if (!top) top = copy;
        copyObject(from, *copy);
        if (step.parent) copy->setParentObject(Value::object(step.parent));
        // The controls on it go after those on its window's own controls.
        pushChildren(steps, from, *copy, from, copy, step.owner);
        // A script window's copy keeps only the editor, panel and buttons the original still
        // has, each as the original has it (hidden, moved, given a text ...), with the
        // controls on it.
        // A part takes its members after the part that holds it (the panel before its
        // buttons), so that the buttons keep their places on the panel as the original's do.
        std::vector<std::pair<std::shared_ptr<ScriptWidget>, std::shared_ptr<ScriptWidget>>> parts;
        for (const auto& [name, part] : copy->windowControls_) {
            const auto it = from.windowControls_.find(name);
            if (it == from.windowControls_.end() || it->second->freed_) {
                part->free();
                continue;
            }
            parts.emplace_back(it->second, part);
        }
        const auto onPanel = [&copy](const auto& part) {
            return part.second->parent_.lock() != copy;
        };
        std::stable_sort(parts.begin(), parts.end(),
                         [&](const auto& a, const auto& b) { return !onPanel(a) && onPanel(b); });
        for (const auto& [original, part] : parts) copyObject(*original, *part);
        for (auto p = copy->windowControls_.rbegin(); p != copy->windowControls_.rend(); ++p)
            if (!p->second->freed_)
                pushChildren(steps, *from.windowControls_.at(p->first), *p->second, from, copy,
                             step.owner);
    }
    return top;
}

}  // namespace

bool classInheritsFrom(const std::string& cls, const std::string& ancestor) {
    const auto line = ancestryOf(cls);
    if (line.empty()) return ancestor == "tobject" || sameClassName(cls, ancestor);
    for (const char* c : line)
        if (sameClassName(c, ancestor)) return true;
    return false;
}

bool ScriptWidget::inheritsFrom(const std::string& cls) const {
    return classInheritsFrom(className(), cls);
}

bool ScriptRecord::inheritsFrom(const std::string& cls) const {
    return classInheritsFrom(className(), cls);
}

Value classReference(const std::string& name) {
    static std::map<std::string, std::shared_ptr<ClassReference>> refs;
    auto& r = refs[name];
    if (!r) r = std::make_shared<ClassReference>(name);
    return Value::object(r);
}

void defineClassReferences(script::Interpreter& interpreter) {
    std::vector<std::string> names;
    for (const auto& line : classLines())
        for (const char* c : line)
            if (std::find(names.begin(), names.end(), c) == names.end()) names.push_back(c);
    for (const std::string& n : names) interpreter.addConstant(n, classReference(n));
}

namespace {

// A script window's syntax styler of its editor (a component without members of its own here:
// the editor colours Pascal as the program's does).
Value windowStyler(ScriptWidget& o) {
    o.live();
    auto& r = o.records_["tmsfmxmemopascalstyler1"];
    if (!r) {
        auto styler = std::make_shared<ScriptComponentRecord>(
            "TTMSFMXMemoPascalStyler",
            std::vector<std::pair<std::string, Value>>{
                {"Name", Value::string("TMSFMXMemoPascalStyler1")}},
            false);
        styler->onFree = [weak = o.weak_from_this()] {
            if (auto f = weak.lock()) f->windowComponentsFreed_ |= wcStyler;
        };
        r = styler;
    }
    return Value::object(r);
}

// A script window's components that are no controls, those the script has not freed, in their
// order: the styler, then the file dialogs.
std::vector<Value> windowComponents(ScriptWidget& o) {
    std::vector<Value> out;
    if (o.kind_ != kForm) return out;
    if (!(o.windowComponentsFreed_ & wcStyler)) out.push_back(windowStyler(o));
    if (!(o.windowComponentsFreed_ & wcOpenDialog))
        out.push_back(Value::object(recordOf(o, "opendialog1")));
    if (!(o.windowComponentsFreed_ & wcSaveDialog))
        out.push_back(Value::object(recordOf(o, "savedialog1")));
    return out;
}

// Components as the framework indexes it: Components[i] in a constant time.
class ScriptComponentList : public script::Object {
public:
    explicit ScriptComponentList(std::weak_ptr<ScriptWidget> owner) : owner_(std::move(owner)) {}
    std::string className() const override { return "TComponentList"; }
    bool getProperty(const std::string&, Value&) override { return false; }
    bool setProperty(const std::string&, const Value&) override { return false; }
    bool callMethod(const std::string&, std::vector<Value>&, Value&) override { return false; }
    bool getItem(const std::int64_t* index, int count, Value& result) override {
        if (count != 1) throw ScriptError("Components takes one index");
        auto o = owner_.lock();
        if (!o || !o->widget()) throw ScriptError("Components: its object has been freed");
        const std::int64_t i = index[0];
        const auto owned = std::int64_t(o->ownedCount());
        if (i >= 0 && i < owned) {
            result = Value::object(o->ownedAt(std::size_t(i)));
            return true;
        }
        const std::vector<Value> parts = windowComponents(*o);
        if (i < owned || i - owned >= std::int64_t(parts.size()))
            throw ScriptError("List index out of bounds (" + std::to_string(i) + ")");
        result = parts[std::size_t(i - owned)];
        return true;
    }

private:
    std::weak_ptr<ScriptWidget> owner_;
};

}  // namespace

std::vector<Value> componentValues(ScriptWidget& o) {
    std::vector<Value> out;
    for (const auto& c : componentsOf(o)) out.push_back(Value::object(c));
    // A script window owns its editor's styler and its file dialogs, as the program's does;
    // they come last, so that the ComponentIndex of the controls counts among the controls.
    for (Value& v : windowComponents(o)) out.push_back(std::move(v));
    return out;
}

std::size_t componentCount(ScriptWidget& o) {
    o.live();
    std::size_t n = o.ownedCount();
    if (o.kind_ == kForm)
        for (unsigned part : {wcStyler, wcOpenDialog, wcSaveDialog})
            if (!(o.windowComponentsFreed_ & part)) ++n;
    return n;
}

Value componentList(ScriptWidget& o) {
    o.live();
    auto& p = o.opaque_["components"];
    if (!p) p = std::make_shared<ScriptComponentList>(o.weak_from_this());
    return Value::object(p);
}

const Member classMembers[] = {
    {"InheritsFrom", MK::Method, visual | bit(kOutput), nullptr, nullptr, nullptr, nullptr, 1,
     [](ScriptWidget& o, std::vector<Value>& a) -> Value {
         return inheritsFromMember(o.className(), a[0]);
     }},
    {"ClassParent", MK::ReadOnly, visual | bit(kOutput),
     [](ScriptWidget& o) -> Value { return classParent(o.className()); }, nullptr},
    {"ClassNameIs", MK::Method, visual | bit(kOutput), nullptr, nullptr, nullptr, nullptr, 1,
     [](ScriptWidget& o, std::vector<Value>& a) -> Value {
         return boolean(sameClassName(o.className(), a[0].toString()));
     }},
    {"Clone", MK::Method, bit(kForm) | bit(kButton) | bit(kEdit) | bit(kLabel) | bit(kCheckBox),
     nullptr, nullptr, nullptr, nullptr, 1,
     [](ScriptWidget& o, std::vector<Value>& a) -> Value {
         return Value::object(cloneOf(o, a[0]));
     }},
    {"StartWindowDrag", MK::Method, bit(kForm),
     [](ScriptWidget& o) -> Value {
         startWindowMove(o, false);
         return Value();
     },
     nullptr},
    {"StartWindowResize", MK::Method, bit(kForm),
     [](ScriptWidget& o) -> Value {
         startWindowMove(o, true);
         return Value();
     },
     nullptr},
    {"MouseCapture", MK::Method, bit(kForm),
     [](ScriptWidget& o) -> Value {
         QWidget* w = o.live();
         if (w->isVisible()) w->grabMouse();
         return Value();
     },
     nullptr},
    {"ReleaseCapture", MK::Method, bit(kForm),
     [](ScriptWidget& o) -> Value {
         QWidget* w = o.live();
         if (QWidget::mouseGrabber() == w) w->releaseMouse();
         return Value();
     },
     nullptr},
    {"TMSFMXMemoPascalStyler1", MK::ReadOnly, bit(kForm),
     [](ScriptWidget& o) -> Value { return windowStyler(o); }, nullptr},
    // A form sits on no parent: its parent component is nil.
    {"GetParentComponent", MK::Method, bit(kForm),
     [](ScriptWidget& o) -> Value {
         o.live();
         return objectOrNil(o.parent_);
     },
     nullptr},
};
const std::size_t classMemberCount = std::size(classMembers);

}  // namespace scriptobjects
