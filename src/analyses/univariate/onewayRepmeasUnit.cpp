#include "analyses/univariate/onewayRepmeasUnit.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "analyses/univariate/onewayRepmeasReport.h"
#include "analyses/univariate/pairwiseTableUnit.h"
#include "platform/dialogs.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"

TonewayRepmeasForm::TonewayRepmeasForm(QWidget* owner)
    : TbaseForm(owner, "Several-sample repeated measures tests", QSize(562, 409)) {
    setObjectName("TonewayRepmeasForm");
    addProgressBar();
    anova_HTMLText = addReportPage("Repeated-measures ANOVA", "anova_HTMLText");

    TMSFMXGrid1 = addTablePage("Tukey's pairwise", "TMSFMXGrid1");
    setupPairGrid(TMSFMXGrid1);
    Label8 = new QLabel(tukeyNote);
    Label8->setObjectName("Label8");
    Label8->setWordWrap(true);
    addPageTopPanel(TMSFMXGrid1)->addWidget(Label8, 1);

    friedman_HTMLText = addReportPage("Friedman test", "friedman_HTMLText");

    TMSFMXGrid2 = addTablePage("Wilcoxon pairwise", "TMSFMXGrid2");
    setupPairGrid(TMSFMXGrid2);
    QHBoxLayout* top = addPageTopPanel(TMSFMXGrid2);
    mannwhitCombo = new QComboBox;
    mannwhitCombo->setObjectName("mannwhitCombo");
    mannwhitCombo->addItems(pairDisplayItems("Wilcoxon W"));
    mannwhitCombo->setFixedWidth(265);
    top->addWidget(mannwhitCombo);
    top->addStretch(1);
    connect(mannwhitCombo, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { fillwilcox(); });
}

TonewayRepmeasForm::~TonewayRepmeasForm() = default;

void TonewayRepmeasForm::execute() {
    if (processing) return;
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    const int n = arr->numrows, k = arr->numcolumns;
    if (k < 2 || n < 3)
        return refuse("Need at least two columns and three rows for repeated-measures ANOVA");
    for (int s = 1; s <= n; ++s)
        for (int j = 1; j <= k; ++j)
            if (arr->arr[s][j] == missing)
                return refuse("Missing values not supported for repeated measures ANOVA");
    hold.keep();
    const QStringList names = arr->colnames.mid(0, k);

    anovaResult = onewayrepmeas::repmeasanova(arr->arr, n, k);
    resetPairGrid(TMSFMXGrid1, names);
    if (anovaResult.ok)
        filltukey(TMSFMXGrid1, anovaResult.tukey);
    else
        MessageDlg(anovaResult.error, mtError, mbOK);
    anova_HTMLText->setText(onewayrepmeas::anovaReport(anovaResult));

    show();
    {
        // The pairwise signed-rank tests of many columns take a moment.
        Busy busy(*this);
        friedmanResult = onewayrepmeas::friedman(arr->arr, n, k, busy.progress());
    }
    friedman_HTMLText->setText(onewayrepmeas::friedmanReport(friedmanResult));
    resetPairGrid(TMSFMXGrid2, names);
    fillwilcox();
}

void TonewayRepmeasForm::fillwilcox() {
    if (friedmanResult.k < 2) return;
    fillpairs(TMSFMXGrid2, friedmanResult.wilcoxon,
              PairDisplay(std::max(0, mannwhitCombo->currentIndex())));
}
