// The framework's records as scripts reach them (a scoped enumeration, a point, a rectangle, the
// drag object, the parts a control only keeps), and the reading back of values an event routine
// handed back.
#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "scripting/interp/scriptobject.h"
#include "scripting/interp/scriptvalue.h"
#include "scripting/objects/enumerations.h"

namespace scriptobjects {

using script::ScriptError;
using script::Value;

// A scoped enumeration as scripts reach it: TAlignLayout.Client is a member of the constant
// TAlignLayout.
class ScriptEnumeration : public script::Object {
public:
    explicit ScriptEnumeration(const Enumeration& e) : e_(e) {}
    std::string className() const override { return e_.type; }
    bool getProperty(const std::string& name, Value& result) override {
        for (const Enumerator& v : e_.values)
            if (QString::fromLatin1(v.name).toLower().toStdString() == name) {
                result = Value::integer(v.value);
                return true;
            }
        return false;
    }
    bool setProperty(const std::string&, const Value&) override { return false; }
    bool callMethod(const std::string&, std::vector<Value>&, Value&) override { return false; }

private:
    const Enumeration& e_;
};

// Whether the framework's class cls (any letter case) is ancestor (lower case) or derives from
// it; a class the program does not derive derives from TObject alone.
bool classInheritsFrom(const std::string& cls, const std::string& ancestor);

Value pointF(double x, double y);
Value rectF(const QRectF& r);
// The edges Left, Top, Right and Bottom of a rectangle a script hands over (TRectF, or any
// record with them), each within -1e9..1e9.
std::vector<double> rectFieldsOf(const Value& v, const char* member);
// A point a script hands over (TPointF, or any record with X and Y).
QPointF pointOf(const Value& v, const char* member);

// A record of the framework as scripts reach it: a point (TPointF), a rectangle (TRectF), the
// drag object of the drag events, or a part of a control that the control only keeps (its
// Padding, Caret, Constraints ...). Its fields keep the kind of value they started with; a
// rectangle's Width and Height follow its edges. A part tells its control of every change.
class ScriptRecord : public script::Object {
public:
    ScriptRecord(std::string cls, std::vector<std::pair<std::string, Value>> fields,
                 bool writable = true)
        : cls_(std::move(cls)), fields_(std::move(fields)), writable_(writable) {
        charge_.set(bytes());
    }
    std::string className() const override { return cls_; }
    // A part of the framework's classes (a TPosition, a TBounds) derives as they do.
    bool inheritsFrom(const std::string& cls) const override;
    bool getProperty(const std::string& name, Value& result) override {
        if (part) part(false);
        if (cls_ == "TBounds" && name == "rect") {
            result = rectF(
                QRectF(QPointF(real("left"), real("top")), QPointF(real("right"), real("bottom"))));
            return true;
        }
        if (cls_ == "TPosition" && name == "point") {
            result = pointF(real("x"), real("y"));
            return true;
        }
        if ((cls_ == "TRectF" || cls_ == "TRect") && (name == "width" || name == "height")) {
            const bool w = name == "width";
            result = Value::real(field(w ? "right" : "bottom")->toReal() -
                                 field(w ? "left" : "top")->toReal());
            return true;
        }
        const Value* v = field(name);
        if (!v) return false;
        result = *v;
        return true;
    }
    bool setProperty(const std::string& name, const Value& v) override {
        if (part) part(false);
        // A bounds' Rect and a position's Point set all their fields at once.
        if ((cls_ == "TBounds" && name == "rect") || (cls_ == "TPosition" && name == "point")) {
            if (!writable_) throw ScriptError(cls_ + "." + name + " cannot be assigned here");
            const bool rect = name == "rect";
            const std::vector<double> to =
                rect ? rectFieldsOf(v, "Rect")
                     : std::vector<double>{pointOf(v, "Point").x(), pointOf(v, "Point").y()};
            const char* names[2][4] = {{"left", "top", "right", "bottom"}, {"x", "y"}};
            for (std::size_t i = 0; i < to.size(); ++i)
                *field(names[rect ? 0 : 1][i]) = Value::real(number(to[i]));
            if (part) part(true);
            return true;
        }
        Value* f = field(name);
        if (!f) return false;
        if (!writable_) throw ScriptError(cls_ + "." + name + " cannot be assigned here");
        const std::string shown = cls_ + "." + name;
        switch (f->kind()) {
            case Value::Kind::Integer:
                if (!v.isNumber()) throw ScriptError(shown + " takes a number");
                *f = Value::integer(v.toInteger());
                break;
            case Value::Kind::Real: {
                const double x = v.toReal();
                if (!std::isfinite(x) || std::abs(x) > 1e9)
                    throw ScriptError(shown + " lies outside -1e9..1e9");
                *f = Value::real(number(x));
                break;
            }
            case Value::Kind::Boolean:
                *f = Value::boolean(v.toBoolean());
                break;
            case Value::Kind::String:
                *f = Value::string(v.toString());
                break;
            case Value::Kind::Set:
                *f = Value::set(v.setBits());
                break;
            default:
                if (!v.isNil() && !v.isObject())
                    throw ScriptError(shown + " takes an object (or nil)");
                // A control's gesture manager is one of the framework's (none a script can
                // make): a record there could hold itself and never be released.
                if (cls_ == "TTouchManager" && !v.isNil() &&
                    !v.objectRef()->inheritsFrom("tcustomgesturemanager"))
                    throw ScriptError(cls_ +
                                      ".GestureManager takes a TCustomGestureManager (or nil)");
                *f = v.isNil() ? Value::nil() : v;
        }
        if (part) part(true);
        return true;
    }
    bool callMethod(const std::string&, std::vector<Value>&, Value&) override { return false; }

