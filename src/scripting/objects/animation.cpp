// The framework's property animations of a control or form: AnimateFloat, AnimateInt and
// AnimateColor (with their Delay and Wait forms) move a property, named by its path
// ('Opacity', 'Position.X', 'TextSettings.FontColor'), from its value when the animation starts
// to a new one over a duration, along the framework's curves (easing.h); StopPropertyAnimation
// ends an animation at its new value. An animation ticks from the window system's timer, so it
// moves while the script waits (sleep, ShowModal, a Wait form) and after the run.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "scripting/objects/easing.h"
#include "scripting/objects/members.h"

namespace scriptobjects {

namespace {

enum ValueKind { vkFloat, vkInt, vkColor };

// The object that holds the last part of a property path, and that part's name (lower case).
struct PropertyPlace {
    std::shared_ptr<script::Object> holder;
    std::string name;
};

PropertyPlace placeOf(ScriptWidget& o, const QString& path, const char* member) {
    const QStringList parts = path.split('.');
    std::shared_ptr<script::Object> holder = o.shared_from_this();
    for (int i = 0; i + 1 < parts.size(); ++i) {
        Value v;
        if (parts[i].isEmpty() || !holder->getProperty(parts[i].toLower().toStdString(), v) ||
            !v.isObject() || !v.objectRef())
            throw ScriptError(std::string(member) + ": " + o.className() +
                              " has no number property '" + path.toStdString() + "'");
        holder = v.objectRef();
    }
    PropertyPlace p{holder, parts.last().toLower().toStdString()};
    Value now;
    if (p.name.empty() || !p.holder->getProperty(p.name, now) || !now.isNumber())
        throw ScriptError(std::string(member) + ": " + o.className() + " has no number property '" +
                          path.toStdString() + "'");
    return p;
}

// One running animation of a property, a child of the control's widget (so it ends with it).
class PropertyAnimation : public QObject {
public:
    PropertyAnimation(ScriptWidget& o, PropertyPlace place, QString path, ValueKind kind, double to,
                      double duration, double delay, int type, int interpolation)
        : QObject(o.live()),
          host_(&o.host_),
          target_(o.weak_from_this()),
          line_(o.host_.currentLine()),
          place_(std::move(place)),
          path_(std::move(path)),
          kind_(kind),
          to_(to),
          duration_(duration),
          delay_(delay),
          type_(type),
          interpolation_(interpolation) {
        clock_.start();
        timer_.setInterval(15);
        connect(&timer_, &QTimer::timeout, this, [this] { timerTick(); });
        timer_.start();
        // An error of the first step is the error of the member that started it.
        const Step step(*this);
        tick();
    }

    bool animates(const QString& path) const {
        return running_ && path_.compare(path, Qt::CaseInsensitive) == 0;
    }
    bool running() const { return running_; }

    // Ends the animation at its new value.
    void stop() {
        if (!running_) return;
        const Step step(*this);
        started_ = true;
        try {
            write(1);
        } catch (const ScriptError&) {
            finish();
            throw;
        }
        finish();
    }

    // Ends the animation where it is: its object is freed.
    void cancel() { finish(); }

    // The value of the step at t (0..1), of the kind the property holds now.
    Value valueAt(double t) {
        const double e = easedTime(interpolation_, type_, t);
        Value v;
        if (kind_ == vkColor) {
            // Each channel of the alpha colour on its own.
            const auto a = std::uint32_t(std::int64_t(from_)), b = std::uint32_t(std::int64_t(to_));
            std::uint32_t c = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const double x = double((a >> shift) & 255u), y = double((b >> shift) & 255u);
                const double m = std::clamp(std::round(x + (y - x) * e), 0.0, 255.0);
                c |= std::uint32_t(m) << shift;
            }
            v = Value::integer(std::int64_t(c));
        } else {
            double x = from_ + (to_ - from_) * e;
            // Elastic and Back pass their ends: an opacity stays within 0..1 as the framework's
            // does.
            if (place_.name == "opacity") x = std::clamp(x, 0.0, 1.0);
            if (kind_ == vkInt) x = std::round(x);
            Value now;
            const bool whole =
                place_.holder->getProperty(place_.name, now) && now.kind() == Value::Kind::Integer;
            v = whole || kind_ == vkInt ? Value::integer(std::llround(x)) : Value::real(x);
        }
        return v;
    }

private:
    // A tick of the timer lets no error out: the animation ends, and the error is the run's, or
    // after the run it is shown as a handler's is.
    void timerTick() {
        const Step step(*this);
        try {
            tick();
        } catch (const ScriptError& e) {
            // An object freed while its animation stepped (from an event routine the step ran)
            // ends the animation, as it would have between two steps.
            const bool ended = !running_ || targetFreed();
            finish();
            if (host_ && !ended)
                host_->timerError("Animation of '" + path_.toStdString() + "': " + e.what(), line_);
        }
    }

