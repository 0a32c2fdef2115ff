/*
 * Draws rows of three parts as points in a triangle, with a fourth column shown as bubble sizes or
 * as an interpolated map. execute takes the selected data, turns away other column counts and sets
 * which controls show; columnsplot then reads the controls into TernaryOptions and hands them with
 * the data to buildTernaryPlot, which checks the rows before it draws. Plot coordinates lie 0.05
 * above those of ternarypoint, and the labels of the base sit in that strip.
 */
#include "analyses/plots/ternaryUnit.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "analyses/plots/ternaryCalc.h"
#include "core/colors.h"
#include "graphics/graphmatrix.h"
#include "kit/controls.h"
#include "platform/dialogs.h"
#include "platform/paintbox.h"
#include "platform/trackbar.h"

namespace {

const double r3 = std::sqrt(3.0);

// With the fine grid, step i = 3 starts at (0.15, 0.31) on the left edge: one line runs down to
// (0.3, 0.05) parallel to the right edge, one runs level to the right edge, and a third rises from
// (0.3, 0.05) parallel to the left edge. The label 30 stands at three places: for 30 % of column 2
// on the base at x = 0.7, of column 1 on the left edge and of column 3 on the right edge.
void triangleandgrid(grcontext* grc, bool fine) {
    const double top = r3 / 2 + 0.05;
    addline(grc, 1, claBlack, 0, 0.05, 0.5, top);
    addline(grc, 1, claBlack, 0.5, top, 1, 0.05);
    addline(grc, 1, claBlack, 0, 0.05, 1, 0.05);
    if (fine) {
        for (int i = 1; i <= 9; ++i) {
            const QString t = QString::number(10 * i);
            addtext(grc, 2, claBlack, (10 - i) / 10.0 - 0.01, 0.045, t, true);
            addtext(grc, 2, claBlack, i / 20.0 - 0.05, r3 * i / 20 + 0.075, t, true);
            addtext(grc, 2, claBlack, i / 20.0 + 0.51, r3 * (10 - i) / 20 + 0.075, t, true);
            addline(grc, 1, claGray, i / 20.0, r3 * i / 20 + 0.05, i / 10.0, 0.05);
            addline(grc, 1, claGray, i / 20.0, r3 * i / 20 + 0.05, 1 - i / 20.0,
                    r3 * i / 20 + 0.05);
            addline(grc, 1, claGray, i / 10.0, 0.05, i / 20.0 + 0.5, r3 * (10 - i) / 20 + 0.05);
        }
    } else {
        addtext(grc, 2, claBlack, 0.49, 0.045, "50", true);
        addtext(grc, 2, claBlack, 0.2, r3 / 4 + 0.075, "50", true);
        addtext(grc, 2, claBlack, 0.76, r3 / 4 + 0.075, "50", true);
        // Half the triangle's height plus the lift: 0.433 + 0.05 = 0.483.
        const double t = (r3 / 2 + 0.1) / 2;
        addline(grc, 1, claGray, 0.25, t, 0.75, t);
        addline(grc, 1, claGray, 0.25, t, 0.5, 0.05);
        addline(grc, 1, claGray, 0.5, 0.05, 0.75, t);
    }
}

}  // namespace

