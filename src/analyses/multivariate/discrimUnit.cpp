/*
 * Runs a canonical variates analysis on the selected table and shows its outcome as a plot and
 * four tables. The constructor builds the pages once; execute then checks the selection, stores
 * the outcome of discrim::cva in result, and calls columnsplot and the fill methods, which read
 * result and arr. The option controls redraw from that stored result without computing again. Data
 * matrices and vectors count from 1, with element 0 as padding, while name lists and label arrays
 * count from 0, hence the many i - 1 and k - 1 shifts.
 */
#include "analyses/multivariate/discrimUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "core/colors.h"
#include "core/descriptive.h"
#include "core/reportkit.h"
#include "graphics/graphstats.h"
#include "graphics/ordinationplot.h"
#include "kit/axischoice.h"
#include "platform/resultgrid.h"

TdiscrimForm::TdiscrimForm(QWidget* owner)
    : TbaseForm(owner, "Discriminant analysis", QSize(541, 409)) {
    setObjectName("TdiscrimForm");
    // The jackknifed classification of a large table takes a while.
    addProgressBar();
    // The slot is attached before anything else here uses plot.page, whose options panel and
    // layout take the controls added below.
    plot.attach(*this,
                addGraphPage("Plot", "PaintBox1", "graphsetButton", QString(), QSize(381, 346)));
    QVBoxLayout* o = plot.page.optionsLayout;
    plot.page.options->setObjectName("Panel2");
    setPanelWidth(plot.page.options, 160);
    // Shared by the axis lists and the check boxes; it does nothing until a result exists, so
    // options can be changed before the first run.
    const auto replot = [this] {
        if (computed()) columnsplot();
    };
    addLabel(o, "X axis:", true);
    pc1Combo = addCombo(o, "pc1Combo", {}, 0, replot);
    yAxisLabel = addLabel(o, "Y axis:", true);
    pc2Combo = addCombo(o, "pc2Combo", {}, 0, replot);
    // Copies the two pointers, so both lists must have been created by now.
    axes = {pc1Combo, pc2Combo};
    binsLabel = addLabel(o, "Bins:");
    // The new count is stored before the redraw because columnsplot reads numbins and not the spin
    // box.
    binsSpin = addSpin(o, "binsSpin", 1, 1000, 10, [this] {
        numbins = binsSpin->value();
        if (computed()) columnsplot();
    });
    ellipseCheck = addCheck(o, "ellipseCheck", "95% ellipses", false, replot);
    convexCheck = addCheck(o, "convexCheck", "Convex hulls", false, replot);
    labelsCheck = addCheck(o, "labelsCheck", "Row labels", false, replot);
    grouplabelsCheck = addCheck(o, "grouplabelsCheck", "Group labels", false, replot);
    biplotCheck = addCheck(o, "biplotCheck", "Biplot", false, replot);
    auto* table = new QWidget;
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 4, 0, 0);
    const QStringList headers{"Axis", "Eigval", "Percent"};
    for (int c = 0; c < 3; ++c) {
        auto* h = new QLabel("<b>" + headers[c] + "</b>");
        grid->addWidget(h, 0, c);
    }
    // Four rows are made once, for axes 1 to 4; execute hides those beyond the axes found. The
    // object names count from 1, so k = 0 gives e1Label and p1Label.
    for (int k = 0; k < 4; ++k) {
        rowLabels[k] = new QLabel(QString::number(k + 1));
        eLabels[k] = new QLabel;
        eLabels[k]->setObjectName(QString("e%1Label").arg(k + 1));
        pLabels[k] = new QLabel;
        pLabels[k]->setObjectName(QString("p%1Label").arg(k + 1));
        grid->addWidget(rowLabels[k], k + 1, 0);
        grid->addWidget(eLabels[k], k + 1, 1);
        grid->addWidget(pLabels[k], k + 1, 2);
    }
    o->addWidget(table);

    scoresGrid = addTablePage("Scores", "TMSFMXGrid1");
    scoresGrid->setDefaultColumnWidth(80);
    loadingsGrid = addTablePage("Loadings", "TMSFMXGrid2");
    loadingsGrid->setDefaultColumnWidth(80);
    classifierGrid = addTablePage("Classifier", "TMSFMXGrid3");
    classifierGrid->setFixedColumns(0);
    classifierGrid->setDefaultColumnWidth(125);
    confusionGrid = addTablePage("Confusion matrix", "TMSFMXGrid4");
    confusionGrid->setDefaultColumnWidth(70);
    QHBoxLayout* p3 = addPageBottomPanel(confusionGrid->parentWidget());
    p3->parentWidget()->setObjectName("Panel3");
    QVBoxLayout* texts = new QVBoxLayout;
    texts->addWidget(new QLabel("Rows: Given groups"));
    texts->addWidget(new QLabel("Columns: Predicted groups"));
    p3->addLayout(texts);
    // Switching between the two classifications only recounts the stored classes, so cva does not
    // run again.
    jackCheck = addCheck(p3, "jackCheck", "Jackknifed", false, [this] { fillconfustable(); });
    percLabel = addValueLabel(p3, "% correctly classified:", "percLabel", true);
    p3->addStretch(1);
}

