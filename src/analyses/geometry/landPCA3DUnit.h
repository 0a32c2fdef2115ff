// The 3-D landmark PCA window: the computation and pages of the 2-D window on landmarks of
// three coordinates (x1, y1, z1, x2, ...), with a 3-D view in place of the deformation grid:
// the mean shape as spheres and each landmark's displacement along a component as a stick with
// an arrow head, under an orbiting camera, saved as a JPG picture.
#pragma once

#include "analyses/geometry/landpcaUnit.h"

class QLabel;
class QPushButton;
class QSlider;
class TArcDial;
class TTrackBar;
class TViewport3D;

class TlandPCA3DForm : public TlandpcaBase {
    Q_OBJECT
public:
    explicit TlandPCA3DForm(QWidget* owner);
    ~TlandPCA3DForm() override;

    // The view follows the component, score and scale (setsticksize).
    void drawDeformation() override;
    // Builds the view of the current computation.
    void plotpoints();
    void setcamera();
    void setlight();
    void copyButtonClick() override;
    void savejpgButtonClick();

    TarrayD vecx, vecy, vecz;  // the mean shape per landmark [1..N div 3]
    TarrayD lambdascaled;      // the chosen component's loadings as drawn [1..N]
    landpca::SceneBox box;
    double def_size = 0.04;

    QWidget* deformationsPage = nullptr;
    TViewport3D* Viewport3D1 = nullptr;
    TArcDial* AziDial = nullptr;
    QSlider* eleTrack = nullptr;
    QLabel* eLabel = nullptr;
    TTrackBar* zoomTrack = nullptr;
    QLabel* zoomLabel = nullptr;
    QSlider* lightelTrack = nullptr;
    QLabel* lightelLabel = nullptr;
    QPushButton* savejpgButton = nullptr;

protected:
    void computed3d() override;
};
