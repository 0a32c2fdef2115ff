/*
 * Works out where a script's controls stand inside the form, output or control that holds them. A
 * layout starts in relayout: layOutHeld lets edge-aligned controls cut strips from the content
 * rectangle, gives the rest to those that fill or centre in it, and moves the others by their
 * anchors or scale. New places go through setBounds, which stores them as floats, sets the
 * widget's pixels and asks for the layout of what that control holds; while a layout runs, that
 * request is queued. Sizes set by the script come in through resizeTo, which also fits captions
 * and takes a new starting point for the anchors.
 */
#include "scripting/objects/widget.h"

#include <QEvent>
#include <QLabel>
#include <algorithm>
#include <cmath>

namespace scriptobjects {

// Lays an output's controls out again when its widget changes size. It holds the output weakly, so
// the watch does not keep the object alive, and returns false so that the widget still gets its
// resize event.
class OutputResizeWatch : public QObject {
public:
    explicit OutputResizeWatch(std::weak_ptr<ScriptWidget> o) : o_(std::move(o)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The comparison with widget() makes a watch left on a widget the output no longer uses do
        // nothing.
        if (event->type() == QEvent::Resize)
            if (auto o = o_.lock(); o && watched == o->widget()) o->relayout();
        return false;
    }

private:
    std::weak_ptr<ScriptWidget> o_;
};

void watchOutputResize(ScriptWidget& output) {
    QWidget* w = output.live();
    // The watch's parent tells which widget it serves: a second call for the same widget adds
    // nothing, while a new widget gets a watch of its own. As a child, the watch is deleted with
    // its widget.
    if (output.resizeWatch_ && output.resizeWatch_->parent() == w) return;
    auto* watch = new OutputResizeWatch(output.weak_from_this());
    watch->setParent(w);
    w->installEventFilter(watch);
    output.resizeWatch_ = watch;
}

namespace {

// A coordinate or size the layout computed, within the range a script may give one
// (-100000..100000): a parent grown from one pixel scales its controls no further.
double layoutCoordinate(double x, double lowest = -100000) {
    // NaN is tested first because every comparison with it is false, so clamp would hand it back
    // unchanged.
    return std::isnan(x) ? 0 : std::clamp(x, lowest, 100000.0);
}
// An edge of what is left for the aligned controls, which many controls with wide margins push
// far outside the parent: kept within a million pixels.
double layoutEdge(double x) {
    return std::clamp(x, -1000000.0, 1000000.0);
}

}  // namespace

// A fitted side is read from the widget; a side the script or the layout set comes from the stored
// float, so its fraction survives the rounding to pixels.
QSizeF ScriptWidget::sizeF() {
    QWidget* w = live();
    if (kind_ == kForm || kind_ == kOutput) return QSizeF(w->size());
    return QSizeF(fitWidth_ ? w->width() : width_, fitHeight_ ? w->height() : height_);
}

// The far edge is turned into pixels, not the width: a control ending at 20.5 and a neighbour
// beginning at 20.5 both go through pixel(20.5) and meet without a gap or an overlap.
QRect ScriptWidget::pixelRect() {
    QWidget* w = widget_;
    const int x = pixel(left_), y = pixel(top_);
    return QRect(x, y, fitWidth_ ? w->width() : std::max(0, pixel(left_ + width_) - x),
                 fitHeight_ ? w->height() : std::max(0, pixel(top_ + height_) - y));
}

// Forms and outputs are left out, as their size is the window's own. An unchanged rectangle is not
// set again.
void ScriptWidget::applyGeometry() {
    if (kind_ == kForm || kind_ == kOutput || !widget_) return;
    const QRect r = pixelRect();
    if (widget_->geometry() != r) widget_->setGeometry(r);
}

// Sizes a control to its caption where the script left that open, then passes the change on to its
// parent's layout, its anchors and the controls it holds.
void ScriptWidget::fit() {
    QWidget* w = widget_;
    if (!w || kind_ == kForm || kind_ == kOutput) return;
    const bool wasFitted = fitWidth_ || fitHeight_;
    // The flags must be cleared before pixelRect is called, or it would return the size of the
    // last fit instead of the stored one.
    fitWidth_ = fitHeight_ = false;
    const QRect own = pixelRect();  // the size the script gave it
    QSize text = own.size();
    if (kind_ == kLabel) {
        auto* l = static_cast<QLabel*>(w);
        // A wrapping label keeps its width and grows downwards; one with no width yet falls to the
        // next branch and takes its size hint both ways.
        if (autoSize_ && l->wordWrap() && width_ > 0) {
            fitHeight_ = true;
            text.setHeight(std::max(1, l->heightForWidth(own.width())));
        } else if (autoSize_) {
            fitWidth_ = fitHeight_ = true;
            text = l->sizeHint();
        }
    } else if (kind_ != kEdit && !windowPart() && !widthSet_) {
        // Widens but does not narrow: with a stored width of 80, a hint of 96 gives 96, and a hint
        // of 60 leaves 80. The stored width_ stays 80, so a shorter caption later can shrink the
        // control back.
        const int hint = w->sizeHint().width();
        fitWidth_ = hint > own.width();
        text.setWidth(std::max(own.width(), hint));
    }
    if (kind_ != kEdit && !windowPart()) {
        // The resize comes before applyGeometry because pixelRect reads fitted sides back from the
        // widget.
        w->resize(text);
        applyGeometry();
    } else if (wasFitted) {
        applyGeometry();
    }
    // An aligned control's size decides how much room its neighbours get, so the whole parent is
    // laid out again.
    if (align_ != alNone && align_ != alScale) relayoutParent();
    if (!layingOut_) anchorHere();
    relayout();  // the controls it holds
}

void ScriptWidget::relayoutParent() {
    if (auto p = parent_.lock()) p->relayout();
}

namespace {

// The controls whose layout waits for the one running: a control placed anew lays out what it
// holds after its parent's layout, not within it, so that no call is made per level of a
// nesting that may be thousands deep. Nil when no layout runs.
std::vector<std::weak_ptr<ScriptWidget>>* pendingLayouts = nullptr;

}  // namespace

// Lays out the held controls, or queues this one when another layout is running. The outermost
// call owns the queue and works through it, so nested controls are handled in a loop.
void ScriptWidget::relayout() {
    QWidget* container = kind_ == kOutput ? widget_.data() : widget();
    if (!container || layingOut_) return;
    if (pendingLayouts) {
        // The flag keeps a control from waiting in the list twice. It is cleared just before the
        // control's turn, so a later placement can queue it again.
        if (!layoutPending_) {
            layoutPending_ = true;
            pendingLayouts->push_back(weak_from_this());
        }
        return;
    }
    std::vector<std::weak_ptr<ScriptWidget>> pending;
    // Its destructor resets the global pointer even when a layout ends in an exception; otherwise
    // the pointer would outlive the local list. Controls still waiting lose their flag, or they
    // could not be queued again.
    struct Cascade {
        std::vector<std::weak_ptr<ScriptWidget>>& pending;
        explicit Cascade(std::vector<std::weak_ptr<ScriptWidget>>& p) : pending(p) {
            pendingLayouts = &pending;
        }
        ~Cascade() {
            pendingLayouts = nullptr;
            for (const auto& w : pending)
                if (auto o = w.lock()) o->layoutPending_ = false;
        }
    } cascade(pending);
    layOutHeld();
    // The list grows as the layouts place controls that hold others.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // Indexed access is needed, since a layout may append to the vector and move its storage.
        // The lock keeps the control alive during its own layout.
        const auto o = pending[i].lock();
        if (!o || !o->layoutPending_) continue;
        o->layoutPending_ = false;
        o->layOutHeld();
    }
}

