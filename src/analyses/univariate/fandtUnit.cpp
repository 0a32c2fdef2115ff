/*
 * Builds a panel of six edits and a button above a report page, and computes only when the button
 * is clicked. The click passes the typed texts through readFandtInput and shows either the report
 * of the tests or the text of the first fault. Both go to p_HTMLText, so each click replaces the
 * earlier outcome.
 */
#include "analyses/univariate/fandtUnit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "analyses/univariate/fandtReport.h"
#include "platform/htmltext.h"

TfandtForm::TfandtForm(QWidget* owner)
    : TbaseForm(owner, "F and t tests from entered parameters", QSize(388, 363)) {
    setObjectName("TfandtForm");
    p_HTMLText = addReportPage("Results", "p_HTMLText");
    pageTabs->setTabBarAutoHide(true);

    // The two columns of parameters above the report.
    auto* inputs = new QWidget(frameBody);
    inputs->setObjectName("inputPanel");
    auto* g = new QGridLayout(inputs);
    auto edit = [inputs](const char* name) {
        auto* e = new QLineEdit(inputs);
        e->setObjectName(name);
        return e;
    };
    mean1Edit = edit("mean1Edit");
    var1Edit = edit("var1Edit");
    N1Edit = edit("N1Edit");
    mean2Edit = edit("mean2Edit");
    var2Edit = edit("var2Edit");
    N2Edit = edit("N2Edit");
    g->addWidget(new QLabel("<b>Sample 1</b>", inputs), 0, 1);
    g->addWidget(new QLabel("<b>Sample 2</b>", inputs), 0, 3);
    const char* labels[3] = {"Mean:", "Variance:", "N:"};
    QLineEdit* column1[3] = {mean1Edit, var1Edit, N1Edit};
    QLineEdit* column2[3] = {mean2Edit, var2Edit, N2Edit};
    // Grid row 0 holds the sample headings, so the parameters take rows 1 to 3 and the button goes
    // in row 4.
    for (int r = 0; r < 3; ++r) {
        g->addWidget(new QLabel(labels[r], inputs), r + 1, 0);
        g->addWidget(column1[r], r + 1, 1);
        g->addWidget(new QLabel(labels[r], inputs), r + 1, 2);
        g->addWidget(column2[r], r + 1, 3);
    }
    computeButton = new QPushButton("Compute", inputs);
    computeButton->setObjectName("computeButton");
    computeButton->setAutoDefault(false);
    g->addWidget(computeButton, 4, 3);
    // Index 0 puts the panel above what the layout already holds; with another kind of layout the
    // insertion is skipped.
    if (auto* l = qobject_cast<QVBoxLayout*>(frameBody->layout())) l->insertWidget(0, inputs);

    connect(computeButton, &QPushButton::clicked, this, [this] { computeButtonClick(); });
}

void TfandtForm::execute() {
    show();
}

void TfandtForm::computeButtonClick() {
    using namespace fandt;
    // The order is fixed by readFandtInput, which reads by position: all of sample 1, then all of
    // sample 2.
    const QStringList texts = {mean1Edit->text(), var1Edit->text(), N1Edit->text(),
                               mean2Edit->text(), var2Edit->text(), N2Edit->text()};
    FandtInput in;
    QString report;
    if (readFandtInput(texts, in, report))
        p_HTMLText->setText(fandtReport(fandtcompute(in)));
    else
        p_HTMLText->setText(report);
}
