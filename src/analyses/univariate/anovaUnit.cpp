#include "analyses/univariate/anovaUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "analyses/univariate/anovaReport.h"
#include "analyses/univariate/pairwiseTableUnit.h"
#include "core/numtext.h"
#include "graphics/graphstats.h"
#include "graphics/plots/normprobUnit.h"
#include "platform/dialogs.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"

namespace {

QStringList namesOf(const Tcolumns& columns) {
    QStringList names;
    for (const TcolumnP& c : columns.columnlist) names << c->name;
    return names;
}

}  // namespace

TANOVAForm::TANOVAForm(QWidget* owner) : TbaseForm(owner, "Several-sample tests", QSize(546, 409)) {
    setObjectName("TANOVAForm");
    anova_HTMLText = addReportPage("One-way ANOVA", "anova_HTMLText");

    const GraphPage g =
        addGraphPage("Residuals", "PaintBox1", "graphsetButton", QString(), QSize(381, 346));
    residualGraph.attach(*this, g);
    QVBoxLayout* o = g.optionsLayout;
    addLabel(o, "Plot type", true)->setObjectName("Label1");
    ComboBox1 = addCombo(o, "ComboBox1", {"Normal probability", "Residuals vs means", "Histogram"},
                         0, [this] { columnsplot(); });
    addLabel(o, "Bins:")->setObjectName("Label2");
    binsSpin = addSpin(o, "binsSpin", 1, 1000, 1, [this] { columnsplot(); });
    startEdit = addEdit(o, "Start:", "startEdit");
    endEdit = addEdit(o, "End:", "endEdit");
    // A text that does not read as a number leaves the range as it is.
    connect(startEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (tryStrToFloat(t, startbin)) columnsplot();
    });
    connect(endEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (tryStrToFloat(t, endbin)) columnsplot();
    });
    normalCheck = addCheck(o, "normalCheck", "Fit normal", false, [this] { columnsplot(); });
    kernelCheck = addCheck(o, "kernelCheck", "Kernel density", false, [this] { columnsplot(); });
    flipCheck = addCheck(o, "flipCheck", "Flip axes", false, [this] { columnsplot(); });
    addLabel(o, "Shapiro-Wilk W:")->setObjectName("Label5");
    WLabel = addLabel(o, QString());
    WLabel->setObjectName("WLabel");
    addLabel(o, "p(normal)")->setObjectName("Label6");
    pLabel = addLabel(o, QString());
    pLabel->setObjectName("pLabel");

    TMSFMXGrid1 = addTablePage("Tukey's pairwise", "TMSFMXGrid1");
    setupPairGrid(TMSFMXGrid1);
    Label7 = new QLabel(tukeyNote);
    Label7->setObjectName("Label7");
    Label7->setWordWrap(true);
    addPageTopPanel(TMSFMXGrid1)->addWidget(Label7, 1);

    kruskal_HTMLText = addReportPage("Kruskal-Wallis", "kruskal_HTMLText");

    TMSFMXGrid2 = addTablePage("Mann-Whitney pairwise", "TMSFMXGrid2");
    setupPairGrid(TMSFMXGrid2);
    QHBoxLayout* top = addPageTopPanel(TMSFMXGrid2);
    top->addStretch(0);
    mannwhitCombo = new QComboBox;
    mannwhitCombo->setObjectName("mannwhitCombo");
    mannwhitCombo->addItems(pairDisplayItems("Mann-Whitney U"));
    mannwhitCombo->setFixedWidth(265);
    top->addWidget(mannwhitCombo);
    top->addStretch(1);
    connect(mannwhitCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { fillmannwhit(); });
}

TANOVAForm::~TANOVAForm() = default;