    Value* field(const std::string& lowerName) {
        for (auto& [n, v] : fields_)
            if (QString::fromStdString(n).toLower().toStdString() == lowerName) return &v;
        return nullptr;
    }
    double real(const char* lowerName) { return field(lowerName)->toReal(); }
    // A part of a control: told of every use (false) and after every change (true), and throws
    // ScriptError once the control is freed.
    std::function<void(bool changed)> part;

private:
    // A control's bounds (Margins, Padding) and positions (RotationCenter, Scale) hold the
    // framework's Singles.
    double number(double x) const {
        return cls_ == "TBounds" || cls_ == "TPosition" ? double(float(x)) : x;
    }
    // What the record takes of the memory of scripts' values (its fields' own texts and arrays
    // count themselves): its block, its fields' and the names longer than a string keeps within.
    std::size_t bytes() const {
        using script::heapBlock;
        auto text = [](const std::string& s) {
            return s.size() > 15 ? heapBlock(s.capacity() + 1) : 0;
        };
        std::size_t b = script::sharedBlock<ScriptRecord>() + text(cls_);
        if (fields_.capacity()) b += heapBlock(fields_.capacity() * sizeof(fields_[0]));
        for (const auto& f : fields_) b += text(f.first);
        return b;
    }

    script::MemoryCharge charge_;
    std::string cls_;
    std::vector<std::pair<std::string, Value>> fields_;
    bool writable_;
};

// A component of the framework that the program keeps as a record (a script window's styler
// and file dialogs): Free calls onFree once, and the record can be used no longer.
class ScriptComponentRecord : public ScriptRecord {
public:
    using ScriptRecord::ScriptRecord;
    bool callMethod(const std::string& name, std::vector<Value>& args, Value&) override {
        if (name != "free" || !args.empty()) return false;
        if (freed_) return true;
        freed_ = true;
        part = [cls = className()](bool) {
            throw ScriptError(cls + ": the object has been freed");
        };
        if (onFree) onFree();
        return true;
    }
    std::function<void()> onFree;

private:
    bool freed_ = false;
};

// Conversions for values the program reads back after an event routine ran: a wrong kind is
// the default rather than an error thrown inside the window system's event delivery.
std::int64_t intOr(const Value& v, std::int64_t fallback);
bool boolOr(const Value& v, bool fallback);
std::string textOr(const Value& v);

}  // namespace scriptobjects
