/*
 * Builds the two-sample window, takes its samples from the selected columns and fills its report
 * pages. execute() validates the selection, stores the known values and requests all the pages at
 * once, while a Recompute button requests just its own. Both go through compute(), which reads the
 * counts from the boxes, has computePages() do the statistics and passes the results to the report
 * functions. The stored samples are shared by later recomputations, and showing the
 * Kolmogorov-Smirnov page changes their order.
 */
#include "analyses/univariate/twosampleUnit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "analyses/univariate/twosamplePagesCalc.h"
#include "analyses/univariate/twosampleReport.h"
#include "core/descriptive.h"
#include "core/resampling.h"
#include "platform/htmltext.h"
#include "platform/processmessages.h"

TtwosampleForm::TtwosampleForm(QWidget* owner) : TbaseForm(owner, "Two-sample tests") {
    setObjectName("TtwosampleForm");
    addBusyIndicator();

    t_HTMLText = addReportPage("t test", "t_HTMLText");
    // p is pointed at each new page's bottom panel in turn, so the boxes and button added after it
    // land on that page. The Mood page gets no panel because it has no count to read.
    QHBoxLayout* p = addPageBottomPanel(t_HTMLText->parentWidget());
    bootEdit = addCountEdit(p, "Bootstrap N:", "bootEdit");
    permEdit = addCountEdit(p, "Permutation N:", "permEdit");
    computeButton = addRecomputeButton(p, "computeButton", [this] { compute({Page::t}); });
    t_HTMLText->setText("Computing ...");

    F_HTMLText = addReportPage("F test", "F_HTMLText");
    p = addPageBottomPanel(F_HTMLText->parentWidget());
    F_permEdit = addCountEdit(p, "Permutation N:", "F_permEdit");
    F_computeButton = addRecomputeButton(p, "F_computeButton", [this] { compute({Page::F}); });

    mann_HTMLText = addReportPage("Mann-Whitney", "mann_HTMLText");
    p = addPageBottomPanel(mann_HTMLText->parentWidget());
    mann_permEdit = addCountEdit(p, "Permutation N:", "mann_permEdit");
    mann_computeButton =
        addRecomputeButton(p, "mann_computeButton", [this] { compute({Page::mann}); });

    mood_HTMLText = addReportPage("Mood median", "mood_HTMLText");

    ks_HTMLText = addReportPage("Kolmogorov-Smirnov", "ks_HTMLText");
    p = addPageBottomPanel(ks_HTMLText->parentWidget());
    ks_permEdit = addCountEdit(p, "Permutation N:", "ks_permEdit");
    ks_computeButton = addRecomputeButton(p, "ks_computeButton", [this] { compute({Page::ks}); });

    cvar_HTMLText = addReportPage("Coeff. of variation", "cvar_HTMLText");
    p = addPageBottomPanel(cvar_HTMLText->parentWidget());
    CV_bootEdit = addCountEdit(p, "Bootstrap N:", "CV_bootEdit");
    cvar_computeButton =
        addRecomputeButton(p, "cvar_computeButton", [this] { compute({Page::cv}); });
}

TtwosampleForm::~TtwosampleForm() = default;

void TtwosampleForm::execute() {
    // Events can be handled while a computation runs, so a second call could otherwise replace the
    // samples in use.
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

    // Checked after the split, since a group column with three labels yields three samples and is
    // refused here. The next test relies on it too, as it reads columnlist[1].
    if (columns->numcolumns != 2) return refuse("Two columns or groups not selected");
    if (columns->columnlist[0]->n < 2 || columns->columnlist[1]->n < 2)
        return refuse("More than one value must be given");
    hold.keep();
    // These pointers are borrowed from columns and are good only as long as it keeps its contents;
    // the report names are read through them.
    col1 = columns->columnlist[0].get();
    col2 = columns->columnlist[1].get();
    vec1 = knownValues(*col1);
    vec2 = knownValues(*col2);
    // Element 0 of the 1-based vectors is unused: five known values make a vector of size 6 and N1
    // = 5.
    N1 = int(vec1.size()) - 1;
    N2 = int(vec2.size()) - 1;

    // Shown before the work starts, so that the first page can display its "Computing ..." text
    // meanwhile.
    show();
    compute({Page::t, Page::F, Page::mann, Page::mood, Page::ks, Page::cv});
}

void TtwosampleForm::compute(std::initializer_list<Page> pages) {
    if (processing || !columns) return;
    Busy busy(*this);
    processMessages();
    twosample::PageRequest q;
    for (Page page : pages) {
        switch (page) {
            case Page::t:
                // When the bootstrap count cannot be read, && skips the permutation box and q.t
                // stays false. The page is then neither computed nor rewritten below, which keeps
                // the reader's message on it; other requested pages still go ahead.
                q.t = readCount(bootEdit, readBootCount, q.bootN, t_HTMLText) &&
                      readCount(permEdit, readPermutationCount, q.permN, t_HTMLText);
                break;
            case Page::F:
                q.F = readCount(F_permEdit, readPermutationCount, q.FpermN, F_HTMLText);
                break;
            case Page::mann:
                q.mann = readCount(mann_permEdit, readPermutationCount, q.mannPermN, mann_HTMLText);
                break;
            case Page::mood:
                q.mood = true;
                break;
            case Page::ks:
                q.ks = readCount(ks_permEdit, readPermutationCount, q.ksPermN, ks_HTMLText);
                break;
            case Page::cv:
                q.cv = readCount(CV_bootEdit, readBootCount, q.cvBootN, cvar_HTMLText);
                break;
        }
    }
    // One call for all the pages, because the order of the random draws and the sorting for the
    // coefficients of variation depend on which pages are requested together.
    const twosample::PagesResult r = twosample::computePages(vec1, vec2, q, busy.progress());
    const twosample::TwosampleNames names{name1(), name2()};
    if (q.t) t_HTMLText->setText(twosample::ttestReport(names, r.t));
    if (q.F) F_HTMLText->setText(twosample::FtestReport(names, r.F));
    if (q.mann) mann_HTMLText->setText(twosample::mannReport(names, N1, N2, r.mann));
    if (q.mood) mood_HTMLText->setText(twosample::moodReport(names, N1, N2, r.mood));
    // computePages() sorted only copies, so vec1 and vec2 keep their order up to this point. From
    // here on a recomputed t test also draws from sorted samples, until execute() reads the
    // columns again.
    if (q.ks) {
        ks_HTMLText->setText(twosample::ksReport(names, N1, N2, r.ks));
        // The samples are sorted once this page is shown: the pages computed after it (the
        // bootstrap of the coefficients of variation) draw from the sorted samples, by design.
        heapsort(N1, vec1);
        heapsort(N2, vec2);
    }
    if (q.cv) cvar_HTMLText->setText(twosample::cvarReport(names, r.cv));
}

// col1 is null until execute() has accepted a selection; compute() returns before reaching this
// when there are no columns.
QString TtwosampleForm::name1() const {
    return col1->name;
}

QString TtwosampleForm::name2() const {
    return col2->name;
}
