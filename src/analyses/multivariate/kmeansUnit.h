// The k-means window: asks for the number of clusters, partitions the selected rows by Lloyd's
// iterations from random starting rows and lists each row's cluster.
#pragma once

#include "core/arrays.h"
#include "platform/baseform.h"

class TResultGrid;

class TkmeansForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TkmeansForm(QWidget* owner);
    ~TkmeansForm() override;

    void execute() override;

    TResultGrid* kmeansGrid = nullptr;
    TmyarrayP arr;  // the selection, missing values replaced by their column means
    int nc = 0;     // clusters
    int n = 0;      // items (rows)
    int d = 0;      // variables (columns)

    // The clustering from random starts and the grid.
    void compute();
};
