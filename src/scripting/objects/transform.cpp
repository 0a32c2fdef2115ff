// A control turned or scaled (RotationAngle, RotationCenter, Scale): its own painting, and that
// of the controls it holds, is held back and a view on its parent draws it through its matrix,
// takes the mouse within the turned shape and hands the presses, moves and releases on to the
// control at the matching point, the turned control or one it holds.
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QRegion>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "scripting/objects/members.h"
#include "scripting/objects/widget.h"

namespace scriptobjects {

namespace {

// A factor of Scale or a part of RotationCenter as the matrix takes it: a finite number of a
// sensible size.
double bounded(double v, double limit) {
    return std::isfinite(v) ? std::clamp(v, -limit, limit) : 0.0;
}

// The part of a convex shape within a rectangle, clipped edge by edge (the shape of a control
// scaled far beyond the screen runs to millions of pixels, which a clip by regions or paths of
// the window system cannot hold).
QPolygonF clipped(const QPolygonF& shape, const QRectF& r) {
    QPolygonF in = shape;
    if (in.size() > 1 && in.first() == in.last()) in.removeLast();
    // Each side of the rectangle: the distance of a point inside it, positive within.
    const std::function<double(const QPointF&)> inside[] = {
        [&r](const QPointF& p) { return p.x() - r.left(); },
        [&r](const QPointF& p) { return r.right() - p.x(); },
        [&r](const QPointF& p) { return p.y() - r.top(); },
        [&r](const QPointF& p) { return r.bottom() - p.y(); }};
    for (const auto& d : inside) {
        QPolygonF out;
        for (int i = 0; i < in.size(); ++i) {
            const QPointF a = in[i], b = in[(i + 1) % in.size()];
            const double da = d(a), db = d(b);
            if (da >= 0) out << a;
            if ((da >= 0) != (db >= 0)) out << a + (b - a) * (da / (da - db));
        }
        in = out;
    }
    return in;
}

// The property that marks a control drawn by a view of its own.
const char* const drawnByView = "vornDrawnByView";

// Views drawing now: a turned control within a turned control is drawn by both, and the
// painting the inner one holds back then asks for no new drawing.
int viewsDrawing = 0;

class TurnedView : public QWidget {
public:
    TurnedView(QWidget* control, std::weak_ptr<ScriptWidget> owner)
        : QWidget(control->parentWidget()), control_(control), owner_(std::move(owner)) {
        control->installEventFilter(this);
        control->setProperty(drawnByView, true);
        connect(control, &QObject::destroyed, this, &QObject::deleteLater);
        sync();
    }
    ~TurnedView() override {
        for (const auto& w : held_)
            if (w) w->removeEventFilter(this);
        if (control_) {
            control_->removeEventFilter(this);
            control_->setProperty(drawnByView, QVariant());
            control_->update();
        }
    }

