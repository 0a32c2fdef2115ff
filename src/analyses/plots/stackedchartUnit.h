// The Stacked chart window (Plot > Stacked chart): each row of the selected matrix as a stack of
// its column values, as stacked bars or stacked areas across the rows, optionally as
// percentages of the row total.
#pragma once

#include <QStringList>

#include "core/arrays.h"
#include "graphics/plotform.h"

class QCheckBox;
class QComboBox;
class QLabel;

enum class StackedStyle { Bar = 0, Area };
const QStringList& stackedStyleNames();  // "Stacked bar", "Stacked area"

struct StackedOptions {
    bool area = false;         // "Stacked area" (else "Stacked bar")
    bool percentages = false;  // "Percentages"
    bool flip = false;         // "Flip axes"
};

// The values stacked: v[i][j] = the cell of row i and column j, 0 for a missing cell (it adds
// nothing to its stack); with percentages 100 v[i][j] / T_i, T_i the row's sum over its known
// cells (1 when that is 0).
TarrayDD stackedvalues(const Tmyarray& arr, bool percentages);

// Adds the stacks (bars of width 0.6, or one polygon per column in layer 0) in the pie chart's
// colours, the row names as categories and the legend or title to a started context and scales
// it; with percentages the value axis ends at 100.01.
void buildStackedChart(grcontext* grc, const Tmyarray& arr, const StackedOptions& options);

class TstackedchartForm : public TplotForm {
    Q_OBJECT
public:
    explicit TstackedchartForm(QWidget* owner);
    ~TstackedchartForm() override;

    TmyarrayP arr;
    QLabel* styleLabel = nullptr;  // "Graph style"
    QComboBox* typeComboBox = nullptr;
    QCheckBox* percCheck = nullptr;
    QCheckBox* flipCheck = nullptr;

    void execute() override;
    void columnsplot() override;
    StackedOptions options() const;
};
