/*
 * Drives the runs test window: execute takes the selection, checks it and copies its known values,
 * and compute tests that copy and rewrites the report. The radio buttons call compute directly, so
 * a change of preprocessing works on vec without reading the column again. A non-null col1 marks
 * vec as ready.
 */
#include "analyses/timeseries/runsUnit.h"

#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analyses/timeseries/runsReport.h"
#include "analyses/timeseries/seriesCalc.h"
#include "kit/controls.h"
#include "platform/htmltext.h"

TrunsForm::TrunsForm(QWidget* owner) : TbaseForm(owner, "Runs test", QSize(400, 330)) {
    setObjectName("TrunsForm");
    reportText = addReportPage("Report", "TMSFMXHTMLText1");
    pageTabs->setTabBarAutoHide(true);
    // The preprocessing stands above the report.
    auto* page = qobject_cast<QVBoxLayout*>(reportText->parentWidget()->layout());
    const auto radios = kit::addRadioGroup(
                            page, "Preprocessing",
                            {{"noneRadio", "None (binary data)"},
                             {"meanRadio", "Runs about the mean"},
                             {"diffRadio", "Runs up and down (on differences)"}},
                            0, QString(), [this] { compute(); }, Qt::Vertical, 0)
                            .buttons;
    // The indices follow the order of the button list above; reordering that list means reordering
    // these.
    noneRadio = radios[0];
    meanRadio = radios[1];
    diffRadio = radios[2];
}

TrunsForm::~TrunsForm() = default;

void TrunsForm::execute() {
    // Cleared first, so that after a refused selection compute returns at once instead of
    // reporting on the earlier vec.
    col1 = nullptr;
    SelectionHold hold(columns);
    if (!takeColumns(columns)) return;
    const QString refusal = runs::checkSelection(*columns);
    if (!refusal.isEmpty()) return refuse(refusal);
    hold.keep();
    col1 = columns->columnlist[0].get();
    vec = knownValues(*col1);
    N = sizeOf(vec);
    compute();
    show();
}

void TrunsForm::compute() {
    if (!col1) return;
    // noneRadio is not asked: it is the case left when neither of the others is checked.
    const runs::Preprocessing pre = diffRadio->isChecked()   ? runs::Preprocessing::Differences
                                    : meanRadio->isChecked() ? runs::Preprocessing::Mean
                                                             : runs::Preprocessing::None;
    reportText->setText(runs::runsReport(runs::runstest(vec, pre)));
}
