// The autocorrelation and cross-correlation windows through their menu commands: tables and
// graphs on the series of correlogram_reference.R, the plot styles and bands, and refusals.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "analyses/timeseries/autocorrUnit.h"
#include "analyses/timeseries/crosscorrUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "serieswindow.h"
#include "support/mainkit.h"

namespace {

// Column a: 13 values; column b: 12 rows with two gaps.
const char* const correlogramSeries =
    "\ta\tb\n1\t4.1\t4.1\n2\t5.3\t\n3\t6.8\t6.8\n4\t5.9\t5.9\n5\t4.2\t4.2\n6\t3.0\t\n"
    "7\t3.9\t3.9\n8\t5.6\t5.6\n9\t7.1\t7.1\n10\t6.0\t6.0\n11\t4.4\t4.4\n12\t2.9\t2.9\n13\t3.7\t\n";

class CorrelogramWindow : public MainFormTest {
protected:
    // Triggers the menu command and looks the window up by type among the main form's children,
    // hidden ones included. A refused command therefore still returns its form, and tests must
    // check isVisible() to tell the two outcomes apart.
    template <class T>
    T* run(const char* path) {
        form().menuAction(path)->trigger();
        return form().findChild<T*>();
    }
    TautocorrForm* autocorr() {
        return run<TautocorrForm>("Timeseries>Correlation>Autocorrelation");
    }
    TcrosscorrForm* crosscorr() {
        return run<TcrosscorrForm>("Timeseries>Correlation>Cross correlation");
    }
};

}  // namespace

TEST_F(CorrelogramWindow, AutocorrelationTableAndPlotStyles) {
    fill(correlogramSeries);
    select("A1:B13");
    TautocorrForm* w = autocorr();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());

    const TResultGrid* g = w->numbersGrid;
    // The lag column plus correlation and confidence for each of the two series; the 7 rows are
    // the heading and lags 0 to 5.
    EXPECT_EQ(g->ColumnCount(), 5);
    EXPECT_EQ(g->RowCount(), 7);
    EXPECT_EQ(g->Cells(0, 0), "Lag");
    EXPECT_EQ(g->Cells(1, 0), "Correlation");
    EXPECT_EQ(g->Cells(4, 0), "Confidence");
    EXPECT_EQ(g->Cells(0, 6), "5");
    EXPECT_EQ(g->Cells(1, 1), "1");
    // Cells takes column, then row, and lag k is in row k + 1. Columns 1 and 2 belong to series a,
    // 3 and 4 to series b.
    EXPECT_EQ(g->Cells(1, 2), "0.50624");   // cor(y[1:12], y[2:13])
    EXPECT_EQ(g->Cells(3, 3), "-0.55204");  // column b, lag 2, with its gaps
    EXPECT_EQ(g->Cells(2, 5), "0.88");      // 1.76/sqrt(4)

    // Two columns: a legend of their names in the first two palette colours.
    const grcontext* grc = w->plot.grc.get();
    ASSERT_NE(grc, nullptr);
    EXPECT_TRUE(grc->legend);
    EXPECT_EQ(grc->legendstringlist, QStringList({"a", "b"}));
    EXPECT_EQ(grc->xlabeltext, "Lag");
    EXPECT_EQ(grc->ylabeltext, "Correlation");
    // Six points need five joining segments, so two series give 10. The count has no colour
    // filter: other line objects in the graph, such as axes, would raise it.
    EXPECT_EQ(tswindow::countObjects(grc, otype::Line), 10);  // 6 lags each, joined

    w->plotCombo->setCurrentIndex(1);
    // The bar and dot styles draw one object per lag and series, 2 * 6 = 12.
    EXPECT_EQ(tswindow::countObjects(grc, otype::Rec), 12);
    w->plotCombo->setCurrentIndex(2);
    EXPECT_EQ(tswindow::countObjects(grc, otype::Dot), 12);
    w->confCheck->setChecked(true);
    // Two series, each with an upper and a lower limit of five segments, make 2 * 2 * 5 = 20. The
    // colour argument restricts the count to the band, and the next check shows that the dots stay
    // as they were.
    EXPECT_EQ(tswindow::countObjects(grc, otype::Line, 0xFF008000), 20);
    EXPECT_EQ(tswindow::countObjects(grc, otype::Dot), 12);

    // One column: no legend.
    select("A1:A13");
    w = autocorr();
    EXPECT_FALSE(w->plot.grc->legend);
    EXPECT_EQ(w->numbersGrid->ColumnCount(), 3);
}

