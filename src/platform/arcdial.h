// The framework's arc dial: a round dial whose pointer stands at its value in whole degrees and
// which writes that value in its middle. Dragging the pointer round with the mouse (or the
// wheel, or the arrow keys) turns it; past the end of its range it goes on from the start, so
// that it turns round and round.
#pragma once

#include <QDial>

class TArcDial : public QDial {
    Q_OBJECT
public:
    // A dial over -180 .. 180 degrees (the same place) at value, wrapped into that range.
    explicit TArcDial(int value = 0, QWidget* parent = nullptr);

    // The value as the dial writes it: "-90°".
    QString valueText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
