/*
 * Checks the selected table, runs the ANOVA and then Friedman's test with its pairwise
 * comparisons, and fills two report pages and two pair grids. The results stay in the form, so the
 * Wilcoxon grid can change its display without a new computation.
 */
#include "analyses/univariate/onewayRepmeasUnit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "analyses/univariate/onewayRepmeasReport.h"
#include "core/sizelimits.h"
#include "kit/pairwisetable.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"

TonewayRepmeasForm::TonewayRepmeasForm(QWidget* owner)
    : TbaseForm(owner, "Several-sample repeated measures tests", QSize(562, 409)) {
    setObjectName("TonewayRepmeasForm");
    addProgressBar();
    anova_HTMLText = addReportPage("Repeated-measures ANOVA", "anova_HTMLText");

    tukeyGrid = addTablePage("Tukey's pairwise", "TMSFMXGrid1");
    setupPairGrid(tukeyGrid);
    tukeyNoteLabel = addTukeyNote(tukeyGrid, "Label8", QRect(16, 8, 337, 41));

    friedman_HTMLText = addReportPage("Friedman test", "friedman_HTMLText");

    wilcoxonGrid = addTablePage("Wilcoxon pairwise", "TMSFMXGrid2");
    setupPairGrid(wilcoxonGrid);
    mannwhitCombo = addPairDisplayCombo(
        wilcoxonGrid, "mannwhitCombo", pairwise::PairWording::RawP, "Wilcoxon W",
        [this] { fillwilcox(); }, QPoint(144, 16), 265);
}

TonewayRepmeasForm::~TonewayRepmeasForm() = default;

void TonewayRepmeasForm::execute() {
    // A call during a running computation ends here, before it can replace arr or the results in
    // use.
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    const int n = arr->numrows, k = arr->numcolumns;
    // The smallest design let through, k = 2 and n = 3, has 1 df between treatments and 2 for
    // error; a single column would leave 0 df to divide by.
    if (k < 2 || n < 3)
        return refuse("Need at least two columns and three rows for repeated-measures ANOVA");
    // Tukey's and the Wilcoxon tables hold every pair of columns.
    if (const QString why = sizelimits::checkRows(k, sizelimits::onewayRepmeasColumns, "columns");
        !why.isEmpty())
        return refuse(why);
    // Both calculations read every cell as a number, so one missing cell refuses the whole table.
    for (int s = 1; s <= n; ++s)
        for (int j = 1; j <= k; ++j)
            if (arr->arr[s][j] == missing)
                return refuse("Missing values not supported for repeated measures ANOVA");
    hold.keep();
    const QStringList names = arr->colnames.mid(0, k);

    anovaResult = onewayrepmeas::repmeasanova(arr->arr, n, k);
    resetPairGrid(tukeyGrid, names);
    // A column without variance stops only the ANOVA: its message is shown, its report stays empty
    // and Friedman's test still runs.
    if (anovaResult.error.isEmpty())
        filltukey(tukeyGrid, anovaResult.tukey);
    else
        refuse(anovaResult.error);
    anova_HTMLText->setText(onewayrepmeas::anovaReport(anovaResult));

    // Shown before the slow part, with the ANOVA pages already filled. The pairs grow as k(k -
    // 1)/2, so 100 columns mean 4950 signed-rank tests.
    show();
    {
        // The pairwise signed-rank tests of many columns take a moment.
        Busy busy(*this);
        friedmanResult = onewayrepmeas::friedman(arr->arr, n, k, busy.progress());
    }
    friedman_HTMLText->setText(onewayrepmeas::friedmanReport(friedmanResult));
    resetPairGrid(wilcoxonGrid, names);
    fillwilcox();
}

void TonewayRepmeasForm::fillwilcox() {
    // k is 0 until the first Friedman result, so a call before that returns without reading the
    // combo box.
    if (friedmanResult.k < 2) return;
    fillpairs(wilcoxonGrid, friedmanResult.wilcoxon,
              comboValue<pairwise::PairDisplay>(mannwhitCombo));
}
