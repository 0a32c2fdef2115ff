// What the framework's public members (beyond the published ones) do with the objects of a
// script: the lists of children, the order of children and components, the objects of classes
// scripts do not know, a label's FocusControl, and adding and removing controls.
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "scripting/objects/members.h"

namespace scriptobjects {

namespace {

// The framework's list of an object's children (Children, Controls): Count, Items and the
// default indexed property (f.Children[0]); it always reads the object's children as they are
// now.
class ScriptChildList : public script::Object {
public:
    // The list is cached in its owner's opaque_ map (see childList), so it holds the owner weakly:
    // a strong pointer would form a cycle that keeps both alive.
    ScriptChildList(std::weak_ptr<ScriptWidget> owner, std::string cls)
        : owner_(std::move(owner)), cls_(std::move(cls)) {}
    std::string className() const override { return cls_; }
    // Names are compared exactly with lower-case text, so a name has to arrive in lower case to
    // match.
    bool getProperty(const std::string& name, Value& result) override {
        if (name == "count") {
            result = integer(std::int64_t(children().size()));
            return true;
        }
        if (name == "items") {
            result = objectArray(children());
            return true;
        }
        return false;
    }
    bool setProperty(const std::string&, const Value&) override { return false; }
    bool callMethod(const std::string& name, std::vector<Value>& args, Value& result) override {
        if (name != "indexof") return false;
        if (args.size() != 1) throw ScriptError("IndexOf takes one parameter, the object");
        const auto list = children();
        // An argument that is no ScriptWidget becomes a null pointer here and is simply not found,
        // which gives -1 and not an error.
        const auto it = std::find(list.begin(), list.end(),
                                  std::dynamic_pointer_cast<ScriptWidget>(
                                      args[0].isObject() ? args[0].objectRef() : nullptr));
        result = integer(it == list.end() || args[0].isNil() ? -1 : it - list.begin());
        return true;
    }
    bool getItem(const std::int64_t* index, int count, Value& result) override {
        if (count != 1) throw ScriptError(cls_ + " takes one index");
        const auto list = children();
        // The range is checked while the index is still signed, since a negative one would turn
        // into a huge std::size_t below. With three children, 0 to 2 pass.
        if (index[0] < 0 || index[0] >= std::int64_t(list.size()))
            throw ScriptError("List index out of bounds (" + std::to_string(index[0]) + ")");
        result = Value::object(list[std::size_t(index[0])]);
        return true;
    }

private:
    // A script can keep the list longer than the object it belongs to, so both the owner and its
    // widget are checked on each read.
    std::vector<std::shared_ptr<ScriptWidget>> children() {
        auto o = owner_.lock();
        if (!o || !o->widget()) throw ScriptError(cls_ + ": its object has been freed");
        return childrenOf(*o);
    }
    std::weak_ptr<ScriptWidget> owner_;
    std::string cls_;
};

}  // namespace

// The record has no fields and serves as an identity: it is made on the first read and kept under
// its class name, so later reads of the same member give the same object and compare equal.
Value opaqueObject(ScriptWidget& o, const std::string& cls) {
    o.live();
    auto& p = o.opaque_[cls];
    if (!p)
        p = std::make_shared<ScriptRecord>(cls, std::vector<std::pair<std::string, Value>>{},
                                           false);
    return Value::object(p);
}

// Shares the opaque_ map with opaqueObject, so cls must differ from the class names used there, or
// the object made first would be returned for both. Caching the list is harmless, as it holds no
// children itself.
Value childList(ScriptWidget& o, const char* cls) {
    o.live();
    auto& p = o.opaque_[cls];
    if (!p) p = std::make_shared<ScriptChildList>(o.weak_from_this(), cls);
    return Value::object(p);
}

// The class of an object (ClassType): one object per class, so that two objects of one class
// give equal results, the same as the class's name (x.ClassType = TButton).
Value classType(ScriptWidget& o) {
    return classReference(classNameOf[o.kind_]);
}

// Nil, a value of another type and a control whose widget is gone end in the same error, so
// callers can use the result without a null check.
std::shared_ptr<ScriptWidget> objectArg(const Value& v, const char* member) {
    auto w = scriptWidget(v);
    if (!w || !w->widget())
        throw ScriptError(std::string(member) + " takes a control or form of the script");
    return w;
}

std::int64_t indexAmong(const std::vector<std::shared_ptr<ScriptWidget>>& list,
                        const ScriptWidget& o) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == &o) return std::int64_t(i);
    return -1;
}

