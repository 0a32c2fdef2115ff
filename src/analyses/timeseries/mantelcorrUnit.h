// The "Mantel correlogram" window: the mean similarity of the rows of a multivariate sequence by
// lag, its cosine spectrum and the scalogram of pair similarities by position and distance.
#pragma once

#include "analyses/timeseries/mantelcorrCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QComboBox;
class TResultGrid;

class TmantelcorrForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TmantelcorrForm(QWidget* owner);
    ~TmantelcorrForm() override;

    void execute() override;
    void compute();
    void redrawcorr();
    void redrawspec();
    void redrawarch();

    TmyarrayP arr;
    TarrayDD cmat;
    mantelcorr::MantelcorrResult result;  // of the last computation without an error

    GraphSlot corrPlot, specPlot, archPlot;
    QComboBox* corrCombo = nullptr;
    QComboBox* plotCombo = nullptr;
    TResultGrid* correlogramGrid = nullptr;
    TResultGrid* spectrumGrid = nullptr;
};
