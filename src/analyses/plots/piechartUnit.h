// The Pie chart window (Plot > Pie chart): the values of one selected column as the sectors of
// a pie, optionally as a doughnut, with exploded sectors and row-name labels.
#pragma once

#include "core/arrays.h"
#include "graphics/plotform.h"

class QCheckBox;
class QComboBox;
class QLabel;

// The nine sector colours, by cell number i (1-based) of the column: entry (i - 1) mod 9 of
// grey, blue, orange, light green, pink, brown, purple, yellow, red. The stacked chart uses
// them for its columns.
TAlphaColor piecolor(int i);

struct PieOptions {
    bool rowlabels = true;    // "Row labels"
    bool doughnut = false;    // "Doughnut"
    bool explodeall = false;  // "Explode all"
    int explodeone = 0;       // "Explode one": 0 none, else the cell number
};

// Adds the pie of the column's known values (radius 100 about the origin, clockwise from 12
// o'clock, cell i in piecolor(i); missing cells get no sector but keep their colour and entry)
// to a started context and fixes the ranges -180..180 on both axes. rownames: the selection's.
void buildPieChart(grcontext* grc, const Tcolumn& column, const QStringList& rownames,
                   const PieOptions& options);

class TpiechartForm : public TplotForm {
    Q_OBJECT
public:
    explicit TpiechartForm(QWidget* owner);
    ~TpiechartForm() override;

    TcolumnsP columns;
    Tcolumn* column = nullptr;  // the selected column, an element of columns

    QCheckBox* rowlabelsCheck = nullptr;
    QCheckBox* doughCheck = nullptr;
    QCheckBox* explodeCheck = nullptr;
    QLabel* explodeLabel = nullptr;  // "Explode one"
    QComboBox* explodeCombo = nullptr;

    void execute() override;
    void columnsplot() override;
    PieOptions options() const;
};