    // Follows the control's place, parent and visibility, and takes in the widgets it holds.
    void sync() {
        if (!control_) return;
        if (!control_->parentWidget()) {  // (a view of its own would become a window)
            hide();
            return;
        }
        if (parentWidget() != control_->parentWidget()) setParent(control_->parentWidget());
        // The widgets within the control, but for what a turned control within it holds: its
        // own view draws that, and this view draws the inner view.
        std::vector<QWidget*> toVisit{control_.data()};
        while (!toVisit.empty()) {
            QWidget* in = toVisit.back();
            toVisit.pop_back();
            for (QObject* c : in->children()) {
                auto* w = qobject_cast<QWidget*>(c);
                if (!w || w->isWindow() || w->property(drawnByView).toBool()) continue;
                if (watched_.insert(w).second) {
                    w->installEventFilter(this);
                    held_.emplace_back(w);
                    connect(w, &QObject::destroyed, this,
                            [this](QObject* gone) { watched_.erase(gone); });
                }
                toVisit.push_back(w);
            }
        }
        if (held_.size() > 2 * watched_.size() + 16)
            held_.erase(std::remove_if(held_.begin(), held_.end(),
                                       [this](const auto& w) { return !watched_.count(w.data()); }),
                        held_.end());
        const QPolygonF shape = toParent().map(QPolygonF(QRectF(control_->rect())));
        // Only the part within the parent shows: a control scaled far beyond the screen keeps
        // its box within the integers of the window system.
        const QRectF within = QRectF(parentWidget()->rect());
        const QRect box = (shape.boundingRect() & within).toAlignedRect();
        setGeometry(box);
        // The view takes the mouse only where the turned shape shows: an empty mask would
        // take it over the whole box.
        const QRegion mask = QRegion(clipped(shape, QRectF(box)).toPolygon()) & QRegion(box);
        if (!mask.isEmpty()) setMask(mask.translated(-box.topLeft()));
        bool invertible = false;
        (void)toParent().inverted(&invertible);
        setVisible(!control_->isHidden() && invertible && !mask.isEmpty());
        // Drawn where the control stands among its siblings.
        if (auto o = owner_.lock(); o && o->turned_ == this)
            o->restack();
        else
            raise();
        update();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != control_) {
            // A widget the control holds draws only through this view; one moved elsewhere
            // draws itself again.
            if (!control_ || !control_->isAncestorOf(static_cast<QWidget*>(o))) {
                o->removeEventFilter(this);
                watched_.erase(o);
                return false;
            }
            if (e->type() != QEvent::Paint || rendering_) return false;
            if (viewsDrawing == 0) update();
            return true;
        }
        switch (e->type()) {
            case QEvent::Paint:
                if (rendering_) return false;
                if (viewsDrawing == 0) update();  // what changed shows through the matrix
                return true;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::Show:
            case QEvent::Hide:
            case QEvent::ParentChange:
                sync();
                break;
            default:
                break;
        }
        return false;
    }

    void paintEvent(QPaintEvent*) override {
        if (!control_ || control_->size().isEmpty()) return;
        QPixmap drawing(control_->size());
        drawing.fill(Qt::transparent);
        rendering_ = true;
        ++viewsDrawing;
        control_->render(&drawing, QPoint(), QRegion(), QWidget::DrawChildren);
        --viewsDrawing;
        rendering_ = false;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(toParent() * QTransform::fromTranslate(-x(), -y()));
        p.drawPixmap(0, 0, drawing);
    }

