// The "Nearest neighbours analysis" window: Clark and Evans's test of a 2-D point pattern with
// a choice of area and edge correction, the histogram of nearest-neighbour distances with the
// expected curve, and each point's distance and direction.
#pragma once

#include "analyses/geometry/neighbourCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QComboBox;
class QSpinBox;
class THTMLText;
class TResultGrid;

class TneighbourForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TneighbourForm(QWidget* owner);
    ~TneighbourForm() override;

    void execute() override;
    void compute();
    void columnsplot();

    TcolumnsP columns;
    int N = 0;
    TarrayD vec1, vec2;
    neighbour::NeighbourResult result;
    double startbin = 0, endbin = 0;

    GraphSlot plot;
    THTMLText* statisticsText = nullptr;
    TResultGrid* distancesGrid = nullptr;
    QComboBox* areaCombo = nullptr;
    QComboBox* edgeCombo = nullptr;
    QSpinBox* binsSpin = nullptr;
};
