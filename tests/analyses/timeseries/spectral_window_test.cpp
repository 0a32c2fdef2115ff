// The Lomb periodogram window through its menu command on the lynx trappings (R's
// datasets::lynx; numbers from spectral_reference.R, which evaluates the periodogram directly):
// peak labels, the graph with its two levels, the Numbers grid and the refusals.
#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "analyses/timeseries/spectralUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "serieswindow.h"
#include "support/mainkit.h"

namespace {

const char* const lombMenuPath = "Timeseries>Spectral analysis>Simple periodogram";

class SpectralWindow : public MainFormTest {
protected:
    TspectralForm* run() {
        form().menuAction(lombMenuPath)->trigger();
        return form().findChild<TspectralForm*>();
    }
};

}  // namespace

TEST_F(SpectralWindow, LynxPeakGraphAndTable) {
    fill(tswindow::dataFile("lynx.tsv"));
    // The counts alone (times 1..114) and the years beside them give the same spectrum.
    for (const char* range : {"B1:B114", "A1:B114"}) {
        SCOPED_TRACE(range);
        select(range);
        TspectralForm* w = run();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(dialogs().errors().isEmpty());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle(), "Lomb periodogram");
        EXPECT_FALSE(w->processing);
        EXPECT_TRUE(w->closeButton->isEnabled());
        EXPECT_FALSE(w->progressBar->isVisible());

        // Peak at 0.10398 (period 9.6 years), power 31.843, p = M exp(-P) = 3.3787E-12.
        EXPECT_EQ(w->fLabel->text(), "0.104");
        EXPECT_EQ(w->powLabel->text(), "31.84");
        EXPECT_EQ(w->pLabel->text(), "3.379E-12");
        EXPECT_EQ(w->p001Label->text(), "10.03");
        EXPECT_EQ(w->p005Label->text(), "8.4");
        EXPECT_EQ(w->nout, 912);
        EXPECT_EQ(w->jmax, 94);

        // 4n + 1 frequencies below the header.
        const TResultGrid* g = w->numbersGrid;
        EXPECT_EQ(g->ColumnCount(), 2);
        EXPECT_EQ(g->RowCount(), 458);
        EXPECT_EQ(g->FixedColumns(), 0);
        EXPECT_EQ(g->Cells(0, 0), "Frequency");
        EXPECT_EQ(g->Cells(1, 0), "Power");
        EXPECT_EQ(g->Cells(0, 1), "0.0011062");
        EXPECT_EQ(g->Cells(1, 1), "0.00018202");
        EXPECT_EQ(g->Cells(1, 10), "0.79058");
        EXPECT_EQ(g->Cells(1, 100), "2.7005");
        EXPECT_EQ(g->Cells(1, 457), "0.0093296");

        // The spectrum up to the mean Nyquist frequency n / 2T and the two levels.
        const grcontext* grc = w->plot.grc.get();
        ASSERT_NE(grc, nullptr);
        EXPECT_EQ(tswindow::countObjects(grc, otype::Polyline, 0xFF0000FF), 1);
        EXPECT_EQ(tswindow::countObjects(grc, otype::Line, 0xFFFF0000), 2);
        EXPECT_EQ(grc->xlabeltext, "Frequency");
        EXPECT_EQ(grc->ylabeltext, "Power");
        EXPECT_EQ(grc->xscalestart, 0);
        EXPECT_NEAR(grc->xscaleend, 114.0 / 226, 1e-12);
        for (const grobjectP& o : grc->grobjects)
            if (o->otyp == otype::Line) {
                EXPECT_EQ(o->style, TStrokeDash::Dash);
                EXPECT_EQ(o->tag, 1);
                EXPECT_EQ(o->y1, o->y2);
            }
    }
}

TEST_F(SpectralWindow, Refusals) {
    struct Case {
        const char* tsv;
        const char* range;
        const char* error;
    };
    const Case cases[] = {
        {"\tt\ty\tz\n1\t1\t2\t3\n2\t2\t3\t1\n3\t3\t1\t2\n", "A1:C3",
         "One or two columns must be selected"},
        // Equally many values, but the second column spans fewer rows.
        {"\tt\ty\n1\t1\t5\n2\t2\t\n3\t3\t7\n4\t4\t\n", "A1:B4",
         "Equal number of values in the two columns required"},
        {"\ty\n1\t5\n", "A1:A1", "More than one value pair must be given"},
        {"\tt\ty\n1\t2\t5\n2\t2\t6\n3\t2\t7\n", "A1:B3", "All times are equal"},
        {"\ty\n1\t3\n2\t5\n3\t7\n4\t9\n", "A1:A4",
         "No variance left after removing the linear trend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        fill(c.tsv);
        select(c.range);
        dialogs().clear();
        TspectralForm* w = run();
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        if (w) {
            EXPECT_FALSE(w->isVisible());
            EXPECT_FALSE(w->columns);
        }
    }
}
