// The "Combine errors" window: measurements with standard errors combined into the
// inverse-variance weighted mean, over a histogram of the values with their summed error curves.
#pragma once

#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class TcombineerrorsForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TcombineerrorsForm(QWidget* owner);
    ~TcombineerrorsForm() override;

    void execute() override;
    void columnsplot();
    // Copies "Weighted mean: m<TAB>Standard error: s".
    void copyButtonClick() override;

    TmyarrayP arr;
    TarrayD vec1, vec2;  // used values and standard errors [1..n]
    int n = 0;
    int numbins = 0;
    double startbin = 0, endbin = 0;

    QSpinBox* binsSpin = nullptr;
    QLineEdit* startEdit = nullptr;
    QLineEdit* endEdit = nullptr;
    QCheckBox* flipCheck = nullptr;
    QLabel* meanLabel = nullptr;
    QLabel* stdLabel = nullptr;
    GraphSlot graph;

private:
    bool updating = false;  // the plot writes the option boxes
};