    void mousePressEvent(QMouseEvent* e) override { forward(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { forward(e); }
    void mouseMoveEvent(QMouseEvent* e) override { forward(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { forward(e); }
    void wheelEvent(QWheelEvent* e) override {
        QPointF at;
        QWidget* target = targetAt(e->position(), at);
        if (!target) return;
        QWheelEvent to(at, e->globalPosition(), e->pixelDelta(), e->angleDelta(), e->buttons(),
                       e->modifiers(), e->phase(), e->inverted());
        QCoreApplication::sendEvent(target, &to);
    }

private:
    // The control's own coordinates to its parent's.
    QTransform toParent() const {
        auto o = owner_.lock();
        const QTransform own = o && o->widget() ? o->ownMatrix() : QTransform();
        return own * QTransform::fromTranslate(control_->x(), control_->y());
    }
    // The control under a point of this view that takes the mouse there (the turned one or one
    // it holds; the one pressed while a button is held), and the point in its coordinates.
    QWidget* targetAt(const QPointF& here, QPointF& at) {
        auto o = owner_.lock();
        if (!control_ || !o || !o->widget()) return nullptr;
        const QPointF local = toParent().inverted().map(here + QPointF(pos()));
        const QPointF absolute = o->localToAbsolute(local);
        auto target = pressed_.lock();
        if (!target || !target->widget()) target = o->hitAt(absolute);
        if (!target || !target->widget()) target = o;
        at = target.get() == o.get() ? local : target->absoluteToLocal(absolute);
        current_ = target;
        return target->widget();
    }
    // The event goes to the control at its point; one the control ignores goes on to its
    // parent (the form), never back here.
    void forward(QMouseEvent* e) {
        QPointF at;
        QWidget* target = targetAt(e->position(), at);
        if (!target) return;
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            pressed_ = current_;
            // The focus goes where the window system gives it on a click: to the control
            // clicked, or the nearest that holds it, that takes the focus by the mouse.
            for (QWidget* w = target; w; w = w->isWindow() ? nullptr : w->parentWidget())
                if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
                    w->setFocus(Qt::MouseFocusReason);
                    break;
                }
        }
        QMouseEvent to(e->type(), at, target->mapTo(target->window(), at), e->globalPosition(),
                       e->button(), e->buttons(), e->modifiers());
        QCoreApplication::sendEvent(target, &to);
        if (e->type() == QEvent::MouseButtonRelease && e->buttons() == Qt::NoButton)
            pressed_.reset();
        e->accept();
    }

    QPointer<QWidget> control_;
    std::weak_ptr<ScriptWidget> owner_;
    std::vector<QPointer<QWidget>> held_;  // the widgets within the control, watched
    std::unordered_set<const QObject*> watched_;
    std::weak_ptr<ScriptWidget> pressed_, current_;
    bool rendering_ = false;
};

}  // namespace

QTransform ScriptWidget::ownMatrix() {
    live();
    if (kind_ == kForm || kind_ == kOutput) return QTransform();
    const auto scale = recordOf(*this, "scale");
    const auto centre = recordOf(*this, "rotationcenter");
    const double sx = bounded(scale->real("x"), 1e4), sy = bounded(scale->real("y"), 1e4);
    const QSizeF size = sizeF();
    const double cx = bounded(centre->real("x"), 1e4) * size.width() * sx;
    const double cy = bounded(centre->real("y"), 1e4) * size.height() * sy;
    // Qt's y axis points down: a positive angle turns clockwise on the screen.
    return QTransform::fromScale(sx, sy) * QTransform::fromTranslate(-cx, -cy) *
           QTransform().rotate(std::fmod(rotationAngle_, 360.0)) *
           QTransform::fromTranslate(cx, cy);
}

void ScriptWidget::applyTransform() {
    QWidget* w = live();
    if (kind_ == kForm || kind_ == kOutput) return;
    const QTransform own = ownMatrix();
    const bool transformed = !own.isIdentity() && w->parentWidget();
    const bool hadView = turned_;
    if (!transformed) {
        delete turned_.data();
    } else if (!turned_) {
        turned_ = new TurnedView(w, weak_from_this());
    }
    applyHitTesting();
    if (turned_) static_cast<TurnedView*>(turned_.data())->sync();
    // A turned control that holds this one draws its view now, or what it holds again.
    if (hadView != bool(turned_)) syncTurnedParents();
    w->update();
}

bool ScriptWidget::underTurnedParent() {
    auto p = parent_.lock();
    return p && (p->turned_ || p->underTurned_);
}

void ScriptWidget::applyHitTesting() {
    // This control and those it holds, each told whether a turned one holds it.
    std::vector<std::pair<std::shared_ptr<ScriptWidget>, bool>> toVisit{
        {shared_from_this(), underTurnedParent()}};
    while (!toVisit.empty()) {
        const auto [o, underTurned] = toVisit.back();
        toVisit.pop_back();
        o->underTurned_ = underTurned && o->kind_ != kForm && o->kind_ != kOutput;
        QWidget* w = o->widget();
        if (!w || o->kind_ == kForm || o->kind_ == kOutput) continue;
        // Drawn by a view, the widget itself takes no mouse input: the view hands it on.
        const bool drawnByView = o->turned_ || underTurned;
        w->setAttribute(Qt::WA_TransparentForMouseEvents, drawnByView || !o->hitTest_);
        if (o->turned_)
            o->turned_->setAttribute(Qt::WA_TransparentForMouseEvents, !o->hitTest_ || underTurned);
        for (const auto& c : o->heldControls()) toVisit.emplace_back(c, drawnByView);
    }
}

void ScriptWidget::syncTurnedParents() {
    // The nearest turned control that holds this one draws it; those further out draw that
    // one's view.
    for (auto p = parent_.lock(); p && (p->turned_ || p->underTurned_); p = p->parent_.lock())
        if (p->turned_) return static_cast<TurnedView*>(p->turned_.data())->sync();
}

}  // namespace scriptobjects
