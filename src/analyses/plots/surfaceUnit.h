// The surface plot: the selected matrix as a surface over rows (x) and columns (z), heights
// coloured by the cold-hot ramp and/or lit, inside three grid planes; turned with the azimuth and
// elevation controls or by dragging; copied, printed or saved as a JPG picture.
#pragma once

#include <array>
#include <vector>

#include "core/arrays.h"
#include "platform/baseform.h"
#include "platform/view3d.h"

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;
class TArcDial;
class TTrackBar;

class TsurfaceForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TsurfaceForm(QWidget* owner);
    ~TsurfaceForm() override;

    void execute() override;
    void copyButtonClick() override;
    void savejpgButtonClick();
    // The mesh from the matrix: two triangles per cell, fitted into its box and scaled.
    void GenerateMesh();
    // Puts the mesh, in the chosen style, and the grid planes into the scene.
    void buildscene();
    void setcamera();

    TmyarrayP arr;
    int colorscheme = 0;
    double exag = 1;
    std::vector<TAlphaColor> BMP;    // the colour ramp, 360 entries from cold to hot
    std::vector<Vec3> meshVertices;  // fitted into the box, before the height exaggeration
    std::vector<std::array<int, 3>> meshTriangles;
    std::vector<double> meshTexture;  // per vertex: 0 at the lowest value, 1 at the highest
    double xscale = 40, yscale = 19, zscale = 40;

    TViewport3D* viewport = nullptr;
    TArcDial* AziDial = nullptr;
    QSlider* eleTrack = nullptr;
    QLabel* eLabel = nullptr;
    TTrackBar* exaTrack = nullptr;
    QLabel* exaLabel = nullptr;
    QComboBox* shadingCombo = nullptr;
    QSlider* lightelTrack = nullptr;
    QLabel* lightelLabel = nullptr;
    QPushButton* savejpgButton = nullptr;

private:
    void setlight();
};
