/*
 * Turns a three-column selection into a bubble chart, the columns giving x, y and size. The window
 * keeps an accepted selection in arr, and each plot reads the controls afresh and rebuilds from
 * it. buildBubblePlot first prepares the sizes, then adds bubbles and labels, then the tree and
 * ellipses, and scales the axes last.
 */
#include "analyses/plots/bubbleplotUnit.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/colors.h"
#include "kit/controls.h"
#include "kit/graphkit.h"
#include "platform/trackbar.h"

void buildBubblePlot(grcontext* grc, const Tmyarray& arr, const BubbleOptions& o) {
    updatescale(grc);
    grc->flipaxes = o.flip;
    grc->xlabeltext = arr.colnames.value(0);
    grc->ylabeltext = arr.colnames.value(1);
    const int n = arr.numrows;
    TarrayD x = newVector(n), y = newVector(n), s = newVector(n);
    bool anyknown = false;
    double smin = 0;
    for (int r = 1; r <= n; ++r) {
        const TarrayD& row = arr.arr[std::size_t(r)];
        x[std::size_t(r)] = row[1];
        y[std::size_t(r)] = row[2];
        s[std::size_t(r)] = row[3];
        // The minimum covers every row with a known size, even one that is not drawn because its x
        // or y is missing.
        if (isMissing(row[3])) continue;
        if (!anyknown || row[3] < smin) smin = row[3];
        anyknown = true;
    }
    for (int r = 1; r <= n; ++r) {
        double& v = s[std::size_t(r)];
        if (isMissing(v)) continue;
        // Sizes 3, 5 and 9 become 0, 2 and 6 when the minimum is subtracted. Without subtraction a
        // negative size is raised to 0, since it serves as a radius.
        if (o.subtract) v -= smin;
        if (v < 0) v = 0;
    }
    // The slider is logarithmic: 25 gives a factor of 0.1, 50 gives 1 and 75 gives 10.
    const double f = std::pow(10.0, (o.bubblesize - 50) / 25);

    // Largest bubble first, so that smaller ones are drawn over it.
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    // The sort moves row numbers, not data, so r still finds each row's name and colour. Being
    // stable, it leaves equal sizes in row order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return s[std::size_t(a)] > s[std::size_t(b)]; });
    const auto known = [&](int r) {
        return !isMissing(x[std::size_t(r)]) && !isMissing(y[std::size_t(r)]) &&
               !isMissing(s[std::size_t(r)]);
    };
    for (int r : order) {
        if (!known(r)) continue;
        // Bubbles and labels are swapped by hand for flipped axes. The tree and ellipses below
        // take unswapped values together with the flip flag, so handing them swapped ones would
        // flip twice.
        const double a = o.flip ? y[std::size_t(r)] : x[std::size_t(r)];
        const double b = o.flip ? x[std::size_t(r)] : y[std::size_t(r)];
        addbubble(grc, arr.rowcolors[std::size_t(r)], 0, a, b, s[std::size_t(r)] * f);
        // rownames counts from 0 and the numeric arrays from 1, hence r - 1.
        addtext(grc, 2, claBlue, a, b, arr.rownames.value(r - 1), o.rowlabels);
    }

    // The rows with all three values, in row order, for the tree and the ellipses.
    TarrayD px{0.0}, py{0.0};
    TarrayI groups{0};
    TarrayCol colors{0};
    for (int r = 1; r <= n; ++r) {
        if (!known(r)) continue;
        px.push_back(x[std::size_t(r)]);
        py.push_back(y[std::size_t(r)]);
        groups.push_back(arr.group1nums[std::size_t(r)]);
        colors.push_back(arr.rowcolors[std::size_t(r)]);
    }
    if (o.mst) plotmst(grc, px, py, int(px.size()) - 1, o.flip);
    if (o.ellipses) plotellipses(grc, px, py, groups, colors, o.flip);
    autoscale(grc, true, true);
    widenemptyranges(grc);
}

TbubbleplotForm::TbubbleplotForm(QWidget* owner)
    : TplotForm(owner, "Bubble plot", QSize(392, 360)) {
    setObjectName("bubbleplotForm");
    labelsCheck = addOptionCheck("labelsCheck", "Row labels");
    ellipseCheck = addOptionCheck("ellipseCheck", "95% ellipses");
    mstCheck = addOptionCheck("mstCheck", "Min. span tree");
    flipCheck = addOptionCheck("flipCheck", "Flip axes");
    bubbleLabel = addOptionLabel("Bubble size");
    bubbleLabel->setObjectName("bubbleLabel");
    bubbleComboTrackBar =
        kit::addComboTrackBar(sidePanel(), "bubbleComboTrackBar", 0, 100, 3, 0, [this] {
            if (grc) columnsplot();
        });
    subtractCheck = addOptionCheck("subtractCheck", "Subtract minimum");
}

TbubbleplotForm::~TbubbleplotForm() = default;

BubbleOptions TbubbleplotForm::options() const {
    BubbleOptions o;
    o.rowlabels = labelsCheck->isChecked();
    o.ellipses = ellipseCheck->isChecked();
    o.mst = mstCheck->isChecked();
    o.flip = flipCheck->isChecked();
    o.bubblesize = bubbleComboTrackBar->value();
    o.subtract = subtractCheck->isChecked();
    return o;
}

void TbubbleplotForm::execute() {
    releasegraph();
    // The hold is created before takeArray can change arr, and keep() is reached only after the
    // column count is accepted; both early returns leave without it.
    SelectionHold hold(arr);
    if (!takeArray(arr)) {
        hide();
        return;
    }
    if (arr->numcolumns != 3) {
        hide();
        return refuse("3 columns required");
    }
    hold.keep();
    columnsplot();
    show();
}

void TbubbleplotForm::columnsplot() {
    if (!arr) return;
    if (startgraph()) grc->axes = true;
    buildBubblePlot(grc.get(), *arr, options());
    showgraph();
}
