#include "analyses/univariate/twosampleUnit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "analyses/univariate/rankTestsCalc.h"
#include "analyses/univariate/twosampleCalc.h"
#include "analyses/univariate/twosampleReport.h"
#include "core/processmessages.h"
#include "core/resampling.h"
#include "main/mainUnit.h"
#include "platform/dialogs.h"
#include "platform/htmltext.h"

namespace {

// The samples' known values, missing ones dropped, in grid order.
TarrayD knownValues(const Tcolumn& c) {
    TarrayD v{0.0};
    v.reserve(std::size_t(c.n) + 1);
    for (int i = 1; i <= c.nall; ++i)
        if (c.vec[std::size_t(i)] != missing) v.push_back(c.vec[std::size_t(i)]);
    return v;
}

const Progress messagesTick = [](long long, long long) { processMessages(); };

}  // namespace

TtwosampleForm::TtwosampleForm(QWidget* owner) : TbaseForm(owner, "Two-sample tests") {
    setObjectName("TtwosampleForm");
    addBusyIndicator();

    // A report page with its bottom panel of count boxes and its Recompute button.
    auto countEdit = [](QHBoxLayout* panel, const QString& label, const char* name) {
        panel->addWidget(new QLabel(label));
        auto* e = new QLineEdit("9999");
        e->setObjectName(name);
        e->setFixedWidth(80);
        panel->addWidget(e);
        return e;
    };
    auto button = [](QHBoxLayout* panel, const char* name) {
        auto* b = new QPushButton("Recompute");
        b->setObjectName(name);
        b->setAutoDefault(false);
        panel->addWidget(b);
        panel->addStretch(1);
        return b;
    };

    t_HTMLText = addReportPage("t test", "t_HTMLText");
    QHBoxLayout* p = addPageBottomPanel(t_HTMLText->parentWidget());
    bootEdit = countEdit(p, "Bootstrap N:", "bootEdit");
    permEdit = countEdit(p, "Permutation N:", "permEdit");
    computeButton = button(p, "computeButton");
    t_HTMLText->setText("Computing ...");

    F_HTMLText = addReportPage("F test", "F_HTMLText");
    p = addPageBottomPanel(F_HTMLText->parentWidget());
    F_permEdit = countEdit(p, "Permutation N:", "F_permEdit");
    F_computeButton = button(p, "F_computeButton");

    mann_HTMLText = addReportPage("Mann-Whitney", "mann_HTMLText");
    p = addPageBottomPanel(mann_HTMLText->parentWidget());
    mann_permEdit = countEdit(p, "Permutation N:", "mann_permEdit");
    mann_computeButton = button(p, "mann_computeButton");

    mood_HTMLText = addReportPage("Mood median", "mood_HTMLText");

    ks_HTMLText = addReportPage("Kolmogorov-Smirnov", "ks_HTMLText");
    p = addPageBottomPanel(ks_HTMLText->parentWidget());
    ks_permEdit = countEdit(p, "Permutation N:", "ks_permEdit");
    ks_computeButton = button(p, "ks_computeButton");

    cvar_HTMLText = addReportPage("Coeff. of variation", "cvar_HTMLText");
    p = addPageBottomPanel(cvar_HTMLText->parentWidget());
    CV_bootEdit = countEdit(p, "Bootstrap N:", "CV_bootEdit");
    cvar_computeButton = button(p, "cvar_computeButton");

    connect(computeButton, &QPushButton::clicked, this, [this] { computeButtonClick(); });
    connect(F_computeButton, &QPushButton::clicked, this, [this] { F_computeButtonClick(); });
    connect(mann_computeButton, &QPushButton::clicked, this, [this] { mann_computeButtonClick(); });
    connect(ks_computeButton, &QPushButton::clicked, this, [this] { ks_computeButtonClick(); });
    connect(cvar_computeButton, &QPushButton::clicked, this, [this] { cvar_computeButtonClick(); });
}

TtwosampleForm::~TtwosampleForm() {
    releaseSamples();
}

bool TtwosampleForm::hasSamples() const {
    return columns && N1 >= 2 && N2 >= 2;
}

void TtwosampleForm::releaseSamples() {
    col1 = col2 = nullptr;
    TmainForm::freecolumns(columns);
    N1 = N2 = 0;
    vec1.clear();
    vec2.clear();
}