// The index is the place the control has afterwards, as it is counted with the control already
// taken out: of A, B, C, D, moving A to 2 gives B, C, A, D. An index past either end is clamped to
// the first or last place.
void ScriptWidget::setIndex(std::int64_t index) {
    auto parent = parent_.lock();
    if (!parent) return;
    auto siblings = childrenOf(*parent);
    const auto self = shared_from_this();
    siblings.erase(std::find(siblings.begin(), siblings.end(), self));
    if (siblings.empty()) return;
    index = std::clamp<std::int64_t>(index, 0, std::int64_t(siblings.size()));
    siblings.insert(siblings.begin() + std::ptrdiff_t(index), self);
    // The new order is stored before restacking and layout, because the layout places aligned
    // controls by it.
    parent->assignHeld({siblings.begin(), siblings.end()});
    restack();
    // Aligned controls stand in their order, a turned parent draws them in it.
    parent->relayout();
    syncTurnedParents();
}

void setComponentIndex(ScriptWidget& o, std::int64_t index) {
    auto owner = o.owner_.lock();
    if (!owner) return;
    owner->closeOwned();
    auto& list = owner->owned_;
    // ownedSlot_ is trusted as the position only if that slot really holds this object; otherwise
    // the list stays as it is.
    if (o.ownedSlot_ >= list.size() || list[o.ownedSlot_].get() != &o) return;
    const auto self = list.begin() + std::ptrdiff_t(o.ownedSlot_);
    // The pointer is copied before erase, which invalidates the iterator and drops the list's own
    // reference.
    const auto kept = *self;
    list.erase(self);
    index = std::clamp<std::int64_t>(index, 0, std::int64_t(list.size()));
    list.insert(list.begin() + std::ptrdiff_t(index), kept);
    // A move shifts the neighbours too: taking slot 3 to 1 pushes the old 1 and 2 to 2 and 3. The
    // slots are renumbered so that the check above holds on the next call.
    for (std::size_t k = 0; k < list.size(); ++k) list[k]->ownedSlot_ = k;
}

void addObject(ScriptWidget& parent, const Value& child) {
    parent.live();
    auto c = objectArg(child, "AddObject");
    if (c->kind_ == kForm) throw ScriptError("AddObject takes a control (a form has no parent)");
    // The old parent is read before the change, since parent_ names the new one afterwards; both
    // need a new layout.
    auto old = c->parent_.lock();
    c->setParentObject(Value::object(parent.shared_from_this()));
    if (old) old->relayout();
    c->relayoutParent();
}

// The child is given as an object or as its index among the children. Nil, an index out of range
// and an object with another parent are ignored without an error. The control loses its parent but
// is not freed here.
void removeObject(ScriptWidget& parent, const Value& child) {
    parent.live();
    if (child.isNil()) return;
    std::shared_ptr<ScriptWidget> c;
    if (child.isNumber()) {
        const auto list = childrenOf(parent);
        const std::int64_t i = child.toInteger();
        if (i < 0 || i >= std::int64_t(list.size())) return;
        c = list[std::size_t(i)];
    } else {
        c = objectArg(child, "RemoveObject");
    }
    if (c->parent_.lock().get() != &parent) return;
    c->setParentObject(Value::nil());
    parent.relayout();
}

void setFocusControl(ScriptWidget& o, const Value& v) {
    auto* l = label(o);
    std::shared_ptr<ScriptWidget> c;
    if (!v.isNil()) {
        c = objectArg(v, "FocusControl");
        if (c->kind_ == kForm) throw ScriptError("FocusControl is a control (or nil)");
    }
    // The target is held weakly, so the label does not keep a freed control alive; nil clears both
    // this link and the buddy.
    o.focusControl_ = c;
    // The label's "&" marks its accelerator key once it has a control to focus.
    l->setBuddy(c ? c->widget() : nullptr);
}

void focusLabelTarget(ScriptWidget& l) {
    auto c = l.focusControl_.lock();
    QWidget* w = c ? c->widget() : nullptr;
    // A target that is gone, disabled, hidden or takes no focus leaves the focus where it is.
    if (!w || !w->isEnabled() || !w->isVisible() || w->focusPolicy() == Qt::NoFocus) return;
    w->setFocus(Qt::ShortcutFocusReason);
    if (auto f = c->formOf()) f->activeControl_ = c;
}

void selectWord(ScriptWidget& o) {
    auto* e = edit(o);
    const QString t = e->text();
    auto inWord = [&](int i) { return t[i].isLetterOrNumber() || t[i] == '_'; };
    // Both ends start at the cursor and grow outwards. In "one two" with the cursor at 5 they
    // reach 4 and 7, which selects "two"; at 3, just behind "one", they give 0 and 3. Between two
    // spaces they stay equal and the selection is not touched.
    int from = e->cursorPosition(), to = from;
    while (from > 0 && inWord(from - 1)) --from;
    while (to < t.size() && inWord(to)) ++to;
    if (to > from) e->setSelection(from, to - from);
}

Value focusedControl(ScriptWidget& form) {
    // For a window this is the child that has the focus or would get it on activation, so the
    // answer does not depend on the form being the active window.
    QWidget* f = form.live()->focusWidget();
    for (const auto& c : form.objects())
        if (f && c && c->widget() == f && c->formOf().get() == &form) return Value::object(c);
    return Value::nil();
}

}  // namespace scriptobjects
