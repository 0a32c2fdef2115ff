// The Graph window (Plot > Graph): each selected column as a series against its position, in
// one of five styles, optionally as decimal logarithms and/or a three-point moving average.
#pragma once

#include <QStringList>

#include "core/arrays.h"
#include "graphics/plotform.h"

class QCheckBox;
class QComboBox;
class QLabel;

// Drawing styles of the series, in the order of the "Plot style" list.
enum class GraphStyle { Line = 0, Points, LinePoints, Barchart, Steps };
const QStringList& graphStyleNames();  // "Line", "Points", "Line+points", "Barchart", "Steps"

// What the window's controls choose.
struct GraphOptions {
    GraphStyle style = GraphStyle::Line;
    bool logy = false;       // "Log Y"
    bool average = false;    // "3-point average"
    bool rowlabels = false;  // "Row labels"
    bool flip = false;       // "Flip axes"
};

// Known values v[1..n] become log10 v, or 0 where v <= 0; missing values stay missing.
void logValues(TarrayD& y);
// Each known value becomes the mean of itself and its two neighbours; at the ends and beside a
// missing value the centre value stands in for the absent neighbour. Missing values stay.
void threePointAverage(TarrayD& y);

// Adds the series of every column to a context that has been started (initgraph or
// cleargraph) and scales it: palette, flip, row labels, legend or title, the series in the
// chosen style, autoscale (value axis rounded) and, for bars, the series axis 0 .. numrows + 1.
void buildSeriesGraph(grcontext* grc, const Tcolumns& columns, const GraphOptions& options);

class TgraphForm : public TplotForm {
    Q_OBJECT
public:
    explicit TgraphForm(QWidget* owner);
    ~TgraphForm() override;

    TcolumnsP columns;  // the selection, held from execute until the next or the window's end

    QLabel* styleLabel = nullptr;  // "Plot style"
    QComboBox* typeComboBox = nullptr;
    QCheckBox* logCheck = nullptr;
    QCheckBox* avgCheck = nullptr;
    QCheckBox* xlabelsCheck = nullptr;
    QCheckBox* flipCheck = nullptr;

    void execute() override;
    void columnsplot() override;
    GraphOptions options() const;
};
