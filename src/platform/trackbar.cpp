/*
 * Maps a range of doubles onto the whole positions of a slider, and offers such a slider in a
 * popup below a spin box. In TTrackBar value_ leads: the setters snap it and place the thumb from
 * it with the slider's signals blocked, while a move of the slider runs the other way, through
 * valueAt into value_. TComboTrackBar keeps box and track in step through their valueChanged
 * signals, with the track's blocked when the box leads.
 */
#include "platform/trackbar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

// Places of a continuous thumb: finer than a pixel on any screen, so that a drag gives every
// value its label can show (three significant digits of a range of ten).
constexpr int finePositions = 10000;

}  // namespace

TTrackBar::TTrackBar(double min, double max, double value, double frequency, QWidget* parent)
    : QWidget(parent) {
    slider_ = new QSlider(Qt::Horizontal, this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(slider_);
    setFocusProxy(slider_);
    setSizePolicy(slider_->sizePolicy());
    min_ = std::isfinite(min) ? min : 0;
    max_ = std::isfinite(max) ? max : min_;
    if (max_ < min_) std::swap(min_, max_);
    frequency_ = frequency > 0 && std::isfinite(frequency) ? frequency : 0;
    // placeThumb and setValue both read value_, so it needs a valid start before either runs.
    value_ = min_;
    placeThumb();
    setValue(value);
    connect(slider_, &QSlider::valueChanged, this, [this](int pos) {
        // Only a move of the user's: the thumb's own placement is made with signals blocked.
        const double v = valueAt(pos);
        if (v == value_) return;
        value_ = v;
        emit valueChanged(value_);
    });
}

int TTrackBar::positions() const {
    if (!(max_ > min_)) return 0;
    if (frequency_ > 0) {
        // A range of 0 to 1 with frequency 0.3 gives ceil(3.33) = 4 steps, the last one shorter.
        // The 1e-9 keeps a rounding error just above a whole quotient from adding a step.
        const double steps = std::ceil((max_ - min_) / frequency_ - 1e-9);
        return int(std::clamp(steps, 1.0, double(finePositions)));
    }
    return finePositions;
}

double TTrackBar::valueAt(int pos) const {
    const int n = positions();
    if (n == 0) return min_;
    pos = std::clamp(pos, 0, n);
    // The last position is the exact maximum: with 0 to 1 by 0.3 the positions 0 to 4 give 0, 0.3,
    // 0.6, 0.9 and 1.
    if (pos == n) return max_;
    if (frequency_ > 0) return std::min(max_, min_ + pos * frequency_);
    return min_ + (max_ - min_) * pos / n;
}

int TTrackBar::positionOf(double v) const {
    const int n = positions();
    if (n == 0) return 0;
    // The maximum is left to the proportional formula, which gives n; dividing by the frequency
    // would put 1 at lround(3.33) = 3, the place of 0.9.
    if (frequency_ > 0 && v < max_) return int(std::lround((v - min_) / frequency_));
    return int(std::lround((v - min_) / (max_ - min_) * n));
}

double TTrackBar::snapped(double v) const {
    // std::clamp would let a NaN through, so it becomes the minimum first.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    if (frequency_ > 0 && v < max_) {
        // With 0 to 1 by 0.3, 0.5 becomes 0.6. With frequency 0.6, 0.95 rounds to 1.2 and is cut
        // back to 1.
        const double s = min_ + std::round((v - min_) / frequency_) * frequency_;
        v = std::min(s, max_);
    }
    return v;
}

void TTrackBar::placeThumb() {
    // Unblocked, the changes below would reach the slider's handler, which would replace value_ by
    // the coarser value of a thumb position.
    const QSignalBlocker block(slider_);
    const int n = positions();
    slider_->setRange(0, n);
    slider_->setSingleStep(frequency_ > 0 ? 1 : std::max(1, n / 100));
    slider_->setPageStep(std::max(1, n / 10));
    slider_->setValue(positionOf(value_));
}

