// The landmark regression window: every landmark coordinate regressed on one independent
// variable, with a plot of one regression, the overall statistics and MANOVA, the tables of
// coefficients, residuals and predictions, and the shape predicted at a chosen value as a
// deformation grid from the shape at the middle of the range.
#pragma once

#include "analyses/geometry/landlinregCalc.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;
class THTMLText;
class TResultGrid;

class TlandlinregForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TlandlinregForm(QWidget* owner);
    ~TlandlinregForm() override;

    void execute() override;
    void compute();
    void columnsplot();       // "Plot"
    void plotDeformations();  // "Deformations"
    void filltable();         // "Numbers"

    // What the "Numbers" table shows.
    enum class NumbersTable { SlopesAndIntercepts, Residuals, Predictions };
    static constexpr const char* numbersTableNames[] = {"Slopes and intercepts", "Residuals",
                                                        "Predictions"};

    TmyarrayP orgarr;
    int M = 0, N = 0;
    landlinreg::Result result;
    bool first = false;
    double score = 0;
    double xstart = 0, xend = 1, ystart = 0, yend = 1;

    QComboBox* varCombo = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QLabel* slopeLabel = nullptr;
    QLabel* intLabel = nullptr;
    QLabel* erraLabel = nullptr;
    QLabel* errbLabel = nullptr;
    QLabel* rLabel = nullptr;
    QLabel* pLabel = nullptr;
    THTMLText* stat_HTMLText = nullptr;
    QComboBox* gridCombo = nullptr;
    TResultGrid* numbersGrid = nullptr;
    QCheckBox* splineCheck = nullptr;
    QCheckBox* jacobiCheck = nullptr;
    QCheckBox* linkCheck = nullptr;
    QSpinBox* gridlinesSpin = nullptr;
    QLabel* indvarLabel = nullptr;
    QDoubleSpinBox* scoreSpin = nullptr;

    GraphSlot plotGraph;    // PaintBox1
    GraphSlot deformGraph;  // PaintBox2
};