    bool targetFreed() const {
        const auto o = target_.lock();
        return !o || o->freed_;
    }

    // A step runs with the widget counted as busy: an event routine the step runs that frees it
    // leaves the widget, and so this animation, until the step has returned. An animation that
    // ends inside a step (a routine of the step freed its object, and may wait then) goes once
    // the step has returned.
    struct Step {
        explicit Step(PropertyAnimation& a) : anim(a) {
            ++a.steps_;
            if (a.host_) busy.emplace(*a.host_, static_cast<QWidget*>(a.parent()));
        }
        ~Step() {
            if (--anim.steps_ == 0 && anim.finished_) anim.deleteLater();
        }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;
        PropertyAnimation& anim;
        std::optional<ScriptObjects::Busy> busy;
    };

    void tick() {
        if (!running_) return;
        if (targetFreed()) return finish();
        const double elapsed = clock_.nsecsElapsed() / 1e9;
        if (elapsed < delay_) return;
        if (!started_) {
            Value now;
            if (!place_.holder->getProperty(place_.name, now) || !now.isNumber()) return finish();
            from_ = now.toReal();
            started_ = true;
        }
        const double t = duration_ > 0 ? (elapsed - delay_) / duration_ : 1;
        write(t);
        if (t >= 1) finish();
    }

    void write(double t) {
        const Value v = valueAt(t);
        try {
            place_.holder->setProperty(place_.name, v);
        } catch (const ScriptError&) {
            // A step the property cannot take (a width below 0 as Back passes its start) is
            // left out; the last step sets the new value itself.
            if (t >= 1) throw;
        }
    }

    void finish() {
        running_ = false;
        timer_.stop();
        if (steps_ > 0) {
            finished_ = true;
        } else {
            deleteLater();
        }
    }