TdiscrimForm::~TdiscrimForm() = default;

// Turns a group number counted from 1 into its name. Numbers outside 1..numgroups1, such as the
// class 0 of a row not reached, give "?", as does a call with no table held.
QString TdiscrimForm::groupLabel(int g) const {
    if (!arr || g < 1 || g > arr->numgroups1) return "?";
    return arr->group1names.value(g - 1);
}

void TdiscrimForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    m = arr->numrows;
    n = arr->numcolumns;
    // From here m and n describe the new table while result still belongs to the previous run, so
    // the status is reset before the check can refuse and return.
    setStatus(Status::Nothing);
    const QString error = discrim::checkSelection(m, n, arr->numgroups1);
    if (!error.isEmpty()) return refuse(error);
    // Reached only when both the table and the selection have been accepted; the refusals above
    // return before it.
    hold.keep();
    const int G = arr->numgroups1;
    const int K = std::min(G - 1, n);
    // Row k stands for axis k + 1. With K = 2, row 1 stays visible and rows 2 and 3 are hidden;
    // row 0 is left visible.
    for (int k = 1; k < 4; ++k) {
        rowLabels[k]->setVisible(K > k);
        eLabels[k]->setVisible(K > k);
        pLabels[k]->setVisible(K > k);
    }
    {
        // Refilling the lists would otherwise fire their change handlers while the controls are
        // half set up.
        const QSignalBlocker b1(pc1Combo), b2(pc2Combo), b3(binsSpin);
        pc2Combo->clear();
        const bool two = K == 1;
        yAxisLabel->setVisible(!two);
        pc2Combo->setVisible(!two);
        biplotCheck->setVisible(!two);
        ellipseCheck->setVisible(!two);
        convexCheck->setVisible(!two);
        labelsCheck->setVisible(!two);
        binsLabel->setVisible(two);
        binsSpin->setVisible(two);
        // One discriminant axis: its histogram, with no Y axis to choose.
        if (two)
            kit::fillAxisList(pc1Combo, 1);
        else
            axes.fill(std::min(K, 4));
    }

    // Must come before cva, which takes its values from arr->arr and centres them there in place.
    fillmissing(*arr);
    // Shown first, so that the progress of a long computation can be seen.
    show();
    {
        Busy busy(*this);
        result = discrim::cva(arr->arr, m, n, arr->group1nums, G, busy.progress());
    }
    for (int k = 1; k <= std::min(K, 4); ++k) {
        eLabels[k - 1]->setText(report::num(result.eig[k], 5));
        pLabels[k - 1]->setText(report::num(result.percent[k], 4));
    }
    // Neither message ends the run: scores, loadings and the plot are still shown, and only the
    // tables that depend on the failed step are left blank or partly filled.
    if (result.errtype == 1)
        refuse("Classification failed, singular within-groups covar matrix");
    else if (result.errtype == 2)
        refuse("Cross-validation failed, singular within-groups covar matrix");

    // The bins are laid out from rows of known group alone. The leading 0.0 in s is padding, so
    // the searches start at begin() + 1; otherwise scores from 2 to 5 would get a lower edge of 0.
    // The default is at least 10 bins: a suggestion of 7 becomes 10, one of 14 stays.
    if (G == 2) {
        TarrayD s(1, 0.0);
        for (int i = 1; i <= m; ++i)
            if (arr->group1nums[i] >= 1 && arr->group1nums[i] <= G)
                s.push_back(result.scores[i][1]);
        numbins = std::max(histbins(s), 10);
        startbin = *std::min_element(s.begin() + 1, s.end());
        endbin = *std::max_element(s.begin() + 1, s.end());
        const QSignalBlocker b(binsSpin);
        binsSpin->setValue(numbins);
    }
    // The status has to change before the calls below, since columnsplot and fillconfustable
    // return at once unless computed() holds.
    setStatus(Status::Computed);
    columnsplot();
    fillscoretable();
    filloadtable();
    // With errtype 2 the plain classification is still valid, so the table is filled and just its
    // jackknifed column stays blank.
    if (result.errtype != 1)
        fillclasstable(result.errtype);
    else
        classifierGrid->resetGrid(0, 0);
    if (result.errtype == 0)
        fillconfustable();
    else {
        confusionGrid->resetGrid(0, 0);
        percLabel->clear();
    }
}

