// The "Ripley's K" window: K, L or L - d of a point pattern with the isotropic edge correction
// against an envelope of simulated Poisson patterns, as a graph and a table.
#pragma once

#include "analyses/geometry/ripleyCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TResultGrid;

class TripleyForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TripleyForm(QWidget* owner);
    ~TripleyForm() override;

    void execute() override;
    void compute();
    void columnsplot();

    // How the plot draws the curves.
    enum class PlotStyle { Graph, Points };
    static constexpr const char* plotStyleNames[] = {"Graph", "Points"};

    TcolumnsP columns;
    int N = 0;
    TarrayD vec1, vec2;
    ripley::RipleySetup setup;
    double A = 0;
    ripley::RipleyResult result;

    GraphSlot plot;
    TResultGrid* numbersGrid = nullptr;
    QComboBox* plotCombo = nullptr;
    QComboBox* curveCombo = nullptr;
    QCheckBox* confCheck = nullptr;
    QLineEdit* areaEdit = nullptr;
    QPushButton* computeButton = nullptr;
};