    QPointer<ScriptObjects> host_;
    std::weak_ptr<ScriptWidget> target_;
    int line_;
    PropertyPlace place_;
    QString path_;
    ValueKind kind_;
    double from_ = 0;
    double to_;
    double duration_, delay_;
    int type_, interpolation_;
    QElapsedTimer clock_;
    QTimer timer_;
    bool started_ = false;
    bool running_ = true;
    int steps_ = 0;          // the steps on the stack
    bool finished_ = false;  // ended inside a step
};

std::vector<PropertyAnimation*> animationsOf(QWidget* w) {
    std::vector<PropertyAnimation*> out;
    for (QObject* c : w->children())
        if (auto* a = dynamic_cast<PropertyAnimation*>(c); a && a->running()) out.push_back(a);
    return out;
}

void stopAnimation(ScriptWidget& o, const QString& path) {
    // A step that ends one may run an event routine, which may free the object and its
    // animations with it.
    std::vector<QPointer<PropertyAnimation>> running;
    for (PropertyAnimation* a : animationsOf(o.live())) running.emplace_back(a);
    for (const auto& a : running)
        if (a && a->animates(path)) a->stop();
}

double animationSeconds(const Value& v, const char* member, const char* what) {
    const double s = v.toReal();
    if (!(s >= 0 && s <= 86400))
        throw ScriptError(std::string(member) + ": the " + what + " lies outside 0..86400 seconds");
    return s;
}

// A new value the property refuses is refused as the animation starts, with the property's own
// message, as an assignment would refuse it. The check sets the new value and puts the one the
// property has back, running no event routine meanwhile.
void checkNewValue(ScriptWidget& o, const PropertyPlace& place, ValueKind kind, double to) {
    Value now;
    if (!place.holder->getProperty(place.name, now)) return;
    const bool whole = kind != vkFloat || now.kind() == Value::Kind::Integer;
    const Value v = whole ? Value::integer(std::llround(to)) : Value::real(to);
    struct Quiet {
        explicit Quiet(ScriptObjects& h) : host(h) { ++host.quiet_; }
        ~Quiet() { --host.quiet_; }
        ScriptObjects& host;
    } quiet(o.host_);
    place.holder->setProperty(place.name, v);
    place.holder->setProperty(place.name, now);
}

// The call of an Animate member: (path, new value, duration[, delay], type, interpolation),
// the last ones optional as the framework's defaults (0.2 s, no delay, In, Linear) fill them.
QPointer<PropertyAnimation> animate(ScriptWidget& o, std::vector<Value>& a, ValueKind kind,
                                    bool withDelay, const char* member) {
    o.live();
    const QString path = qtext(a[0]);
    PropertyPlace place = placeOf(o, path, member);
    double to = 0;
    if (kind == vkColor) {
        to = double(alphaColour(a[1], member));
    } else {
        to = a[1].toReal();
        if (!std::isfinite(to) || std::abs(to) > 1e9)
            throw ScriptError(std::string(member) + ": the new value lies outside -1e9..1e9");
    }
    std::size_t i = 2;
    const double duration = a.size() > i ? animationSeconds(a[i], member, "duration") : 0.2;
    ++i;
    double delay = 0;
    if (withDelay) {
        if (a.size() > i) delay = animationSeconds(a[i], member, "delay");
        ++i;
    }
    const int type = a.size() > i ? intBetween(a[i], "TAnimationType", atIn, atInOut) : atIn;
    ++i;
    const int interpolation =
        a.size() > i ? intBetween(a[i], "TInterpolationType", itLinear, itBounce) : itLinear;
    checkNewValue(o, place, kind, to);
    // A new animation of a property ends the one running first.
    stopAnimation(o, path);
    return new PropertyAnimation(o, std::move(place), path, kind, to, duration, delay, type,
                                 interpolation);
}

// The Wait forms return when the animation has ended, the windows responsive meanwhile; a stop
// of the run ends the wait.
Value animateAndWait(ScriptWidget& o, std::vector<Value>& a, ValueKind kind, const char* member) {
    const QPointer<PropertyAnimation> anim = animate(o, a, kind, false, member);
    const auto loop = o.host_.waitLoop();
    while (anim && anim->running() && !o.host_.waitStopped()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return Value();
}

}  // namespace

void endAnimations(QWidget* w) {
    for (PropertyAnimation* a : animationsOf(w)) a->cancel();
}

// The animation members (after the member table's rows).
const Member animationMembers[] = {
    {"AnimateFloat", MK::Method, visual, nullptr, nullptr, nullptr, nullptr, 5,
     [](ScriptWidget& o, std::vector<Value>& a) -> Value {
         animate(o, a, vkFloat, false, "AnimateFloat");
         return Value();
     },
     3},
    {"AnimateFloatDelay", MK::Method, visual, nullptr, nullptr, nullptr, nullptr, 6,
     [](ScriptWidget& o, std::vector<Value>& a) -> Value {
         animate(o, a, vkFloat, true, "AnimateFloatDelay");
         return Value();
     },
     4},
    {"AnimateFloatWait", MK::Method, visual, nullptr, nullptr, nullptr, nullptr, 5,
     [](ScriptWidget& o, std::vector<Value>& a) {
         return animateAndWait(o, a, vkFloat, "AnimateFloatWait");
     },
     3},
    {"AnimateInt", MK::Method, visual, nullptr, nullptr, nullptr, nullptr, 5,
     [](ScriptWidget& o, std::vector<Value>& a) -> Value {
         animate(o, a, vkInt, false, "AnimateInt");
         return Value();
     },
     3},
    {"AnimateIntWait", MK::Method, visual, nullptr, nullptr, nullptr, nullptr, 5,
     [](ScriptWidget& o, std::vector<Value>& a) {
         return animateAndWait(o, a, vkInt, "AnimateIntWait");
     },
     3},
    {"AnimateColor", MK::Method, visual, nullptr, nullptr, nullptr, nullptr, 5,
     [](ScriptWidget& o, std::vector<Value>& a) -> Value {
         animate(o, a, vkColor, false, "AnimateColor");
         return Value();
     },
     3},
    {"StopPropertyAnimation", MK::Method, visual, nullptr, nullptr, nullptr, nullptr, 1,
     [](ScriptWidget& o, std::vector<Value>& a) -> Value {
         stopAnimation(o, qtext(a[0]));
         return Value();
     }},
};
const std::size_t animationMemberCount = std::size(animationMembers);

}  // namespace scriptobjects
