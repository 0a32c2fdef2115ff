#include "scripting/objects/widget.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace scriptobjects {

class OutputResizeWatch : public QObject {
public:
    explicit OutputResizeWatch(std::weak_ptr<ScriptWidget> o) : o_(std::move(o)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            if (auto o = o_.lock(); o && watched == o->widget()) o->relayout();
        return false;
    }

private:
    std::weak_ptr<ScriptWidget> o_;
};

void watchOutputResize(ScriptWidget& output) {
    QWidget* w = output.live();
    if (output.resizeWatch_ && output.resizeWatch_->parent() == w) return;
    auto* watch = new OutputResizeWatch(output.weak_from_this());
    watch->setParent(w);
    w->installEventFilter(watch);
    output.resizeWatch_ = watch;
}

namespace {

// A coordinate or size the layout computed, within the range a script may give one
// (-100000..100000): a parent grown from one pixel scales its controls no further.
int layoutPixels(double x, double lowest = -100000) {
    return int(std::lround(std::clamp(x, lowest, 100000.0)));
}
// An edge of what is left for the aligned controls, which many controls with wide margins push
// far outside the parent: kept within a million pixels.
int layoutEdge(long long x) {
    return int(std::clamp(x, -1000000LL, 1000000LL));
}

}  // namespace

void ScriptWidget::fit() {
    QWidget* w = widget_;
    if (!w || kind_ == kForm || kind_ == kOutput) return;
    if (kind_ == kLabel) {
        auto* l = static_cast<QLabel*>(w);
        if (!autoSize_) {
            w->resize(width_, height_);
        } else if (l->wordWrap() && width_ > 0) {
            w->resize(width_, std::max(1, l->heightForWidth(width_)));
        } else {
            w->resize(l->sizeHint());
        }
    } else if (kind_ != kEdit && !windowPart()) {
        w->resize(widthSet_ ? width_ : std::max(width_, w->sizeHint().width()), height_);
    }
    if (align_ != alNone && align_ != alScale) relayoutParent();
    if (!layingOut_) anchorHere();
    relayout();  // the controls it holds
}

void ScriptWidget::relayoutParent() {
    if (auto p = parent_.lock()) p->relayout();
}

void ScriptWidget::relayout() {
    QWidget* container = kind_ == kOutput ? widget_.data() : widget();
    if (!container || layingOut_) return;
    layingOut_ = true;
    std::vector<std::shared_ptr<ScriptWidget>> aligned;
    for (const auto& o : heldControls())
        if (o->align_ != alNone && o->align_ != alScale && o->visible_ && o->widget())
            aligned.push_back(o);
    QRect r(QPoint(0, 0), container->size());
    if (auto pad = records_.find("padding"); pad != records_.end()) {
        auto edge = [&pad](const char* f) { return layoutPixels(pad->second->real(f)); };
        r.adjust(edge("left"), edge("top"), -edge("right"), -edge("bottom"));
    }
    const QRect whole = r;
    const int edgeOrder[] = {alMostTop, alMostBottom, alMostLeft, alMostRight,
                             alTop,     alBottom,     alLeft,     alRight};
    // A control that an OnResize routine freed meanwhile is left out.
    for (int edge : edgeOrder)
        for (const auto& c : aligned)
            if (c->align_ == edge && c->widget()) c->placeAtEdge(r);
    for (const auto& c : aligned)
        if (c->align_ >= alClient && c->widget())
            c->placeWithin(c->align_ == alContents ? whole : r);
    for (const auto& o : heldControls())
        if ((o->align_ == alNone || o->align_ == alScale) && o->widget())
            o->followParent(container->size());
    layingOut_ = false;
}

void ScriptWidget::anchorHere() {
    QWidget* w = widget();
    auto p = parent_.lock();
    QWidget* container = p ? (p->kind_ == kOutput ? p->widget_.data() : p->widget()) : nullptr;
    if (!w || !container) {
        anchorParent_ = QSize();
        return;
    }
    anchorBase_ = QRect(left_, top_, w->width(), w->height());
    anchorParent_ = container->size();
}

