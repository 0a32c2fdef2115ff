// The "Species packing (Gaussian)" window: Gaussian response curves of every taxon along the
// gradient in the first selected column, drawn together with a legend or one at a time with the
// taxon's data, and their optimum, tolerance and maximum in a table.
#pragma once

#include "analyses/fitting/speciespackCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class TResultGrid;

class TspeciespackForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TspeciespackForm(QWidget* owner);
    ~TspeciespackForm() override;

    void execute() override;
    // Fits every taxon; the refusal when no taxon has a curve, else an empty text.
    QString compute();
    void columnsplot();
    void filltable();

    TmyarrayP arr;
    int M = 0;  // rows
    int N = 0;  // taxa: data columns less the gradient
    speciespack::Result result;
    bool newSelection = false;  // the graph's axis titles are still to be set

    QComboBox* taxaCombo = nullptr;
    QCheckBox* flipCheck = nullptr;
    TResultGrid* numbersGrid = nullptr;
    GraphSlot graph;
};
