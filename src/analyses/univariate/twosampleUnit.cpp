#include "analyses/univariate/twosampleUnit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "analyses/univariate/rankTestsCalc.h"
#include "analyses/univariate/twosampleCalc.h"
#include "analyses/univariate/twosampleReport.h"
#include "core/descriptive.h"
#include "core/resampling.h"
#include "platform/htmltext.h"
#include "platform/processmessages.h"

TtwosampleForm::TtwosampleForm(QWidget* owner) : TbaseForm(owner, "Two-sample tests") {
    setObjectName("TtwosampleForm");
    addBusyIndicator();

    t_HTMLText = addReportPage("t test", "t_HTMLText");
    QHBoxLayout* p = addPageBottomPanel(t_HTMLText->parentWidget());
    bootEdit = addCountEdit(p, "Bootstrap N:", "bootEdit");
    permEdit = addCountEdit(p, "Permutation N:", "permEdit");
    computeButton =
        addRecomputeButton(p, "computeButton", [this] { compute({&TtwosampleForm::ttests}); });
    t_HTMLText->setText("Computing ...");

    F_HTMLText = addReportPage("F test", "F_HTMLText");
    p = addPageBottomPanel(F_HTMLText->parentWidget());
    F_permEdit = addCountEdit(p, "Permutation N:", "F_permEdit");
    F_computeButton =
        addRecomputeButton(p, "F_computeButton", [this] { compute({&TtwosampleForm::Ftests}); });

    mann_HTMLText = addReportPage("Mann-Whitney", "mann_HTMLText");
    p = addPageBottomPanel(mann_HTMLText->parentWidget());
    mann_permEdit = addCountEdit(p, "Permutation N:", "mann_permEdit");
    mann_computeButton = addRecomputeButton(p, "mann_computeButton",
                                            [this] { compute({&TtwosampleForm::manntests}); });

    mood_HTMLText = addReportPage("Mood median", "mood_HTMLText");

    ks_HTMLText = addReportPage("Kolmogorov-Smirnov", "ks_HTMLText");
    p = addPageBottomPanel(ks_HTMLText->parentWidget());
    ks_permEdit = addCountEdit(p, "Permutation N:", "ks_permEdit");
    ks_computeButton =
        addRecomputeButton(p, "ks_computeButton", [this] { compute({&TtwosampleForm::kstests}); });

    cvar_HTMLText = addReportPage("Coeff. of variation", "cvar_HTMLText");
    p = addPageBottomPanel(cvar_HTMLText->parentWidget());
    CV_bootEdit = addCountEdit(p, "Bootstrap N:", "CV_bootEdit");
    cvar_computeButton = addRecomputeButton(p, "cvar_computeButton",
                                            [this] { compute({&TtwosampleForm::cvartests}); });
}

TtwosampleForm::~TtwosampleForm() = default;

void TtwosampleForm::execute() {
    if (processing) return;
    col1 = col2 = nullptr;
    vec1.clear();
    vec2.clear();
    SelectionHold hold(columns);
    TcolumnsP selected;
    if (!takeColumns(selected)) return;
    // One column is split into one sample per label of its group column.
    if (selected->numcolumns == 1)
        selection()->getgroups_ascolumns(selected, columns);
    else
        columns = std::move(selected);

    if (columns->numcolumns != 2) return refuse("Two columns or groups not selected");
    if (columns->columnlist[0]->n < 2 || columns->columnlist[1]->n < 2)
        return refuse("More than one value must be given");
    hold.keep();
    col1 = columns->columnlist[0].get();
    col2 = columns->columnlist[1].get();
    vec1 = knownValues(*col1);
    vec2 = knownValues(*col2);
    N1 = int(vec1.size()) - 1;
    N2 = int(vec2.size()) - 1;

    show();
    compute({&TtwosampleForm::ttests, &TtwosampleForm::Ftests, &TtwosampleForm::manntests,
             &TtwosampleForm::moodtests, &TtwosampleForm::kstests, &TtwosampleForm::cvartests});
}

void TtwosampleForm::compute(std::initializer_list<PageComputation> computations) {
    if (processing || !columns) return;
    Busy busy(*this);
    processMessages();
    const Progress progress = busy.progress();
    for (PageComputation c : computations) (this->*c)(progress);
}

QString TtwosampleForm::name1() const {
    return col1->name;
}

QString TtwosampleForm::name2() const {
    return col2->name;
}

// ---- Pages ----

void TtwosampleForm::ttests(const Progress& progress) {
    int B = 0, P = 0;
    if (!readCount(bootEdit, readBootCount, B, t_HTMLText)) return;
    if (!readCount(permEdit, readPermutationCount, P, t_HTMLText)) return;
    const twosample::MeansTestResult r = twosample::ttests(vec1, vec2, B, P, progress);
    t_HTMLText->setText(twosample::ttestReport({name1(), name2()}, r));
}

void TtwosampleForm::Ftests(const Progress& progress) {
    int P = 0;
    if (!readCount(F_permEdit, readPermutationCount, P, F_HTMLText)) return;
    const twosample::VariancesTestResult r = twosample::Ftests(vec1, vec2, P, progress);
    F_HTMLText->setText(twosample::FtestReport({name1(), name2()}, r));
}

void TtwosampleForm::manntests(const Progress& progress) {
    int P = 0;
    if (!readCount(mann_permEdit, readPermutationCount, P, mann_HTMLText)) return;
    const twosample::MannWhitneyResult r =
        twosample::mannwhit(vec1, vec2, N1, N2, P, true, progress);
    mann_HTMLText->setText(twosample::mannReport({name1(), name2()}, N1, N2, r));
}

void TtwosampleForm::moodtests(const Progress&) {
    const twosample::MoodResult r = twosample::moodmedian(vec1, vec2);
    mood_HTMLText->setText(twosample::moodReport({name1(), name2()}, N1, N2, r));
}

void TtwosampleForm::kstests(const Progress& progress) {
    int P = 0;
    if (!readCount(ks_permEdit, readPermutationCount, P, ks_HTMLText)) return;
    const twosample::KsResult r = twosample::kstests(vec1, vec2, P, progress);
    ks_HTMLText->setText(twosample::ksReport({name1(), name2()}, N1, N2, r));
    // The samples are sorted once this page is shown: the pages computed after it (the
    // bootstrap of the coefficients of variation) draw from the sorted samples, by design.
    if (N1 >= 1 && N2 >= 1) {
        heapsort(N1, vec1);
        heapsort(N2, vec2);
    }
}

void TtwosampleForm::cvartests(const Progress& progress) {
    int B = 0;
    if (!readCount(CV_bootEdit, readBootCount, B, cvar_HTMLText)) return;
    const twosample::CvTestResult r = twosample::cvartests(vec1, vec2, B, progress);
    cvar_HTMLText->setText(twosample::cvarReport({name1(), name2()}, r));
}
