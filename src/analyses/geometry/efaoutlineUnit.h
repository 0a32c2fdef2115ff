// The outline drawing the elliptic Fourier windows share: an outline rebuilt from its harmonics
// as one unfilled blue polygon, on axes of equal span; and the pages the outline PCA windows
// (EFA PCA, the common allometric component) share.
#pragma once

#include <QString>
#include <functional>

#include "analyses/geometry/efaPCACalc.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "kit/pcapages.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QSpinBox;
class TResultGrid;
struct grcontext;

// Rebuilds 100 points from harmonics 1..nharm of a, b, c, d and the offsets (efainverse),
// appends them as one Polygon on layer 0 (opaque blue outline, transparent fill, solid), then
// autoscales and widens the narrower axis about its centre to the span of the wider one.
void plotefaoutline(grcontext* grc, int nharm, const TarrayD& a, const TarrayD& b, const TarrayD& c,
                    const TarrayD& d, double a0, double c0);

// ---- The pages the outline PCA windows share ----

namespace efaoutline {

// The Summary page's options of the outline windows: "Modes:" (modesSpin, 4 .. 40 at 20) and
// "Invariant to rotation+start" (rotCheck) at the head of the panel.
void addModesControls(TbaseForm& form, QBoxLayout* panel, QSpinBox*& modesSpin,
                      QCheckBox*& rotCheck);

// The "Deformations" page (PaintBox2, graphsetButton2) attached to slot: "Component:"
// (shapeCombo), "Score" (scoreSpin, in steps of 0.01) and "Eigenvalue scale" (eigenvalCheck),
// each redrawing by redraw.
TbaseForm::GraphPage addDeformationPage(TbaseForm& form, GraphSlot& slot, QComboBox*& shapeCombo,
                                        QDoubleSpinBox*& scoreSpin, QCheckBox*& eigenvalCheck,
                                        std::function<void()> redraw);

// The loadings of component c of V scaled by sqrt(d[c]) with eigenvalueScale (0 for an eigenvalue
// that is not positive), [1..km].
TarrayD scaledLoading(const TarrayDD& V, const TarrayD& d, int c, int km, bool eigenvalueScale);

// The mean outline moved along loading by score, drawn on the deformation page.
void plotDeformation(GraphSlot& slot, const TarrayD& meanshape, const TarrayD& loading,
                     double score, int kmax, const efapca::Coefficients& coefficients);

// The first refusal of a selection of outlines (x1, y1, x2, ... per row), empty when it passes:
// the column count, fewer than 2 rows, with columnLimit more than 10,000 columns, a missing
// value.
QString checkOutlines(const Tmyarray& arr, bool columnLimit);

}  // namespace efaoutline

// What the outline PCA windows share: the selection of outlines, the modes of the last analysis
// with its coefficients and mean outline, and the pages Summary (the modes controls first),
// Scatter plot, Scores, Deformations, (Loadings), Scree plot, whose options act only on a complete
// analysis of a held selection. Nothing is computed until "Compute" is pressed.
class TefaOutlineBase : public TbaseForm, public pcapages::ScatterControls {
    Q_OBJECT
public:
    ~TefaOutlineBase() override;

    // The analysis with the options shown ("Compute").
    virtual void recompute() = 0;
    virtual void drawScatter() = 0;      // scatter plot
    virtual void drawDeformation() = 0;  // deformation
    virtual void drawScree() = 0;        // scree plot

    TmyarrayP arr;  // the held selection
    int M = 0, N = 0, N2 = 0;
    int kmax = 0;
    // The last complete analysis's coefficients and mean outline.
    efapca::Coefficients coefficients;
    TarrayD meanshape;

    TResultGrid* summaryGrid = nullptr;
    QSpinBox* modesSpin = nullptr;
    QCheckBox* rotCheck = nullptr;
    QPushButton* recomputeButton = nullptr;

    TResultGrid* scoresGrid = nullptr;  // scores
    QComboBox* shapeCombo = nullptr;
    QDoubleSpinBox* scoreSpin = nullptr;
    QCheckBox* eigenvalCheck = nullptr;
    QCheckBox* brstickCheck = nullptr;

    GraphSlot scatterGraph;  // PaintBox1
    GraphSlot deformGraph;   // PaintBox2
    GraphSlot screeGraph;    // PaintBox3

protected:
    TefaOutlineBase(QWidget* owner, const QString& caption);
    // The Summary page with the modes controls; returns its options column for the window's
    // own options, which end with addComputeButton.
    QVBoxLayout* buildSummaryPage();
    void addComputeButton(QVBoxLayout* options);
    // The result pages, with loadings a "Loadings" table page (returned) before the scree plot;
    // then the busy indicator, the options off.
    TResultGrid* buildResultPages(bool loadings);
    // The first steps of execute: the options off until the selection passes; the selection
    // taken and checked (checkOutlines) and held. False after a refusal.
    bool takeOutlines(bool columnLimit);
    void enableoptions(bool on);
    // After the coefficients of an analysis: when an outline failed, its message and "Error in
    // EFA", the options as before this analysis, and true.
    bool refuseFailedOutline(const efapca::Coefficients& c);

private:
    std::vector<QWidget*> resultOptions;
};
