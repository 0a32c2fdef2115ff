// The "Spatial autocorrelation" window: a Moran's I correlogram of z at points (x, y) over
// distance classes, with its critical level, or the histogram of the pair distances.
#pragma once

#include "analyses/geometry/spatautocorrCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class TResultGrid;

class TspatautocorrForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TspatautocorrForm(QWidget* owner);
    ~TspatautocorrForm() override;

    void execute() override;
    // Reads the class count, computes the classes and draws.
    void columnsplot();
    void fillgrid();

    TmyarrayP arr;
    spatautocorr::Points points;
    spatautocorr::Bins bins;
    int numbins = 10;

    GraphSlot plot;
    QCheckBox* critCheck = nullptr;
    QLineEdit* binsEdit = nullptr;
    QRadioButton* moranRadio = nullptr;
    QRadioButton* countsRadio = nullptr;
    TResultGrid* numbersGrid = nullptr;
};
