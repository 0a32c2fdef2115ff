/*
 * Draws one column as a pie or doughnut and runs its window. execute takes a single column,
 * refills the list of rows that can be pulled out, and draws; columnsplot redraws from the
 * controls. column points into the selection held by columns, so a refused run clears it and
 * columnsplot then does nothing.
 */
#include "analyses/plots/piechartUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "core/colors.h"
#include "core/constants.h"
#include "platform/paintbox.h"

TAlphaColor piecolor(int i) {
    static const TAlphaColor colors[9] = {claGray,  claBlue,   claOrange, claLightGreen, claPink,
                                          claBrown, claPurple, claYellow, claRed};
    // C++ keeps the sign of the dividend in %, so the + 9 and second % bring an index below 1 back
    // into 0..8: i = 0 gives 8, and i = 10 gives 0 again.
    return colors[(((i - 1) % 9) + 9) % 9];
}

void buildPieChart(grcontext* grc, const Tcolumn& column, const QStringList& rownames,
                   const PieOptions& o) {
    grc->title = column.name;
    grc->xscalestart = grc->yscalestart = -180;
    grc->xscaleend = grc->yscaleend = 180;
    updatescale(grc);
    double total = 0;
    for (int i = 1; i <= column.nall; ++i)
        if (!isMissing(column.vec[std::size_t(i)])) total += column.vec[std::size_t(i)];
    // Without a positive total there are no shares to compute; an all-missing column stops here
    // instead of dividing by zero.
    if (total > 0) {
        // Starts at the top and runs clockwise as a falls. Values 1 and 3 sweep 90 and 270
        // degrees: the first sector spans 0 to 90, the second -270 to 0.
        double a = 90;
        for (int i = 1; i <= column.nall; ++i) {
            const double v = column.vec[std::size_t(i)];
            if (isMissing(v)) continue;
            const double sweep = 360 * v / total;
            double theta = (a - sweep / 2) * pi / 180;
            // Brings the middle angle into 0 to 2 pi, which the left or right test for the label
            // relies on: -135 degrees becomes 225.
            if (theta < 0) theta += 2 * pi;
            if (theta > 2 * pi) theta -= 2 * pi;
            // Rows count from 1, so an explodeone of 0 ("None") matches no row.
            const bool explode = o.explodeall || o.explodeone == i;
            const double cx = explode ? 15 * std::cos(theta) : 0;
            const double cy = explode ? 15 * std::sin(theta) : 0;
            addsector(grc, 1, piecolor(i), a - sweep, a, 100, cx, cy, TStrokeDash::Solid, false,
                      false);
            if (o.rowlabels) {
                const QString name = rownames.value(i - 1);
                const double lx = 120 * std::cos(theta) + cx, ly = 120 * std::sin(theta) + cy;
                // Labels on the right half start at their point and those on the left half end
                // there, so both run away from the pie.
                if (theta < pi / 2 || theta > 3 * pi / 2)
                    addtext(grc, 1, claBlack, lx, ly, QStringLiteral(" ") + name, true);
                else
                    addtextright(grc, 1, claBlack, lx, ly, name + QStringLiteral("  "), true);
                addline(grc, 1, claBlack, 105 * std::cos(theta) + cx, 105 * std::sin(theta) + cy,
                        lx, ly);
            }
            a -= sweep;
        }
    }
    if (o.doughnut) addbubble(grc, claBlack, claWhite, 0, 0, 50);
    updatescale(grc);
}

TpiechartForm::TpiechartForm(QWidget* owner) : TplotForm(owner, "Pie chart", QSize(385, 405)) {
    setObjectName("piechartForm");
    rowlabelsCheck = addOptionCheck("rowlabelsCheck", "Row labels", true);
    doughCheck = addOptionCheck("doughCheck", "Doughnut");
    explodeCheck = addOptionCheck("explodeCheck", "Explode all");
    explodeLabel = addOptionLabel("Explode one");
    explodeLabel->setObjectName("Label1");
    explodeCombo = addOptionCombo("explodeCombo", {"None"}, 0);
    // No foot panel: Graph settings, Copy, Print and Close stand at the foot of the 181-pixel
    // options panel, and the paint box is 20 pixels taller than wide.
    setPanelWidth(optionsPanel, 181);
    // The buttons leave buttonBar before it is hidden, because hiding a parent widget hides its
    // children too.
    if (auto* panel = qobject_cast<QVBoxLayout*>(optionsPanel->layout()))
        for (QPushButton* b : {graphsetButton, copyButton, printButton, closeButton}) {
            b->setParent(optionsPanel);
            panel->addWidget(b);
        }
    buttonBar->hide();
    // The difference is the width taken by everything beside the paint box, so the box itself
    // comes out 385 wide and, with the 20 extra, 405 high.
    resize(385 + width() - boxWidthFor(width()), 405);
    followBoxHeight([this] { return boxWidthFor(width()) + 20; });
}

TpiechartForm::~TpiechartForm() = default;

PieOptions TpiechartForm::options() const {
    PieOptions o;
    o.rowlabels = rowlabelsCheck->isChecked();
    o.doughnut = doughCheck->isChecked();
    o.explodeall = explodeCheck->isChecked();
    // currentIndex() is -1 when nothing is selected, which counts as "None" here.
    o.explodeone = std::max(0, explodeCombo->currentIndex());
    return o;
}

void TpiechartForm::execute() {
    // The graph and its settings stay from an earlier run.
    SelectionHold hold(columns);
    if (!takeColumns(columns)) {
        column = nullptr;
        hide();
        return;
    }
    if (columns->columnlist.size() != 1) {
        column = nullptr;
        hide();
        return refuse("One column not selected");
    }
    hold.keep();
    column = columns->columnlist[0].get();
    {
        // Clearing and refilling change the current index, which could trigger redraws from a
        // half-filled list.
        const QSignalBlocker block(explodeCombo);
        explodeCombo->clear();
        explodeCombo->addItem("None");
        for (int i = 1; i <= column->nall; ++i)
            explodeCombo->addItem(columns->rownames.value(i - 1));
        explodeCombo->setCurrentIndex(0);
    }
    columnsplot();
    show();
}

void TpiechartForm::columnsplot() {
    if (!columns || !column) return;
    if (startgraph()) {
        grc->axes = false;
        grc->frame = false;
    }
    buildPieChart(grc.get(), *column, columns->rownames, options());
    showgraph();
}