// Places the held controls in three passes: edges, then what fills or centres in the remainder,
// then unaligned and scaled ones. layingOut_ stops a nested call for the same container.
void ScriptWidget::layOutHeld() {
    QWidget* container = kind_ == kOutput ? widget_.data() : widget();
    if (!container || layingOut_) return;
    layingOut_ = true;
    // Shared pointers keep these controls alive while placing them runs script routines. Hidden
    // ones are left out and take up no room.
    std::vector<std::shared_ptr<ScriptWidget>> aligned;
    for (const auto& o : heldControls())
        if (o->align_ != alNone && o->align_ != alScale && o->visible_ && o->widget())
            aligned.push_back(o);
    const QSizeF size = contentSize();
    QRectF r(QPointF(0, 0), size);
    if (auto pad = records_.find("padding"); pad != records_.end()) {
        auto edge = [&pad](const char* f) { return layoutCoordinate(pad->second->real(f)); };
        // With a content width of 400, a left padding of 10 and a right one of 20, the rectangle
        // runs from 10 to 380.
        r.adjust(edge("left"), edge("top"), -edge("right"), -edge("bottom"));
    }
    const QRectF whole = r;
    // Order decides who gets the corners: an alMostTop control spans the full width before
    // alMostLeft takes its strip below it. Controls on the same edge stack in the order
    // heldControls gives.
    const int edgeOrder[] = {alMostTop, alMostBottom, alMostLeft, alMostRight,
                             alTop,     alBottom,     alLeft,     alRight};
    // A control that an OnResize routine freed meanwhile is left out.
    for (int edge : edgeOrder)
        for (const auto& c : aligned)
            if (c->align_ == edge && c->widget()) c->placeAtEdge(r);
    // The test relies on the align constants from alClient on being the ones placeWithin handles.
    // alContents gets the padded area as it was before the edges took their strips.
    for (const auto& c : aligned)
        if (c->align_ >= alClient && c->widget())
            c->placeWithin(c->align_ == alContents ? whole : r);
    // Anchors and scaling work from the full content size, without the padding, because anchorHere
    // recorded that same size.
    for (const auto& o : heldControls())
        if ((o->align_ == alNone || o->align_ == alScale) && o->widget()) o->followParent(size);
    layingOut_ = false;
}

