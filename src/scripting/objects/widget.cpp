#include "scripting/objects/widget.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>

#include "scripting/objects/textlook.h"

namespace scriptobjects {

std::vector<bool> ScriptWidget::eventParams(const Value& handler) const {
    return host_.interpreter_.eventParams(handler);
}

void ScriptWidget::free() {
    // A walk with a list of its own rather than a call per level: what a control holds may nest
    // thousands deep. Each object counts as freed in the order of the walk (what it owns, then
    // what it holds); the widgets go afterwards, the innermost first, so that the window system
    // deletes none that still holds others.
    std::vector<std::shared_ptr<ScriptWidget>> freed;
    std::vector<std::shared_ptr<ScriptWidget>> toVisit{shared_from_this()};
    while (!toVisit.empty()) {
        const auto o = std::move(toVisit.back());
        toVisit.pop_back();
        if (!o->beginFree()) continue;
        freed.push_back(o);
        const auto owned = std::move(o->owned_);
        o->owned_.clear();
        o->ownedTree_.clear();
        o->ownedFront_ = o->ownedHoles_ = 0;
        const auto held = o->heldControls();
        toVisit.insert(toVisit.end(), held.rbegin(), held.rend());
        for (auto it = owned.rbegin(); it != owned.rend(); ++it)
            if (*it) toVisit.push_back(*it);
    }
    for (auto it = freed.rbegin(); it != freed.rend(); ++it) (*it)->dropWidget();
    for (const auto& o : freed) o->releaseHeld();
    // The run holds a freed object no longer: it goes with the last value of the script that
    // holds it, and its memory with it.
    for (const auto& o : freed) host_.release(*o);
}

void ScriptWidget::releaseHeld() {
    // Moved out first: what goes may be the last holder of other objects, freed in turn.
    const auto stored = std::move(stored_);
    const auto records = std::move(records_);
    const auto opaque = std::move(opaque_);
    const auto controls = std::move(windowControls_);
    stored_.clear();
    records_.clear();
    opaque_.clear();
    windowControls_.clear();
    for (auto& part : parts_) part.reset();
}

bool ScriptWidget::beginFree() {
    if (freed_ || destroying_) return false;
    if (kept_) {
        auto& kept = host_.keptForms_;
        kept.erase(std::remove(kept.begin(), kept.end(), shared_from_this()), kept.end());
    }
    if (kind_ == kForm && events_.count("ondestroy")) {
        destroying_ = true;
        fire("ondestroy");
        destroying_ = false;
        if (freed_) return false;
    }
    freed_ = true;
    events_.clear();
    delete dragHighlight_.data();
    // A parent or owner that stays keeps no trace of it.
    if (auto p = parent_.lock(); p && !p->freed_) leaveParent();
    leaveOwner();
    return true;
}

void ScriptWidget::leaveOwner() {
    auto owner = owner_.lock();
    if (!owner || owner->freed_) return;
    auto& list = owner->owned_;
    const std::size_t slot = ownedSlot_;
    if (slot >= list.size() || list[slot].get() != this) return;
    list[slot].reset();
    owner->countOwnedGone(slot);
    // The last one and the first one go from the ends at once (freeing components from the
    // last, or in the order they were made, closes no gap); one from the middle leaves a gap.
    if (slot + 1 == list.size()) {
        list.pop_back();
        while (list.size() > owner->ownedFront_ && !list.back()) {
            list.pop_back();
            --owner->ownedHoles_;
        }
        // A node of the tree counts only the slots up to its own: those left stay right.
        owner->ownedTree_.resize(list.size());
    } else if (slot == owner->ownedFront_) {
        while (owner->ownedFront_ < list.size() && !list[owner->ownedFront_]) {
            if (owner->ownedFront_ != slot) --owner->ownedHoles_;
            ++owner->ownedFront_;
        }
    } else {
        ++owner->ownedHoles_;
    }
    if (list.size() <= owner->ownedFront_) {
        list.clear();
        owner->ownedTree_.clear();
        owner->ownedFront_ = owner->ownedHoles_ = 0;
    } else if ((owner->ownedFront_ + owner->ownedHoles_) * 2 > list.size()) {
        owner->closeOwned();
    }
}

namespace {

// The lowest set bit of k: the number of slots node k of a binary indexed tree counts.
std::size_t lowestBit(std::size_t k) {
    return k & (~k + 1);
}

}  // namespace

void ScriptWidget::addOwned(const std::shared_ptr<ScriptWidget>& c) {
    // The new node counts the new slot and the slots before it that its range covers.
    const std::size_t k = owned_.size() + 1;
    ownedTree_.push_back(std::uint32_t(1 + ownedBefore(k - 1) - ownedBefore(k - lowestBit(k))));
    c->ownedSlot_ = owned_.size();
    owned_.push_back(c);
}

void ScriptWidget::countOwnedGone(std::size_t slot) {
    for (std::size_t k = slot + 1; k <= ownedTree_.size(); k += lowestBit(k)) --ownedTree_[k - 1];
}

std::size_t ScriptWidget::ownedBefore(std::size_t count) const {
    std::size_t n = 0;
    for (std::size_t k = count; k > 0; k -= lowestBit(k)) n += ownedTree_[k - 1];
    return n;
}

void ScriptWidget::closeOwned() {
    owned_.erase(std::remove(owned_.begin(), owned_.end(), nullptr), owned_.end());
    for (std::size_t k = 0; k < owned_.size(); ++k) owned_[k]->ownedSlot_ = k;
    ownedFront_ = ownedHoles_ = 0;
    // Every slot holds one: node k counts the lowest set bit of k.
    ownedTree_.resize(owned_.size());
    for (std::size_t k = 1; k <= ownedTree_.size(); ++k)
        ownedTree_[k - 1] = std::uint32_t(lowestBit(k));
}

const std::shared_ptr<ScriptWidget>& ScriptWidget::ownedAt(std::size_t index) const {
    if (ownedHoles_ == 0) return owned_[ownedFront_ + index];
    // Down the tree from its widest node: the slots before the one wanted hold index
    // components.
    std::size_t before = 0, rest = index + 1;
    std::size_t step = 1;
    while (step * 2 <= ownedTree_.size()) step *= 2;
    for (; step > 0; step /= 2) {
        if (before + step <= ownedTree_.size() && ownedTree_[before + step - 1] < rest) {
            before += step;
            rest -= ownedTree_[before - 1];
        }
    }
    return owned_[before];
}

std::size_t ScriptWidget::ownedIndex(const ScriptWidget& c) const {
    if (ownedHoles_ == 0) return c.ownedSlot_ - ownedFront_;
    return ownedBefore(c.ownedSlot_);
}

void ScriptWidget::chargeWidget() {
    // What a widget of each class and what hangs on it (its private part, its font and palette,
    // its event filter and connections) take beyond the object's record, measured as the growth
    // of the process's resident memory per object over 100 000 new objects (Qt 6.4); a script
    // window's holds its editor, its panel and their eight buttons.
    std::size_t widget = 0;
    switch (kind_) {
        case kForm:
            widget = 75400;
            break;
        case kButton:
            widget = 2350;
            break;
        case kEdit:
            widget = 5500;
            break;
        case kLabel:
            widget = 1900;
            break;
        case kCheckBox:
            widget = 2330;
            break;
        default:
            break;
    }
    charge_.set(script::sharedBlock<ScriptWidget>() + widget);
}

void ScriptWidget::dropWidget() {
    charge_.set(script::sharedBlock<ScriptWidget>());
    if (!widget_) return;
    // Its animations go with it, whenever its widget goes.
    endAnimations(widget_);
    // A modal form's ShowModal waits in the window system's loop still: it ends, and the form
    // goes once it has returned.
    if (modal_) static_cast<QDialog*>(widget_.data())->done(QDialog::Rejected);
    if (!widget_) return;
    // The controls moved out of it meanwhile leave it first.
    host_.applyMoves();
    if (!widget_) return;
    if (host_.mustWait(widget_, made_)) {
        // Its own event (or one of a control it holds) is running: it goes once that returns.
        host_.holdFreed(widget_, made_);
    } else {
        delete widget_.data();
    }
}

void ScriptWidget::applyFocusPolicy() {
    live()->setFocusPolicy(!canFocus_ ? Qt::NoFocus : tabStop_ ? Qt::StrongFocus : Qt::ClickFocus);
}

void ScriptWidget::ownSetting(int setting) {
    script::SetBits bits;
    for (int k = 0; k <= stOther; ++k)
        if (k != setting && styled_.has(k)) bits.add(k);
    styled_ = bits;
}

void ScriptWidget::applyStyled(const script::SetBits& bits) {
    QWidget* w = live();
    const QFont platform = QApplication::font(w);
    QFont f = w->font();
    if (bits.has(stFamily)) f.setFamily(platform.family());
    if (bits.has(stSize)) f.setPointSizeF(platform.pointSizeF());
    if (bits.has(stStyle)) {
        f.setBold(platform.bold());
        f.setItalic(platform.italic());
        f.setUnderline(platform.underline());
        f.setStrikeOut(platform.strikeOut());
    }
    styled_ = bits;
    w->setFont(f);
    if (bits.has(stFontColor)) {
        fontColor_ = 0;
        applyColors();
    }
    fit();
}

void ScriptWidget::applyTextAlign() {
    QWidget* w = live();
    const TextLook look{textAlign_, vertAlign_, trimming_, textWordWrap_};
    const auto a = Qt::Alignment(alignmentOf(look));
    if (kind_ == kLabel) {
        static_cast<QLabel*>(w)->setAlignment(a);
        static_cast<ScriptLabel*>(w)->trimming = trimming_;
    }
    if (kind_ == kEdit) static_cast<QLineEdit*>(w)->setAlignment(a);
    if (kind_ == kButton) static_cast<ScriptButton*>(w)->look = look;
    if (kind_ == kCheckBox) static_cast<ScriptCheckBox*>(w)->look = look;
    w->update();
}

void ScriptWidget::applyCursor() {
    QWidget* w = live();
    if (cursor_ == 0) {
        w->unsetCursor();
        return;
    }
    for (const CursorShape& c : cursorShapes)
        if (c.value == cursor_) w->setCursor(c.shape);
}

void ScriptWidget::applyVisible() {
    if (kind_ == kForm) {
        if (modal_) return;
        if (visible_) {
            showForm();
        } else {
            widget_->hide();
        }
        return;
    }
    if (!parent_.lock()) return;
    widget_->setVisible(visible_);
    if (visible_) restack();
}

void ScriptWidget::restack() {
    auto p = parent_.lock();
    if (!p) return;
    QWidget* w = widget();
    if (!w || !w->parentWidget()) return;
    // The siblings after it are those after its slot on the parent (the one added last has
    // none): those of heldControls, without listing them all.
    const auto& list = p->held_;
    const bool inSlot = heldSlot_ < list.size() && list[heldSlot_].lock().get() == this;
    QWidget* above = nullptr;
    for (std::size_t k = inSlot ? heldSlot_ + 1 : list.size(); k < list.size() && !above; ++k) {
        const auto o = list[k].lock();
        if (!o || o->freed_ || o->parent_.lock() != p) continue;
        if (QWidget* s = o->widget(); s && s->parentWidget() == w->parentWidget()) above = s;
    }
    if (!inSlot) {
        // Not in its slot: found through the whole list, as the parent lists its controls.
        const auto siblings = p->heldControls();
        const auto it = std::find_if(siblings.begin(), siblings.end(),
                                     [this](const auto& c) { return c.get() == this; });
        return restackAmong(siblings, std::size_t(it - siblings.begin()));
    }
    stackUnderWidget(above);
}

void ScriptWidget::restackAmong(const std::vector<std::shared_ptr<ScriptWidget>>& siblings,
                                std::size_t at) {
    QWidget* w = widget();
    if (!w || !w->parentWidget()) return;
    // Under the widget of the first sibling after it that draws on the same widget, or on top.
    QWidget* above = nullptr;
    for (auto it = siblings.begin() + std::ptrdiff_t(std::min(at + 1, siblings.size()));
         it != siblings.end() && !above; ++it)
        if (QWidget* s = (*it)->widget(); s && s->parentWidget() == w->parentWidget()) above = s;
    stackUnderWidget(above);
}

void ScriptWidget::stackUnderWidget(QWidget* above) {
    QWidget* w = widget();
    for (QWidget* x : {w, turned_.data()}) {
        if (!x || x->parentWidget() != w->parentWidget()) continue;
        if (above)
            x->stackUnder(above);
        else
            x->raise();
    }
    if (dragHighlight_ && dragHighlight_->parentWidget() == w->parentWidget())
        dragHighlight_->stackUnder(turned_ ? turned_.data() : w);
}

void ScriptWidget::setParentObject(const Value& v) {
    QWidget* w = live();
    auto* target =
        v.isNil() || !v.isObject() ? nullptr : dynamic_cast<ScriptWidget*>(v.objectRef().get());
    if (!v.isNil() && target && !holds(*target) &&
        host_.movesLater(*this, target->live()->window())) {
        // Out of a window whose paint runs (which goes on with this widget once the routine
        // has returned): it is on its new parent now, and its widget goes there after that paint.
        if (target->kind_ == kOutput) watchOutputResize(*target);
        tabOrder_ = int(target->heldCountBesides(*this));
        leaveParent();
        parent_ = target->shared_from_this();
        target->addHeld(*this);
        return;
    }
    if (v.isNil() && host_.movesLater(*this, nullptr)) {
        leaveParent();
        parent_.reset();
        return;
    }
    delete dragHighlight_.data();  // it sits on the parent
    if (v.isNil()) {
        w->hide();
        w->setParent(nullptr);
        leaveParent();
        parent_.reset();
        applyHint();
        applyTransform();
        return;
    }
    if (!target)
        throw ScriptError(
            "The parent of a control is a control, a TscriptForm or scriptoutputForm");
    QWidget* container = target->live();
    if (holds(*target))
        throw ScriptError("A control cannot sit on itself or on a control it holds");
    if (target->kind_ == kOutput) watchOutputResize(*target);
    tabOrder_ = int(target->heldCountBesides(*this));
    w->setParent(container);
    w->move(pixel(left_), pixel(top_));
    leaveParent();
    parent_ = target->shared_from_this();
    target->addHeld(*this);
    applyVisible();
    anchorHere();
    applyHint();
    applyTransform();
    syncTurnedParents();
}

void ScriptWidget::placeOnParent() {
    QWidget* w = widget_;
    if (!w || freed_) return;
    delete dragHighlight_.data();
    const auto p = parent_.lock();
    if (!p || !p->widget()) {
        w->hide();
        w->setParent(nullptr);
        applyHint();
        applyTransform();
        return;
    }
    w->setParent(p->widget());
    w->move(pixel(left_), pixel(top_));
    applyVisible();
    anchorHere();
    applyHint();
    applyTransform();
    syncTurnedParents();
}

std::shared_ptr<ScriptWidget> ScriptWidget::topParent() {
    auto p = parent_.lock();
    while (p && p->kind_ != kForm && p->kind_ != kOutput) p = p->parent_.lock();
    return p;
}

bool ScriptWidget::holds(const ScriptWidget& o) const {
    if (&o == this) return true;
    if (held_.empty()) return false;
    for (auto p = o.parent_.lock(); p; p = p->parent_.lock())
        if (p.get() == this) return true;
    return false;
}

void ScriptWidget::leaveParent() {
    auto p = parent_.lock();
    if (!p) return;
    auto& list = p->held_;
    const std::size_t slot = heldSlot_;
    if (slot >= list.size() || list[slot].lock().get() != this) {
        // Not in its slot: looked for through the whole list, whose slots are counted anew.
        const auto kept = std::remove_if(list.begin(), list.end(), [this](const auto& c) {
            const auto o = c.lock();
            return !o || o.get() == this;
        });
        if (kept == list.end()) return;
        list.erase(kept, list.end());
        p->assignHeld(std::move(list));
        return;
    }
    // The last one goes from the end at once (freeing the controls from the last closes no
    // gap); one from the middle leaves an empty slot.
    if (slot + 1 == list.size()) {
        list.pop_back();
    } else {
        list[slot].reset();
        if (++p->heldHoles_ * 2 > list.size()) {
            std::vector<std::weak_ptr<ScriptWidget>> kept;
            kept.reserve(list.size() - p->heldHoles_);
            for (auto& c : list)
                if (!c.expired()) kept.push_back(std::move(c));
            p->assignHeld(std::move(kept));
        }
    }
}

void ScriptWidget::addHeld(ScriptWidget& c) {
    c.heldSlot_ = held_.size();
    held_.push_back(c.weak_from_this());
}

void ScriptWidget::assignHeld(std::vector<std::weak_ptr<ScriptWidget>> list) {
    held_ = std::move(list);
    heldHoles_ = 0;
    for (std::size_t k = 0; k < held_.size(); ++k)
        if (auto o = held_[k].lock(); o && o->parent_.lock().get() == this) o->heldSlot_ = k;
}

std::size_t ScriptWidget::heldCountBesides(const ScriptWidget& c) const {
    std::size_t n = held_.size() - heldHoles_;
    if (n > 0 && c.parent_.lock().get() == this && c.heldSlot_ < held_.size() &&
        held_[c.heldSlot_].lock().get() == &c)
        --n;
    return n;
}

std::vector<std::shared_ptr<ScriptWidget>> ScriptWidget::heldControls() const {
    std::vector<std::shared_ptr<ScriptWidget>> out;
    out.reserve(held_.size());
    for (const auto& c : held_)
        if (auto o = c.lock(); o && !o->freed_ && o->parent_.lock().get() == this)
            out.push_back(std::move(o));
    return out;
}

std::vector<std::shared_ptr<ScriptWidget>> ScriptWidget::siblingsOn(const ScriptWidget* parent) {
    std::vector<std::shared_ptr<ScriptWidget>> out;
    if (!parent) return out;
    for (const auto& o : parent->heldControls())
        if (o.get() != this) out.push_back(o);
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a->tabOrder_ < b->tabOrder_; });
    return out;
}

