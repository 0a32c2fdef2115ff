// The controls shared by the windows with a 3-D view: the azimuth spin box and the elevation
// slider that turn the camera (and follow a drag in the view), the zoom and light sliders,
// sliders with their value label below them, and saving the view as a JPG picture.
#pragma once

#include <QString>
#include <functional>

class QLabel;
class QObject;
class QSlider;
class QSpinBox;
class QVBoxLayout;
class TbaseForm;
class TViewport3D;

// A horizontal slider named name over [min, max] at value, placed before its value label, which
// shows text at first.
QSlider* addViewTrack(TbaseForm& form, QVBoxLayout* panel, const QString& name, int min, int max,
                      int value, QLabel*& label, const QString& text);

// On every change of track, label shows textOf(value) and then changed runs.
void followViewTrack(QObject* context, QSlider* track, QLabel* label,
                     std::function<QString(int)> textOf, std::function<void()> changed);

// "Azimuth:" with the wrapping spin box AziDial (-360 .. 360, at azimuth) and "Elevation:" with
// the slider eleTrack (eleMin .. eleMax, at elevation) and its value label; turned runs on every
// change. A drag in view turns the azimuth by -dx/2 and the elevation by dy/2 degrees.
void addViewTurnControls(TbaseForm& form, QVBoxLayout* panel, TViewport3D* view, int azimuth,
                         int eleMin, int eleMax, int elevation, std::function<void()> turned,
                         QSpinBox*& AziDial, QSlider*& eleTrack, QLabel*& eLabel);

// "Zoom:" with the slider zoomTrack (1 .. 10, at 7) and "Light elevation:" with lightelTrack
// (0 .. 180 degrees, at 120), each above its value label; zoomed runs on every zoom change and
// lit on every light change.
void addViewZoomLight(TbaseForm& form, QVBoxLayout* panel, std::function<void()> zoomed,
                      std::function<void()> lit, QSlider*& zoomTrack, QLabel*& zoomLabel,
                      QSlider*& lightelTrack, QLabel*& lightelLabel);

// "Save JPG image": asks for a file (".jpg" added when the name has no suffix) and saves the
// view's picture there; an error box when it cannot be written.
void saveViewJpg(TViewport3D* view);