// Records the control's bounds together with its parent's size as the base for followParent. An
// invalid size means there is no base yet.
void ScriptWidget::anchorHere() {
    QWidget* w = widget();
    auto p = parent_.lock();
    QWidget* container = p ? (p->kind_ == kOutput ? p->widget_.data() : p->widget()) : nullptr;
    if (!w || !container) {
        anchorParent_ = QSizeF();
        return;
    }
    anchorBase_ = QRectF(QPointF(left_, top_), sizeF());
    anchorParent_ = p->contentSize();
}

// Computes the new bounds from the recorded base and not from the last result, so rounding does
// not add up over many resizes.
void ScriptWidget::followParent(const QSizeF& parent) {
    if (!anchorParent_.isValid()) {
        anchorHere();
        return;
    }
    const bool fixed = anchors_.has(akLeft) && anchors_.has(akTop) && !anchors_.has(akRight) &&
                       !anchors_.has(akBottom);
    if (align_ != alScale && fixed) return;
    const QRectF b = anchorBase_;
    QRectF g = b;
    if (align_ == alScale) {
        if (anchorParent_.width() <= 0 || anchorParent_.height() <= 0) return;
        // A control at 50,20 of 100x40 in a parent grown from 200x100 to 400x100 has sx 2 and sy
        // 1, and lands at 100,20 with 200x40.
        const double sx = parent.width() / anchorParent_.width();
        const double sy = parent.height() / anchorParent_.height();
        g = QRectF(b.left() * sx, b.top() * sy, b.width() * sx, b.height() * sy);
    } else {
        // Take a left of 10, a width of 80 and a parent 60 wider: anchored left and right, the
        // width becomes 140; right alone, the left becomes 70; neither, the left becomes 40. The
        // vertical pair works alike.
        const double dx = parent.width() - anchorParent_.width();
        const double dy = parent.height() - anchorParent_.height();
        const bool l = anchors_.has(akLeft), r = anchors_.has(akRight);
        const bool t = anchors_.has(akTop), d = anchors_.has(akBottom);
        if (l && r) g.setWidth(std::max(0.0, b.width() + dx));
        if (!l && r) g.moveLeft(b.left() + dx);
        if (!l && !r) g.moveLeft(b.left() + dx / 2);
        if (t && d) g.setHeight(std::max(0.0, b.height() + dy));
        if (!t && d) g.moveTop(b.top() + dy);
        if (!t && !d) g.moveTop(b.top() + dy / 2);
    }
    // Compared after the same clamping and narrowing to float that setBounds applies. Without this
    // exit an unmoved control would lose its fitted state and ask for a needless layout.
    auto same = [](double a, float b) { return float(layoutCoordinate(a)) == b; };
    const QSizeF now = sizeF();
    if (same(g.left(), left_) && same(g.top(), top_) && same(g.width(), float(now.width())) &&
        same(g.height(), float(now.height())))
        return;
    setBounds(g.left(), g.top(), g.width(), g.height());
}

