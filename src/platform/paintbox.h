// A paint box: shows its window's bitmap as it stands and reports resizes and mouse actions.
// The window draws into the bitmap (through the graph engine) and repaints the box.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class QPainter;

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr, QSize designSize = QSize(600, 450));

    // The window's bitmap, created at the box's design size.
    QImage bitmap;

    // Handlers set by the window (called after the box has its new size).
    std::function<void()> onResize;
    std::function<void(QMouseEvent*)> onMouseDown;
    std::function<void(QMouseEvent*)> onMouseMove;
    std::function<void(QMouseEvent*)> onMouseUp;
    // Draws the box's picture with a painter of a printer or another vector device, at the
    // bitmap's size, so that a printed graph keeps its lines and texts sharp; false when it drew
    // nothing (the bitmap is printed then).
    std::function<bool(QPainter&)> paintVectors;

    // Resizes the bitmap to the box (whole pixels); the contents are cleared to white.
    void fitBitmap();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
