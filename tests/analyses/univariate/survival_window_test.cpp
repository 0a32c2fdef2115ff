// The survival window through its menu command: the Kaplan-Meier table and curves, the report of
// averages and tests (values from survival_reference.R), and the selections it refuses.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QPushButton>

#include "analyses/univariate/survivalUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace survival_window_test {

namespace {

const char* const menuPath = "Univariate>Survival analysis";

// Subjects censored before the first event time (3) in both groups.
const char* const earlyTsv =
    "\tt1\tc1\tt2\tc2\n1\t1\t0\t2.5\t0\n2\t2\t0\t3\t1\n3\t4\t1\t5\t1\n4\t6\t1\t5\t0\n"
    "5\t8\t0\t7\t1\n6\t10\t1\t9\t1\n";

class SurvivalWindow : public MainFormTest {
protected:
    TsurvivalForm* run(const char* tsv, const QString& range) {
        fill(tsv);
        select(range);
        dialogs().clear();
        form().menuAction(menuPath)->trigger();
        return form().findChild<TsurvivalForm*>();
    }
};

}  // namespace

TEST_F(SurvivalWindow, TablesCurvesAndTests) {
    TsurvivalForm* w = run(earlyTsv, "A1:D6");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_TRUE(w->isVisible());
    const TResultGrid* g = w->kaplanMeierGrid;
    ASSERT_EQ(g->ColumnCount(), 4);
    ASSERT_EQ(g->RowCount(), 1 + 5);  // group 2: time 0 and four event times
    EXPECT_EQ(g->Cells(0, 0), "t");
    EXPECT_EQ(g->Cells(3, 0), "S");
    EXPECT_FALSE(g->isFixedCell(0, 1));  // no header column: every column is a group's
    // survfit: group 1 0.75, 0.5, 0 at 4, 6, 10; group 2 0.8, 0.6, 0.3, 0 at 3, 5, 7, 9.
    const QStringList t1{"0", "4", "6", "10", ""}, s1{"1", "0.75", "0.5", "0", ""};
    const QStringList t2{"0", "3", "5", "7", "9"}, s2{"1", "0.8", "0.6", "0.3", "0"};
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(g->Cells(0, r), t1[r - 1]);
        EXPECT_EQ(g->Cells(1, r), s1[r - 1]);
        EXPECT_EQ(g->Cells(2, r), t2[r - 1]);
        EXPECT_EQ(g->Cells(3, r), s2[r - 1]);
    }
    const testkit::ReportValues v(w->survival_HTMLText->Text());
    EXPECT_NEAR(v.value("Average time"), 31.0 / 6, 1e-4);
    EXPECT_NEAR(v.value("Average hazard", 1), 4 / 31.5, 1e-5);
    // Log rank, Wilcoxon, Tarone-Ware.
    const double chi2[] = {0.63892, 0.27119, 0.40303}, p[] = {0.4241, 0.60254, 0.52553};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(v.value("chi2", k), chi2[k], 1e-5) << v.plain().toStdString();
        EXPECT_NEAR(v.value("p (same)", k), p[k], 1e-5);
    }
    // Two step curves.
    EXPECT_EQ(int(w->graph.grc->grobjects.size()), 2);
    EXPECT_EQ(w->graph.grc->legendstringlist, QStringList({"t1", "t2"}));
}

TEST_F(SurvivalWindow, OneGroupHasNoTests) {
    TsurvivalForm* w = run(earlyTsv, "A1:B6");
    ASSERT_NE(w, nullptr);
    const testkit::ReportValues v(w->survival_HTMLText->Text());
    EXPECT_EQ(v.count("Average time"), 1);
    EXPECT_EQ(v.count("chi2"), 0);
}

// Copy gives the Tests page's report with its markup, the table page its cells.
TEST_F(SurvivalWindow, CopyOfTheTestsPageKeepsItsMarkup) {
    TsurvivalForm* w = run(earlyTsv, "A1:D6");
    ASSERT_NE(w, nullptr);
    w->showPage(w->pageByCaption("Tests"));
    w->copyButton->click();
    EXPECT_EQ(QApplication::clipboard()->text(), w->survival_HTMLText->Text());
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("<b>t1</b><br><b>Average time:</b>"));
    w->showPage(w->pageByCaption("Kaplan-Meier table"));
    w->copyButton->click();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("t\tS\tt\tS\r\n0\t1\t0\t1\r\n"));
}

TEST_F(SurvivalWindow, RefusedSelections) {
    struct Case {
        const char* tsv;
        const char* range;
        const char* message;
    };
    const Case cases[] = {
        {earlyTsv, "A1:C6", "Even number of columns must be selected"},
        {earlyTsv, "A1:B1", "More than one value must be given"},
        {"\tt\tc\n1\t1\t1\n2\t2\t0\n3\t3\t\n", "A1:B3", "Unequal number of time and censor values"},
        // A code of 2 would keep the subject at risk to the end.
        {"\tt\tc\tu\td\n1\t1\t1\t1\t1\n2\t2\t0\t2\t2\n3\t3\t1\t3\t0\n", "A1:D3",
         "Censoring codes must be 0 (censored) or 1 (event) in group 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TsurvivalForm* w = run(c.tsv, c.range);
        EXPECT_EQ(dialogs().errors(), QStringList({c.message}));
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
    }
}

}  // namespace survival_window_test
