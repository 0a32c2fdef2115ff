// The point events and point events spectrum windows through their menu commands: the report,
// the graph and table, the options, and the refusals.
#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QProgressBar>
#include <QRadioButton>
#include <QTextDocument>

#include "analyses/timeseries/pointeventsUnit.h"
#include "analyses/timeseries/pointspectrumUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "serieswindow.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace {

// The twelve events of pointevents_reference.R, unsorted and with a gap, a second column, and
// four equal times.
const char* const eventColumn =
    "\tt\tu\tv\n1\t26\t1\t5\n2\t2.5\t2\t5\n3\t1\t3\t5\n4\t\t4\t5\n5\t7\t5\n6\t8.2\t6\n7\t9\t7\n"
    "8\t15\t8\n9\t15.5\t9\n10\t20\t10\n11\t21\t11\n12\t21.3\t12\n13\t3\t13\n";

class PointWindows : public MainFormTest {
protected:
    template <class T>
    T* run(const char* path) {
        form().menuAction(path)->trigger();
        return form().findChild<T*>();
    }
    TpointeventsForm* events() { return run<TpointeventsForm>("Timeseries>Point events"); }
    TpointspectrumForm* spectrum() {
        return run<TpointspectrumForm>("Timeseries>Spectral analysis>Point events spectrum");
    }
};

}  // namespace

TEST_F(PointWindows, PointEventsReport) {
    fill(eventColumn);
    select("A1:A13");
    TpointeventsForm* w = events();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->N, 12);
    const testkit::ReportValues v(w->reportText->Text());
    EXPECT_EQ(v.text("U"), "-0.45833");
    EXPECT_EQ(v.text("p (no trend)"), "0.64671");
    EXPECT_EQ(v.text("Mean waiting time"), "2.2727");
    EXPECT_EQ(v.text("M statistic"), "0.40436");
    EXPECT_EQ(v.text("Expected M"), "0.3507");
    EXPECT_EQ(v.text("p (Poisson)"), "0.46333");
    EXPECT_EQ(v.text("Z"), "0.73337");
    EXPECT_EQ(v.count("p Monte Carlo"), 2);
    // The report stands 10 pixels inside its control.
    EXPECT_EQ(w->reportText->document()->documentMargin(), 10);
}

TEST_F(PointWindows, PointSpectrumPlotTableAndOptions) {
    fill(eventColumn);
    select("A1:A13");
    TpointspectrumForm* w = spectrum();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->processing);
    EXPECT_EQ(w->N, 12);
    EXPECT_EQ(w->progressBar->objectName(), "ProgressBar1");
    const TResultGrid* g = w->numbersGrid;
    EXPECT_EQ(g->RowCount(), 501);
    EXPECT_EQ(g->Cells(2, 0), "95% level");
    // Four columns of 100 pixels, none of them a header, and nothing to select.
    EXPECT_EQ(g->DefaultColumnWidth(), 100);
    EXPECT_EQ(g->FixedColumns(), 0);
    EXPECT_EQ(g->selectionMode(), TGridSelectionMode::None);
    const grcontext* grc = w->plot.grc.get();
    ASSERT_NE(grc, nullptr);
    EXPECT_EQ(grc->xlabeltext, "Period");
    EXPECT_EQ(grc->ylabeltext, "R");
    EXPECT_DOUBLE_EQ(grc->xscalestart, 0.0);
    const int blue = tswindow::countObjects(grc, otype::Line, 0xFF0000FF) +
                     tswindow::countObjects(grc, otype::Polyline, 0xFF0000FF);
    const int red = tswindow::countObjects(grc, otype::Line, 0xFFFF0000) +
                    tswindow::countObjects(grc, otype::Polyline, 0xFFFF0000);
    EXPECT_GT(blue, 0);
    EXPECT_EQ(red, blue);

    w->sigCheck->setChecked(false);
    EXPECT_EQ(tswindow::countObjects(grc, otype::Polyline, 0xFFFF0000) +
                  tswindow::countObjects(grc, otype::Line, 0xFFFF0000),
              0);
    w->phaseCheck->setChecked(true);
    EXPECT_EQ(grc->ylabeltext, "Phase");
    EXPECT_GT(tswindow::countObjects(grc, otype::Polyline, 0xFF008000) +
                  tswindow::countObjects(grc, otype::Line, 0xFF008000),
              0);
    EXPECT_DOUBLE_EQ(grc->xscalestart, 0.0);

    // Without the wrapping correction R is the plain mean resultant length.
    const QString wrapped = g->Cells(1, 250);
    w->wrapCheck->setChecked(false);
    EXPECT_NE(g->Cells(1, 250), wrapped);
    w->gamma3Radio->setChecked(true);
    EXPECT_FALSE(w->processing);
    EXPECT_EQ(g->RowCount(), 501);
}

