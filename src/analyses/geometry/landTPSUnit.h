// The thin-plate spline deformation window: the spline taking one 2-D landmark configuration
// (the mean shape or a row) onto another row, drawn as the target landmarks, a deformed grid
// (optionally coloured by the local expansion factor), the principal strains at the landmarks
// and the displacement vectors.
#pragma once

#include "analyses/geometry/landTPSCalc.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

class TlandTPSForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TlandTPSForm(QWidget* owner);
    ~TlandTPSForm() override;

    void execute() override;
    // Solves the spline for the chosen pair and draws everything.
    void columnsplot();

    TmyarrayP arr;
    int M = 0, k = 0;
    landtps::Shape source, target;
    landtps::Spline spline;
    double xstart = 0, xend = 1, ystart = 0, yend = 1;

    QComboBox* fromCombo = nullptr;
    QComboBox* toCombo = nullptr;
    QCheckBox* vectorCheck = nullptr;
    QCheckBox* splineCheck = nullptr;
    QCheckBox* jacobiCheck = nullptr;
    QCheckBox* linkCheck = nullptr;
    QCheckBox* strainCheck = nullptr;
    QSpinBox* gridlinesSpin = nullptr;
    QCheckBox* extendxCheck = nullptr;
    QCheckBox* extendyCheck = nullptr;

    GraphSlot graph;  // PaintBox1
};
