// Track bars of real values, as the framework has them: TTrackBar, a horizontal track bar with
// a Min, a Max, a Value and a Frequency (the step the value keeps to, counted from Min; 0 lets it
// take any value in between), and TComboTrackBar, an edit box of a number with a given number of
// decimals whose drop-down button opens such a track bar under it.
#pragma once

#include <QDoubleSpinBox>
#include <QWidget>

class QFrame;
class QSlider;
class QToolButton;

class TTrackBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double Min READ Min)
    Q_PROPERTY(double Max READ Max)
    Q_PROPERTY(double Value READ Value WRITE setValue NOTIFY valueChanged USER true)
    Q_PROPERTY(double Frequency READ Frequency)
public:
    // A track bar over [min, max] (swapped when given the wrong way round) at value.
    TTrackBar(double min, double max, double value, double frequency = 0,
              QWidget* parent = nullptr);

    double Min() const { return min_; }
    double Max() const { return max_; }
    double Value() const { return value_; }
    double Frequency() const { return frequency_; }

    // The value held into [Min, Max] and, with a Frequency, to the nearest of its steps; it is
    // kept exactly as given otherwise (the thumb stands at the nearest place it can show).
    // valueChanged follows a change.
    void setValue(double value);
    void setRange(double min, double max);
    void setFrequency(double frequency);

    // The number of places the thumb can stand at beyond the first: the Frequency's steps, or
    // for a continuous value fine steps that the eye cannot tell apart.
    int positions() const;
    // The value at thumb position pos (0 .. positions()), as a drag or a key puts it there.
    double valueAt(int pos) const;
    // Moves the thumb to pos as the mouse or a key would.
    void moveThumb(int pos);

signals:
    void valueChanged(double value);

private:
    double snapped(double v) const;
    int positionOf(double v) const;
    void placeThumb();

    QSlider* slider_ = nullptr;
    double min_ = 0, max_ = 1, value_ = 0, frequency_ = 0;
};

class TComboTrackBar : public QDoubleSpinBox {
    Q_OBJECT
public:
    // An edit box over [min, max] showing decimals decimals, at value; the track bar under its
    // drop-down button moves it continuously over the same range.
    TComboTrackBar(double min, double max, int decimals, double value, QWidget* parent = nullptr);

    TTrackBar* track() const { return track_; }
    QToolButton* dropButton() const { return dropButton_; }
    // Opens the track bar under the box (as the drop-down button does); it closes on a click
    // elsewhere or Escape.
    void dropDown();
    bool isDroppedDown() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int buttonWidth() const;

    QToolButton* dropButton_ = nullptr;
    QFrame* popup_ = nullptr;
    TTrackBar* track_ = nullptr;
};
