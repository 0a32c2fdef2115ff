// Where a control lies: its own coordinates, its form's (absolute) ones and the screen's, and
// which control a point hits.
#include <QWidget>
#include <unordered_map>

#include "scripting/objects/widget.h"

namespace scriptobjects {

QTransform ScriptWidget::absoluteMatrix() {
    QWidget* w = live();
    if (kind_ == kForm || kind_ == kOutput) return QTransform();
    // Within a control: through its place (the framework's, not the pixel it is drawn at) and
    // the matrix of that control, turned or not.
    auto p = parent_.lock();
    if (p && p->kind_ != kForm && p->kind_ != kOutput && p->widget())
        return ownMatrix() * QTransform::fromTranslate(left_, top_) * p->absoluteMatrix();
    if (!p || !w->parentWidget()) {
        const QPoint origin = w->mapTo(w->window(), QPoint(0, 0));
        return ownMatrix() * QTransform::fromTranslate(origin.x(), origin.y());
    }
    // On a form or the output window: from where its parent's area lies in the window.
    const QPointF origin =
        QPointF(w->parentWidget()->mapTo(w->window(), QPoint(0, 0))) + QPointF(left_, top_);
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
    const QSizeF size = sizeF();
    return at.x() >= 0 && at.y() >= 0 && at.x() < size.width() && at.y() < size.height();
}

bool ScriptWidget::takesHits() {
    return visible_ && hitTest_ && live()->isEnabled();
}

std::vector<std::shared_ptr<ScriptWidget>> ScriptWidget::childrenTopFirst() {
    std::vector<std::shared_ptr<ScriptWidget>> out;
    QWidget* w = kind_ == kOutput ? live() : widget();
    if (!w) return out;
    std::unordered_map<const QObject*, std::shared_ptr<ScriptWidget>> held;
    for (const auto& c : heldControls())
        if (c->widget()) held.emplace(c->widget(), c);
    // The window system's stacking order: the last child on top.
    const QObjectList stack = w->children();
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        if (const auto c = held.find(*it); c != held.end()) out.push_back(c->second);
    return out;
}

std::shared_ptr<ScriptWidget> ScriptWidget::hitAt(const QPointF& absolute) {
    const bool control = kind_ != kForm && kind_ != kOutput;
    if (control && (!visible_ || !live()->isEnabled() || !pointInObject(absolute))) return nullptr;
    for (const auto& c : childrenTopFirst())
        if (auto hit = c->hitAt(absolute)) return hit;
    return control && hitTest_ ? shared_from_this() : nullptr;
}

std::shared_ptr<ScriptWidget> ScriptWidget::objectAtPoint(const QPointF& screen) {
    return hitAt(screenToAbsolute(screen));
}

std::shared_ptr<ScriptWidget> ScriptWidget::controlAt(const QPoint& global) {
    auto top = topParent();
    if (!top || !(top->kind_ == kOutput ? top->live() : top->widget())) return nullptr;
    const QPointF at = top->screenToAbsolute(QPointF(global));
    if (auto hit = top->hitAt(at)) return holds(*hit) ? nullptr : hit;  // not onto itself
    // A drop on the form's own area goes to the form.
    if (top->kind_ == kForm && top->pointInObject(at)) return top;
    return nullptr;
}

}  // namespace scriptobjects
