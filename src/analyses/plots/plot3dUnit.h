// The 3-D scatter/bubble plot: rows of three columns (or several column triples) as spheres in a
// box with ticks, tick values and axis titles; a fourth column sizes the spheres. Spheres,
// spheres on sticks or bars standing on the floor; turned by the azimuth and elevation controls
// or by dragging the view; copied, printed or saved as a JPG picture.
#pragma once

#include "core/arrays.h"
#include "platform/baseform.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class TArcDial;
class TTrackBar;
class TViewport3D;

class Tplot3dForm : public TbaseForm {
    Q_OBJECT
public:
    explicit Tplot3dForm(QWidget* owner);
    ~Tplot3dForm() override;

    void execute() override;
    void copyButtonClick() override;
    void savejpgButtonClick();
    void setcamera();
    // Builds the scene from the points and the options (spheres, sticks, box, ticks, titles).
    void plotpoints();
    // Size of point k's sphere (scene units) as the size track stands.
    double spheresize(int k) const;
    int tickmarks(double x) const;

    TmyarrayP arr;
    TarrayD vecx, vecy, vecz, vecbub;  // from index 1
    TarrayCol colors;
    bool hasbubble = false;
    int num = 0;
    double minw = 0, maxw = 0;
    double cx = 0, cy = 0, cz = 0;
    double minx2 = 0, maxx2 = 0, miny2 = 0, maxy2 = 0, minz2 = 0, maxz2 = 0;
    double boundsphere_radius = 1;
    double def_size = 0.04;
    std::vector<double> xticks, yticks, zticks;      // tick values drawn along each axis
    QStringList xticktexts, yticktexts, zticktexts;  // and their labels

    TViewport3D* viewport = nullptr;
    TArcDial* AziDial = nullptr;
    QSlider* eleTrack = nullptr;
    QLabel* eLabel = nullptr;
    TTrackBar* zoomTrack = nullptr;
    QLabel* zoomLabel = nullptr;
    QSlider* lightelTrack = nullptr;
    QLabel* lightelLabel = nullptr;
    QSlider* sizeTrack = nullptr;
    QLabel* sizeLabel = nullptr;
    QComboBox* typeComboBox = nullptr;
    QPushButton* savejpgButton = nullptr;

private:
    void setlight();
};