TEST_F(CorrelogramWindow, AutocorrelationRefusalsAndGroupColumnsOnly) {
    // Column x holds 2, 2, 2 and a gap, so it has no variance; y varies and would pass alone.
    fill("\tx\ty\n1\t2\t1\n2\t2\t5\n3\t2\t3\n4\t\t2\n");
    select("A1:B4");
    TautocorrForm* w = autocorr();
    EXPECT_EQ(dialogs().errors(), QStringList({"Zero variance in column"}));
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());

    // Only a group column: an empty graph and a grid holding "Lag".
    dialogs().clear();
    // The heading "Group" turns column A into a group column, so the equal values refused above
    // are no longer analysed and no error appears.
    grid().setCells(testkit::gridColumn("A"), 1, "Group");
    select("A1:A4");
    w = autocorr();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->numbersGrid->ColumnCount(), 1);
    EXPECT_EQ(w->numbersGrid->RowCount(), 1);
    EXPECT_EQ(w->numbersGrid->Cells(0, 0), "Lag");
    EXPECT_TRUE(w->plot.grc->grobjects.empty());
}

TEST_F(CorrelogramWindow, CrossCorrelationTableAndGraph) {
    fill(
        "\tfirst\tsecond\n1\t2.3\t1.0\n2\t3.1\t2.1\n3\t\t2.9\n4\t4.8\t3.8\n5\t5.0\t4.9\n6\t4.1\t\n"
        "7\t3.3\t3.6\n8\t2.2\t2.5\n9\t2.9\t1.9\n10\t4.0\t2.8\n11\t5.2\t\n");
    select("A1:B11");
    TcrosscorrForm* w = crosscorr();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->lagLabel->text(), "second leads");
    EXPECT_EQ(w->result.cn, 5);

    const TResultGrid* g = w->numbersGrid;
    EXPECT_EQ(g->ColumnCount(), 3);
    // The heading and the 11 lags from -5 to 5, so lag L is in row L + 6 and lag 3 in row 9.
    EXPECT_EQ(g->RowCount(), 12);
    EXPECT_EQ(g->Cells(0, 0), "Lag");
    EXPECT_EQ(g->Cells(1, 0), "Correlation");
    EXPECT_EQ(g->Cells(2, 0), "p");
    EXPECT_EQ(g->Cells(0, 1), "-5");
    EXPECT_EQ(g->Cells(0, 11), "5");
    EXPECT_EQ(g->Cells(1, 9), "-0.87405");  // lag 3, cor.test
    EXPECT_EQ(g->Cells(2, 9), "0.010092");

    const grcontext* grc = w->plot.grc.get();
    ASSERT_NE(grc, nullptr);
    // Eleven lags joined in one series give 10 segments; the bar and dot styles below draw one
    // object per lag, 11.
    EXPECT_EQ(tswindow::countObjects(grc, otype::Line, 0xFF0000FF), 10);
    // The lags lie at x = -5 .. 5 and the y range never leaves -1 .. 1.
    EXPECT_EQ(grc->xscalestart, -5);
    EXPECT_EQ(grc->xscaleend, 5);
    EXPECT_GE(grc->yscalestart, -1);
    EXPECT_LE(grc->yscaleend, 1);
    // The band must not stretch the y axis past -1 .. 1 either, so the limits are checked again
    // once it is drawn.
    w->confCheck->setChecked(true);
    EXPECT_EQ(tswindow::countObjects(grc, otype::Line, 0xFFFF0000), 10);
    EXPECT_GE(grc->yscalestart, -1);
    EXPECT_LE(grc->yscaleend, 1);
    w->plotCombo->setCurrentIndex(1);
    EXPECT_EQ(tswindow::countObjects(grc, otype::Rec, 0xFF0000FF), 11);
    w->plotCombo->setCurrentIndex(2);
    EXPECT_EQ(tswindow::countObjects(grc, otype::Dot, 0xFF000000), 11);
}

TEST_F(CorrelogramWindow, CrossCorrelationRefusals) {
    struct Case {
        const char* range;
        const char* error;
    };
    fill("\ta\tb\tc\n1\t1\t2\t3\n2\t4\t1\t5\n3\t2\t\t1\n4\t5\t3\t2\n5\t3\t6\t4\n6\t6\t2\t3\n");
    // One column, then three, then two that are too short: rows 1 to 5 hold five values in a but
    // four in b, which has a gap in row 3.
    const Case cases[] = {{"A1:A6", "Two columns not selected"},
                          {"A1:C6", "Two columns not selected"},
                          {"A1:B5", "Need at least five values"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        select(c.range);
        dialogs().clear();
        TcrosscorrForm* w = crosscorr();
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isVisible());
        // After a refusal the form holds no columns, so nothing of the rejected selection stays
        // behind in the hidden window.
        EXPECT_FALSE(w->columns);
    }
}