TEST_F(PointWindows, PointSpectrumLevelsReplayTheWrittenSteps) {
    // Replay on the 191 coal-mining disasters: the program's ran1 sequence from its start
    // (setseed(-2)), the window's first computation with k = 1, then k = 2. The levels come from
    // pointspectrum_replay_port.c (K 2, WRAP 1, SKIP 191000), in which every simulated series
    // ends exactly at T. Scaling the last event by T/x_N left it off T in about a third of the
    // series, and below T it weighed K/(K + 1): row 464 read 0.0881844.
    QFile file(VORN_TEST_DATA "/coal_disasters.tsv");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    fill(QString::fromUtf8(file.readAll()));
    select("A1:A191");
    TpointspectrumForm* w = spectrum();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->N, 191);
    w->gamma2Radio->setChecked(true);
    const struct {
        int row;
        const char* level;
    } rows[] = {{1, "0.110042"},    {100, "0.0893092"}, {250, "0.0932721"},
                {422, "0.0889295"}, {464, "0.087222"},  {500, "0.0884441"}};
    const TResultGrid* g = w->numbersGrid;
    for (const auto& r : rows) EXPECT_EQ(g->Cells(2, r.row), r.level) << "row " << r.row;
}

TEST_F(PointWindows, Refusals) {
    struct Case {
        const char* command;
        const char* range;
        const char* error;
    };
    fill(eventColumn);
    const Case cases[] = {
        {"Timeseries>Point events", "A1:B13", "One column not selected"},
        {"Timeseries>Point events", "A1:A1", "At least 2 event times required"},
        {"Timeseries>Spectral analysis>Point events spectrum", "A1:B13",
         "One column of event times must be selected"},
        {"Timeseries>Spectral analysis>Point events spectrum", "A2:A5",
         "At least 4 event times required"},
        {"Timeseries>Spectral analysis>Point events spectrum", "C1:C13",
         "The event times must not all be equal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        select(c.range);
        dialogs().clear();
        form().menuAction(c.command)->trigger();
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
    }
    EXPECT_FALSE(form().findChild<TpointeventsForm*>()->columns);
    EXPECT_FALSE(form().findChild<TpointspectrumForm*>()->columns);
}

TEST_F(PointWindows, PointEventsAtOneTimeAndNearTheEndsOfTheRange) {
    // Events at one time, exactly or up to rounding, have no M and no U: "?" for them and all
    // their p. The twelve events stretched by 6E306 keep their statistics (the sums of their
    // positions lie beyond the double range).
    struct Case {
        const char* what;
        const char* column;
        QStringList shown;  // M, Z, p (Poisson), U, p (no trend), both Monte Carlo p, mean wait
    };
    const Case cases[] = {
        {"equal", "\tt\n1\t5\n2\t5\n3\t5\n4\t5\n", {"?", "?", "?", "?", "?", "?", "?", "0"}},
        {"equal up to rounding",
         "\tt\n1\t0.3\n2\t0.30000000000000004\n3\t0.3\n4\t0.30000000000000004\n5\t0.3\n"
         "6\t0.30000000000000004\n",
         {"?", "?", "?", "?", "?", "?", "?", "0"}},
        {"stretched by 6E306",
         "\tt\n1\t6e+306\n2\t1.5000000000000002e+307\n3\t1.8e+307\n4\t4.2e+307\n5\t4.92e+307\n"
         "6\t5.4e+307\n7\t9e+307\n8\t9.3e+307\n9\t1.2000000000000001e+308\n"
         "10\t1.2600000000000001e+308\n11\t1.2780000000000002e+308\n12\t1.56e+308\n",
         {"0.40436", "0.73337", "0.46333", "-0.45833", "0.64671", "*", "*", "1.3636E307"}},
    };
    // In order of growing length, so that each case's column overwrites the last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(c.column);
        select("A1:A" + QString::number(QString(c.column).count('\n') - 1));
        dialogs().clear();
        form().menuAction("Timeseries>Point events")->trigger();
        auto* w = qobject_cast<TpointeventsForm*>(shownWindow("TpointeventsForm"));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(dialogs().errors().isEmpty());
        const testkit::ReportValues v(w->reportText->Text());
        const QStringList shown = {v.text("M statistic"),      v.text("Z"),
                                   v.text("p (Poisson)"),      v.text("U"),
                                   v.text("p (no trend)"),     v.text("p Monte Carlo", 0),
                                   v.text("p Monte Carlo", 1), v.text("Mean waiting time")};
        for (int k = 0; k < shown.size(); ++k) {
            SCOPED_TRACE(k);
            if (c.shown[k] == "*") {
                bool number = false;
                const double p = shown[k].toDouble(&number);
                EXPECT_TRUE(number && p > 0 && p <= 1) << shown[k].toStdString();
            } else {
                EXPECT_EQ(shown[k], c.shown[k]);
            }
        }
        w->close();
    }
}
