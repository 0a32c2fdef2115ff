// The controls shared by the windows with a 3-D view: the azimuth dial and the elevation slider
// that turn the camera (and follow a drag in the view), the zoom and light track bars, track bars
// with their value label below them, and saving the view as a JPG picture.
#pragma once

#include <QString>
#include <functional>

class QLabel;
class QObject;
class QSlider;
class QVBoxLayout;
class TArcDial;
class TTrackBar;
class TViewport3D;

// A caption (bold when asked) with, at its right, its value label named labelName showing text,
// and under them a horizontal slider of whole values named name over [min, max] at value.
QSlider* addViewTrack(QVBoxLayout* panel, const QString& caption, bool bold, const QString& name,
                      int min, int max, int value, QLabel*& label, const QString& labelName,
                      const QString& text);

// On every change of track, label shows textOf(value) and then changed runs.
void followViewTrack(QObject* context, QSlider* track, QLabel* label,
                     std::function<QString(int)> textOf, std::function<void()> changed);

// The same with a track bar of real values (continuous): the value label shows textOf(value), at
// first and on every change, after which changed runs.
TTrackBar* addViewTrackBar(QObject* context, QVBoxLayout* panel, const QString& caption, bool bold,
                           const QString& name, double min, double max, double value,
                           QLabel*& label, const QString& labelName,
                           std::function<QString(double)> textOf, std::function<void()> changed);

// "Azimuth:" beside the dial AziDial (wrapping round -180 .. 180 degrees, at azimuth, its value
// written on it) and "Elevation:" with its value label eLabel over the slider eleTrack (eleMin ..
// eleMax, at elevation); turned runs on every change. A drag in view turns the azimuth by -dx/2
// and the elevation by dy/2 degrees.
void addViewTurnControls(QObject* context, QVBoxLayout* panel, TViewport3D* view, int azimuth,
                         int eleMin, int eleMax, int elevation, std::function<void()> turned,
                         TArcDial*& AziDial, QSlider*& eleTrack, QLabel*& eLabel);

// "Zoom:" over the track bar zoomTrack (1 .. 10, at 7, its label zoomLabel with 3 significant
// digits) and "Light elevation:" over the slider lightelTrack (0 .. 180 degrees, at 120, its
// label lightelLabel); zoomed runs on every zoom change and lit on every light change.
void addViewZoomLight(QObject* context, QVBoxLayout* panel, std::function<void()> zoomed,
                      std::function<void()> lit, TTrackBar*& zoomTrack, QLabel*& zoomLabel,
                      QSlider*& lightelTrack, QLabel*& lightelLabel);

// "Save JPG image": asks for a file (".jpg" added when the name has no suffix) and saves the
// view's picture there; an error box when it cannot be written.
void saveViewJpg(TViewport3D* view);
