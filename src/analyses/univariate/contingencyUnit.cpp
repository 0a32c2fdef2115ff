/*
 * Checks a selected table of counts, runs the tests on it and shows a report page and a residual
 * grid. execute() validates the selection, stores it as arr with a double and an int copy, runs
 * Fisher's exact test once, then calls columnsplot() for the report and filltable() for the grid.
 * Later changes of the controls call only these two, which reuse the stored table and exact p and
 * do nothing until arr is set.
 */
#include "analyses/univariate/contingencyUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <limits>

#include "analyses/univariate/contingencyReport.h"
#include "analyses/univariate/fisherCalc.h"
#include "core/abundance.h"
#include "core/reportkit.h"
#include "core/resampling.h"
#include "kit/pairwisetable.h"
#include "platform/dialogs.h"
#include "platform/htmltext.h"
#include "platform/processmessages.h"
#include "platform/resultgrid.h"

namespace {
// Seconds after which the exact test gives up.
constexpr int exactTestLimit = 60;
const char* const nonIntegerMessage = "Counts must be whole numbers in a contingency table";
// The number is 2^53 written out, while execute() compares with maxCountTotal; a change of that
// limit needs a change here too.
const char* const tooManyMessage =
    "Too many counts in the table: the counts must sum to at most 9007199254740992";
}  // namespace

TcontingencyForm::TcontingencyForm(QWidget* owner)
    : TbaseForm(owner, "Contingency table", QSize(439, 385)) {
    setObjectName("TcontingencyForm");
    addBusyIndicator();
    contingency_HTMLText = addReportPage("Tests", "contingency_HTMLText");
    QHBoxLayout* p2 = addPageBottomPanel(contingency_HTMLText->parentWidget());
    p2->parentWidget()->setObjectName("Panel2");
    expectedCheck = addCheck(p2, "expectedCheck", "Sample vs. expected", false, [this] {
        columnsplot();
        filltable();
    });
    permEdit = addCountEdit(p2, "Permutation N:", "permEdit");
    // Only the report is redone: the residuals do not depend on the permutation count.
    computeButton = addRecomputeButton(p2, "computeButton", [this] { columnsplot(); });
    residualsGrid = addTablePage("Residuals", "TMSFMXGrid1");
    // The residual kind is chosen in a panel above the grid.
    QHBoxLayout* p3 = addPageTopPanel(residualsGrid);
    p3->parentWidget()->setObjectName("Panel3");
    residCombo = addOptionList(p3, "residCombo", contingency::residualNames,
                               contingency::Residual::Raw, [this] { filltable(); });
    p3->addStretch(1);
    exactTimer = new QTimer(this);
    exactTimer->setObjectName("Timer1");
    exactTimer->setInterval(1000);
    connect(exactTimer, &QTimer::timeout, this, [this] { exactTimerTick(); });
}

TcontingencyForm::~TcontingencyForm() = default;

void TcontingencyForm::exactTimerTick() {
    ++exact_seconds;
    // The tick only raises a flag that fexact was given by address; with one tick a second it goes
    // up at the 61st.
    if (exact_seconds > exactTestLimit) exactStop_ = true;
}

void TcontingencyForm::execute() {
    if (processing) return;
    TmyarrayP sel;
    if (!takeArray(sel)) return;
    const int r = sel->numrows, c = sel->numcolumns;
    bool fraction = false;
    double total = 0;
    for (int i = 1; i <= r; ++i)
        for (int j = 1; j <= c; ++j) {
            const double v = sel->arr[i][j];
            if (v == missing) return refuse("Missing values not supported");
            // A fraction is only noted, not refused, because sample against expected values may
            // still use it.
            if (v != std::trunc(v)) fraction = true;
            total += std::fabs(v);
        }
    // Counts are never negative, and past 2^53 in all neither their sums nor the products of
    // the margins are exact: the statistics would be those of another table.
    if (anyNegative(sel->arr, r, c)) return refuse(negativeValuesMessage);
    // Written as a negated comparison so that a total that is NaN is refused as well.
    if (!(total <= maxCountTotal)) return refuse(tooManyMessage);
    // The members change only after the last refusal, so a rejected selection leaves the previous
    // table and its results in place.
    arr = std::move(sel);
    nonInteger_ = fraction;
    arrI.assign(r + 1, TarrayI(c + 1, 0));
    counts_.assign(r + 1, TarrayD(c + 1, 0.0));
    constexpr double intLimit = std::numeric_limits<int>::max();
    for (int i = 1; i <= r; ++i)
        for (int j = 1; j <= c; ++j) {
            counts_[i][j] = std::trunc(arr->arr[i][j]);
            // The clamp must come before the cast, since converting a double outside the int range
            // is undefined. A count of 3000000000 becomes 2147483647 here and keeps its value in
            // counts_.
            arrI[i][j] = int(std::clamp(counts_[i][j], -intLimit, intLimit));
        }

    contingency_HTMLText->setText("Processing ...");
    show();
    processMessages();
    {
        // The block ends this Busy before columnsplot() is called, which makes its own and returns
        // at once while processing is set.
        Busy busy(*this);
        exactUnavailable = false;
        exact_seconds = 0;
        // The flag and the seconds are cleared before the timer starts; a flag left from a
        // timed-out run would stop the new test too.
        exactStop_ = false;
        exactTimer->start();
        fisher::FisherResult f;
        if (!nonInteger_) f = fisher::fexact(arrI, r, c, busy.progress(), &exactStop_);
        exactTimer->stop();
        fisherp = f.p;
        // Non-integer counts are not tested: the exact p is not available.
        exactUnavailable = nonInteger_ || !f.error.isEmpty();
        // A single-row table gets no message box, yet its exact p still counts as unavailable.
        // After any of these errors the report and the residuals are still produced.
        if (!f.error.isEmpty() && f.error != fisher::singleRowText) {
            if (f.warning)
                MessageDlg(f.error, mtWarning, mbOK);
            else
                refuse(f.error);
        }
    }
    columnsplot();
    filltable();
}