void TdiscrimForm::columnsplot() {
    if (!computed() || !arr) return;
    const bool first = plot.start();
    grcontext* g = plot.grc.get();
    // Set on the first plot only; later redraws leave the setting as it stands.
    if (first) g->axes = true;
    updatescale(g);
    if (result.K == 1) {
        g->xlabeltext = "Discriminant";
        g->ylabeltext = "Frequency";
        g->centerAx = false;
        g->frame = true;
        // Both groups' bars on the bins of all scores: each score and the edges (the smallest
        // and the largest score) carry the rounding of the data they were formed from.
        TarrayD all(1, 0.0), magnitude(1, 0.0);
        // Every row goes in, known group or not, so that slack keeps the row numbering and
        // slack[i] can be picked for each group below.
        for (int i = 1; i <= m; ++i) {
            all.push_back(result.scores[i][1]);
            magnitude.push_back(result.scoreMagnitudes[i][1]);
        }
        const TarrayD slack = histogramslacks(all, magnitude, startbin, endbin);
        for (int grp = 1; grp <= 2; ++grp) {
            TarrayD s(1, 0.0), gs(1, 0.0);
            for (int i = 1; i <= m; ++i)
                if (arr->group1nums[i] == grp) {
                    s.push_back(result.scores[i][1]);
                    gs.push_back(slack[std::size_t(i)]);
                }
            plothistogram(g, s, grp - 1, 2, histogramcolor(grp - 1), numbins, startbin, endbin,
                          false, false, false, gs);
        }
    } else {
        const int a = axes.xAxis();
        const int b = axes.yAxis();
        g->xlabeltext = "Axis " + QString::number(a);
        g->ylabeltext = "Axis " + QString::number(b);
        g->centerAx = true;
        g->frame = false;
        TarrayD x(std::size_t(m) + 1, 0.0), y(std::size_t(m) + 1, 0.0);
        for (int i = 1; i <= m; ++i) {
            x[i] = result.scores[i][a];
            y[i] = result.scores[i][b];
        }
        // Points, the biplot's vectors, the row names, then the group overlays.
        OrdinationOverlays o =
            kit::OverlayChecks{ellipseCheck, convexCheck, nullptr, labelsCheck, grouplabelsCheck}
                .overlays();
        o.order = {OrdinationLayer::Points};
        plotordination(g, x, y, *arr, o);
        if (biplotCheck->isChecked()) {
            const auto [ymin, ymax] = std::minmax_element(y.begin() + 1, y.end());
            // L is the largest absolute loading on the two plotted axes. One factor for both axes
            // keeps the directions of the vectors, and the largest component is drawn 0.7 of the Y
            // range long: scores from -3 to 4 and L = 2 give s = 0.7 * 7 / 2 = 2.45, hence a
            // length of 4.9. If all loadings are zero, s is 0 and the division is avoided.
            double L = 0;
            for (int i = 1; i <= n; ++i)
                L = std::max({L, std::abs(result.loadings[i][a]), std::abs(result.loadings[i][b])});
            const double s = L > 0 ? 0.7 * (*ymax - *ymin) / L : 0;
            for (int i = 1; i <= n; ++i) {
                const double ex = s * result.loadings[i][a], ey = s * result.loadings[i][b];
                addline(g, 1, claBlue, 0, 0, ex, ey);
                addtext(g, 1, claBlue, ex, ey, arr->colnames.value(i - 1), true);
            }
        }
        o.order = {OrdinationLayer::Labels, OrdinationLayer::Ellipses, OrdinationLayer::Hulls,
                   OrdinationLayer::GroupLabels};
        plotordination(g, x, y, *arr, o);
    }
    // Scaling waits until points, vectors and overlays have all been added.
    autoscale(g, true, true);
    plot.show();
}

