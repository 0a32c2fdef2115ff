// The multitaper window through its menu command on the Nile flows (R's datasets::Nile): the
// grid, the curves and their exclusive check boxes, the taper buttons and the refusals. Numbers
// from multitaper_reference.py.
#include <QAction>
#include <QCheckBox>
#include <QRadioButton>

#include "analyses/timeseries/multitaperUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "serieswindow.h"
#include "support/mainkit.h"

namespace {

class MultitaperWindow : public MainFormTest {
protected:
    // Returns null when the main form has no such window, so callers test the pointer before using
    // it.
    TmultitaperForm* run() {
        form().menuAction("Timeseries>Spectral analysis>Multitaper")->trigger();
        return form().findChild<TmultitaperForm*>();
    }
};

}  // namespace

TEST_F(MultitaperWindow, NileCurvesTableAndOptions) {
    fill(tswindow::dataFile("nile.tsv"));
    // Column B is the third field of each line in the data file, after the row name and column A;
    // the 100 rows make N = 100.
    select("B1:B100");
    TmultitaperForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Multitaper spectral analysis");
    EXPECT_TRUE(w->taper5Radio->isChecked());

    const TResultGrid* g = w->numbersGrid;
    EXPECT_EQ(g->ColumnCount(), 6);
    // A heading row plus 129 frequencies, 0 to 0.5 in steps of 1/256. Frequency index f stands in
    // row f + 1, so row 11 shows 10/256 = 0.0390625, rounded to 0.039063.
    EXPECT_EQ(g->RowCount(), 130);
    const QStringList header = {"Frequency", "Multitaper",  "F values",
                                "DOF",       "Periodogram", "Smoothed"};
    for (int c = 0; c < 6; ++c) EXPECT_EQ(g->Cells(c, 0), header[c]);
    EXPECT_EQ(g->Cells(0, 11), "0.039063");
    EXPECT_EQ(g->Cells(1, 11), "449.25");
    EXPECT_EQ(g->Cells(3, 11), "9.9994");
    EXPECT_EQ(g->Cells(4, 2), "144.96");
    EXPECT_EQ(g->Cells(5, 129), "123.02");

    const grcontext* grc = w->plot.grc.get();
    ASSERT_NE(grc, nullptr);
    // Counted first in any colour, then in the multitaper curve's own: both give 1, so no other
    // curve is drawn at the start.
    EXPECT_EQ(tswindow::countObjects(grc, otype::Polyline), 1);
    EXPECT_EQ(tswindow::countObjects(grc, otype::Polyline, 0xFF0000FF), 1);
    EXPECT_EQ(grc->ylabeltext, "Power");
    EXPECT_EQ(grc->xscalestart, 0.0);

    // F values clear the power curves and bring the two critical lines of K = 5.
    w->FvaluesCheck->setChecked(true);
    EXPECT_FALSE(w->multitaperCheck->isChecked());
    // The context is fetched again after the redraw, so the checks do not rely on the earlier
    // pointer.
    grc = w->plot.grc.get();
    EXPECT_EQ(grc->ylabeltext, "F");
    EXPECT_EQ(tswindow::countObjects(grc, otype::Polyline, 0xFF800000), 1);
    EXPECT_EQ(tswindow::countObjects(grc, otype::Line, 0xFFFF0000), 2);
    std::vector<double> levels;
    for (const grobjectP& o : grc->grobjects)
        if (o->otyp == otype::Line) levels.push_back(o->y1);
    // The 95 % level must come before the 99 % one, as the objects are compared in drawing order.
    EXPECT_EQ(levels, (std::vector<double>{4.46, 8.65}));
    // F and the degrees of freedom can share the plot, so this box leaves the F box checked; the
    // smoothed spectrum below is a power curve and clears it.
    w->dofCheck->setChecked(true);
    EXPECT_EQ(w->plot.grc->ylabeltext, "F and DOF");
    w->FvaluesCheck->setChecked(false);
    EXPECT_EQ(w->plot.grc->ylabeltext, "Degrees of freedom");
    w->smoothCheck->setChecked(true);
    EXPECT_FALSE(w->dofCheck->isChecked());
    EXPECT_EQ(w->plot.grc->ylabeltext, "Power");
    EXPECT_EQ(tswindow::countObjects(w->plot.grc.get(), otype::Polyline, 0xFF000000), 1);

    // Three tapers recompute.
    w->taper3Radio->setChecked(true);
    // The same cells as above, now for K = 3: 449.25 becomes 405.17, and the degrees of freedom
    // drop from near 10 to near 6, about 2K.
    EXPECT_EQ(g->Cells(1, 11), "405.17");
    EXPECT_EQ(g->Cells(3, 11), "5.9999");
}

TEST_F(MultitaperWindow, Refusals) {
    struct Case {
        const char* tsv;
        const char* range;
        const char* error;
    };
    // Two columns, then one value beside a gap, then five values. The second case is also short of
    // 7 values, so its message shows that the single-value check comes first.
    const Case cases[] = {
        {"\tx\ty\n1\t1\t0\n2\t0\t1\n", "A1:B2", "One column must be selected"},
        {"\tx\n1\t1\n2\t\n", "A1:A2", "More than one value must be given"},
        {"\tx\n1\t1\n2\t4\n3\t2\n4\t8\n5\t5\n", "A1:A5", "At least 7 values must be given"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        fill(c.tsv);
        select(c.range);
        dialogs().clear();
        TmultitaperForm* w = run();
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        // After a refusal the window may be gone or merely hidden; if it is still there, it must
        // hold no data.
        if (w) {
            EXPECT_FALSE(w->isVisible());
            EXPECT_FALSE(w->columns);
        }
    }
}
