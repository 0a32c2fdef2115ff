// Where a control lies: its own coordinates, its form's (absolute) ones and the screen's, and
// which control a point hits.
#include <QWidget>

#include "scripting/objects/widget.h"

namespace scriptobjects {

QTransform ScriptWidget::absoluteMatrix() {
    QWidget* w = live();
    if (kind_ == kForm || kind_ == kOutput) return QTransform();
    const QPoint origin = w->mapTo(w->window(), QPoint(0, 0));
    return ownMatrix() * QTransform::fromTranslate(origin.x(), origin.y());
}

QPointF ScriptWidget::localToAbsolute(const QPointF& p) {
    return absoluteMatrix().map(p);
}

QPointF ScriptWidget::absoluteToLocal(const QPointF& p) {
    bool invertible = false;
    const QTransform back = absoluteMatrix().inverted(&invertible);
    // A control shrunk to nothing has no point of its own: every point lies outside it.
    return invertible ? back.map(p) : QPointF(-1e9, -1e9);
}

QPointF ScriptWidget::absoluteToScreen(const QPointF& p) {
    return p + QPointF(live()->window()->mapToGlobal(QPoint(0, 0)));
}

QPointF ScriptWidget::screenToAbsolute(const QPointF& p) {
    return p - QPointF(live()->window()->mapToGlobal(QPoint(0, 0)));
}

bool ScriptWidget::pointInObject(const QPointF& absolute) {
    const QPointF at = absoluteToLocal(absolute);
    const QSize size = live()->size();
    return at.x() >= 0 && at.y() >= 0 && at.x() < size.width() && at.y() < size.height();
}

bool ScriptWidget::takesHits() {
    return visible_ && hitTest_ && live()->isEnabled();
}

std::shared_ptr<ScriptWidget> ScriptWidget::objectAtPoint(const QPointF& screen) {
    QWidget* w = live();
    if (kind_ != kForm && kind_ != kOutput)
        return takesHits() && pointInObject(screenToAbsolute(screen)) ? shared_from_this()
                                                                      : nullptr;
    // The controls on a form from the topmost down (the window system's stacking order).
    const QObjectList stack = w->children();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        for (const auto& c : host_.objects_)
            if (c->widget() == *it && c->parent_.lock().get() == this) {
                if (auto hit = c->objectAtPoint(screen)) return hit;
                break;
            }
    return nullptr;
}

}  // namespace scriptobjects
