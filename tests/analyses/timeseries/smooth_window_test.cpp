// The simple smoothers window through its menu command on the Nile flows 1871-1882 (R's
// datasets::Nile; numbers from smooth_reference.R): the options, the grid with a gap, the graph
// and the refusals.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QSpinBox>

#include "analyses/timeseries/smoothUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "serieswindow.h"
#include "support/mainkit.h"

namespace {

// Tab-separated sheet text: the leading tab leaves the header cell above the row labels empty, so
// the years label the rows and Flow becomes column A.
const char* const smoothWindowNile =
    "\tFlow\n1871\t1120\n1872\t1160\n1873\t963\n1874\t1210\n1875\t1160\n1876\t1160\n1877\t813\n"
    "1878\t1230\n1879\t1370\n1880\t1140\n1881\t995\n1882\t935\n";

class SmoothWindow : public MainFormTest {
protected:
    // The pointer is borrowed from the main form. A refused run also yields a form, but a hidden
    // one.
    TsmoothForm* run() {
        form().menuAction("Timeseries>Simple smoothers")->trigger();
        return form().findChild<TsmoothForm*>();
    }
    // Reads from row 0, so a header row would show up as the first cell; the grid must have no
    // fixed rows for index 0 to be the first smoothed value.
    static QStringList column(const TsmoothForm* w) {
        QStringList cells;
        for (int r = 0; r < w->numbersGrid->RowCount(); ++r) cells << w->numbersGrid->Cells(0, r);
        return cells;
    }
};

}  // namespace

TEST_F(SmoothWindow, OptionsRecompute) {
    fill(smoothWindowNile);
    select("A1:A12");
    TsmoothForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->avnSpin->maximum(), 6);
    EXPECT_EQ(w->avnSpin->value(), 1);
    EXPECT_DOUBLE_EQ(w->alphaSpin->value(), 0.5);
    EXPECT_TRUE(w->avnSpin->isEnabled());
    EXPECT_FALSE(w->alphaSpin->isEnabled());
    // One point: the series itself, one column without a header.
    EXPECT_EQ(w->numbersGrid->FixedRows(), 0);
    EXPECT_EQ(column(w).mid(0, 3), QStringList({"1120", "1160", "963"}));
    EXPECT_EQ(column(w).size(), 12);

    w->avnSpin->setValue(5);
    // The window is cut at the ends: (1120 + 1160 + 963) / 3 = 1081, while the third value has all
    // five points.
    EXPECT_EQ(column(w)[0], "1081");
    EXPECT_EQ(column(w)[2], "1122.6");
    w->filtertypeCombo->setCurrentIndex(2);
    // Running medians, also cut at the end: the eleventh is taken from 1370, 1140, 995 and 935, so
    // (1140 + 995) / 2 = 1067.5.
    EXPECT_EQ(column(w).mid(9, 3), QStringList({"1140", "1067.5", "995"}));
    w->filtertypeCombo->setCurrentIndex(1);
    EXPECT_EQ(column(w)[0], "1127.5");
    w->filtertypeCombo->setCurrentIndex(3);
    EXPECT_FALSE(w->avnSpin->isEnabled());
    EXPECT_TRUE(w->alphaSpin->isEnabled());
    w->alphaSpin->setValue(0.3);
    // Alpha weights the previous smoothed value, not the new one: 0.3 * 1120 + 0.7 * 1160 = 1148,
    // then 0.3 * 1148 + 0.7 * 963 = 1018.5.
    EXPECT_EQ(column(w).mid(0, 3), QStringList({"1120", "1148", "1018.5"}));

    // The smoothed series in red; with the original values also a black line; a new context
    // on every drawing.
    const grcontext* grc = w->plot.grc.get();
    // Twelve points are joined by eleven segments, each a separate line object.
    EXPECT_EQ(tswindow::countObjects(grc, otype::Line, 0xFFFF0000), 11);
    EXPECT_EQ(tswindow::countObjects(grc, otype::Line, 0xFF000000), 0);
    w->origCheck->setChecked(true);
    grc = w->plot.grc.get();
    EXPECT_EQ(tswindow::countObjects(grc, otype::Line, 0xFF000000), 11);
    EXPECT_EQ(grc->xscalestart, 1);
    EXPECT_EQ(grc->xscaleend, 12);
    w->flipCheck->setChecked(true);
    grc = w->plot.grc.get();
    // Flipped, the positions 1 to 12 run along the y axis.
    EXPECT_EQ(grc->yscalestart, 1);
    EXPECT_EQ(grc->yscaleend, 12);
}

TEST_F(SmoothWindow, GapAndLongSeries) {
    fill("\tx\n1\t1\n2\t2\n3\t\n4\t4\n5\t5\n");
    select("A1:A5");
    TsmoothForm* w = run();
    w->avnSpin->setValue(2);  // acts as 3
    // The gap stays a gap and its neighbours average without it: (1 + 2) / 2 and (4 + 5) / 2.
    EXPECT_EQ(column(w), QStringList({"1.5", "1.5", "?", "4.5", "4.5"}));

    QString tsv = "\tx\n";
    for (int i = 1; i <= 1200; ++i) tsv += QString("%1\t%2\n").arg(i).arg(i % 17);
    fill(tsv);
    select("A1:A1200");
    w = run();
    // Half the length, as with 12 values and 6, would be 600 here; the limit stops at 500.
    EXPECT_EQ(w->avnSpin->maximum(), 500);
    EXPECT_EQ(w->avnSpin->value(), 1);
}

TEST_F(SmoothWindow, Refusals) {
    // The empty last cell leaves column y with two values, one below the minimum.
    fill("\tx\ty\n1\t1\t3\n2\t2\t4\n3\t3\t\n");
    struct Case {
        const char* range;
        const char* error;
    };
    for (const Case& c : {Case{"A1:B3", "One column not selected"},
                          Case{"B1:B3", "At least 3 values must be given"}}) {
        SCOPED_TRACE(c.range);
        // Drops the previous case's message, since the errors are compared as a whole list.
        dialogs().clear();
        select(c.range);
        TsmoothForm* w = run();
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(w->columns);
    }
}
