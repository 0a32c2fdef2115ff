/*
 * Turns the rows of a matrix into stacks of their column values and draws them as bars or as
 * filled bands. The form takes the selected array, reads its controls into a StackedOptions and
 * passes both to buildStackedChart, which gets the numbers from stackedvalues and adds the shapes
 * to the form's graph context. Shapes go in first and the ranges are fitted afterwards, because
 * the scaling depends on what was drawn.
 */
#include "analyses/plots/stackedchartUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "analyses/plots/piechartUnit.h"
#include "kit/graphkit.h"

// The order of the names has to follow StackedStyle, since options() reads the combo's choice as
// that enum.
const QStringList& stackedStyleNames() {
    static const QStringList names = {"Stacked bar", "Stacked area"};
    return names;
}

TarrayDD stackedvalues(const Tmyarray& arr, bool percentages) {
    const int m = arr.numrows, n = arr.numcolumns;
    TarrayDD v = newMatrix(m, n);
    for (int i = 1; i <= m; ++i) {
        double t = 0;
        for (int j = 1; j <= n; ++j) {
            const double c = arr.arr[std::size_t(i)][std::size_t(j)];
            if (isMissing(c)) continue;
            v[std::size_t(i)][std::size_t(j)] = c;
            t += c;
        }
        if (!percentages) continue;
        // A zero total would divide by zero; with 1 instead, a row of zeros or of missing cells
        // stays at 0. Otherwise cells 2, missing and 6 give t = 8 and become 25, 0 and 75.
        if (t == 0) t = 1;
        for (int j = 1; j <= n; ++j) v[std::size_t(i)][std::size_t(j)] *= 100 / t;
    }
    return v;
}

void buildStackedChart(grcontext* grc, const Tmyarray& arr, const StackedOptions& o) {
    const int m = arr.numrows, n = arr.numcolumns;
    updatescale(grc);
    grc->flipaxes = o.flip;
    grc->xlabels = true;
    grc->M = m;
    grc->xlabelstringlist = arr.rownames.mid(0, m);
    grc->legend = n > 1;
    grc->legendstringlist.clear();
    // Colours are indexed from 1 like the columns, hence the extra entry, while the names in
    // legendstringlist start at 0.
    grc->legendcolors.assign(std::size_t(n) + 1, 0);
    for (int j = 1; j <= n; ++j) {
        grc->legendstringlist << arr.colnames.value(j - 1);
        grc->legendcolors[std::size_t(j)] = piecolor(j);
    }
    if (n == 1) grc->title = arr.colnames.value(0);

    const TarrayDD v = stackedvalues(arr, o.percentages);
    if (!o.area) {
        for (int i = 1; i <= m; ++i) {
            double c = 0;
            for (int j = 1; j <= n; ++j) {
                // A missing cell adds no segment.
                if (isMissing(arr.arr[std::size_t(i)][std::size_t(j)])) continue;
                const double top = c + v[std::size_t(i)][std::size_t(j)];
                if (o.flip)
                    addrec(grc, 1, piecolor(j), c, i - 0.3, top, i + 0.3);
                else
                    addrec(grc, 1, piecolor(j), i - 0.3, c, i + 0.3, top);
                // The next segment starts where this one ended: cells 2 and 3 give bars from 0 to
                // 2 and from 2 to 5.
                c = top;
            }
        }
    } else {
        // Cumulative sums S[i][0] = 0, S[i][j] = S[i][j - 1] + v[i][j].
        TarrayDD s = newMatrix(m, n);
        // A missing cell counts as 0 here, so its band narrows to no thickness at that row instead
        // of breaking off.
        for (int i = 1; i <= m; ++i)
            for (int j = 1; j <= n; ++j)
                s[std::size_t(i)][std::size_t(j)] =
                    s[std::size_t(i)][std::size_t(j) - 1] + v[std::size_t(i)][std::size_t(j)];
        for (int j = 1; j <= n; ++j) {
            grc->grobjects.push_back(std::make_unique<grobject>());
            grobject& p = *grc->grobjects.back();
            p.otyp = otype::Polygon;
            p.tag = 0;
            p.Color = p.fillColor = piecolor(j);
            const auto vertex = [&](double a, double b) {
                p.pointlistx.push_back(o.flip ? b : a);
                p.pointlisty.push_back(o.flip ? a : b);
            };
            // The outline runs forward along the lower sums, back along the upper ones and returns
            // to its start: three rows give vertices at 1, 2, 3, 3, 2, 1, 1.
            for (int i = 1; i <= m; ++i) vertex(i, s[std::size_t(i)][std::size_t(j) - 1]);
            for (int i = m; i >= 1; --i) vertex(i, s[std::size_t(i)][std::size_t(j)]);
            if (m >= 1) vertex(1, s[1][std::size_t(j) - 1]);
        }
    }
    autoscale(grc, o.flip, !o.flip);
    // This must follow autoscale, so that the fixed end replaces the fitted one.
    if (o.percentages) {
        (o.flip ? grc->xscaleend : grc->yscaleend) = 100.01;
        updatescale(grc);
    }
    widenemptyranges(grc);
}

TstackedchartForm::TstackedchartForm(QWidget* owner)
    : TplotForm(owner, "Stacked chart", QSize(392, 360)) {
    setObjectName("stackedchartForm");
    styleLabel = addOptionLabel("Graph style", true);
    styleLabel->setObjectName("Label1");
    typeComboBox = addOptionCombo("typeComboBox", stackedStyleNames(), 0);
    percCheck = addOptionCheck("percCheck", "Percentages");
    flipCheck = addOptionCheck("flipCheck", "Flip axes");
}

TstackedchartForm::~TstackedchartForm() = default;

StackedOptions TstackedchartForm::options() const {
    StackedOptions o;
    o.area = comboValue<StackedStyle>(typeComboBox) == StackedStyle::Area;
    o.percentages = percCheck->isChecked();
    o.flip = flipCheck->isChecked();
    return o;
}

void TstackedchartForm::execute() {
    // The graph and its settings stay from an earlier run.
    if (!takeArray(arr)) {
        hide();
        return;
    }
    columnsplot();
    show();
}

void TstackedchartForm::columnsplot() {
    // There is nothing to draw until execute() has taken an array.
    if (!arr) return;
    if (startgraph()) {
        grc->axes = true;
        grc->xlabels = false;
    }
    buildStackedChart(grc.get(), *arr, options());
    showgraph();
}