void TANOVAForm::execute() {
    SelectionHold hold(columns);
    TcolumnsP selected;
    if (!takeColumns(selected)) return;
    // One column is split into one sample per label of its group column.
    if (selected->numcolumns > 1)
        columns = std::move(selected);
    else
        selection()->getgroups_ascolumns(selected, columns);
    if (columns->numcolumns < 2) return refuse("Need at least two columns or groups for ANOVA");
    hold.keep();

    samples.clear();
    for (const TcolumnP& c : columns->columnlist) samples.push_back(knownValues(*c));
    const QStringList names = namesOf(*columns);

    anovaResult = anova::oneway(samples);
    anovaOK = anovaResult.ok;
    resetPairGrid(TMSFMXGrid1, names);
    if (anovaOK)
        filltukey(TMSFMXGrid1, anovaResult.tukey);
    else
        MessageDlg(anovaResult.error, mtError, mbOK);
    anova_HTMLText->setText(anova::onewayReport(anovaResult));

    kruskalResult = anova::kruskal(samples);
    kruskal_HTMLText->setText(anova::kruskalReport(kruskalResult));
    resetPairGrid(TMSFMXGrid2, names);
    fillmannwhit();

    showResidualSummary();
    columnsplot();
    show();
}

void TANOVAForm::showResidualSummary() {
    const QSignalBlocker b1(binsSpin), b2(startEdit), b3(endEdit);
    setHistogramControls(anovaOK);
    if (!anovaOK) {
        WLabel->setText("N/A");
        pLabel->setText("N/A");
        return;
    }
    const TarrayD r = anova::residuals(anovaResult);
    numbins = histbins(r);
    binsSpin->setValue(numbins);
    startbin = *std::min_element(r.begin() + 1, r.end());
    endbin = *std::max_element(r.begin() + 1, r.end());
    startEdit->setText(floatToStrG(startbin, 4));
    endEdit->setText(floatToStrG(endbin, 4));
    const anova::ShapiroResult s = anova::shapiro(r);
    WLabel->setText(floatToStrG(s.W, 4));
    pLabel->setText(floatToStrG(s.p, 4));
}

void TANOVAForm::setHistogramControls(bool enabled) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{binsSpin, startEdit, endEdit, kernelCheck, normalCheck})
        w->setEnabled(enabled);
}

void TANOVAForm::columnsplot() {
    if (!columns) return;
    residualGraph.start();
    grcontext* grc = residualGraph.grc.get();
    updatescale(grc);
    const bool flip = flipCheck->isChecked();
    grc->flipaxes = flip;
    if (!anovaOK) {
        residualGraph.show();
        return;
    }
    const TarrayD r = anova::residuals(anovaResult);
    const int type = ComboBox1->currentIndex();
    setHistogramControls(type == 2);
    if (type == 0) {
        grc->xlabeltext = "Normal order statistic medians";
        grc->ylabeltext = "Residual";
        const NormProbPlot p = normalprobplot(r);
        if (p.zeroX) MessageDlg("Zero standard deviation on X", mtError, mbOK);
        if (p.zeroY) MessageDlg("Zero standard deviation on Y", mtError, mbOK);
        const int n = int(p.x.size()) - 1;
        if (!p.zeroX && !p.zeroY) {
            const double x1 = p.x[1], x2 = p.x[std::size_t(n)];
            const double y1 = p.intercept + p.slope * x1, y2 = p.intercept + p.slope * x2;
            if (flip)
                addline(grc, 1, 0xFFFF0000, y1, x1, y2, x2);
            else
                addline(grc, 1, 0xFFFF0000, x1, y1, x2, y2);
        }
        plotxydots(grc, p.x, p.y, 0xFF000000, flip);
    } else if (type == 1) {
        grc->xlabeltext = "Group means";
        grc->ylabeltext = "Residual";
        plotxydots(grc, anovaResult.resmeans, r, 0xFF000000, flip);
    } else {
        grc->xlabeltext = "Residual";
        grc->ylabeltext = "Frequency";
        numbins = binsSpin->value();
        plothistogram(grc, r, 0, 1, 0xFF0000FF, numbins, startbin, endbin, normalCheck->isChecked(),
                      kernelCheck->isChecked(), flip);
    }
    autoscale(grc, true, true);
    residualGraph.show();
}

void TANOVAForm::fillmannwhit() {
    if (kruskalResult.k < 2) return;
    fillpairs(TMSFMXGrid2, kruskalResult.mannwhitney,
              PairDisplay(std::max(0, mannwhitCombo->currentIndex())));
}
