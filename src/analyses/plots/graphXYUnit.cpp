/*
 * Draws groups of columns as XY curves or point clouds and provides the window base that validates
 * such groups. A graph is built in a fixed order: startXYGraph fills the palette and sets the axes
 * up, plotXYPoints adds each group, and finishXYGraph scales the result. TxyGroupsForm takes and
 * checks a selection for a given group width, and TgraphXYForm uses it with a width of 2.
 */
#include "analyses/plots/graphXYUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "core/colors.h"
#include "analyses/plots/graphformUnit.h"
#include "kit/graphkit.h"

const QStringList& xyStyleNames() {
    static const QStringList names = {"Line", "Points", "Line+points"};
    return names;
}

// c counts from 1. The copy lets a caller transform the values without touching the selection.
TarrayD columnvalues(const Tcolumns& columns, int c) {
    return columns.columnlist[std::size_t(c - 1)]->vec;
}

void plotXYPoints(grcontext* grc, const Tcolumns& columns, const TarrayD& x, const TarrayD& y,
                  bool line, bool points, TAlphaColor color, const XYOverlays& o, bool flip) {
    if (line) addpolyline(grc, x, y, 1, color, TStrokeDash::Solid, flip);
    if (points) plotxysymbols(grc, x, y, 1, columns.rowsymbols, columns.rowcolors, flip);
    plotlabels(grc, x, y, claBlue, columns.rownames, o.labels, flip);
    if (o.hulls)
        plotconvexhulls(grc, x, y, columns.group1nums, columns.numgroups1, columns.rowcolors, flip);
    if (o.ellipses) plotellipses(grc, x, y, columns.group1nums, columns.rowcolors, flip);
    // Element 0 is a placeholder, so the point count is size() - 1.
    if (o.mst) plotmst(grc, x, y, int(x.size()) - 1, flip);
    if (o.grouplabels) plotgrouplabels(grc, x, y, columns.group1nums, columns.group1names, flip);
}

int startXYGraph(grcontext* grc, const Tcolumns& columns, int width, bool flip,
                 TAlphaColor (&palette)[16]) {
    // The palette is filled here, so callers must not read it before this call.
    initcolors(palette);
    updatescale(grc);
    grc->flipaxes = flip;
    // Six columns at width 2 make three groups. Axis titles are set for a single group only, as
    // several groups share the axes and no one name would fit.
    const int groups = int(columns.columnlist.size()) / width;
    if (groups == 1) {
        grc->xlabeltext = columns.columnlist[0]->name;
        grc->ylabeltext = columns.columnlist[1]->name;
    }
    return groups;
}

void finishXYGraph(grcontext* grc, bool flip) {
    // The two flags choose rounding for x and y. The data axis is y normally and x when flipped,
    // so exactly one of them is rounded.
    autoscale(grc, flip, !flip);
    widenemptyranges(grc);
}

void buildXYGraph(grcontext* grc, const Tcolumns& columns, const XYOptions& o) {
    TAlphaColor palette[16];
    const int pairs = startXYGraph(grc, columns, 2, o.flip, palette);
    for (int k = 1; k <= pairs; ++k) {
        // Pair k uses columns 2k - 1 and 2k, so the second pair is columns 3 and 4.
        const TarrayD x = columnvalues(columns, 2 * k - 1);
        TarrayD y = columnvalues(columns, 2 * k);
        // The logarithm comes first, so with both options on the average is taken over logarithms;
        // the other order would give a different curve. Both change only the local copy, and a
        // redraw starts again from the raw values.
        if (o.logy) logValues(y);
        if (o.average) threePointAverage(y);
        // Each test excludes just the opposite style, so "Line+points" passes both.
        const bool line = o.style != XYStyle::Points;
        const bool points = o.style != XYStyle::Line;
        // Colours repeat after 16 pairs: the 17th uses palette[0] again.
        plotXYPoints(grc, columns, x, y, line, points, palette[(k - 1) % 16], o.overlays, o.flip);
    }
    finishXYGraph(grc, o.flip);
}

// The check box pointers start as null, so addOverlayChecks must have run before this is called.
XYOverlays TxyGroupsForm::overlays() const {
    XYOverlays o;
    o.ellipses = ellipseCheck->isChecked();
    o.hulls = convexCheck->isChecked();
    o.mst = mstCheck->isChecked();
    o.labels = labelsCheck->isChecked();
    o.grouplabels = grouplabelsCheck->isChecked();
    return o;
}

void TxyGroupsForm::addOverlayChecks(const QString& mstText) {
    ellipseCheck = addOptionCheck("ellipseCheck", "95% ellipses");
    convexCheck = addOptionCheck("convexCheck", "Convex hulls");
    mstCheck = addOptionCheck("mstCheck", mstText);
    labelsCheck = addOptionCheck("labelsCheck", "Labels");
    grouplabelsCheck = addOptionCheck("grouplabelsCheck", "Group labels");
    flipCheck = addOptionCheck("flipCheck", "Flip axes");
}

void TxyGroupsForm::executeGroups(int width, const QString& countMessage,
                                  const QString& lengthMessage) {
    releasegraph();
    SelectionHold hold(columns);
    if (!takeColumns(columns)) {
        hide();
        return;
    }
    const int ncols = int(columns->columnlist.size());
    N2 = ncols / width;
    // Five columns at width 2 leave a remainder of 1 and are refused.
    if (ncols % width != 0) {
        refuse(countMessage);
        close();
        return;
    }
    // Lengths must agree within a group, while different groups may differ. With width 3 and k =
    // 2, the zero-based column 3 sets the length and columns 4 and 5 are compared with it.
    for (int k = 1; k <= N2; ++k) {
        const int nall = columns->columnlist[std::size_t(width * k - width)]->nall;
        for (int c = width * k - width + 1; c <= width * k - 1; ++c)
            if (columns->columnlist[std::size_t(c)]->nall != nall) {
                refuse(lengthMessage);
                close();
                return;
            }
    }
    // Reached only when all groups have passed; each refusal returns before it.
    hold.keep();
    columnsplot();
    show();
}

TgraphXYForm::TgraphXYForm(QWidget* owner) : TxyGroupsForm(owner, "XY graph", QSize(392, 360)) {
    setObjectName("graphXYForm");
    styleLabel = addOptionLabel("Plot style", true);
    styleLabel->setObjectName("Label1");
    typeComboBox = addOptionCombo("typeComboBox", xyStyleNames(), int(XYStyle::Points));
    logCheck = addOptionCheck("logCheck", "Log Y");
    avgCheck = addOptionCheck("avgCheck", "3-point average");
    // Creates the boxes that options() reads through overlays() and flipCheck.
    addOverlayChecks("Min. spanning tree");
}

TgraphXYForm::~TgraphXYForm() = default;

XYOptions TgraphXYForm::options() const {
    XYOptions o;
    o.style = comboValue<XYStyle>(typeComboBox);
    o.logy = logCheck->isChecked();
    o.average = avgCheck->isChecked();
    o.overlays = overlays();
    o.flip = flipCheck->isChecked();
    return o;
}

void TgraphXYForm::execute() {
    executeGroups(2, "Even number of columns required", "Unequal number of points in x/y columns");
}

void TgraphXYForm::columnsplot() {
    if (!columns) return;
    // These settings are applied only when startgraph returns true, so other redraws leave them as
    // they stand in the context.
    if (startgraph()) {
        grc->axes = true;
        grc->xlabels = false;
    }
    buildXYGraph(grc.get(), *columns, options());
    showgraph();
}
