// The Mantel correlogram window through its menu command: the five pages on the 7 x 2 sequence
// of mantelcorr_reference.R, its options and its refusals.
#include <QAction>
#include <QComboBox>

#include "analyses/timeseries/mantelcorrUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "serieswindow.h"
#include "support/mainkit.h"

namespace {

// The corner cell is empty, the first line holds column names and each later line starts with a
// row name, so A1:B7 covers the numbers alone.
const char* const sevenRows =
    "\tx\ty\n1\t1\t2\n2\t3\t1\n3\t4\t4\n4\t2\t5\n5\t6\t3\n6\t5\t7\n7\t8\t2\n";

class MantelcorrWindow : public MainFormTest {
protected:
    // The window is looked up among the main form's children, so the form owns it and callers must
    // not delete it. A window that refused its data is still found, but hidden.
    TmantelcorrForm* run() {
        form().menuAction("Timeseries>Correlation>Mantel correlogram")->trigger();
        return form().findChild<TmantelcorrForm*>();
    }
};

}  // namespace

TEST_F(MantelcorrWindow, PagesAndOptions) {
    fill(sevenRows);
    select("A1:B7");
    TmantelcorrForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->corrCombo->count(), 24);

    // Euclidean similarity: R's corrgram(-as.matrix(dist(x))) and spec(r).
    const TResultGrid* g1 = w->correlogramGrid;
    // A heading row plus lags 0 to 3: lag k stands in row k + 1, so the -3.6768 in row 2 belongs
    // to lag 1. Cells takes the column first.
    ASSERT_EQ(g1->RowCount(), 5);
    EXPECT_EQ(g1->Cells(0, 0), "Lag");
    EXPECT_EQ(g1->Cells(1, 0), "Similarity");
    EXPECT_EQ(g1->Cells(0, 4), "3");
    EXPECT_EQ(g1->Cells(1, 2), "-3.6768");
    const TResultGrid* g2 = w->spectrumGrid;
    ASSERT_EQ(g2->RowCount(), 4);
    EXPECT_EQ(g2->Cells(0, 0), "Frequency");
    EXPECT_EQ(g2->Cells(1, 3), "0.79032");

    const grcontext* c1 = w->corrPlot.grc.get();
    ASSERT_NE(c1, nullptr);
    EXPECT_EQ(c1->xlabeltext, "Lag");
    EXPECT_EQ(c1->ylabeltext, "Mean similarity");
    // Four lags are joined by three segments; likewise the three frequencies of the spectrum give
    // two.
    EXPECT_EQ(tswindow::countObjects(c1, otype::Line, 0xFF0000FF), 3);
    ASSERT_NE(w->specPlot.grc, nullptr);
    EXPECT_EQ(w->specPlot.grc->xlabeltext, "Frequency");
    EXPECT_EQ(tswindow::countObjects(w->specPlot.grc.get(), otype::Line, 0xFF0000FF), 2);
    const grcontext* c3 = w->archPlot.grc.get();
    ASSERT_NE(c3, nullptr);
    EXPECT_EQ(c3->ylabeltext, "Distance");
    EXPECT_TRUE(c3->absolutey);
    EXPECT_TRUE(c3->colorscale);
    // Rows (1, 2) and (8, 2) lie farthest apart, at distance 7, and a row compared with itself
    // gives 0: hence the range -7 to 0.
    EXPECT_DOUBLE_EQ(c3->colorscalemin, -7.0);
    EXPECT_DOUBLE_EQ(c3->colorscalemax, 0.0);
    EXPECT_DOUBLE_EQ(c3->yscalestart, -7.0);
    EXPECT_EQ(tswindow::countObjects(c3, otype::Matrix), 1);

    // Plot style redraws the same values.
    w->plotCombo->setCurrentIndex(1);
    EXPECT_EQ(tswindow::countObjects(c1, otype::Rec, 0xFF0000FF), 4);
    w->plotCombo->setCurrentIndex(2);
    EXPECT_EQ(tswindow::countObjects(c1, otype::Dot, 0xFF0000FF), 4);
    EXPECT_EQ(g1->Cells(1, 2), "-3.6768");

    // Another index recomputes every page: Bray-Curtis (1 - vegdist(x, "bray")).
    w->corrCombo->setCurrentIndex(4);
    EXPECT_EQ(g1->Cells(1, 1), "1");
    EXPECT_EQ(g1->Cells(1, 2), "0.67689");
    EXPECT_EQ(g2->Cells(1, 3), "0.075331");
    EXPECT_DOUBLE_EQ(w->archPlot.grc->colorscalemax, 1.0);

    // A 7 x 2 selection is no 7 x 7 user matrix: the measure's message, the pages as they were.
    dialogs().clear();
    // Entry 22 is the user-supplied similarity. The messages were cleared just before, so the
    // single one counted comes from this choice.
    w->corrCombo->setCurrentIndex(22);
    EXPECT_EQ(dialogs().messages.size(), 1u);
    EXPECT_EQ(g1->Cells(1, 2), "0.67689");
    EXPECT_TRUE(w->isVisible());
}

TEST_F(MantelcorrWindow, Refusals) {
    fill(sevenRows);
    // The first range has too few rows, the second too few columns, so each breaks one half of the
    // condition.
    for (const char* range : {"A1:B1", "A1:A7"}) {
        SCOPED_TRACE(range);
        select(range);
        dialogs().clear();
        TmantelcorrForm* w = run();
        EXPECT_EQ(dialogs().errors(), QStringList({"At least 2 rows and 2 columns required"}));
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(w->arr);
    }
}
