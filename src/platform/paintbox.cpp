/*
 * Keeps an image that starts white and copies it to the widget at each paint, while resize and
 * mouse events go to handlers that may be unset. A resize of the widget leaves the image as it was
 * until fitBitmap is called.
 */
#include "platform/paintbox.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent, QSize designSize)
    : QWidget(parent), bitmap(designSize, QImage::Format_ARGB32_Premultiplied) {
    bitmap.fill(Qt::white);
    setMinimumSize(50, 50);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TPaintBox::fitBitmap() {
    const QSize s = size();
    // An unchanged size returns here and so keeps the drawing; a new size discards it.
    if (s.width() <= 0 || s.height() <= 0 || s == bitmap.size()) return;
    bitmap = QImage(s, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(Qt::white);
}

void TPaintBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // A printer (or a PDF, SVG or picture) takes the drawing itself rather than its pixels.
    const QPaintEngine* engine = p.paintEngine();
    const bool vector =
        engine && (engine->type() == QPaintEngine::Pdf || engine->type() == QPaintEngine::SVG ||
                   engine->type() == QPaintEngine::Picture);
    if (vector && paintVectors && paintVectors(p)) return;
    // Drawn unscaled from the top left corner, so a bitmap smaller than the widget leaves the
    // white fill showing at the right and bottom.
    if (!bitmap.isNull()) p.drawImage(0, 0, bitmap);
}

void TPaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (onResize) onResize();
}

void TPaintBox::mousePressEvent(QMouseEvent* event) {
    if (onMouseDown) onMouseDown(event);
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove) onMouseMove(event);
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event) {
    if (onMouseUp) onMouseUp(event);
}