void TtwosampleForm::execute() {
    if (processing) return;
    releaseSamples();
    TcolumnsP selected;
    if (!mainForm || !mainForm->getcolumns(selected)) return;
    // One column is split into one sample per label of its group column.
    if (selected->numcolumns == 1) {
        mainForm->getgroups_ascolumns(selected, columns);
        TmainForm::freecolumns(selected);
    } else {
        columns = std::move(selected);
    }

    if (columns->numcolumns != 2) {
        MessageDlg("Two columns or groups not selected", mtError, mbOK);
        releaseSamples();
        return;
    }
    col1 = columns->columnlist[0].get();
    col2 = columns->columnlist[1].get();
    if (col1->n < 2 || col2->n < 2) {
        MessageDlg("More than one value must be given", mtError, mbOK);
        releaseSamples();
        return;
    }
    vec1 = knownValues(*col1);
    vec2 = knownValues(*col2);
    N1 = int(vec1.size()) - 1;
    N2 = int(vec2.size()) - 1;

    Busy busy(*this, {computeButton, F_computeButton, mann_computeButton, ks_computeButton,
                      cvar_computeButton});
    processMessages();
    show();
    ttests();
    Ftests();
    manntests();
    moodtests();
    kstests();
    cvartests();
}

template <class F>
void TtwosampleForm::recompute(F page) {
    // After an execute that failed its checks the samples are gone: nothing to compute.
    if (processing || !hasSamples()) return;
    Busy busy(*this, {computeButton, F_computeButton, mann_computeButton, ks_computeButton,
                      cvar_computeButton});
    processMessages();
    (this->*page)();
}

void TtwosampleForm::computeButtonClick() {
    recompute(&TtwosampleForm::ttests);
}

void TtwosampleForm::F_computeButtonClick() {
    recompute(&TtwosampleForm::Ftests);
}

void TtwosampleForm::mann_computeButtonClick() {
    recompute(&TtwosampleForm::manntests);
}

void TtwosampleForm::ks_computeButtonClick() {
    recompute(&TtwosampleForm::kstests);
}

void TtwosampleForm::cvar_computeButtonClick() {
    recompute(&TtwosampleForm::cvartests);
}

// ---- Pages ----

void TtwosampleForm::ttests() {
    int B = 0, P = 0;
    QString error;
    if (!readBootCount(bootEdit->text(), B, error)) {
        t_HTMLText->setText(countMessageReport(error));
        return;
    }
    if (!readPermutationCount(permEdit->text(), P, error)) {
        t_HTMLText->setText(countMessageReport(error));
        return;
    }
    const MeansTestResult r = ::ttests(vec1, vec2, B, P, messagesTick);
    t_HTMLText->setText(ttestReport({col1->name, col2->name}, r));
}

void TtwosampleForm::Ftests() {
    int P = 0;
    QString error;
    if (!readPermutationCount(F_permEdit->text(), P, error)) {
        F_HTMLText->setText(countMessageReport(error));
        return;
    }
    const VariancesTestResult r = ::Ftests(vec1, vec2, P, messagesTick);
    F_HTMLText->setText(FtestReport({col1->name, col2->name}, r));
}

void TtwosampleForm::manntests() {
    int P = 0;
    QString error;
    if (!readPermutationCount(mann_permEdit->text(), P, error)) {
        mann_HTMLText->setText(countMessageReport(error));
        return;
    }
    const MannWhitneyResult r = mannwhit(vec1, vec2, N1, N2, P, true, messagesTick);
    sum1 = r.sum1;
    sum2 = r.sum2;
    mann_HTMLText->setText(mannReport({col1->name, col2->name}, N1, N2, r));
}

void TtwosampleForm::moodtests() {
    const MoodResult r = moodmedian(vec1, vec2);
    mood_HTMLText->setText(moodReport({col1->name, col2->name}, N1, N2, r));
}

void TtwosampleForm::kstests() {
    int P = 0;
    QString error;
    if (!readPermutationCount(ks_permEdit->text(), P, error)) {
        ks_HTMLText->setText(countMessageReport(error));
        return;
    }
    // kstwo sorts the samples in place; they stay sorted.
    const KsResult r = ::kstests(vec1, vec2, P, messagesTick);
    ks_HTMLText->setText(ksReport({col1->name, col2->name}, N1, N2, r));
}

void TtwosampleForm::cvartests() {
    int B = 0;
    QString error;
    if (!readBootCount(CV_bootEdit->text(), B, error)) {
        cvar_HTMLText->setText(countMessageReport(error));
        return;
    }
    const CvTestResult r = ::cvartests(vec1, vec2, B, messagesTick);
    cvar_HTMLText->setText(cvarReport({col1->name, col2->name}, r));
}
