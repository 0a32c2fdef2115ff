// The "Diversity permutation test" window: eleven diversity quantities of two samples (two
// columns of taxon counts) and, for each, the probability of a difference at least as large
// between two random samples of the pooled individuals, from 9999 random tables.
#pragma once

#include "core/arrays.h"
#include "platform/baseform.h"

class TResultGrid;

class TdivcompareForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TdivcompareForm(QWidget* owner);
    ~TdivcompareForm() override;

    // Takes the selection, shows the window and computes; returns at once while computing.
    void execute() override;
    void compute();

    TmyarrayP arr;
    int M = 0;
    TResultGrid* divpermGrid = nullptr;
};
