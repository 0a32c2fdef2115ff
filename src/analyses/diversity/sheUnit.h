// The "SHE analysis" window: the samples pooled cumulatively in column order, with ln S,
// Shannon's H and ln E of each pool drawn against its number of individuals (page "Plot") and
// listed (page "Numbers").
#pragma once

#include "analyses/diversity/sheCalc.h"
#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class TResultGrid;

class TsheForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TsheForm(QWidget* owner);
    ~TsheForm() override;

    // Takes the selection, computes, draws, fills the grid and shows the window; after an error
    // box the window keeps what it showed.
    void execute() override;
    void columnsplot();
    void fillgrid();

    TmyarrayP arr;
    int m = 0, n = 0;
    int she_err = 0;
    she::Result result;

    QCheckBox* lognCheck = nullptr;
    QCheckBox* flipCheck = nullptr;
    TResultGrid* numbersGrid = nullptr;
    GraphSlot plot;
};
