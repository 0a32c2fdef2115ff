// The pages the principal-component windows share (the PCA window, the landmark PCA windows and
// the elliptic Fourier PCA and allometric windows): the Summary page's option panel, the scatter
// plot of scores with its controls, the scree plot with the broken-stick model and bootstrap
// bars, the Score spin box of a deformation page, the axis lists, the bootstrap count and the
// table fill. What differs between the windows is passed in.
#pragma once

#include <functional>

#include "analyses/multivariate/pcaCalc.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "kit/axischoice.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class TResultGrid;
namespace pca {
struct TableText;
}

namespace pcapages {

// Design size of the windows' paint boxes.
QSize graphSize();

// Places the Summary grid at the left of its page and a column of options (the panel
// "summaryOptions", 170 wide) at its right; returns the column's layout.
QVBoxLayout* addSummaryPanel(TResultGrid* summaryGrid);

// Reads "Bootstrap N:" as a plain integer into bootn: any integer, the computation deciding what
// it means (the PCA takes 0 and less as no bootstrap), unlike the core's readBootCount, which
// holds a count to 39 - 1000000. False, after form's error box with the conversion's message,
// when the text is not an integer.
bool readReplicateCount(TbaseForm& form, QLineEdit* bootEdit, int& bootn);

// The axis lists after an analysis of naxes axes: "PC 1" .. in the X, Y and component lists
// (the component list up to compLimit items), X on PC 1, Y on PC 2 (PC 1 with one axis), the
// component on PC 1. No change signal is sent.
void fillAxisLists(QComboBox* pc1Combo, QComboBox* pc2Combo, QComboBox* compCombo, int naxes,
                   int compLimit = 1 << 30);

// A table text as the rows of a grid.
void fillTable(TResultGrid* grid, const pca::TableText& table);

// The controls of a scatter plot of scores. The windows hold them as their own members.
struct ScatterControls {
    QComboBox* pc1Combo = nullptr;
    QComboBox* pc2Combo = nullptr;
    QCheckBox* ellipseCheck = nullptr;
    QCheckBox* convexCheck = nullptr;
    QCheckBox* mstCheck = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QCheckBox* grouplabelsCheck = nullptr;  // null where the window has no group labels
    QCheckBox* biplotCheck = nullptr;       // null where the window has no biplot
    QCheckBox* scaleCheck = nullptr;
    kit::AxisChoice axes() const { return {pc1Combo, pc2Combo}; }
};

// Which scatter controls a window has and what "Eigenvalue scale" does.
struct ScatterSetup {
    QString detachName;  // the "Detach tab" button's name; empty for none
    // Group labels and Biplot after Row labels, Eigenvalue scale last (else Eigenvalue scale
    // after the Y axis list and no group labels or biplot).
    bool full = true;
    bool detachLast = false;            // keepGraphButtonsLast's detachToo
    std::function<void()> replot;       // on any change
    std::function<void()> scaleChange;  // on Eigenvalue scale (replot when empty)
};

// The "Scatter plot" page (PaintBox1, graphsetButton) attached to slot, with its controls.
TbaseForm::GraphPage addScatterPage(TbaseForm& form, GraphSlot& slot, ScatterControls& c,
                                    const ScatterSetup& setup);

// The "Scree plot" page (PaintBox3, graphsetButton3, the detach button named detachName where
// not empty) attached to slot, with its "Broken stick" box (brstickCheck) redrawing by replot.
TbaseForm::GraphPage addScreePage(TbaseForm& form, GraphSlot& slot, const QString& detachName,
                                  bool detachLast, QCheckBox*& brstickCheck,
                                  std::function<void()> replot);

// The "Score" spin box of a deformation page (scoreSpin, -10 .. 10 in steps of step, 2
// decimals, at 0.1) placed in panel, redrawing by redraw.
QDoubleSpinBox* addScoreSpin(TbaseForm& form, QBoxLayout* panel, double step,
                             std::function<void()> redraw);

// A scatter plot of scores: the axis titles, and where x is given the rows' symbols, a biplot
// of the analysis's variables (where the window has one and it is ticked), the row labels and
// the group overlays of arr's first group column that are ticked (plotordination; the
// spanning tree joins all points of x).
struct Scatter {
    QString xlabel, ylabel;
    const TarrayD* x = nullptr;  // null: axes only
    const TarrayD* y = nullptr;
    // The biplot's analysis, its two components and whether scores are eigenvalue-scaled.
    const pca::Analysis* biplot = nullptr;
    int a = 0, b = 0;
    bool scale = false;
    bool frameOff = false;     // the first drawing turns the frame off
    bool rescaleFirst = true;  // the scale follows the paint box before the drawing
};
void plotScatter(GraphSlot& slot, const Tmyarray& arr, const ScatterControls& c, const Scatter& s);

// The scree plot of percent[1..n] against 1..n: line and dots, the bootstrap's eigenvalue
// bars where bars is given, the broken-stick model with brokenStick, the x axis from 0 to n + 1.
// rescaleFirst: the scale follows the paint box before the drawing.
void plotScree(GraphSlot& slot, const TarrayD& percent, int n, const pca::BootstrapResult* bars,
               bool brokenStick, bool rescaleFirst = true);

}  // namespace pcapages
