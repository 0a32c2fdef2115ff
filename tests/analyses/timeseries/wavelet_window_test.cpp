// The wavelet window through its menu command on the Nile flows (R's datasets::Nile): grid
// shape and levels, the options, the edit boxes and the refusals. Levels from SciPy:
//   y = scipy.signal.detrend(nile); v = np.mean((y - y.mean())**2)      # 22212.636
//   v * chi2.ppf(0.95, 2)/2 = 66543.1 (lag 0); with lag 0.4 at scale 2 (Morlet period
//   2 * 4 pi/(6 + sqrt(38))): v (1 - a^2)/(1 - 2a cos(2 pi/period) + a^2) * 5.9915/2 = 28577.3
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "analyses/timeseries/waveletUnit.h"
#include "main/mainUnit.h"
#include "platform/matrixgrid.h"
#include "serieswindow.h"
#include "support/mainkit.h"

namespace {

class WaveletWindow : public MainFormTest {
protected:
    TwaveletForm* run() {
        form().menuAction("Timeseries>Spectral analysis>Wavelet transform")->trigger();
        return form().findChild<TwaveletForm*>();
    }
};

}  // namespace

TEST_F(WaveletWindow, NileScalogramGridAndOptions) {
    fill(tswindow::dataFile("nile.tsv"));
    select("B1:B100");
    TwaveletForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Continuous wavelet transform");
    EXPECT_EQ(w->nscale, 74);

    const TMatrixGrid* g = w->numbersGrid;
    EXPECT_EQ(g->RowCount(), 75);
    EXPECT_EQ(g->ColumnCount(), 103);
    EXPECT_EQ(g->Cells(1, 0), "log2 scale");
    EXPECT_EQ(g->Cells(2, 0), "p=0.05 level");
    EXPECT_EQ(g->Cells(3, 0), "1");
    EXPECT_EQ(g->Cells(102, 0), "100");
    EXPECT_EQ(g->Cells(1, 1), "1");
    EXPECT_EQ(g->Cells(1, 74), "5.5625");
    // Levels within the tolerance of GETCHI2's bisection (about 3 in 10^4); white noise gives
    // every scale the same level, sigma^2 chi2(2, 0.95)/2 = 66543.1 for |W|^2, times four in the
    // units of the stored power (twice the transform's parts).
    EXPECT_NEAR(g->Cells(2, 1).toDouble(), 4 * 66543.1, 120);
    EXPECT_EQ(g->Cells(2, 74), g->Cells(2, 1));

    const grcontext* grc = w->plot.grc.get();
    ASSERT_NE(grc, nullptr);
    EXPECT_EQ(tswindow::countObjects(grc, otype::Matrix), 1);
    EXPECT_EQ(tswindow::countObjects(grc, otype::Polyline), 1);  // the cone of influence
    EXPECT_EQ(grc->xlabeltext, "i");
    EXPECT_EQ(grc->ylabeltext, "log2 scale");
    EXPECT_TRUE(grc->absolutey);
    EXPECT_DOUBLE_EQ(grc->yscaleend, -1.0);
    EXPECT_DOUBLE_EQ(grc->yscalestart, -5.5625);
    EXPECT_DOUBLE_EQ(grc->xscaleend, 100.0);
    // The image spans ten octaves.
    EXPECT_NEAR(grc->colorscalemax - grc->colorscalemin, 10.0, 1e-9);
    EXPECT_FALSE(w->lagEdit->isEnabled());

    // The significance contour, and lag and interval from the edits.
    w->sigCheck->setChecked(true);
    EXPECT_TRUE(w->lagEdit->isEnabled());
    EXPECT_GT(tswindow::countObjects(w->plot.grc.get(), otype::Polyline, 0xFF000000), 1);
    w->lagEdit->setText("0.4");
    w->intervalEdit->setText("0.5");
    w->computeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_NEAR(g->Cells(2, 1).toDouble(), 4 * 28577.3, 60);
    EXPECT_EQ(g->Cells(1, 1), "0");  // log2(2 * 0.5)
    EXPECT_EQ(g->Cells(3, 0), "0.5");
    EXPECT_DOUBLE_EQ(w->plot.grc->xscaleend, 50.0);
    EXPECT_DOUBLE_EQ(w->plot.grc->yscaleend, 0.0);

    // Without "Power": the real part, no level column and no contour.
    const double power = g->Cells(3, 1).toDouble();  // |W|^2 at time 1, scale 1
    w->powerCheck->setChecked(false);
    EXPECT_EQ(g->ColumnCount(), 102);
    EXPECT_EQ(g->Cells(2, 0), "0.5");
    EXPECT_EQ(tswindow::countObjects(w->plot.grc.get(), otype::Polyline), 1);
    const double real = g->Cells(2, 1).toDouble();
    EXPECT_NE(real, 0.0);
    EXPECT_LE(real * real, power * 1.0001);

    // Refusals of Recompute keep the results.
    struct Case {
        const char* lag;
        const char* interval;
        const char* error;
    };
    const Case cases[] = {
        {"x", "1", "Invalid numerical value for lag"},
        {"1", "1", "Lag must be between 0 and 1"},
        {"-0.1", "1", "Lag must be between 0 and 1"},
        {"0", "a", "Invalid numerical value for sample interval"},
        {"0", "0", "Sample interval must be positive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        dialogs().clear();
        w->lagEdit->setText(c.lag);
        w->intervalEdit->setText(c.interval);
        w->computeButton->click();
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        EXPECT_EQ(w->lagval, 0.4);
        EXPECT_EQ(w->interval, 0.5);
    }
}

TEST_F(WaveletWindow, Refusals) {
    QString line = "\tx\n";
    for (int i = 1; i <= 40; ++i) line += QString("%1\t%2\n").arg(i).arg(7 - 0.5 * i);
    struct Case {
        QString tsv;
        const char* range;
        const char* error;
    };
    const Case cases[] = {
        {"\tx\ty\n1\t1\t0\n2\t0\t1\n", "A1:B2", "One column must be selected"},
        {"\tx\n1\t1\n2\t3\n3\t\n4\t2\n", "A1:A4", "At least 32 values must be given"},
        {line, "A1:A40", "No variance left after removing the linear trend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        fill(c.tsv);
        select(c.range);
        dialogs().clear();
        TwaveletForm* w = run();
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        if (w) {
            EXPECT_FALSE(w->isVisible());
            EXPECT_FALSE(w->columns);
        }
    }
}
