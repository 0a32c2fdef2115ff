// The members of the classes scripts work with: one table (membertable.cpp) gives every member
// of every class, which the objects answer and the editor's completion list offers, beside the
// members a control or form only keeps; members.cpp holds the helpers the table's rows call and
// the reading and writing of a member by its name.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "scripting/objects/widget.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace scriptobjects {

constexpr int bit(Kind k) {
    return 1 << k;
}
constexpr int windowParts = bit(kMemo) | bit(kPanel) | bit(kSpeedButton);
constexpr int controls = bit(kButton) | bit(kEdit) | bit(kLabel) | bit(kCheckBox) | windowParts;
constexpr int visual = controls | bit(kForm);
constexpr int captioned = bit(kForm) | bit(kButton) | bit(kLabel) | bit(kCheckBox);
// The controls with a text and its settings.
constexpr int textual = bit(kButton) | bit(kEdit) | bit(kLabel) | bit(kCheckBox);
constexpr int captions = bit(kButton) | bit(kLabel) | bit(kCheckBox);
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
    // An event whose routine takes parameters after the sender: 'v' for a var parameter, 's'
    // for a value parameter; and all its parameters as the author writes them.
    const char* shape = nullptr;
    const char* signature = nullptr;
    // A method with parameters: their number and the method.
    int argc = 0;
    Value (*call)(ScriptWidget&, std::vector<Value>&) = nullptr;
    // How many of the last parameters may be left out (the call then sees fewer).
    int optional = 0;
};
using MK = MemberKind;

// The members a control or form keeps and reads back without acting on them: those of touch
// screens, virtual keyboards, spelling, input methods, styles, form factors, render quality,
// the mobile status bar, help files and pop-up menus, and the design-time ones.
struct StoredMember {
    const char* name;
    int classes;
    char type;  // 'b' Boolean, 'i' integer, 'e' enumeration 0..top, 'r' real, 's' text,
                // 'o' object or nil, 'c' alpha colour
    std::int64_t def = 0;
    std::int64_t top = 0;
};

// The members kept in their own tables beside the main one: the framework's public members and
// those of the parts (publicmembertable.cpp), the animations (animation.cpp)
// and the members about classes, copies, window dragging and the mouse capture
// (classmembers.cpp).
// A point as the script's TPointF; a form given a colour fills its area with it (its Fill of kind
// None shows the platform's).
Value point(const QPointF& p);
void solidFill(ScriptWidget& o);
extern const Member publicMembers[];
extern const std::size_t publicMemberCount;
extern const Member animationMembers[];
extern const std::size_t animationMemberCount;
extern const Member classMembers[];
extern const std::size_t classMemberCount;
// The class reference of a class name (TControl, a ClassType), one object per name, and the
// constants of every class a script meets and of its ancestors.
Value classReference(const std::string& name);
void defineClassReferences(script::Interpreter& interpreter);
// The components an object owns (Components): the objects it owns, then a script window's
// styler and file dialogs (those not freed); their number; and Components as scripts index it
// (Components[i]), each item in a constant time.
std::vector<Value> componentValues(ScriptWidget& o);
std::size_t componentCount(ScriptWidget& o);
Value componentList(ScriptWidget& o);

// The member of a class by its name in lower case (as the interpreter hands it over), and the
// member a class only keeps.
const Member* findMember(Kind k, const std::string& lowerName);
const StoredMember* findStored(Kind k, const std::string& lowerName);
// The members of a class as the editor offers them ("Caption", "ShowModal()").
QStringList memberNames(Kind k);

// Reading and writing a member of an object (or of a part of it, k) by its name in lower case.
bool readMember(ScriptWidget& o, Kind k, const std::string& name, Value& result);
bool writeMember(ScriptWidget& o, Kind k, const std::string& name, const Value& v);

// ---- Helpers of the rows --------------------------------------------------------------------

// A part of a control or form (its Font, Position ...) as an object of the script.
Value partOf(ScriptWidget& o, Kind part);

Value integer(std::int64_t v);
Value boolean(bool b);
Value text(const QString& s);
QString qtext(const Value& v);
// The character a script gave a Char member (KeyChar, PasswordChar): a text of one character,
// or a whole number taken as the character of that code, as Chr takes it; empty for #0 (and an
// empty text). Anything else is refused with a run-time error.
QString charOf(const Value& v, const char* member);
Value objectOrNil(const std::weak_ptr<ScriptWidget>& o);
int intIn(const Value& v, const char* member, std::initializer_list<int> allowed);
int intBetween(const Value& v, const char* member, int lo, int hi);
script::SetBits setOf(const Value& v, const char* member, int last);
std::int64_t alphaColour(const Value& v, const char* member);
Value argb(const QColor& c);
QString captionOf(ScriptWidget& o);
void setCaption(ScriptWidget& o, const Value& v);
QFont fontOf(ScriptWidget& o);
void setFont(ScriptWidget& o, const QFont& f, int setting);
QLineEdit* edit(ScriptWidget& o);
QCheckBox* check(ScriptWidget& o);
QLabel* label(ScriptWidget& o);
QPushButton* button(ScriptWidget& o);
std::shared_ptr<ScriptWidget> scriptWidget(const Value& v);
void setFontColour(ScriptWidget& o, std::int64_t c);
void setWordWrap(ScriptWidget& o, bool on);
// A control's place and size are the framework's Singles; a form's (and the output window's)
// are whole pixels, as the framework types them.
Value coordinate(const ScriptWidget& o, float x);
float coordinateOf(const ScriptWidget& o, const Value& v, const char* name, int lowest = -100000);
void moveTo(ScriptWidget& o, double x, double y);
Value widthOf(ScriptWidget& o);
Value heightOf(ScriptWidget& o);
void setWidth(ScriptWidget& o, double w);
void setHeight(ScriptWidget& o, double h);
void placeAt(ScriptWidget& o, double x, double y, double w, double h);
Value objectArray(const std::vector<std::shared_ptr<ScriptWidget>>& list);
std::vector<std::shared_ptr<ScriptWidget>> childrenOf(ScriptWidget& o);
std::vector<std::shared_ptr<ScriptWidget>> componentsOf(ScriptWidget& o);
std::shared_ptr<ScriptRecord> recordOf(ScriptWidget& o, const std::string& name);
// A control of a script window by its name in lower case, and the handler of one of its buttons
// (window.cpp).
Value windowControl(ScriptWidget& o, const std::string& name);
Value windowHandler(ScriptWidget& o, int action);

// ---- The framework's public members (publicmembers.cpp) ----

// The list of an object's children (TFmxChildrenList, TControlList): Count, Items, list[i].
Value childList(ScriptWidget& o, const char* cls);
// The class of an object as ClassType gives it.
Value classType(ScriptWidget& o);
// A control or form of the script that a member takes.
std::shared_ptr<ScriptWidget> objectArg(const Value& v, const char* member);
std::int64_t indexAmong(const std::vector<std::shared_ptr<ScriptWidget>>& list,
                        const ScriptWidget& o);
void setComponentIndex(ScriptWidget& o, std::int64_t index);
// AddObject and RemoveObject (by the object or its index among the children).
void addObject(ScriptWidget& parent, const Value& child);
void removeObject(ScriptWidget& parent, const Value& child);
void setFocusControl(ScriptWidget& label, const Value& v);
void selectWord(ScriptWidget& edit);
// The control of a form that has the focus now, or nil.
Value focusedControl(ScriptWidget& form);

}  // namespace scriptobjects
