// The XY graph with error bars (Plot > XY with error bars): groups of four selected columns, x,
// y, x error and y error, as points or a line with horizontal and vertical error bars.
#pragma once

#include "core/arrays.h"
#include "graphics/plotform.h"
#include "analyses/plots/graphXYUnit.h"

class QCheckBox;
class QGroupBox;
class QRadioButton;

struct XYErrorOptions {
    bool line = false;  // "Line" (else "Points")
    XYOverlays overlays;
    bool flip = false;  // "Flip axes"
};

// Adds every quadruple of the columns to a started context and scales it: points or line,
// labels and overlays as in the XY graph, then black error bars of half-length x error and
// y error (positive and known ones only) in layer 1. The bars count for the ranges.
void buildXYErrorGraph(grcontext* grc, const Tcolumns& columns, const XYErrorOptions& options);

// N2 counts the column quadruples.
class TgraphXYerrorForm : public TxyGroupsForm {
    Q_OBJECT
public:
    explicit TgraphXYerrorForm(QWidget* owner);
    ~TgraphXYerrorForm() override;

    QGroupBox* styleGroupBox = nullptr;  // "Plot style"
    QRadioButton* lineRadioButton = nullptr;
    QRadioButton* pointsRadioButton = nullptr;

    void execute() override;
    void columnsplot() override;
    XYErrorOptions options() const;
};
