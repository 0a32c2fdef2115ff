#include "analyses/multivariate/twowayanosimUnit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analyses/multivariate/twowayanosimReport.h"
#include "core/resampling.h"
#include "main/mixeddistUnit.h"
#include "platform/dialogs.h"
#include "platform/htmltext.h"

TtwowayanosimForm::TtwowayanosimForm(QWidget* owner) : TbaseForm(owner, "Two-way ANOSIM") {
    setObjectName("TtwowayanosimForm");
    addProgressBar();
    TMSFMXHTMLText1 = addReportPage("Two-way ANOSIM", "TMSFMXHTMLText1");
    TMSFMXHTMLText1->setText("Computing ...");
    QVBoxLayout* side = sidePanel();
    addLabel(side, "Similarity index", true);
    corrCombo = addCombo(side, "corrCombo", similarityIndexNames());
    NEdit = addCountEdit(side, "Permutation N:", "NEdit");
    recomputeButton = addRecomputeButton(side, "recomputeButton", [this] { compute(); });
}

TtwowayanosimForm::~TtwowayanosimForm() = default;

void TtwowayanosimForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    const QString error = twowayanosim::check(*arr);
    if (!error.isEmpty()) return refuse(error);
    hold.keep();
    show();
    compute();
}

void TtwowayanosimForm::compute() {
    if (processing || !arr) return;
    int P = 0;
    if (!readCount(NEdit, readPermutationCount, P, TMSFMXHTMLText1)) return;
    const SimilarityIndex index = similarityIndexAt(std::max(0, corrCombo->currentIndex()));
    twowayanosim::TwowayAnosimResult r;
    {
        Busy busy(*this);
        r = twowayanosim::twowayanosim(
            *arr, index, P,
            [this, index] { return measureOptionsFor(index, arr->datatypes, this); },
            busy.progress());
    }
    if (!r.error.isEmpty()) MessageDlg(r.error, mtError, mbOK);
    // After a refusal or the measure's own message the report keeps its text.
    if (!r.ok) return;
    TMSFMXHTMLText1->setText(twowayanosim::twowayanosimReport(*arr, r));
}
