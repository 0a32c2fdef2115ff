// The genetic sequence statistics window through its menu command: letters typed as the user
// types them, the table it fills and the selection handed back.
#include <QAction>
#include <QCoreApplication>
#include <QScrollBar>

#include "analyses/multivariate/genestatUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

const char* const menuPath = "Multivariate>Genetic sequence stats";

class GenestatWindow : public MainFormTest {
protected:
    TgenestatForm* run(const QString& range) {
        select(range);
        dialogs().clear();
        form().menuAction(menuPath)->trigger();
        return form().findChild<TgenestatForm*>();
    }
};

}  // namespace

// The hand-worked alignment of genestat_calc_test.cpp, a gap typed as "?", bases in lower case.
TEST_F(GenestatWindow, TableOfAnAlignment) {
    fill(
        "\ts1\ts2\ts3\ts4\ts5\ts6\ts7\ts8\n"
        "one\tA\tA\tG\tC\tT\tT\tC\tA\n"
        "two\ta\tg\tg\tc\tu\tc\tc\ta\n"
        "three\tA\tA\tG\t?\tT\tT\tG\tT\n");
    TgenestatForm* w = run("A1:H3");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Genetic sequence statistics");
    const TResultGrid& g = *w->statGrid;
    ASSERT_EQ(g.RowCount(), 13);
    ASSERT_EQ(g.ColumnCount(), 2);
    const char* const expected[13][2] = {
        {"Total length", "8"},
        {"Polymorphic sites", "5"},
        {"Average gap", "0.3333"},
        {"Average A", "2.333"},
        {"Average T or U", "2"},
        {"Average C", "1.667"},
        {"Average G", "1.667"},
        {"Average p dist", "0.369"},
        {"Av. Jukes-Cantor d", "0.58"},
        {"Max Jukes-Cantor d", "1.076"},
        {"Av. transitions (P)", "0.1786"},
        {"Av. transversions (Q)", "0.1905"},
        {"R=P/Q", "0.9375"},
    };
    for (int r = 0; r < 13; ++r) {
        EXPECT_EQ(g.Cells(0, r), expected[r][0]);
        EXPECT_EQ(g.Cells(1, r), expected[r][1]) << expected[r][0];
    }
    // The first column is the bold label column; no header row.
    EXPECT_EQ(g.FixedRows(), 0);
    EXPECT_EQ(g.FixedColumns(), 1);
}

// At its default size the window shows all thirteen rows of 20 pixels and both columns, with
// no scroll bar.
TEST_F(GenestatWindow, EveryRowShowsAtTheDefaultSize) {
    fill("\ts1\ts2\ts3\none\tA\tG\tC\ntwo\tA\tA\tT\n");
    TgenestatForm* w = run("A1:C2");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(w->size(), QSize(350, 328));
    TResultGrid& g = *w->statGrid;
    ASSERT_EQ(g.RowCount(), 13);
    EXPECT_EQ(g.rowHeight(12), 20);
    EXPECT_LE(g.rowViewportPosition(12) + g.rowHeight(12), g.viewport()->height());
    EXPECT_LE(g.columnViewportPosition(1) + g.columnWidth(1), g.viewport()->width());
    EXPECT_FALSE(g.verticalScrollBar()->isVisible());
    EXPECT_FALSE(g.horizontalScrollBar()->isVisible());
}
