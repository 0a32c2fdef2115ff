#include "analyses/multivariate/twowayanosimNorepUnit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analyses/multivariate/twowayanosimNorepReport.h"
#include "core/resampling.h"
#include "main/mixeddistUnit.h"
#include "platform/dialogs.h"
#include "platform/htmltext.h"

TtwowayanosimNorepForm::TtwowayanosimNorepForm(QWidget* owner)
    : TbaseForm(owner, "Two-way ANOSIM without replication") {
    setObjectName("TtwowayanosimNorepForm");
    addProgressBar();
    TMSFMXHTMLText1 = addReportPage("Two-way ANOSIM without replication", "TMSFMXHTMLText1");
    TMSFMXHTMLText1->setText("Computing ...");
    QVBoxLayout* side = sidePanel();
    addLabel(side, "Similarity index", true);
    corrCombo = addCombo(side, "corrCombo", similarityIndexNames());
    NEdit = addCountEdit(side, "Permutation N:", "NEdit");
    recomputeButton = addRecomputeButton(side, "recomputeButton", [this] { compute(); });
}

TtwowayanosimNorepForm::~TtwowayanosimNorepForm() = default;

void TtwowayanosimNorepForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    const QString error = twowayanosimnorep::check(*arr);
    if (!error.isEmpty()) return refuse(error);
    hold.keep();
    show();
    compute();
}

void TtwowayanosimNorepForm::compute() {
    if (processing || !arr) return;
    int P = 0;
    if (!readCount(NEdit, readPermutationCount, P, TMSFMXHTMLText1)) return;
    const SimilarityIndex index = similarityIndexAt(std::max(0, corrCombo->currentIndex()));
    twowayanosimnorep::NorepResult r;
    {
        Busy busy(*this);
        r = twowayanosimnorep::twowayanosimNorep(
            *arr, index, P,
            [this, index] { return measureOptionsFor(index, arr->datatypes, this); },
            busy.progress());
    }
    // After the measure's own message the report keeps its text.
    if (!r.ok) return;
    TMSFMXHTMLText1->setText(twowayanosimnorep::twowayanosimNorepReport(*arr, r));
}