void ScriptWidget::followParent(const QSize& parent) {
    if (!anchorParent_.isValid()) {
        anchorHere();
        return;
    }
    const bool fixed = anchors_.has(akLeft) && anchors_.has(akTop) && !anchors_.has(akRight) &&
                       !anchors_.has(akBottom);
    if (align_ != alScale && fixed) return;
    const QRect b = anchorBase_;
    QRect g = b;
    if (align_ == alScale) {
        if (anchorParent_.width() <= 0 || anchorParent_.height() <= 0) return;
        const double sx = double(parent.width()) / anchorParent_.width();
        const double sy = double(parent.height()) / anchorParent_.height();
        g = QRect(layoutPixels(b.left() * sx), layoutPixels(b.top() * sy),
                  layoutPixels(b.width() * sx, 0), layoutPixels(b.height() * sy, 0));
    } else {
        const int dx = parent.width() - anchorParent_.width();
        const int dy = parent.height() - anchorParent_.height();
        const bool l = anchors_.has(akLeft), r = anchors_.has(akRight);
        const bool t = anchors_.has(akTop), d = anchors_.has(akBottom);
        if (l && r) g.setWidth(std::max(0, b.width() + dx));
        if (!l && r) g.moveLeft(b.left() + dx);
        if (!l && !r) g.moveLeft(b.left() + dx / 2);
        if (t && d) g.setHeight(std::max(0, b.height() + dy));
        if (!t && d) g.moveTop(b.top() + dy);
        if (!t && !d) g.moveTop(b.top() + dy / 2);
    }
    if (g == widget_->geometry()) return;
    left_ = g.left();
    top_ = g.top();
    width_ = g.width();
    height_ = g.height();
    widget_->setGeometry(g);
    relayout();
}

void ScriptWidget::setBounds(int x, int y, int w, int h) {
    x = layoutPixels(x);
    y = layoutPixels(y);
    w = layoutPixels(w, 0);
    h = layoutPixels(h, 0);
    left_ = x;
    top_ = y;
    width_ = w;
    height_ = h;
    widget_->setGeometry(x, y, w, h);
    relayout();
}

void ScriptWidget::placeAtEdge(QRect& r) {
    const int* m = margins_;  // left, top, right, bottom
    const QSize own = widget_->size();
    switch (align_) {
        case alTop:
        case alMostTop:
            setBounds(r.left() + m[0], r.top() + m[1], r.width() - m[0] - m[2], own.height());
            r.setTop(layoutEdge(0LL + r.top() + own.height() + m[1] + m[3]));
            break;
        case alBottom:
        case alMostBottom:
            setBounds(r.left() + m[0], r.bottom() + 1 - m[3] - own.height(),
                      r.width() - m[0] - m[2], own.height());
            r.setBottom(layoutEdge(0LL + r.bottom() - own.height() - m[1] - m[3]));
            break;
        case alLeft:
        case alMostLeft:
            setBounds(r.left() + m[0], r.top() + m[1], own.width(), r.height() - m[1] - m[3]);
            r.setLeft(layoutEdge(0LL + r.left() + own.width() + m[0] + m[2]));
            break;
        default:  // right
            setBounds(r.right() + 1 - m[2] - own.width(), r.top() + m[1], own.width(),
                      r.height() - m[1] - m[3]);
            r.setRight(layoutEdge(0LL + r.right() - own.width() - m[0] - m[2]));
            break;
    }
}

void ScriptWidget::placeWithin(const QRect& r) {
    const int* m = margins_;
    const QRect in = r.adjusted(m[0], m[1], -m[2], -m[3]);
    const QSize own = widget_->size();
    switch (align_) {
        case alClient:
        case alContents:
            setBounds(in.left(), in.top(), in.width(), in.height());
            break;
        case alCenter:
            setBounds(r.left() + (r.width() - own.width()) / 2,
                      r.top() + (r.height() - own.height()) / 2, own.width(), own.height());
            break;
        case alVertCenter:
            setBounds(in.left(), r.top() + (r.height() - own.height()) / 2, in.width(),
                      own.height());
            break;
        case alHorzCenter:
            setBounds(r.left() + (r.width() - own.width()) / 2, in.top(), own.width(), in.height());
            break;
        case alHorizontal:
            setBounds(in.left(), top_, in.width(), own.height());
            break;
        case alVertical:
            setBounds(left_, in.top(), own.width(), in.height());
            break;
        default: {  // Fit, FitLeft, FitRight: as large as fits, keeping the proportions
            if (own.isEmpty() || in.isEmpty()) return;
            const QSize s = own.scaled(in.size(), Qt::KeepAspectRatio);
            const int x = align_ == alFitLeft    ? in.left()
                          : align_ == alFitRight ? in.right() + 1 - s.width()
                                                 : in.left() + (in.width() - s.width()) / 2;
            setBounds(x, in.top() + (in.height() - s.height()) / 2, s.width(), s.height());
            break;
        }
    }
}

void ScriptWidget::initGeometry(int w, int h) {
    width_ = w;
    height_ = h;
    widget_->resize(w, h);
    if (kind_ != kForm) widget_->move(left_, top_);
    fit();
}

void ScriptWidget::resizeTo(int w, int h) {
    QWidget* q = live();
    if (kind_ == kForm && (q->isVisible() || modal_)) {
        const QSize most = paintableSize();
        w = std::min(w, most.width());
        h = std::min(h, most.height());
    }
    width_ = w;
    height_ = h;
    if (kind_ == kForm) {
        q->setMinimumSize(0, 0);
        q->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        q->resize(w, h);
        applySizeLimits();
        relayout();
        return;
    }
    q->resize(w, h);
    fit();
    anchorHere();
}

}  // namespace scriptobjects