bool buildTernaryPlot(grcontext* grc, const Tmyarray& arr, const TernaryOptions& o) {
    const bool four = arr.numcolumns == 4;
    // Three columns, or four with the map, draw symbols instead.
    const bool bubbles = four && !o.map;
    grc->colorscale = four && o.map;
    updatescale(grc);
    grc->ternarylabel1 = arr.colnames.value(0);
    grc->ternarylabel2 = arr.colnames.value(1);
    grc->ternarylabel3 = arr.colnames.value(2);

    const int n = arr.numrows;
    const auto value = [&](int r, int c) { return arr.arr[std::size_t(r)][std::size_t(c)]; };
    const auto known3 = [&](int r) {
        return !isMissing(value(r, 1)) && !isMissing(value(r, 2)) && !isMissing(value(r, 3));
    };
    // A row whose parts sum to zero, or to next to nothing beside the parts (parts that cancel),
    // has no place in the triangle: nothing is drawn while one is there. Negative parts are
    // otherwise placed by the formula like any other.
    for (int r = 1; r <= n; ++r) {
        if (!known3(r)) continue;
        const double a = value(r, 1), b = value(r, 2), c = value(r, 3);
        if (a == 0 && b == 0 && c == 0) {
            refuse("A row contains all zeros");
            return false;
        }
        if (a + b + c == 0) {
            refuse("A row sums to zero");
            return false;
        }
        if (ternarysumnegligible(a, b, c)) {
            refuse("A row sums to nearly zero");
            return false;
        }
    }

    triangleandgrid(grc, o.finegrid);

    // Rows in order; with bubbles by decreasing fourth value (a missing value counts as larger
    // than any), so that small bubbles are drawn over large ones.
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    double dmin = 0, f = 0;
    if (bubbles) {
        const auto key = [&](int r) { return value(r, 4); };  // the missing code is the largest
        // Stable, so rows with equal values keep their order in the data.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) > key(b); });
        dmin = o.subtract ? key(order.back()) : 0;
        // A factor of ten per 25 steps: size 50 gives a radius of 0.001 per unit of value, 75
        // gives 0.01 and 100 gives 0.1.
        f = std::pow(10.0, (o.bubblesize - 50) / 25) * 0.001;
    }
    // Indexed by row number whatever the drawing order; rows that are not placed stay missing for
    // the hulls and group labels.
    TarrayD xs = newVector(n, missing), ys = newVector(n, missing);
    for (int r : order) {
        if (!known3(r)) continue;
        double x = 0, y = 0;
        ternarypoint(value(r, 1), value(r, 2), value(r, 3), x, y);
        y += 0.05;
        if (bubbles) {
            const double d = value(r, 4);
            // A value below the minimum that is not subtracted gives radius 0, as in the bubble
            // plot, rather than a circle of negative size.
            if (!isMissing(d))
                addbubble(grc, arr.rowcolors[std::size_t(r)], 0, x, y,
                          std::max(0.0, (d - dmin) * f));
        } else {
            addsymbol(grc, 2, arr.rowsymbols.value(r - 1), x, y, arr.rowcolors[std::size_t(r)]);
        }
        addtext(grc, 2, claBlack, x, y, arr.rownames.value(r - 1), o.rowlabels);
        xs[std::size_t(r)] = x;
        ys[std::size_t(r)] = y;
    }

    if (four && o.map) {
        const TernaryGrid g = trigrid(arr.arr, n);
        if (g.points <= 2) {
            // The plot goes on without the map: triangle and symbols are already added, and the
            // result is still true.
            refuse("Need at least 3 unique points for gridding");
        } else {
            addmatrix(grc, g.grid, 0, 0, 0.05, 1, r3 / 2 + 0.05, maskTriangle, true);
            grc->colorscalemin = g.zmin;
            grc->colorscalemax = g.zmax;
        }
    }
    if (o.hulls) plotconvexhulls(grc, xs, ys, arr.group1nums, arr.numgroups1, arr.rowcolors, false);
    if (o.grouplabels) plotgrouplabels(grc, xs, ys, arr.group1nums, arr.group1names, false);
    autoscale(grc, false, true);
    return true;
}