void TdiscrimForm::fillscoretable() {
    QList<QStringList> rows;
    QStringList head{""};
    for (int k = 1; k <= result.K; ++k) head << "Axis " + QString::number(k);
    rows << head;
    for (int i = 1; i <= m; ++i) {
        QStringList r{arr->rownames.value(i - 1)};
        for (int k = 1; k <= result.K; ++k) r << report::num(result.scores[i][k], 5);
        rows << r;
    }
    scoresGrid->fillRows(rows);
}

void TdiscrimForm::filloadtable() {
    QList<QStringList> rows;
    QStringList head{""};
    for (int k = 1; k <= result.K; ++k) head << "Axis " + QString::number(k);
    rows << head;
    for (int i = 1; i <= n; ++i) {
        QStringList r{arr->colnames.value(i - 1)};
        for (int k = 1; k <= result.K; ++k) r << report::num(result.loadings[i][k], 5);
        rows << r;
    }
    loadingsGrid->fillRows(rows);
}

void TdiscrimForm::fillclasstable(int errtype) {
    QList<QStringList> rows;
    rows << QStringList{"Point", "Given group", "Classification", "Jackknifed"};
    for (int i = 1; i <= m; ++i) {
        const int g = arr->group1nums[i];
        // A row of unknown group still gets a classification, but its jackknifed cell is blank, as
        // there is no given group to leave it out of.
        const bool known = g >= 1 && g <= result.G;
        rows << QStringList{arr->rownames.value(i - 1), groupLabel(g),
                            groupLabel(result.classified[i]),
                            known && errtype == 0 ? groupLabel(result.jackknifed[i]) : QString()};
    }
    classifierGrid->fillRows(rows);
}

// Also runs from the Jackknifed check box, which can be clicked before any run, hence the guard.
void TdiscrimForm::fillconfustable() {
    // The table stays empty after a failed classification or cross-validation.
    if (!computed() || result.errtype != 0) return;
    const int G = result.G;
    const TarrayII c = discrim::confusion(
        result, arr->group1nums, jackCheck->isChecked() ? result.jackknifed : result.classified);
    QList<QStringList> rows;
    QStringList head{""};
    for (int g = 1; g <= G; ++g) head << groupLabel(g);
    head << "Total";
    rows << head;
    TarrayI colTotal(std::size_t(G) + 1, 0);
    int diagonal = 0;
    for (int g = 1; g <= G; ++g) {
        QStringList r{groupLabel(g)};
        int total = 0;
        for (int h = 1; h <= G; ++h) {
            r << QString::number(c[g][h]);
            total += c[g][h];
            colTotal[h] += c[g][h];
        }
        // The diagonal holds the rows whose predicted group equals the given one.
        diagonal += c[g][g];
        r << QString::number(total);
        rows << r;
    }
    QStringList last{"Total"};
    for (int h = 1; h <= G; ++h) last << QString::number(colTotal[h]);
    // The grand total is the number of rows with a known group, as the others are not counted in
    // the matrix.
    last << QString::number(result.Nk);
    rows << last;
    confusionGrid->fillRows(rows);
    // 100.0 comes first so that the division is done in floating point: 45 correct of 50 gives 90,
    // where 45 / 50 in integers would give 0.
    percLabel->setText(report::num(100.0 * diagonal / result.Nk, 4));
}
