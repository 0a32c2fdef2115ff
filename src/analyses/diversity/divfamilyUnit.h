// The "Diversity profiles" window: the Hill-number profile of every sample (a column of taxon
// counts) over the orders 0..3.96, with a bootstrap band on request; drawn on the page "Plot" and
// listed on the page "Numbers".
#pragma once

#include "core/arrays.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class TResultGrid;

class TdivfamilyForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TdivfamilyForm(QWidget* owner);
    ~TdivfamilyForm() override;

    // Takes the selection (missing cells take their column's mean), computes, draws, fills the
    // grid and shows the window.
    void execute() override;
    void compute();
    void bootdivfamily();
    void columnsplot();
    void fillgrid();

    TmyarrayP arr;
    int m = 0, n = 0;
    TarrayD avec;
    TarrayDD dxy, bootlo, boothi;  // [1..100][1..n]
    bool bootBandsReady = false;   // bootlo/boothi hold the bands of the current data

    QCheckBox* bootCheck = nullptr;
    TResultGrid* numbersGrid = nullptr;
    GraphSlot plot;
};