void TTrackBar::setValue(double value) {
    const double v = snapped(value);
    const bool changed = v != value_;
    value_ = v;
    // Placed even when the value is unchanged, since setRange and setFrequency come through here
    // and alter the positions.
    placeThumb();
    if (changed) emit valueChanged(value_);
}

void TTrackBar::setRange(double min, double max) {
    if (!std::isfinite(min) || !std::isfinite(max)) return;
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    setValue(value_);
}

void TTrackBar::setFrequency(double frequency) {
    frequency_ = frequency > 0 && std::isfinite(frequency) ? frequency : 0;
    setValue(value_);
}

void TTrackBar::moveThumb(int pos) {
    // Signals stay on here, so the move updates value_ and is reported as a drag would be.
    slider_->setSliderPosition(pos);
}

// ---- TComboTrackBar ----

TComboTrackBar::TComboTrackBar(double min, double max, int decimals, double value, QWidget* parent)
    : QDoubleSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Set before the range and value, because the spin box rounds both to its decimals.
    setDecimals(decimals);
    setRange(min, max);
    setValue(value);
    setAccelerated(true);

    dropButton_ = new QToolButton(this);
    dropButton_->setArrowType(Qt::DownArrow);
    dropButton_->setAutoRaise(true);
    dropButton_->setFocusPolicy(Qt::NoFocus);
    dropButton_->setCursor(Qt::ArrowCursor);
    connect(dropButton_, &QToolButton::clicked, this, &TComboTrackBar::dropDown);

    popup_ = new QFrame(this, Qt::Popup);
    popup_->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(popup_);
    layout->setContentsMargins(6, 4, 6, 4);
    track_ = new TTrackBar(minimum(), maximum(), this->value(), 0, popup_);
    layout->addWidget(track_);
    connect(track_, &TTrackBar::valueChanged, this, [this](double v) { setValue(v); });
    // With 2 decimals the tolerance is 0.005: a track at 1.234 sets the box to 1.23, and the
    // difference of 0.004 leaves the thumb where the user put it.
    connect(this, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double v) {
        // The box rounds to its decimals; the track keeps its own value where they agree.
        if (std::fabs(track_->Value() - v) < 0.5 * std::pow(10.0, -this->decimals())) return;
        const QSignalBlocker block(track_);
        track_->setValue(v);
    });
}

int TComboTrackBar::buttonWidth() const {
    return std::max(14, fontMetrics().height());
}

QSize TComboTrackBar::sizeHint() const {
    return QDoubleSpinBox::sizeHint() + QSize(buttonWidth(), 0);
}

QSize TComboTrackBar::minimumSizeHint() const {
    return QDoubleSpinBox::minimumSizeHint() + QSize(buttonWidth(), 0);
}

void TComboTrackBar::resizeEvent(QResizeEvent* event) {
    QDoubleSpinBox::resizeEvent(event);
    const int w = buttonWidth();
    dropButton_->setGeometry(width() - w - 2, 2, w, std::max(1, height() - 4));
    // Keeps the text from running under the button.
    lineEdit()->setTextMargins(0, 0, w, 0);
}

void TComboTrackBar::keyPressEvent(QKeyEvent* event) {
    // Alt+Down or F4 drops the track bar down, as in a list box.
    if ((event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier)) ||
        event->key() == Qt::Key_F4) {
        dropDown();
        return;
    }
    QDoubleSpinBox::keyPressEvent(event);
}

void TComboTrackBar::dropDown() {
    {
        // The box's value is taken over exactly at each opening, without the track reporting it
        // back.
        const QSignalBlocker block(track_);
        track_->setValue(value());
    }
    popup_->resize(std::max(width(), 160), popup_->sizeHint().height());
    popup_->move(mapToGlobal(QPoint(0, height())));
    popup_->show();
    track_->setFocus();
}

bool TComboTrackBar::isDroppedDown() const {
    return popup_->isVisible();
}
