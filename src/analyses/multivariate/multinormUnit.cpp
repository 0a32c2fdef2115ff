/*
 * Runs the multivariate normality tests on the selected array and shows their report as HTML.
 * execute() refuses arrays that are too small, too wide or have missing cells, and sets the group
 * box to match the data. compute() then tests the stored arr, M and N; toggling the box calls it
 * again without a new selection, so it relies on the checks execute() made.
 */
#include "analyses/multivariate/multinormUnit.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QTabWidget>

#include "analyses/multivariate/multinormReport.h"
#include "core/sizelimits.h"
#include "platform/htmltext.h"

TmultinormForm::TmultinormForm(QWidget* owner)
    : TbaseForm(owner, "Multivariate normality tests", QSize(474, 309)) {
    setObjectName("TmultinormForm");
    testsText = addReportPage("Tests", "TMSFMXHTMLText");
    // The report is the window's only page: no tab to choose.
    pageTabs->setTabBarAutoHide(true);
    QHBoxLayout* panel = addPageBottomPanel(testsText->parentWidget());
    panel->parentWidget()->setObjectName("Panel2");
    panel->parentWidget()->setFixedHeight(37);
    groupCheck = addCheck(panel, "groupCheck", "Within-groups", false, [this] {
        if (computed()) compute();
    });
    panel->addStretch(1);
}

TmultinormForm::~TmultinormForm() = default;

void TmultinormForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    M = arr->numrows;
    N = arr->numcolumns;
    if (M < 4 || N < 2) return refuse("At least 4 rows and 2 columns required");
    // The tests invert and decompose the N x N covariance matrix of the columns.
    if (const QString why = sizelimits::checkRows(N, sizelimits::multinormColumns, "columns");
        !why.isEmpty())
        return refuse(why);
    // Missing cells would enter the tests with their code value.
    for (int i = 1; i <= M; ++i)
        for (int j = 1; j <= N; ++j)
            if (arr->arr[i][j] == missing) return refuse("Missing values not supported");
    hold.keep();
    setStatus(Status::Nothing);
    {
        // Unticking emits toggled(); blocked, it can't start the tests ahead of the compute()
        // below. Fewer than two groups clear the choice, more leave it as it was.
        const QSignalBlocker block(groupCheck);
        if (arr->numgroups1 <= 1) groupCheck->setChecked(false);
        groupCheck->setEnabled(arr->numgroups1 > 1);
    }
    // A refused test leaves the window hidden.
    setStatus(compute() ? Status::Computed : Status::Failed);
    if (computed()) show();
}

bool TmultinormForm::compute() {
    if (!arr) return false;
    const multinorm::MultinormResult r = multinorm::multinorm(
        arr->arr, M, N, arr->group1nums, arr->numgroups1, groupCheck->isChecked());
    // With no error this box is only a warning and the report still follows. A singular covariance
    // matrix gives two boxes, this one and then its own, and no report.
    if (!r.omnibus && (r.error.isEmpty() || r.error == "Singular covariance matrix"))
        refuse("Omnibus test failed");
    if (!r.error.isEmpty()) {
        refuse(r.error);
        return false;
    }
    if (r.illConditioned) refuse("Ill-conditioned data, p for skewness may be inaccurate");
    testsText->setText(multinorm::multinormReport(r));
    return true;
}
