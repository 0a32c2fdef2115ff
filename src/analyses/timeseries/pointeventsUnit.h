// The "Point events" window: the Laplace test for a trend in the density of events and the
// exponential waiting-time test of a Poisson process for a column of event times.
#pragma once

#include "analyses/timeseries/pointeventsCalc.h"
#include "platform/baseform.h"

class THTMLText;

class TpointeventsForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TpointeventsForm(QWidget* owner);
    ~TpointeventsForm() override;

    void execute() override;
    void compute();

    TcolumnsP columns;
    Tcolumn* col1 = nullptr;
    TarrayD vec;  // [1..N]: the event times, ascending
    int N = 0;
    THTMLText* reportText = nullptr;
};