void TcontingencyForm::columnsplot() {
    if (processing || !arr) return;
    using namespace contingency;
    int N = 0;
    if (!readCount(permEdit, readPermutationCountFromZero, N, contingency_HTMLText)) return;
    const int r = arr->numrows, c = arr->numcolumns;
    ContingencyReportInput in;
    in.numrows = r;
    in.numcolumns = c;
    Busy busy(*this);
    MonteCarlo mc;
    if (!expectedCheck->isChecked()) {
        // Counts are whole numbers: truncating them silently would test another table. The
        // values may still be a sample against expected values.
        if (nonInteger_) {
            refuse(nonIntegerMessage);
            // The message replaces the page so that no earlier results stand beside the refused
            // table.
            contingency_HTMLText->setText(report::messagePage(nonIntegerMessage));
            return;
        }
        // The statistic comes from counts_, not arrI, whose large entries are clamped. chisqorg
        // has to be set before montecarl, which receives it with the integer table.
        const ChiSquare chi = cntab1(counts_, r, c);
        chisqorg = chi.chisq;
        in.df = chi.df;
        in.chisq = chi.chisq;
        in.p = chi.p;
        in.cramrv = chi.cramrv;
        in.ccc = chi.ccc;
        in.exactAvailable = !exactUnavailable;
        in.fisherp = fisherp;
        mc = montecarl(arrI, r, c, chisqorg, N, busy.progress());
    } else {
        if (c != 2) {
            refuse("Two columns required (sample and expected values)");
            return;
        }
        TarrayD o(r + 1, 0.0), e(r + 1, 0.0);
        for (int i = 1; i <= r; ++i) {
            // Column 1 is the sample and column 2 the expected values, read from arr rather than
            // counts_ so that fractions are kept.
            o[i] = arr->arr[i][1];
            e[i] = arr->arr[i][2];
        }
        const GoodnessOfFit g = chiExpected(o, e, r);
        chisqorg = g.chisq;
        in.tableMode = false;
        in.df = g.df;
        in.chisq = g.chisq;
        in.p = g.p;
        mc = montecarl_exp(o, e, r, N, busy.progress());
    }
    // A Monte Carlo error does not end the report: the other statistics are still written, with
    // mc.p and its reason as returned.
    if (!mc.error.isEmpty()) refuse(mc.error);
    in.monteCarloP = mc.p;
    in.monteCarloReason = mc.reason;
    contingency_HTMLText->setText(contingencyReport(in));
}

void TcontingencyForm::filltable() {
    if (!arr) return;
    using namespace contingency;
    const int r = arr->numrows, c = arr->numcolumns;
    const Residual kind = comboValue<Residual>(residCombo);
    if (!expectedCheck->isChecked()) {
        if (nonInteger_) {
            residualsGrid->fillColumns(notAvailableColumns(r, c, arr->rownames, arr->colnames));
            return;
        }
        const TarrayDD v = residuals(counts_, r, c, kind);
        residualsGrid->fillColumns(residualColumns(v, r, c, arr->rownames, arr->colnames));
        return;
    }
    // This mode needs exactly two columns and a residual kind defined for it; otherwise the grid
    // keeps its names and shows N/A.
    if (c != 2 || !hasExpectedResiduals(kind)) {
        residualsGrid->fillColumns(notAvailableColumns(r, c, arr->rownames, arr->colnames));
        return;
    }
    const TarrayD v = expectedResiduals(arr->arr, r, kind);
    // Three entries per row are index 0, unused, and the two columns. The residuals go beside the
    // sample; the expected column stays 0.
    TarrayDD cells(r + 1, TarrayD(3, 0.0));
    for (int i = 1; i <= r; ++i) cells[i][1] = v[i];
    residualsGrid->fillColumns(residualColumns(cells, r, c, arr->rownames, arr->colnames));
}
