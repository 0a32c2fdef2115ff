#include "platform/paintbox.h"

#include <QImage>
#include <QPainter>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setMinimumSize(1, 1);
}

void TPaintBox::setBitmap(const QImage* bitmap) {
    bitmap_ = bitmap;
    update();
}

void TPaintBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (bitmap_ && !bitmap_->isNull()) p.drawImage(QPoint(0, 0), *bitmap_);
    if (OnPaint) OnPaint(this, p);
}

void TPaintBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (OnResize) OnResize(this);
    emit resized();
}
