/*
 * Builds the point and rectangle records scripts see and turns script values back into C++ ones.
 * The two record readers look fields up by name, so a record of another class passes if it has
 * them, and they throw ScriptError naming the member otherwise. The three Or conversions catch
 * that error instead.
 */
#include "scripting/objects/records.h"

namespace scriptobjects {

// Both fields start as Real, so a later setProperty on the record stores Real too.
Value pointF(double x, double y) {
    return Value::object(std::make_shared<ScriptRecord>(
        "TPointF",
        std::vector<std::pair<std::string, Value>>{{"X", Value::real(x)}, {"Y", Value::real(y)}}));
}
// Stores edges, not a size: QRectF(10, 20, 30, 40) gives Right 40 and Bottom 60.
Value rectF(const QRectF& r) {
    return Value::object(std::make_shared<ScriptRecord>(
        "TRectF", std::vector<std::pair<std::string, Value>>{{"Left", Value::real(r.left())},
                                                             {"Top", Value::real(r.top())},
                                                             {"Right", Value::real(r.right())},
                                                             {"Bottom", Value::real(r.bottom())}}));
}
QPointF pointOf(const Value& v, const char* member) {
    auto* r = v.isObject() ? dynamic_cast<ScriptRecord*>(v.objectRef().get()) : nullptr;
    // Must precede real(), which dereferences the field unchecked; field() lowers the stored names
    // only, hence "x" for "X".
    if (!r || !r->field("x") || !r->field("y"))
        throw ScriptError(std::string(member) + " takes a point (PointF(X, Y))");
    return {r->real("x"), r->real("y")};
}

std::vector<double> rectFieldsOf(const Value& v, const char* member) {
    auto* r = v.isObject() ? dynamic_cast<ScriptRecord*>(v.objectRef().get()) : nullptr;
    std::vector<double> out;
    for (const char* f : {"left", "top", "right", "bottom"}) {
        if (!r || !r->field(f))
            throw ScriptError(std::string(member) +
                              " takes a rectangle (RectF(Left, Top, Right, Bottom))");
        const double x = r->real(f);
        // NaN would pass the size comparison alone, so isfinite is needed; exactly 1e9 is
        // accepted.
        if (!std::isfinite(x) || std::abs(x) > 1e9)
            throw ScriptError(std::string(member) + ": a coordinate lies outside -1e9..1e9");
        out.push_back(x);
    }
    return out;
}

std::int64_t intOr(const Value& v, std::int64_t fallback) {
    // Only ScriptError becomes the fallback; other exceptions still propagate.
    try {
        return v.toInteger();
    } catch (const ScriptError&) {
        return fallback;
    }
}
bool boolOr(const Value& v, bool fallback) {
    try {
        return v.toBoolean();
    } catch (const ScriptError&) {
        return fallback;
    }
}
std::string textOr(const Value& v) {
    try {
        return v.toString();
    } catch (const ScriptError&) {
        return {};
    }
}

}  // namespace scriptobjects
