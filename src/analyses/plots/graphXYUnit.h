// The XY graph window (Plot > XY graph): pairs of selected columns (1 and 2, 3 and 4, ...) as
// scatter plots or lines in one graph, with the group overlays of the scatter plots.
#pragma once

#include <QStringList>

#include "core/arrays.h"
#include "graphics/plotform.h"

class QCheckBox;
class QComboBox;
class QLabel;

// Drawing styles of the pairs, in the order of the "Plot style" list.
enum class XYStyle { Line = 0, Points, LinePoints };
const QStringList& xyStyleNames();  // "Line", "Points", "Line+points"

// The group overlays and labels shared by the XY windows.
struct XYOverlays {
    bool ellipses = false;     // "95% ellipses"
    bool hulls = false;        // "Convex hulls"
    bool mst = false;          // "Min. spanning tree"
    bool labels = false;       // "Labels": row names beside the points
    bool grouplabels = false;  // "Group labels"
};

struct XYOptions {
    XYStyle style = XYStyle::Points;
    bool logy = false;     // "Log Y"
    bool average = false;  // "3-point average"
    XYOverlays overlays;
    bool flip = false;  // "Flip axes"
};

// Copies of column c's cells 1..n (its own span, which may start in another grid row than its
// partner's); n = the column's nall.
TarrayD columnvalues(const Tcolumns& columns, int c);

// The points of one pair drawn in its colour: a polyline ("Line"), the rows' own symbols and
// colours ("Points"), or both, then the row-name labels (always added, shown with "Labels") and
// the overlays of the selection's first group column.
void plotXYPoints(grcontext* grc, const Tcolumns& columns, const TarrayD& x, const TarrayD& y,
                  bool line, bool points, TAlphaColor color, const XYOverlays& overlays, bool flip);

// The first step of an XY graph of the columns taken width at a time, on a started context: the
// palette, the scale, the flip and, with one group, the axis titles from its first two column
// names. Returns the number of groups.
int startXYGraph(grcontext* grc, const Tcolumns& columns, int width, bool flip,
                 TAlphaColor (&palette)[16]);
// The last step: scaled with the data axis rounded (x exact), empty ranges widened.
void finishXYGraph(grcontext* grc, bool flip);

// Adds every pair of the columns to a started context and scales it (the y data axis rounded,
// x exact). With one pair the axis titles are the two column names.
void buildXYGraph(grcontext* grc, const Tcolumns& columns, const XYOptions& options);

// What the XY windows share: the selection taken as groups of columns and the group overlay and
// "Flip axes" boxes.
class TxyGroupsForm : public TplotForm {
    Q_OBJECT
public:
    TcolumnsP columns;
    int N2 = 0;  // number of column groups

    QCheckBox* ellipseCheck = nullptr;
    QCheckBox* convexCheck = nullptr;
    QCheckBox* mstCheck = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QCheckBox* grouplabelsCheck = nullptr;
    QCheckBox* flipCheck = nullptr;

    // The overlays the boxes show.
    XYOverlays overlays() const;

protected:
    using TplotForm::TplotForm;
    // The overlay boxes (the spanning tree's named mstText) and "Flip axes", in the options.
    void addOverlayChecks(const QString& mstText);
    // Takes the selection as groups of width columns of equal lengths (refusing countMessage or
    // lengthMessage and closing), then plots and shows.
    void executeGroups(int width, const QString& countMessage, const QString& lengthMessage);
};

class TgraphXYForm : public TxyGroupsForm {
    Q_OBJECT
public:
    explicit TgraphXYForm(QWidget* owner);
    ~TgraphXYForm() override;

    QLabel* styleLabel = nullptr;  // "Plot style"
    QComboBox* typeComboBox = nullptr;
    QCheckBox* logCheck = nullptr;
    QCheckBox* avgCheck = nullptr;

    void execute() override;
    void columnsplot() override;
    XYOptions options() const;
};