TternaryForm::TternaryForm(QWidget* owner) : TplotForm(owner, "Ternary plot", QSize(360, 380)) {
    setObjectName("ternaryForm");
    bitmap().fill(Qt::white);
    QBoxLayout* panel = sidePanel();
    // A control may fire before a graph has been started; then there is nothing to redraw.
    const auto replot = [this] {
        if (grc) columnsplot();
    };
    finegridCheck = addOptionCheck("finegridCheck", "Fine grid");
    labelsCheck = addOptionCheck("labelsCheck", "Row labels");
    grouplabelsCheck = addOptionCheck("grouplabelsCheck", "Group labels");
    convexCheck = addOptionCheck("convexCheck", "Convex hulls");
    fourthColumnGroup = kit::addGroup(panel, "GroupBox1", "Fourth column as");
    bubblesRadio = kit::addRadio(fourthColumnGroup, "bubblesRadio", "Bubbles", true, replot);
    mapRadio = kit::addRadio(fourthColumnGroup, "mapRadio", "Gridded map", false);
    bubbleLabel = addOptionLabel("Bubble size", true);
    bubbleLabel->setObjectName("bubbleLabel");
    bubbleComboTrackBar = kit::addComboTrackBar(panel, "bubbleComboTrackBar", 0, 100, 3, 0, replot);
    subtractCheck = addOptionCheck("subtractCheck", "Subtract minimum");
    // A 181-pixel options panel, and the paint box in a frame of its own beside it, which
    // FormResize fills from the window's left edge to the panel and makes as high as wide (what
    // falls below the page is cut off).
    setPanelWidth(optionsPanel, 181);
    auto* page = static_cast<QBoxLayout*>(plotPage->layout());
    page->setSpacing(0);
    boxFrame = new QWidget(plotPage);
    // The frame takes the box's place in the layout, so the layout no longer sizes the box and
    // FormResize can.
    page->replaceWidget(paintBox, boxFrame);
    page->setStretchFactor(boxFrame, 1);
    paintBox->setParent(boxFrame);
    // Qt hides a widget when its parent changes, so the box has to be shown again.
    paintBox->show();
    // The designed window: 547 pixels wide, a 360-pixel box, a 6-pixel gap and the panel.
    resize(547, height());
    // Qt holds back the resize event of a window that is not yet visible, so the box gets its
    // first size here.
    FormResize();
}

void TternaryForm::FormResize() {
    // At the designed width 547 - 181 = 366 pixels; the lower limit of 1 holds when the window is
    // narrower than the panel.
    const int side = std::max(1, width() - 181);
    paintBox->setGeometry(0, 0, side, side);
}

void TternaryForm::resizeEvent(QResizeEvent* event) {
    TplotForm::resizeEvent(event);
    FormResize();
}

TternaryForm::~TternaryForm() = default;

TernaryOptions TternaryForm::options() const {
    TernaryOptions o;
    o.finegrid = finegridCheck->isChecked();
    o.rowlabels = labelsCheck->isChecked();
    o.grouplabels = grouplabelsCheck->isChecked();
    o.hulls = convexCheck->isChecked();
    o.map = mapRadio->isChecked();
    o.bubblesize = bubbleComboTrackBar->value();
    o.subtract = subtractCheck->isChecked();
    return o;
}

void TternaryForm::execute() {
    releasegraph();
    SelectionHold hold(arr);
    if (!takeArray(arr)) {
        hide();
        return;
    }
    if (arr->numcolumns != 3 && arr->numcolumns != 4) {
        hide();
        return refuse("3 or 4 columns required");
    }
    // Reached only with 3 or 4 columns taken; both returns above leave the hold without keep.
    hold.keep();
    // Visibility by column count comes first; columnsplot then hides the bubble controls again
    // when the map is chosen. With three columns their values are still read by options, but
    // buildTernaryPlot ignores them.
    const bool four = arr->numcolumns == 4;
    fourthColumnGroup->setVisible(four);
    bubbleLabel->setVisible(four);
    bubbleComboTrackBar->setVisible(four);
    subtractCheck->setVisible(four);
    columnsplot();
    show();
}

void TternaryForm::columnsplot() {
    if (!arr) return;
    // The flags must be set before buildTernaryPlot adds objects and scales the graph.
    if (startgraph()) {
        grc->axes = true;
        grc->ternary = true;
        grc->frame = false;
    }
    if (arr->numcolumns == 4) {
        const bool bubbles = bubblesRadio->isChecked();
        bubbleLabel->setVisible(bubbles);
        bubbleComboTrackBar->setVisible(bubbles);
        subtractCheck->setVisible(bubbles);
    }
    // False means the rows were refused before anything was added, so showgraph is skipped.
    if (!buildTernaryPlot(grc.get(), *arr, options())) return;
    showgraph();
}
