// The web map window: the selected rows (latitude and longitude in decimal degrees) on a map, as
// point markers, as one polygon per group or as one line per group. It is made at start-up and
// lives for the whole run; closing it hides it, and every redraw takes the selection anew.
#pragma once

#include <QPointer>

#include "core/arrays.h"
#include "platform/baseform.h"

class QCheckBox;
class QRadioButton;
class TMapView;

class TgooglemapsForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TgooglemapsForm(QWidget* owner);
    ~TgooglemapsForm() override;

    // Shows the window and draws the selection.
    void execute() override;
    // Rebuilds the map's markers, polygons and lines from the current selection.
    void replot();
    // A picture of the map onto the clipboard.
    void copyButtonClick() override;

    TmyarrayP arr;  // the selection of the last redraw

    TMapView* mapView = nullptr;
    QRadioButton* roadRadio = nullptr;
    QRadioButton* satelliteRadio = nullptr;
    QRadioButton* terrainRadio = nullptr;
    QRadioButton* hybridRadio = nullptr;
    QRadioButton* pointsRadio = nullptr;
    QRadioButton* polygonRadio = nullptr;
    QRadioButton* lineRadio = nullptr;
    QCheckBox* labelCheck = nullptr;

protected:
    // Closing only hides the window.
    void closeEvent(QCloseEvent* event) override;

private:
    void mapTypeChange();
};

// The web map window of the run.
extern QPointer<TgooglemapsForm> googlemapsForm;
// The web map window of owner (the main window), made when the run has none yet (as in tests
// and the test driver, which make their main windows themselves).
TgooglemapsForm* startupGooglemapsForm(QWidget* owner);
