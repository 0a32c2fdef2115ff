#include "analyses/multivariate/pairhotelUnit.h"

#include <QTabWidget>

#include "analyses/multivariate/pairhotelReport.h"
#include "platform/htmltext.h"

TpairhotelForm::TpairhotelForm(QWidget* owner) : TbaseForm(owner, "Paired Hotelling's test") {
    setObjectName("TpairhotelForm");
    hotellingText = addReportPage("Paired Hotelling", "TMSFMXHTMLText1");
    // The report is the window's only page: no tab to choose.
    pageTabs->setTabBarAutoHide(true);
}

TpairhotelForm::~TpairhotelForm() = default;

void TpairhotelForm::execute() {
    SelectionHold hold(arr);
    if (!takeArray(arr)) return;
    M = arr->numrows;
    N = arr->numcolumns;
    const pairhotel::PairhotelResult r =
        pairhotel::pairhotel(arr->arr, M, N, arr->group1nums, arr->numgroups1);
    // A singular covariance matrix of the differences leaves nothing to test and nothing to
    // say: the window stays hidden.
    if (r.singular) return;
    if (!r.error.isEmpty()) return refuse(r.error);
    hold.keep();
    hotellingText->setText(pairhotel::pairhotelReport(r));
    show();
}
