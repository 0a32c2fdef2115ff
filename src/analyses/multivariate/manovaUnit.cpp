/*
 * Runs the MANOVA window in three stages, each using what the one before left in the form. Taking
 * a selection builds the set-up, compute_p turns the set-up and the constraint count into the
 * overall tests and the pair tables, and fillstringgrid draws those tables. A new constraint count
 * therefore repeats the last two stages, while a new pairwise display only redraws stored results.
 */
#include "analyses/multivariate/manovaUnit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "analyses/multivariate/manovaReport.h"
#include "core/reportkit.h"
#include "kit/pairwisetable.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"

TmanovaForm::TmanovaForm(QWidget* owner) : TbaseForm(owner, "MANOVA", QSize(541, 364)) {
    setObjectName("TmanovaForm");
    summaryText = addReportPage("Summary", "TMSFMXHTMLText1");
    QVBoxLayout* panel = addPageSidePanel(summaryText->parentWidget(), 117);
    panel->parentWidget()->setObjectName("Panel4");
    addLabel(panel, "Constraints:", true)->setObjectName("Label1");
    constraintSpin = addSpin(panel, "constraintSpin", 0, 0, 0, [this] { compute_p(); });

    pairGrid = addTablePage("Pairwise", "pairGrid");
    setupPairGrid(pairGrid);
    pairGrid->setDefaultColumnWidth(80);
    pairwiseCombo = addPairDisplayCombo(
        pairGrid, "pairwiseCombo", pairwise::PairWording::PValues, "Squared Mahalanobis distances",
        [this] { fillstringgrid(); }, QPoint(152, 16), 249);
}

TmanovaForm::~TmanovaForm() = default;

void TmanovaForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    // Built in a local first, so a refused selection leaves the kept set-up as it was.
    manova::ManovaSetup s =
        manova::setup(arr->arr, arr->numrows, arr->numcolumns, arr->group1nums, arr->numgroups1);
    if (!s.error.isEmpty()) return refuse(s.error);
    hold.keep();
    setup = std::move(s);
    setStatus(Status::Computed);
    {
        // Lowering the maximum can clamp the spin's value and emit its change signal, which would
        // run compute_p before the grid has been reset for the new groups; the call below does it
        // once, in order.
        const QSignalBlocker block(constraintSpin);
        constraintSpin->setMaximum(setup.n - 1);
    }
    // Neither this message nor the next one returns: the grid is still reset and compute_p still
    // called.
    if (setup.zeroEigenvalueSum) refuse("MANOVA failed");
    // The pairwise distances need the inverse pooled covariance matrix.
    if (setup.singular) refuse("Singular pooled covariance matrix, no pairwise tests");
    QStringList names;
    for (int g = 1; g <= setup.G; ++g) names << arr->group1names.value(g - 1);
    resetPairGrid(pairGrid, names);
    compute_p();
    show();
}

void TmanovaForm::compute_p() {
    if (!computed()) return;
    const int constraints = constraintSpin->value();
    tests = manova::overall(setup, constraints);
    if (tests.tooManyVariables) refuse("Too many variables compared with cases");
    summaryText->setText(manova::manovaReport(tests));
    pairs = manova::pairs(setup, constraints);
    fillstringgrid();
}

void TmanovaForm::fillstringgrid() {
    if (!computed()) return;
    const int G = pairs.k;
    const pairwise::PairDisplay mode = comboValue<pairwise::PairDisplay>(pairwiseCombo);
    pairGrid->BeginUpdate();
    // Colours are cleared first, since the loop below only ever sets the significant colour and a
    // mark from the previous display would stay.
    for (int i = 1; i <= G; ++i)
        for (int j = 1; j <= G; ++j) pairGrid->setColors(i, j, plainColor);
    for (int i = 1; i <= G; ++i)
        for (int j = 1; j <= G; ++j) {
            if (i == j) continue;
            const double p = pairs.p[i][j];
            // A pair without a p reads "fail" in all displays, the distances included.
            if (std::isnan(p)) {
                pairGrid->setCells(i, j, "fail");
                continue;
            }
            // Raw p and sequential Bonferroni show the same number and differ only in the mark; a
            // Bonferroni p is itself compared with 0.05, so a raw 0.02 corrected to 0.06 is
            // unmarked.
            double value = p;
            bool marked = false;
            switch (mode) {
                case pairwise::PairDisplay::RawP:
                    marked = p < 0.05;
                    break;
                case pairwise::PairDisplay::SequentialBonferroni:
                    marked = pairs.seqbonf[i][j];
                    break;
                case pairwise::PairDisplay::BonferroniP:
                    value = pairs.bonfP[i][j];
                    marked = value < 0.05;
                    break;
                case pairwise::PairDisplay::Statistic:
                    value = pairs.stat[i][j];
                    break;
            }
            pairGrid->setCells(i, j, report::num(value, 5));
            if (marked) pairGrid->setColors(i, j, significantColor);
        }
    pairGrid->EndUpdate();
}
