/*
 * Drives the two-factor distance windows: execute takes the selection, has the subclass check it
 * and shows the window, then compute reads the controls and puts the text from runTest on the
 * page. Recompute enters at compute and reuses the array held in arr.
 */
#include "analyses/multivariate/twowaydistanceUnit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/resampling.h"
#include "platform/htmltext.h"

TtwowayDistanceForm::TtwowayDistanceForm(QWidget* owner, const QString& caption)
    : TbaseForm(owner, caption) {
    addProgressBar();
    testText = addReportPage(caption, "TMSFMXHTMLText1");
    // The report is the window's only page: no tab to choose.
    pageTabs->setTabBarAutoHide(true);
    testText->setText("Computing ...");
    QVBoxLayout* side = sidePanel();
    addLabel(side, "Similarity index", true);
    corrCombo = addCombo(side, "corrCombo", similarityIndexNames());
    addLabel(side, "Permutation N:", true);
    NEdit = addCountEdit(side, QString(), "NEdit");
    recomputeButton = addRecomputeButton(side, "recomputeButton", [this] { compute(); });
}

TtwowayDistanceForm::~TtwowayDistanceForm() = default;

void TtwowayDistanceForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    const QString error = check(*arr);
    if (!error.isEmpty()) return refuse(error);
    // Reached only by a selection that passed check; the returns above leave without keep.
    hold.keep();
    show();
    compute();
}

void TtwowayDistanceForm::compute() {
    if (processing || !arr) return;
    int P = 0;
    if (!readCount(NEdit, readPermutationCountFromZero, P)) return;
    // Qt gives index -1 when no entry is chosen; max turns that into entry 0.
    const QString report = runTest(similarityIndexAt(std::max(0, corrCombo->currentIndex())), P);
    if (!report.isEmpty()) testText->setText(report);
}
