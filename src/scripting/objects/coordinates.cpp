// Where a control lies: its own coordinates, its form's (absolute) ones and the screen's, and
// which control a point hits.
#include <QWidget>
#include <algorithm>

#include "scripting/objects/widget.h"

namespace scriptobjects {

QTransform ScriptWidget::absoluteMatrix() {
    // Up the chain of the controls that hold this one in a loop: a script may nest them as deep
    // as it likes. Each step maps a control's own coordinates into its parent's.
    QTransform m;
    std::shared_ptr<ScriptWidget> o = shared_from_this();
    while (o->kind_ != kForm && o->kind_ != kOutput) {
        QWidget* w = o->live();
        // Within a control: through its place (the framework's, not the pixel it is drawn at)
        // and the matrix of that control, turned or not.
        auto p = o->parent_.lock();
        if (p && p->kind_ != kForm && p->kind_ != kOutput && p->widget()) {
            m *= o->ownMatrix() * QTransform::fromTranslate(o->left_, o->top_);
            o = std::move(p);
            continue;
        }
        if (!p || !w->parentWidget()) {
            const QPoint origin = w->mapTo(w->window(), QPoint(0, 0));
            return m * o->ownMatrix() * QTransform::fromTranslate(origin.x(), origin.y());
        }
        // On a form or the output window: from where its parent's area lies in the window.
        const QPointF origin = QPointF(w->parentWidget()->mapTo(w->window(), QPoint(0, 0))) +
                               QPointF(o->left_, o->top_);
        return m * o->ownMatrix() * QTransform::fromTranslate(origin.x(), origin.y());
    }
    o->live();
    return m;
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

namespace {

// Whether a point (absolute) lies on a control whose absolute matrix is m.
bool pointWithin(ScriptWidget& o, const QTransform& m, const QPointF& absolute) {
    bool invertible = false;
    const QTransform back = m.inverted(&invertible);
    // A control shrunk to nothing has no point of its own: every point lies outside it.
    if (!invertible) return false;
    const QPointF at = back.map(absolute);
    const QSizeF size = o.sizeF();
    return at.x() >= 0 && at.y() >= 0 && at.x() < size.width() && at.y() < size.height();
}

}  // namespace

bool ScriptWidget::pointInObject(const QPointF& absolute) {
    return pointWithin(*this, absoluteMatrix(), absolute);
}

bool ScriptWidget::takesHits() {
    return visible_ && hitTest_ && live()->isEnabled();
}

std::vector<std::shared_ptr<ScriptWidget>> ScriptWidget::childrenTopFirst() {
    std::vector<std::shared_ptr<ScriptWidget>> out;
    if (!(kind_ == kOutput ? live() : widget())) return out;
    // The framework draws the children in their order: the last on top.
    for (const auto& c : heldControls())
        if (c->widget()) out.push_back(c);
    std::reverse(out.begin(), out.end());
    return out;
}

std::shared_ptr<ScriptWidget> ScriptWidget::hitAt(const QPointF& absolute) {
    // The first control, children before the control that holds them and the topmost child
    // first, that takes hits, among those the point lies on (a child draws only within its
    // parent). A walk with a list of its own, each control's matrix made from its parent's:
    // the nesting may be thousands deep.
    struct Visit {
        std::shared_ptr<ScriptWidget> o;
        QTransform matrix;
        bool known;  // the matrix is made (else the control works it out)
        bool expanded;
    };
    std::vector<Visit> toVisit{{shared_from_this(), QTransform(), false, false}};
    while (!toVisit.empty()) {
        Visit v = std::move(toVisit.back());
        toVisit.pop_back();
        ScriptWidget& o = *v.o;
        const bool control = o.kind_ != kForm && o.kind_ != kOutput;
        if (v.expanded) {
            if (control && o.hitTest_) return v.o;
            continue;
        }
        if (control) {
            if (!v.known) v.matrix = o.absoluteMatrix();
            if (!o.visible_ || !o.live()->isEnabled() || !pointWithin(o, v.matrix, absolute))
                continue;
        }
        const auto children = o.childrenTopFirst();
        toVisit.push_back({v.o, v.matrix, true, true});
        for (auto c = children.rbegin(); c != children.rend(); ++c) {
            // Within a control a child's place is its parent's matrix after its own; on a form
            // the child works out where its parent's area lies.
            const bool known = control && (*c)->widget();
            const QTransform m = known ? (*c)->ownMatrix() *
                                             QTransform::fromTranslate((*c)->left_, (*c)->top_) *
                                             v.matrix
                                       : QTransform();
            toVisit.push_back({*c, m, known, false});
        }
    }
    return nullptr;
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