void ScriptWidget::setTabOrder(int order) {
    auto parent = parent_.lock();
    if (!parent) {
        tabOrder_ = std::max(0, order);
        return;
    }
    auto list = siblingsOn(parent.get());
    const auto at = std::size_t(std::clamp(order, 0, int(list.size())));
    list.insert(list.begin() + std::ptrdiff_t(at), shared_from_this());
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->tabOrder_ = int(i);
    applyTabOrder();
}

void ScriptWidget::applyTabOrder() {
    auto parent = parent_.lock();
    if (!parent) return;
    auto list = siblingsOn(parent.get());
    list.push_back(shared_from_this());
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a->tabOrder_ < b->tabOrder_; });
    // A widget that joins its parent again goes to the end of the focus chain (Qt 6.4's
    // setTabOrder cannot swap two neighbours).
    QWidget* container = parent->live();
    for (const auto& c : list) {
        QWidget* w = c->widget();
        if (!w) continue;
        const bool hidden = w->isHidden();
        w->setParent(nullptr);
        w->setParent(container);
        w->move(pixel(c->left_), pixel(c->top_));
        w->setVisible(!hidden);
    }
    // Joining again stacked them in the order of the tab: they draw in their own.
    const auto held = parent->heldControls();
    for (std::size_t i = 0; i < held.size(); ++i) held[i]->restackAmong(held, i);
}

