// The REDFIT window through its menu command: execute only takes the series, Compute runs with
// the options of the window; labels, grid, graph lines, the Monte Carlo switches, the runs test
// and the refusals. Numbers of the ozone series from redfit_reference.py.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include "analyses/timeseries/redfitUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "serieswindow.h"
#include "support/mainkit.h"

namespace {

class RedfitWindow : public MainFormTest {
protected:
    TredfitForm* run() {
        form().menuAction("Timeseries>Spectral analysis>REDFIT")->trigger();
        return form().findChild<TredfitForm*>();
    }
};

}  // namespace

TEST_F(RedfitWindow, OzoneComputeOptionsAndMonteCarlo) {
    fill(tswindow::dataFile("airquality_ozone.tsv"));
    select("B1:B153");
    TredfitForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "REDFIT spectral analysis");
    // Gaps make an uneven series of the 116 known values; nothing is computed yet.
    EXPECT_EQ(w->np, 116);
    EXPECT_EQ(w->t[5], 6.0);
    EXPECT_FALSE(w->computed());
    EXPECT_EQ(w->numbersGrid->RowCount(), 0);
    EXPECT_EQ(w->plot.grc, nullptr);

    w->winCombo->setCurrentText("Welch");
    w->computeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_FALSE(w->processing);
    EXPECT_TRUE(w->closeButton->isEnabled());
    EXPECT_EQ(w->tauLabel->text(), "1.2484");
    EXPECT_EQ(w->bwLabel->text(), "0.01562");
    EXPECT_EQ(w->alLabel->text(), "98.7");
    EXPECT_FALSE(w->runsLabel->isVisibleTo(w));
    EXPECT_FALSE(w->runsCaption->isEnabled());
    const TResultGrid* g = w->numbersGrid;
    EXPECT_EQ(g->ColumnCount(), 8);
    EXPECT_EQ(g->RowCount(), 79);
    EXPECT_EQ(g->Cells(7, 0), "chi2 crit.");
    EXPECT_EQ(g->Cells(1, 7), "12486");
    EXPECT_EQ(g->Cells(2, 7), "6770.6");
    for (QCheckBox* c : {w->mc80Check, w->mc90Check, w->mc95Check, w->mc99Check})
        EXPECT_FALSE(c->isEnabled());

    // Significance lines redraw at once: the AR(1) curve in red, chi-square levels in green.
    EXPECT_EQ(tswindow::countObjects(w->plot.grc.get(), otype::Polyline), 1);
    w->AR1Check->setChecked(true);
    w->chi95Check->setChecked(true);
    w->chicritCheck->setChecked(true);
    const grcontext* grc = w->plot.grc.get();
    EXPECT_EQ(tswindow::countObjects(grc, otype::Polyline, 0xFF000000), 1);
    EXPECT_EQ(tswindow::countObjects(grc, otype::Polyline, 0xFFFF0000), 1);
    EXPECT_EQ(tswindow::countObjects(grc, otype::Polyline, 0xFF008000), 2);

    // Rectangle, oversampling 1, one segment and Monte Carlo: the runs test shows; the Monte
    // Carlo boxes are enabled and the grid has 12 columns.
    w->winCombo->setCurrentText("Rectangle");
    w->ofacSpinBox->setValue(1);
    w->segSpinBox->setValue(1);
    w->monteCheck->setChecked(true);
    rtlRandSeed(99);
    w->computeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(g->ColumnCount(), 12);
    EXPECT_EQ(g->Cells(11, 0), "Moca 99%");
    EXPECT_TRUE(w->mc95Check->isEnabled());
    EXPECT_TRUE(w->runsLabel->isVisibleTo(w));
    EXPECT_TRUE(w->runsCaption->isEnabled());
    // One segment of all 116 points: fnyq/df = ofac nseg / 2 = 58, so 59 frequencies;
    // round((1.0088719 sqrt(29.5) - 0.79557)^2) = round(21.94) = 22,
    // round((0.9955133 sqrt(29.5) + 0.75751)^2) = round(38.001) = 38.
    EXPECT_EQ(w->result.nout, 59);
    EXPECT_EQ(w->runsintLabel->text(), "22-38");
    // False alarm with one segment of 116: (1 - 1/116) 100.
    EXPECT_EQ(w->alLabel->text(), "99.14");

    // Back without Monte Carlo: the boxes are cleared and disabled, the grid has 8 columns.
    w->mc95Check->setChecked(true);
    w->monteCheck->setChecked(false);
    w->computeButton->click();
    EXPECT_FALSE(w->mc95Check->isChecked());
    EXPECT_FALSE(w->mc95Check->isEnabled());
    EXPECT_EQ(g->ColumnCount(), 8);
    EXPECT_FALSE(w->runsLabel->isVisibleTo(w));

    // Ten segments of 21 points: some segments' first guess of rho is below 0; it is replaced
    // and the warning shows once in the computation, which goes on.
    dialogs().clear();
    w->segSpinBox->setValue(10);
    w->ofacSpinBox->setValue(2);
    w->computeButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList({"Warning: rho estimation: < 0"}));
    EXPECT_TRUE(w->computed());
    EXPECT_EQ(w->result.g.nseg, 21);

    // A refused new selection: Compute does nothing afterwards.
    fill("\tx\ty\tz\n1\t1\t2\t3\n2\t2\t3\t1\n");
    select("A1:C2");
    dialogs().clear();
    run();
    EXPECT_EQ(dialogs().errors(), QStringList({"One or two columns must be selected"}));
    const int rows = g->RowCount();
    dialogs().clear();
    w->computeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(g->RowCount(), rows);
}

TEST_F(RedfitWindow, Refusals) {
    QString many = "\tx\n";
    for (int i = 1; i <= 6001; ++i) many += QString("%1\t%2\n").arg(i).arg(i % 7);
    struct Case {
        QString tsv;
        const char* range;
        const char* error;
    };
    const Case cases[] = {
        {"\tx\ty\tz\n1\t1\t2\t3\n2\t2\t3\t1\n", "A1:C2", "One or two columns must be selected"},
        {"\tt\ty\n1\t1\t5\n2\t2\t\n3\t3\t7\n4\t4\t\n", "A1:B4",
         "Equal number of values in the two columns required"},
        {many, "A1:A6001", "Max N=6000 for REDFIT "},
        {"\ty\n1\t5\n", "A1:A1", "More than one value pair must be given"},
        {"\tt\ty\n1\t3\t5\n2\t1\t6\n3\t3\t7\n", "A1:B3", "Duplicate time values not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        fill(c.tsv);
        select(c.range);
        dialogs().clear();
        TredfitForm* w = run();
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        if (w) {
            EXPECT_FALSE(w->isVisible());
            EXPECT_FALSE(w->columns);
        }
    }
}

TEST_F(RedfitWindow, TooShortForItsSegments) {
    fill("\tx\n1\t3\n2\t1\n3\t4\n4\t1\n5\t5\n6\t9\n7\t2\n8\t6\n");
    select("A1:A8");
    TredfitForm* w = run();
    ASSERT_NE(w, nullptr);
    w->segSpinBox->setValue(3);  // 2 * 8/4 = 4 points per segment
    w->computeButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList({"Too few values per segment: use fewer segments"}));
    EXPECT_FALSE(w->computed());
    EXPECT_FALSE(w->processing);
}
