// A control turned or scaled (RotationAngle, RotationCenter, Scale): its own painting is held
// back and a view on its parent draws it through its matrix, takes the mouse within the turned
// shape and hands the presses, moves and releases on to the control at the matching point of
// its own.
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
#include <utility>

#include "scripting/objects/members.h"
#include "scripting/objects/widget.h"

namespace scriptobjects {

namespace {

// A factor of Scale or a part of RotationCenter as the matrix takes it: a finite number of a
// sensible size.
double bounded(double v, double limit) {
    return std::isfinite(v) ? std::clamp(v, -limit, limit) : 0.0;
}

class TurnedView : public QWidget {
public:
    TurnedView(QWidget* control, std::function<QTransform()> own)
        : QWidget(control->parentWidget()), control_(control), own_(std::move(own)) {
        control->installEventFilter(this);
        connect(control, &QObject::destroyed, this, &QObject::deleteLater);
        sync();
    }
    ~TurnedView() override {
        if (control_) {
            control_->removeEventFilter(this);
            control_->update();
        }
    }

    // Follows the control's place, parent and visibility.
    void sync() {
        if (!control_) return;
        if (!control_->parentWidget()) {  // (a view of its own would become a window)
            hide();
            return;
        }
        if (parentWidget() != control_->parentWidget()) setParent(control_->parentWidget());
        const QPolygonF shape = toParent().map(QPolygonF(QRectF(control_->rect())));
        const QRect box = shape.boundingRect().toAlignedRect();
        setGeometry(box);
        setMask(QRegion(shape.translated(-box.topLeft()).toPolygon()));
        bool invertible = false;
        (void)toParent().inverted(&invertible);
        setVisible(!control_->isHidden() && invertible && !box.isEmpty());
        raise();
        update();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o != control_) return false;
        switch (e->type()) {
            case QEvent::Paint:
                if (rendering_) return false;
                update();  // what changed shows through the matrix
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
        control_->render(&drawing, QPoint(), QRegion(), QWidget::DrawChildren);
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
        if (!control_) return;
        QWheelEvent to(toControl(e->position()), e->globalPosition(), e->pixelDelta(),
                       e->angleDelta(), e->buttons(), e->modifiers(), e->phase(), e->inverted());
        QCoreApplication::sendEvent(control_, &to);
    }

private:
    // The control's own coordinates to its parent's.
    QTransform toParent() const {
        return own_() * QTransform::fromTranslate(control_->x(), control_->y());
    }
    QPointF toControl(const QPointF& here) const {
        return toParent().inverted().map(here + QPointF(pos()));
    }
    // The event goes to the control at its point; one the control ignores goes on to its
    // parent (the form), never back here.
    void forward(QMouseEvent* e) {
        if (!control_) return;
        const QPointF at = toControl(e->position());
        QMouseEvent to(e->type(), at, control_->mapTo(control_->window(), at), e->globalPosition(),
                       e->button(), e->buttons(), e->modifiers());
        QCoreApplication::sendEvent(control_, &to);
        e->accept();
    }

    QPointer<QWidget> control_;
    std::function<QTransform()> own_;  // the control's ownMatrix
    bool rendering_ = false;
};

}  // namespace

QTransform ScriptWidget::ownMatrix() {
    QWidget* w = live();
    if (kind_ == kForm || kind_ == kOutput) return QTransform();
    const auto scale = recordOf(*this, "scale");
    const auto centre = recordOf(*this, "rotationcenter");
    const double sx = bounded(scale->real("x"), 1e4), sy = bounded(scale->real("y"), 1e4);
    const double cx = bounded(centre->real("x"), 1e4) * w->width() * sx;
    const double cy = bounded(centre->real("y"), 1e4) * w->height() * sy;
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
    w->setAttribute(Qt::WA_TransparentForMouseEvents, transformed || !hitTest_);
    if (!transformed) {
        delete turned_.data();
        return;
    }
    auto* view = static_cast<TurnedView*>(turned_.data());
    if (!view) {
        const std::weak_ptr<ScriptWidget> weak = weak_from_this();
        turned_ = view = new TurnedView(w, [weak] {
            auto o = weak.lock();
            return o && o->widget() ? o->ownMatrix() : QTransform();
        });
    }
    view->setAttribute(Qt::WA_TransparentForMouseEvents, !hitTest_);
    view->sync();
    w->update();
}

}  // namespace scriptobjects
