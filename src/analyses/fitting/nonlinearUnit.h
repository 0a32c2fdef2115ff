// The "Nonlinear fit" window: one of nine equations fitted to the pairs of two selected columns,
// chosen in a list at the right of the graph; the parameters, the corrected Akaike value and,
// on request, bootstrap intervals with a 95 % band of the curve.
#pragma once

#include "analyses/fitting/nonlinearCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QLabel;
class QListWidget;

class TnonlinearForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TnonlinearForm(QWidget* owner);
    ~TnonlinearForm() override;

    void execute() override;
    // Fits the equation selected in the list and updates the labels and the graph; a check that
    // fails shows its message and leaves everything as it was.
    void compute();
    // The bootstrap of the fit shown (run by compute when "95% confidence" is checked).
    void bootstrap();
    void columnsplot();

    TcolumnsP columns;
    TarrayD vec1, vec2;  // x and y of the N complete pairs
    int N = 0;
    double minx = 0, maxx = 0, maxy = 0;
    int eqShown = -1;  // the equation whose fit a, b, c are (-1 before the first)
    double a = 0, b = 0, c = 0;
    nonlinear::Curve curve;  // of the fit shown
    double alo = NAN, ahi = NAN, blo = NAN, bhi = NAN, clo = NAN, chi = NAN;
    TarrayD conflo, confhi;  // [1..100]; empty when no band is shown
    nonlinear::BootstrapOptions bootOptions;

    // The equation list under the header "Function": per equation its caption, its description
    // and a small picture of the curve; the selected row is the equation number.
    QListWidget* equationList = nullptr;
    QCheckBox* confCheck = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QLabel* cCaption = nullptr;  // "c:"
    QLabel* aLabel = nullptr;
    QLabel* bLabel = nullptr;
    QLabel* cLabel = nullptr;
    QLabel* aconfLabel = nullptr;
    QLabel* bconfLabel = nullptr;
    QLabel* cconfLabel = nullptr;
    QLabel* aicLabel = nullptr;
    GraphSlot graph;

private:
    void hideIntervals();
};
