// The "Taxonomic distinctness" window: taxonomic diversity and distinctness of every sample of
// a taxa x samples table with one to six group columns of taxonomic levels, each with 95% limits
// from random subsamples of the pooled individuals.
#pragma once

#include "core/arrays.h"
#include "platform/baseform.h"

class TResultGrid;

class TdistinctForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TdistinctForm(QWidget* owner);
    ~TdistinctForm() override;

    void execute() override;
    void compute();

    TmyarrayP arr;  // released at the end of compute
    int M = 0, N = 0, levels = 0;
    TResultGrid* distinctGrid = nullptr;
};
