#include "platform/arcdial.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

TArcDial::TArcDial(int value, QWidget* parent) : QDial(parent) {
    setRange(-180, 180);
    setWrapping(true);
    setSingleStep(1);
    setPageStep(15);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setValue(value);
}

QString TArcDial::valueText() const {
    return QString::number(value()) + QChar(0x00B0);
}

QSize TArcDial::sizeHint() const {
    const int side =
        std::max(64, fontMetrics().horizontalAdvance(QStringLiteral("-180\u00B0")) * 2);
    return {side, side};
}

QSize TArcDial::minimumSizeHint() const {
    return sizeHint();
}

void TArcDial::paintEvent(QPaintEvent*) {
    // A round face with a notch every 15 degrees, the pointer as a short bar between the value
    // and the rim (clear of the value's text), and the value in the middle.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QPalette& pal = palette();
    const double side = std::max(8, std::min(width(), height()) - 2);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double r = side / 2;
    painter.setPen(QPen(pal.color(group, hasFocus() ? QPalette::Highlight : QPalette::Dark), 1));
    painter.setBrush(pal.color(group, QPalette::Button));
    painter.drawEllipse(centre, r, r);

    const double pi = std::acos(-1.0);
    const double span = maximum() - minimum();
    // Straight down is the start of the range, and the value grows clockwise round the circle.
    const auto angleOf = [&](double v) { return 1.5 * pi - 2 * pi * (v - minimum()) / span; };
    const auto at = [&](double a, double radius) {
        return QPointF(centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a));
    };
    painter.setPen(QPen(pal.color(group, QPalette::Mid), 1));
    for (int v = minimum(); v < maximum(); v += 15)
        painter.drawLine(at(angleOf(v), r - 4), at(angleOf(v), r - 1));
    QPen pointer(pal.color(group, QPalette::Highlight), 3);
    pointer.setCapStyle(Qt::RoundCap);
    painter.setPen(pointer);
    const double a = angleOf(value());
    painter.drawLine(at(a, 0.62 * r), at(a, r - 6));

    painter.setPen(pal.color(group, QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter, valueText());
}
