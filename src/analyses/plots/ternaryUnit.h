// The Ternary plot window (Plot > Ternary plot): rows of three columns as compositions in an
// equilateral triangle; a fourth column as bubbles of proportional size or as a colour map
// interpolated over the triangle.
#pragma once

#include "core/arrays.h"
#include "graphics/plotform.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class TComboTrackBar;
class QRadioButton;

struct TernaryOptions {
    bool finegrid = false;     // "Fine grid"
    bool rowlabels = false;    // "Row labels"
    bool grouplabels = false;  // "Group labels"
    bool hulls = false;        // "Convex hulls"
    bool map = false;          // fourth column as "Gridded map" (else "Bubbles")
    double bubblesize = 0;     // 0..100
    bool subtract = false;     // "Subtract minimum"
};

// Adds the triangle, its grid, the rows (symbols, or bubbles of the fourth column), their
// labels, the gridded map and the group overlays to a started context and scales it. Returns false,
// after the error box "A row contains all zeros", when a row's three known values are all 0: the
// graph is then left without objects and is not to be drawn.
bool buildTernaryPlot(grcontext* grc, const Tmyarray& arr, const TernaryOptions& options);

class TternaryForm : public TplotForm {
    Q_OBJECT
public:
    explicit TternaryForm(QWidget* owner);
    ~TternaryForm() override;

    TmyarrayP arr;
    int M2 = 0;  // distinct points of the gridded map

    QCheckBox* finegridCheck = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QCheckBox* grouplabelsCheck = nullptr;
    QCheckBox* convexCheck = nullptr;
    QGroupBox* fourthColumnGroup = nullptr;  // "Fourth column as"
    QRadioButton* bubblesRadio = nullptr;
    QRadioButton* mapRadio = nullptr;
    QLabel* bubbleLabel = nullptr;  // "Bubble size"
    TComboTrackBar* bubbleComboTrackBar = nullptr;
    QCheckBox* subtractCheck = nullptr;

    QWidget* boxFrame = nullptr;  // holds PaintBox1 left of the options panel

    void execute() override;
    void columnsplot() override;
    TernaryOptions options() const;
    // The paint box as wide and as high as the window's width less the 181-pixel panel.
    void FormResize();

protected:
    void resizeEvent(QResizeEvent* event) override;
};
