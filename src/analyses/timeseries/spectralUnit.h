// The "Lomb periodogram" window: the Lomb-Scargle spectrum of one evenly or unevenly sampled
// series (one column of values, or a column of times and one of values), its highest peak with
// the probability that white noise gives it, and the 0.01 and 0.05 power levels, as a graph
// and as a table.
#pragma once

#include "analyses/timeseries/spectralCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QLabel;
class TResultGrid;

class TspectralForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TspectralForm(QWidget* owner);
    ~TspectralForm() override;

    void execute() override;
    void columnsplot();
    void fillgrid();

    TcolumnsP columns;
    TarrayD px2{0.0}, py2{0.0};  // frequencies and powers [1..nout]
    int nout = 0;
    int jmax = 0;
    double prob = NAN;
    double sig001 = NAN, sig005 = NAN;

    GraphSlot plot;
    QLabel* fLabel = nullptr;
    QLabel* powLabel = nullptr;
    QLabel* pLabel = nullptr;
    QLabel* p001Label = nullptr;
    QLabel* p005Label = nullptr;
    TResultGrid* numbersGrid = nullptr;
};
