#include "analyses/multivariate/twowaypermanovaUnit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "analyses/multivariate/twowaypermanovaReport.h"
#include "core/resampling.h"
#include "main/mixeddistUnit.h"
#include "platform/htmltext.h"

TtwowaypermanovaForm::TtwowaypermanovaForm(QWidget* owner) : TbaseForm(owner, "Two-way PERMANOVA") {
    setObjectName("TtwowaypermanovaForm");
    addProgressBar();
    TMSFMXHTMLText1 = addReportPage("Two-way PERMANOVA", "TMSFMXHTMLText1");
    TMSFMXHTMLText1->setText("Computing ...");
    QVBoxLayout* side = sidePanel();
    addLabel(side, "Similarity index", true);
    corrCombo = addCombo(side, "corrCombo", similarityIndexNames());
    NEdit = addCountEdit(side, "Permutation N:", "NEdit");
    recomputeButton = addRecomputeButton(side, "recomputeButton", [this] { compute(); });
}

TtwowaypermanovaForm::~TtwowaypermanovaForm() = default;

void TtwowaypermanovaForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    const QString error = twowaypermanova::check(*arr);
    if (!error.isEmpty()) return refuse(error);
    hold.keep();
    show();
    compute();
}

void TtwowaypermanovaForm::compute() {
    if (processing || !arr) return;
    int P = 0;
    if (!readCount(NEdit, readPermutationCount, P, TMSFMXHTMLText1)) return;
    const SimilarityIndex index = similarityIndexAt(std::max(0, corrCombo->currentIndex()));
    const MeasureOptions options = measureOptionsFor(index, arr->datatypes, this);
    twowaypermanova::TwowayPermanovaResult r;
    {
        Busy busy(*this);
        r = twowaypermanova::twowaypermanova(*arr, index, P, options, busy.progress());
    }
    // After the measure's own message the report keeps its text.
    if (!r.ok) return;
    TMSFMXHTMLText1->setText(twowaypermanova::twowaypermanovaReport(*arr, r));
}
