// The short-time Fourier window through its menu command on the Nile flows (R's
// datasets::Nile): the sonogram, its Numbers grid, the options and the refusals. The powers
// are those of stft_calc_test.cpp (a direct FFT per window, NumPy).
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>

#include "analyses/timeseries/stftUnit.h"
#include "graphics/graphmatrix.h"
#include "main/mainUnit.h"
#include "platform/matrixgrid.h"
#include "serieswindow.h"
#include "support/mainkit.h"

namespace {

class StftWindow : public MainFormTest {
protected:
    TstftForm* run() {
        form().menuAction("Timeseries>Spectral analysis>Short-time Fourier")->trigger();
        return form().findChild<TstftForm*>();
    }
};

}  // namespace

TEST_F(StftWindow, NileSonogramGridAndOptions) {
    fill(tswindow::dataFile("nile.tsv"));
    select("B1:B100");
    TstftForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Short-time Fourier transform");
    EXPECT_FALSE(w->processing);
    EXPECT_EQ(w->npoints, 100);
    EXPECT_EQ(w->nbins, 64);

    // One row per sample under the header, the sample and one column per bin f / (4L).
    const TMatrixGrid* g = w->numbersGrid;
    EXPECT_EQ(g->RowCount(), 101);
    EXPECT_EQ(g->ColumnCount(), 65);
    EXPECT_EQ(g->Cells(0, 0), "i");
    EXPECT_EQ(g->Cells(1, 0), "0");
    EXPECT_EQ(g->Cells(2, 0), "0.0078125");
    EXPECT_EQ(g->Cells(64, 0), "0.49219");
    EXPECT_EQ(g->Cells(0, 50), "50");
    EXPECT_EQ(g->Cells(1, 50), "84.856");  // rectangle, t = 50, bin 0
    EXPECT_EQ(g->Cells(2, 50), "75.649");
    EXPECT_EQ(g->Cells(18, 1), "4.628");  // t = 1, bin 17

    const grcontext* grc = w->plot.grc.get();
    ASSERT_NE(grc, nullptr);
    EXPECT_EQ(tswindow::countObjects(grc, otype::Matrix), 1);
    EXPECT_EQ(grc->xlabeltext, "i");
    EXPECT_EQ(grc->ylabeltext, "Frequency");
    EXPECT_TRUE(grc->absolutey);
    EXPECT_TRUE(grc->colorscale);
    EXPECT_EQ(grc->colorscalemax, 0.0);
    EXPECT_EQ(grc->colorscalemin, -8.0);
    EXPECT_EQ(grc->xscaleend, 100.0);
    EXPECT_EQ(grc->yscaleend, 0.5);

    // Another window recomputes at once.
    w->winCombo->setCurrentText("Hanning");
    EXPECT_EQ(g->Cells(1, 50), "26.963");
    EXPECT_EQ(g->Cells(2, 100), "2.456");

    // Copy on the Numbers page takes the whole table.
    w->pageTabs->setCurrentIndex(1);
    w->copyButtonClick();
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith("i\t0\t0.0078125\t")) << text.left(80).toStdString();
    EXPECT_EQ(text.count("\r\n"), 101);

    // A window longer than the series is refused and the results stay.
    w->winsizeCombo->setCurrentText("128");
    EXPECT_EQ(dialogs().errors(), QStringList({"Window size must be <= N"}));
    EXPECT_EQ(w->nbins, 64);
    EXPECT_EQ(g->Cells(1, 50), "26.963");
    EXPECT_EQ(tswindow::countObjects(w->plot.grc.get(), otype::Matrix), 1);
}

TEST_F(StftWindow, Refusals) {
    QString line = "\tx\n", shortSeries = "\tx\n";
    for (int i = 1; i <= 40; ++i) line += QString("%1\t%2\n").arg(i).arg(3 + 0.25 * i);
    for (int i = 1; i <= 31; ++i) shortSeries += QString("%1\t%2\n").arg(i).arg(i % 3);
    struct Case {
        QString tsv;
        const char* range;
        const char* error;
    };
    const Case cases[] = {
        {"\tx\ty\n1\t1\t0\n2\t0\t1\n", "A1:B2", "One column must be selected"},
        {shortSeries, "A1:A31", "At least 32 values must be given"},
        {line, "A1:A40", "No variance left after removing the linear trend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        fill(c.tsv);
        select(c.range);
        dialogs().clear();
        TstftForm* w = run();
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        if (w) {
            EXPECT_FALSE(w->isVisible());
            EXPECT_FALSE(w->columns);
        }
    }
}