int ScriptWidget::colourNumber(const Value& v, const char* member) {
    const std::int64_t c = v.toInteger();
    if (c != clDefault && (c < 0 || c > 7))
        throw ScriptError(std::string(member) + ": " + std::to_string(c) +
                          " is no colour (black .. brown, or clDefault)");
    return int(c);
}

void ScriptWidget::applyColors() {
    QWidget* w = live();
    QPalette p = w->parentWidget() ? w->parentWidget()->palette() : QApplication::palette(w);
    // A form's Fill of kind None shows the platform's background, whatever its colour.
    if (color_ != clDefault && !(kind_ == kForm && fillKind_ == bkNone)) {
        const QColor c = colourOf(color_);
        const auto role = kind_ == kEdit     ? QPalette::Base
                          : kind_ == kButton ? QPalette::Button
                                             : QPalette::Window;
        p.setColor(role, c);
    }
    const QColor text = colourOf(fontColor_);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, text);
    w->setPalette(p);
    const bool fill = color_ != clDefault && !(kind_ == kForm && fillKind_ == bkNone) &&
                      kind_ != kEdit && kind_ != kButton && (kind_ != kLabel || !transparent_);
    w->setAutoFillBackground(fill);
}

int ScriptWidget::pixels(const Value& v, const char* name, int lowest) {
    const std::int64_t x = v.toInteger();
    if (x < lowest || x > 100000)
        throw ScriptError(std::string(name) + " " + std::to_string(x) + " lies outside " +
                          std::to_string(lowest) + "..100000");
    return int(x);
}

