// The "Runs test" window: the runs test of randomness of one column, on the data as two kinds,
// about the mean, or up and down, with its normal and Monte Carlo probabilities.
#pragma once

#include "analyses/timeseries/runsCalc.h"
#include "platform/baseform.h"

class QRadioButton;
class THTMLText;

class TrunsForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TrunsForm(QWidget* owner);
    ~TrunsForm() override;

    void execute() override;
    // The test on vec with the checked preprocessing; writes the report.
    void compute();

    TcolumnsP columns;
    Tcolumn* col1 = nullptr;
    TarrayD vec{0.0};  // the known values in order [1..N]
    int N = 0;

    QRadioButton* noneRadio = nullptr;
    QRadioButton* meanRadio = nullptr;
    QRadioButton* diffRadio = nullptr;
    THTMLText* reportText = nullptr;
};
