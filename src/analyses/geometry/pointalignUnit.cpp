/*
 * Connects the alignment search to its window. execute() takes and checks the selected columns,
 * runs the first search with a derived radius and shows the outcome; after that the Compute button
 * searches again with the typed values. compute() leaves its findings in result and R, from which
 * columnsplot() draws, so the search has to come before the plot.
 */
#include "analyses/geometry/pointalignUnit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "analyses/geometry/pointalignReport.h"
#include "analyses/geometry/pointpatternCalc.h"
#include "core/colors.h"
#include "core/reportkit.h"
#include "platform/resultgrid.h"

TpointalignForm::TpointalignForm(QWidget* owner)
    : TbaseForm(owner, "Point alignments", QSize(541, 444)) {
    setObjectName("TpointalignForm");
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(360, 380)));
    QVBoxLayout* o = plot.page.optionsLayout;
    // Both zeros are placeholders: execute() writes alpha and compute() the radius before the
    // window is shown.
    radiusEdit = addEdit(o, "Radius:", "radiusEdit", "0");
    alphaEdit = addEdit(o, "Alpha:", "alphaEdit", "0");
    dispersionCheck = addCheck(o, "dispersionCheck", "Dispersion filter", false);
    computeButton = addButton(o, "computeButton", "Compute", [this] { computeButtonClick(); });
    numbersGrid = addTablePage("Numbers", "TMSFMXGrid1");
    numbersGrid->setFixedColumns(0);
    numbersGrid->setDefaultColumnWidth(120);
}

TpointalignForm::~TpointalignForm() = default;

void TpointalignForm::execute() {
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    pointpattern::PointSet p = pointpattern::takePoints(*columns);
    if (!p.error.isEmpty()) return refuse(p.error);
    // Reached only with at least two complete points, so a refused selection leaves vec1, vec2 and
    // NP untouched.
    hold.keep();
    vec1 = std::move(p.x);
    vec2 = std::move(p.y);
    NP = p.n;
    // Set for the first search only, so that compute() derives the radius; once it is cleared,
    // compute() reads the radius from the edit.
    autoradius = true;
    alpha = 0.1;
    alphaEdit->setText(QLocale().toString(0.1));
    compute();
    columnsplot();
    autoradius = false;
    show();
}

bool TpointalignForm::compute() {
    if (NP < 2) return false;
    if (autoradius) {
        R = pointalign::autoradius(vec1);
        // Fifteen digits, since the next Compute reads the radius back from this text and a
        // shorter one could shift it.
        radiusEdit->setText(report::num(R, 15));
    } else {
        bool ok = false;
        const double r = QLocale().toDouble(radiusEdit->text().trimmed(), &ok);
        if (!ok) {
            refuse("Invalid value for radius");
            return false;
        }
        R = r;
    }
    bool ok = false;
    const double a = QLocale().toDouble(alphaEdit->text().trimmed(), &ok);
    if (!ok) {
        refuse("Invalid value for alpha");
        return false;
    }
    alpha = a;
    pointalign::PointalignOptions options;
    options.R = R;
    options.alpha = alpha;
    options.dispersion = dispersionCheck->isChecked();
    result = pointalign::pointalign(vec1, vec2, options);
    setStatus(Status::Computed);
    numbersGrid->fillRows(pointalign::pointalignTable(vec1, vec2, result));
    return true;
}

void TpointalignForm::computeButtonClick() {
    compute();
    columnsplot();
}

void TpointalignForm::columnsplot() {
    if (!computed()) return;
    if (plot.start()) {
        plot.grc->axes = true;
        plot.grc->xlabels = false;
        plot.grc->xlabeltext = "Distance";
    }
    grcontext* g = plot.grc.get();
    updatescale(g);
    for (int l = 1; l <= result.numlines; ++l) {
        const std::size_t i = std::size_t(result.alignindex[std::size_t(l)]);
        const double t = result.thetavec[std::size_t(l)];
        // The line reaches R to each side of the point, 2R in all: with t = 0 and R = 5 it runs
        // from x - 5 to x + 5.
        const double dx = R * std::cos(t), dy = R * std::sin(t);
        addline(g, 0, claBlue, vec1[i] - dx, vec2[i] - dy, vec1[i] + dx, vec2[i] + dy);
    }
    plotxydots(g, vec1, vec2, claBlack, false);
    autoscale(g, false, false);
    plot.show();
}
