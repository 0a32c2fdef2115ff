// The one-way ANCOVA window through its menu command: the report, the groups table and the plot
// (values from ancova_reference.R), and the selections it refuses.
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QPointer>

#include "analyses/univariate/ancovaUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace ancova_window_test {

namespace {

const char* const menuPath = "Univariate>One-way ANCOVA";

// Sepal length and width of the first ten flowers of each iris species.
const char* const irisTsv =
    "\tsl1\tsetosa\tsl2\tversicolor\tsl3\tvirginica\n"
    "1\t5.1\t3.5\t7\t3.2\t6.3\t3.3\n2\t4.9\t3\t6.4\t3.2\t5.8\t2.7\n3\t4.7\t3.2\t6.9\t3.1\t7.1\t3\n"
    "4\t4.6\t3.1\t5.5\t2.3\t6.3\t2.9\n5\t5\t3.6\t6.5\t2.8\t6.5\t3\n6\t5.4\t3.9\t5.7\t2.8\t7.6\t3\n"
    "7\t4.6\t3.4\t6.3\t3.3\t4.9\t2.5\n8\t5\t3.4\t4.9\t2.4\t7.3\t2.9\n9\t4.4\t2.9\t6.6\t2.9\t6.7\t2."
    "5\n"
    "10\t4.9\t3.1\t5.2\t2.7\t7.2\t3.6\n";

class AncovaWindow : public MainFormTest {
protected:
    TancovaForm* run(const char* tsv, const QString& range) {
        fill(tsv);
        select(range);
        dialogs().clear();
        form().menuAction(menuPath)->trigger();
        return form().findChild<TancovaForm*>();
    }
};

}  // namespace

TEST_F(AncovaWindow, ReportTableAndPlot) {
    TancovaForm* w = run(irisTsv, "A1:F10");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_TRUE(w->isVisible());
    const testkit::ReportValues v(w->ancova_HTMLText->Text());
    EXPECT_NEAR(v.value("Adj. mean"), 2.27555, 1e-5);
    EXPECT_NEAR(v.value("Adj. error"), 1.75509, 1e-5);
    EXPECT_NEAR(v.value("Adj. total"), 4.03063, 1e-5);
    EXPECT_NEAR(v.value("F"), 2.206, 1e-4);
    // The slope line's p has no colon; the means line's F and p follow its mean square.
    EXPECT_TRUE(v.plain().contains("p (same)\t0.132")) << v.plain().toStdString();
    EXPECT_TRUE(v.plain().contains("1.13777\t16.86\t0.00002023")) << v.plain().toStdString();
    const TResultGrid* g = w->groupsGrid;
    ASSERT_EQ(g->RowCount(), 4);
    EXPECT_EQ(g->Cells(2, 0), "Adjusted mean");
    EXPECT_EQ(g->Cells(0, 1), "setosa");
    const QStringList adjusted{"3.6243", "2.788", "2.7077"},
        slopes{"0.82984", "0.36555", "0.21508"};
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(g->Cells(2, r), adjusted[r - 1]);
        EXPECT_EQ(g->Cells(3, r), slopes[r - 1]);
    }
    // 30 points, 30 hidden labels, 3 lines.
    EXPECT_EQ(int(w->graph.grc->grobjects.size()), 63);
}

TEST_F(AncovaWindow, RefusedSelections) {
    struct Case {
        const char* tsv;
        const char* range;
        const char* message;
    };
    const Case cases[] = {
        {irisTsv, "A1:B10", "At least four columns required"},
        {irisTsv, "A1:C10", "Even number of columns required"},
        {irisTsv, "A1:D2", "At least three points are required in each group"},
        {"\tx\ty\tu\tv\n1\t1\t2\t1\t1\n2\t2\t3\t2\t4\n3\t3\t1\t3\t2\n4\t4\t\t4\t3\n", "A1:D4",
         "Unequal number of points in x/y columns"},
        {"\tx\ty\tu\tv\n1\t1\t2\t5\t1\n2\t2\t3\t5\t4\n3\t3\t1\t5\t2\n", "A1:D3",
         "Group contains all equal x values"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TancovaForm* w = run(c.tsv, c.range);
        EXPECT_EQ(dialogs().errors(), QStringList({c.message}));
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
    }
}

// A group that cannot be fitted closes a window that shows earlier results.
TEST_F(AncovaWindow, UnfittableGroupClosesTheWindow) {
    QPointer<TancovaForm> w = run(irisTsv, "A1:F10");
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    run("\tx\ty\tu\tv\n1\t1\t2\t5\t1\n2\t2\t3\t5\t4\n3\t3\t1\t5\t2\n", "A1:D3");
    EXPECT_EQ(dialogs().errors(), QStringList{"Group contains all equal x values"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

}  // namespace ancova_window_test