// Stores bounds the layout computed. It leaves the anchor base and widthSet_ alone, so later
// resizes still start from the place recorded by anchorHere.
void ScriptWidget::setBounds(double x, double y, double w, double h) {
    left_ = float(layoutCoordinate(x));
    top_ = float(layoutCoordinate(y));
    width_ = float(layoutCoordinate(w, 0));
    height_ = float(layoutCoordinate(h, 0));
    fitWidth_ = fitHeight_ = false;
    applyGeometry();
    relayout();
}

// Puts the control along its edge and takes its size plus both margins off r. At alTop with
// r.top() 0, a height of 40 and margins of 5, the control stands at 5 and r then starts at 50.
void ScriptWidget::placeAtEdge(QRectF& r) {
    const float* m = margins_;  // left, top, right, bottom
    const QSizeF own = sizeF();
    switch (align_) {
        case alTop:
        case alMostTop:
            setBounds(r.left() + m[0], r.top() + m[1], r.width() - m[0] - m[2], own.height());
            r.setTop(layoutEdge(r.top() + own.height() + m[1] + m[3]));
            break;
        case alBottom:
        case alMostBottom:
            setBounds(r.left() + m[0], r.bottom() - m[3] - own.height(), r.width() - m[0] - m[2],
                      own.height());
            r.setBottom(layoutEdge(r.bottom() - own.height() - m[1] - m[3]));
            break;
        case alLeft:
        case alMostLeft:
            setBounds(r.left() + m[0], r.top() + m[1], own.width(), r.height() - m[1] - m[3]);
            r.setLeft(layoutEdge(r.left() + own.width() + m[0] + m[2]));
            break;
        default:  // right
            setBounds(r.right() - m[2] - own.width(), r.top() + m[1], own.width(),
                      r.height() - m[1] - m[3]);
            r.setRight(layoutEdge(r.right() - own.width() - m[0] - m[2]));
            break;
    }
}

// Places a control in the rectangle without taking room from it, so several may overlap. The
// centring cases use r on the centred axis, so margins do not shift the middle.
void ScriptWidget::placeWithin(const QRectF& r) {
    const float* m = margins_;
    const QRectF in = r.adjusted(m[0], m[1], -m[2], -m[3]);
    const QSizeF own = sizeF();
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
            // A 40x20 control in a 200x50 space scales to 100x50: alFitLeft puts it at 0,
            // alFitRight at 100, and the remaining case at 50.
            const QSizeF s = own.scaled(in.size(), Qt::KeepAspectRatio);
            const double x = align_ == alFitLeft    ? in.left()
                             : align_ == alFitRight ? in.right() - s.width()
                                                    : in.left() + (in.width() - s.width()) / 2;
            setBounds(x, in.top() + (in.height() - s.height()) / 2, s.width(), s.height());
            break;
        }
    }
}

void ScriptWidget::initGeometry(int w, int h) {
    width_ = float(w);
    height_ = float(h);
    widget_->resize(w, h);
    if (kind_ != kForm) widget_->move(pixel(left_), pixel(top_));
    fit();
}

// Takes a size without the window frame. For a control, the anchors then start afresh from the new
// size.
void ScriptWidget::resizeTo(double w, double h) {
    QWidget* q = live();
    if (kind_ == kForm || kind_ == kOutput) {
        // A window's size is whole pixels.
        int pw = pixel(w), ph = pixel(h);
        if (kind_ == kForm && (q->isVisible() || modal_)) {
            const QSize most = paintableSize();
            pw = std::min(pw, most.width());
            ph = std::min(ph, most.height());
        }
        width_ = float(pw);
        height_ = float(ph);
        if (kind_ == kOutput) {
            // The layout follows from the widget's resize event, through the watch set by
            // watchOutputResize.
            q->resize(pw, ph);
            return;
        }
        // The old limits are lifted first, because Qt would cut the resize to them;
        // applySizeLimits then puts the current ones back.
        q->setMinimumSize(0, 0);
        q->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        q->resize(pw, ph);
        applySizeLimits();
        relayout();
        return;
    }
    width_ = float(w);
    height_ = float(h);
    fitWidth_ = fitHeight_ = false;
    applyGeometry();
    fit();
    anchorHere();
}

}  // namespace scriptobjects
