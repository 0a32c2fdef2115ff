// The Walsh transform window through its menu command: labels, graph and grid of a short
// alternating series, and the refusals.
#include <QAction>
#include <QLabel>

#include "analyses/timeseries/walshUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "serieswindow.h"
#include "support/mainkit.h"

namespace {

class WalshWindow : public MainFormTest {
protected:
    TwalshForm* run() {
        form().menuAction("Timeseries>Spectral analysis>Walsh transform")->trigger();
        return form().findChild<TwalshForm*>();
    }
};

}  // namespace

TEST_F(WalshWindow, AlternatingSeries) {
    // Five values, an empty cell closed up: 1 0 1 0 1 padded to p = 8 gives
    // y = W (1,-1,1,-1,1,0,0,0) / 8 = (1,-1,-1,1,1,-1,3,5) / 8 with W the sequency-ordered
    // Hadamard matrix (SciPy, as in walsh_calc_test.cpp): powers 1/64, 2/64, 2/64, 10/64 and
    // 25/64 at sequencies 0 .. 4, so the peak is at 0.5.
    fill("\tx\n1\t1\n2\t0\n3\t\n4\t1\n5\t0\n6\t1\n");
    select("A1:A6");
    TwalshForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Walsh-Hadamard transform");
    EXPECT_EQ(w->n, 5);
    EXPECT_EQ(w->fLabel->text(), "0.5");
    EXPECT_EQ(w->powLabel->text(), "0.3906");
    const TResultGrid* g = w->numbersGrid;
    EXPECT_EQ(g->ColumnCount(), 2);
    EXPECT_EQ(g->RowCount(), 6);
    EXPECT_EQ(g->Cells(0, 0), "Sequency");
    EXPECT_EQ(g->Cells(1, 0), "Power");
    EXPECT_EQ(g->Cells(0, 1), "0");
    EXPECT_EQ(g->Cells(1, 1), "0.015625");
    EXPECT_EQ(g->Cells(0, 5), "0.5");
    const grcontext* grc = w->plot.grc.get();
    ASSERT_NE(grc, nullptr);
    EXPECT_EQ(tswindow::countObjects(grc, otype::Polyline, 0xFF0000FF), 1);
    EXPECT_EQ(grc->xlabeltext, "Sequency");
    EXPECT_EQ(grc->ylabeltext, "Power");
}

TEST_F(WalshWindow, Refusals) {
    struct Case {
        const char* tsv;
        const char* range;
        const char* error;
    };
    const Case cases[] = {
        {"\tx\ty\n1\t1\t0\n2\t0\t1\n3\t1\t1\n4\t0\t1\n", "A1:B4", "One column must be selected"},
        {"\tx\n1\t1\n2\t0\n3\t\n4\t1\n", "A1:A4", "At least four values must be given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        fill(c.tsv);
        select(c.range);
        dialogs().clear();
        TwalshForm* w = run();
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        if (w) {
            EXPECT_FALSE(w->isVisible());
            EXPECT_FALSE(w->columns);
        }
    }
}
