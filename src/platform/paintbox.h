// A paint box: shows its window's bitmap (a QImage the window owns) and reports resizes, so
// that the window can resize the bitmap and redraw its graph.
#pragma once

#include <QWidget>
#include <functional>

class QImage;

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);

    // The bitmap shown (not owned); null shows nothing.
    void setBitmap(const QImage* bitmap);
    const QImage* bitmap() const { return bitmap_; }
    // Called after every change of size (the window's resize handling).
    std::function<void(TPaintBox*)> OnResize;
    // Called at the end of each paint (the window's paint handler, when it draws more).
    std::function<void(TPaintBox*, QPainter&)> OnPaint;
    void Repaint() { update(); }

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    const QImage* bitmap_ = nullptr;
};