float ScriptWidget::single(const Value& v, const char* name, double lowest) {
    const double x = v.toReal();
    if (!(x >= lowest && x <= 100000))
        throw ScriptError(std::string(name) + " " + Value::formatReal(x) + " lies outside " +
                          Value::formatReal(lowest) + "..100000");
    return float(x);
}

bool ScriptWidget::showsHint() {
    auto p = parent_.lock();
    if (kind_ == kForm || !parentShowHint_ || !p) return showHint_;
    // A control on another shows what applyHint last found for that one.
    return p->kind_ == kForm || !p->parent_.lock() ? p->showsHint() : p->hintShown_;
}

void ScriptWidget::applyHint() {
    // This control and those it holds, each told by the one that holds it.
    std::vector<std::pair<std::shared_ptr<ScriptWidget>, bool>> toVisit{
        {shared_from_this(), showsHint()}};
    while (!toVisit.empty()) {
        const auto [o, shows] = std::move(toVisit.back());
        toVisit.pop_back();
        o->hintShown_ = shows;
        o->live()->setToolTip(shows ? o->hint_ : QString());
        for (const auto& c : o->heldControls())
            if (c->widget_) toVisit.emplace_back(c, c->parentShowHint_ ? shows : c->showHint_);
    }
}

namespace {

// The highlight of a drag's target: an outline around the control, clear of its text, and a
// light wash beneath it, which shows through a control without a background of its own. It
// lies on the control's parent, just under the control, and turns with it. A form, which has
// no parent, shows it over its own area, within its edges.
class DragHighlight : public QWidget {
public:
    DragHighlight(QWidget* parent, std::weak_ptr<ScriptWidget> control)
        : QWidget(parent), control_(std::move(control)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    // Follows the control's place, turn and stacking.
    void sync() {
        auto o = control_.lock();
        QWidget* w = o ? o->widget() : nullptr;
        if (!w || (w != parentWidget() && w->parentWidget() != parentWidget())) return hide();
        if (w == parentWidget()) {
            setGeometry(w->rect());
            raise();
            return update();
        }
        const QRectF around = outline(QTransform()).boundingRect().adjusted(-2, -2, 2, 2);
        // Cut to the parent, which shows no more: a control scaled far beyond the screen
        // keeps its box within the integers of the window system.
        setGeometry((around & QRectF(parentWidget()->rect())).toAlignedRect());
        stackUnder(o->turned_ ? o->turned_.data() : w);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor c = palette().color(QPalette::Highlight);
        const QPolygonF shape = outline(QTransform::fromTranslate(-x(), -y()));
        p.setPen(QPen(c, 2));
        c.setAlpha(50);
        p.setBrush(c);
        p.drawPolygon(shape);
    }

private:
    // The control's box grown by 2 pixels (the pen's width lies outside it), in its parent's
    // coordinates then through extra.
    QPolygonF outline(const QTransform& extra) const {
        auto o = control_.lock();
        QWidget* w = o ? o->widget() : nullptr;
        if (!w) return {};
        if (w == parentWidget())
            return extra.map(QPolygonF(QRectF(w->rect()).adjusted(1, 1, -1, -1)));
        const QTransform toParent = o->ownMatrix() * QTransform::fromTranslate(w->x(), w->y());
        return (toParent * extra).map(QPolygonF(QRectF(w->rect()).adjusted(-2, -2, 2, 2)));
    }

    std::weak_ptr<ScriptWidget> control_;
};

}  // namespace

void ScriptWidget::showDragHighlight(bool on) {
    QWidget* w = widget();
    if (!w) return;
    const bool form = kind_ == kForm || kind_ == kOutput;
    if (!on || !enableDragHighlight_ || (!form && !w->parentWidget())) {
        if (dragHighlight_) dragHighlight_->hide();
        return;
    }
    if (!dragHighlight_) {
        dragHighlight_ = new DragHighlight(form ? w : w->parentWidget(), weak_from_this());
        QObject::connect(w, &QObject::destroyed, dragHighlight_.data(), &QObject::deleteLater);
    }
    static_cast<DragHighlight*>(dragHighlight_.data())->sync();
    dragHighlight_->show();
    syncTurnedParents();
}

}  // namespace scriptobjects
