// What a window shows when it first appears, before any resize: a graph drawn at the size of its
// page (the periodogram of R's lynx trappings, an ARMA fit of R's lh), and a result table whose
// first column is not hidden under its row labels (diversity indices of R's vegan dune data).
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>

#include "analyses/diversity/diversityUnit.h"
#include "analyses/timeseries/armaUnit.h"
#include "analyses/timeseries/spectralUnit.h"
#include "main/mainUnit.h"
#include "platform/paintbox.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

QString firstPaintData(const QString& name) {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/" + name);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

class FirstPaint : public MainFormTest {
protected:
    // The graph of a slot fills its paint box: the bitmap has the box's size, the graph is
    // drawn on it (its frame of axes reaches the right part of the box) and the box is larger
    // than the bitmap the window was built with.
    static void expectGraphFillsBox(const GraphSlot& slot, QSize designSize) {
        ASSERT_TRUE(slot.grc);
        const TPaintBox* box = slot.page.paintBox;
        EXPECT_GT(box->width(), designSize.width());
        EXPECT_GT(box->height(), designSize.height());
        EXPECT_EQ(box->bitmap.size(), box->size());
        EXPECT_EQ(slot.grc->bitmap, &box->bitmap);
        // Something drawn right of where the bitmap of design size would have ended.
        bool drawn = false;
        for (int x = designSize.width() + 5; x < box->width() && !drawn; ++x)
            for (int y = 0; y < box->height() && !drawn; ++y)
                drawn = box->bitmap.pixelColor(x, y) != Qt::white;
        EXPECT_TRUE(drawn);
    }
};

}  // namespace

TEST_F(FirstPaint, GraphsAreDrawnAtTheirPagesSize) {
    fill(firstPaintData("lynx.tsv"));
    select("B1:B114");
    form().menuAction("Timeseries>Spectral analysis>Simple periodogram")->trigger();
    auto* lomb = form().findChild<TspectralForm*>();
    ASSERT_NE(lomb, nullptr);
    ASSERT_TRUE(lomb->isVisible());
    expectGraphFillsBox(lomb->plot, QSize(419, 380));

    form().findChild<TspectralForm*>()->close();
    QString tsv = "\tlh\n";
    const double lh[] = {2.4, 2.4, 2.4, 2.2, 2.1, 1.5, 2.3, 2.3, 2.5, 2.0, 1.9, 1.7,
                         2.2, 1.8, 3.2, 3.2, 2.7, 2.2, 2.2, 1.9, 1.9, 1.8, 2.7, 3.0};
    for (int i = 0; i < 24; ++i)
        tsv += "r" + QString::number(i + 1) + '\t' + QString::number(lh[i]) + '\n';
    fill(tsv);
    select("A1:A24");
    form().menuAction("Timeseries>ARMA")->trigger();
    auto* arma = form().findChild<TarmaForm*>();
    ASSERT_NE(arma, nullptr);
    ASSERT_TRUE(arma->isVisible());
    expectGraphFillsBox(arma->plot, QSize(448, 416));
}

TEST_F(FirstPaint, TableColumnsAreNotHiddenUnderTheRowLabels) {
    fill(firstPaintData("dune.tsv"));
    select("A1:AD20");
    form().menuAction("Diversity>Diversity indices")->trigger();
    auto* w = form().findChild<TdiversityForm*>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    TResultGrid* g = w->divGrid;
    ASSERT_GE(g->ColumnCount(), 2);
    EXPECT_EQ(g->Cells(0, 3), "Dominance_D");
    for (int pass = 0; pass < 2; ++pass) {  // as shown, and once the events have run
        SCOPED_TRACE(pass);
        // The row labels stand left of the cells, not over them.
        const QHeaderView* labels = g->verticalHeader();
        EXPECT_TRUE(labels->isVisible());
        EXPECT_LE(labels->geometry().right(), g->viewport()->geometry().left());
        EXPECT_EQ(labels->width(), g->viewport()->geometry().left() - g->frameWidth());
        // The row labels and the first column are wide enough for their texts.
        QFont bold = g->font();
        bold.setBold(true);
        EXPECT_GE(labels->width(), QFontMetrics(bold).horizontalAdvance("Dominance_D"));
        EXPECT_GE(g->columnWidth(0), QFontMetrics(g->font()).horizontalAdvance(g->Cells(1, 3)));
        EXPECT_EQ(g->columnViewportPosition(0), 0);
        QApplication::processEvents();
    }
}
