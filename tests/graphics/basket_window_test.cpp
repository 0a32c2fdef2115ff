// The graphics basket through its windows: Put in basket from a graph's settings, copies that
// outlive their window, Show, Show merged, Delete, Save and Load.
#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

#include "analyses/plots/graphformUnit.h"
#include "analyses/plots/plotwindowkit.h"
#include "graphics/basketUnit.h"
#include "graphics/basketmergeUnit.h"
#include "graphics/graphprefUnit.h"

namespace {

class BasketTest : public PlotWindowTest {
protected:
    void SetUp() override {
        PlotWindowTest::SetUp();
        basket = startupBasketForm(&form());
        fill("\tA\nr1\t1\nr2\t4\nr3\t2\n");
    }
    // Plot > Graph on A, then Put in basket under that name; the graph window stays open.
    TgraphForm* putGraph(const QString& name) {
        TgraphForm* g = run<TgraphForm>("Plot>Graph", "A1:A3");
        dialogs().answer(name);
        g->grc->prefForm->basketButton->click();
        return g;
    }
    TbasketmergeForm* mergeWindow() {
        const auto all = basket->findChildren<TbasketmergeForm*>();
        return all.isEmpty() ? nullptr : all.last();
    }
    void selectItem(int i) { basket->bitmapList->setCurrentRow(i); }
    QStringList names() const {
        QStringList n;
        for (int i = 0; i < basket->bitmapList->count(); ++i)
            n << basket->bitmapList->item(i)->text();
        return n;
    }
    TbasketForm* basket = nullptr;
};

}  // namespace

TEST_F(BasketTest, PutInBasketKeepsACopyThatOutlivesItsWindow) {
    TgraphForm* g = putGraph("growth");
    EXPECT_TRUE(dialogs().inputPrompts.join('|').contains("Name of graphic:"));
    EXPECT_EQ(g->grc->name, "growth");
    const size_t objects = g->grc->grobjects.size();
    ASSERT_EQ(basket->basket.size(), 1u);
    EXPECT_EQ(names(), QStringList{"growth"});
    delete g;  // the source window goes; the copy owns all it holds
    EXPECT_EQ(basket->basket[0]->grobjects.size(), objects);
    // Cancel adds nothing.
    TgraphForm* h = run<TgraphForm>("Plot>Graph", "A1:A3");
    dialogs().answerCancel();
    h->grc->prefForm->basketButton->click();
    EXPECT_EQ(basket->basket.size(), 1u);
}

TEST_F(BasketTest, ShowTakesTheGraphsRangesAndMergedAutoscales) {
    TgraphForm* g = run<TgraphForm>("Plot>Graph", "A1:A3");
    g->grc->yscalestart = -10;
    g->grc->yscaleend = 20;
    dialogs().answer("hand");
    g->grc->prefForm->basketButton->click();
    const size_t objects = g->grc->grobjects.size();

    basket->showButton->click();  // nothing selected: nothing happens
    EXPECT_EQ(mergeWindow(), nullptr);
    selectItem(0);
    basket->showButton->click();
    TbasketmergeForm* m = mergeWindow();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->grc->grobjects.size(), objects);
    EXPECT_EQ(m->grc->yscalestart, -10);
    EXPECT_EQ(m->grc->yscaleend, 20);
    // Its settings are this window's own: the basket copy is not touched.
    m->grc->grid = true;
    EXPECT_FALSE(basket->basket[0]->grid);

    basket->mergeButton->click();
    EXPECT_EQ(mergeWindow(), m);  // the open window shows the new view
    EXPECT_EQ(m->grc->grobjects.size(), objects);
    EXPECT_NE(m->grc->yscalestart, -10);  // autoscaled to the data 1..4
    EXPECT_LE(m->grc->yscalestart, 1);
    EXPECT_GE(m->grc->yscaleend, 4);
    EXPECT_LT(m->grc->yscaleend, 20);
}

TEST_F(BasketTest, ShowMergedOfAnEmptyBasketIsAnEmptyGraph) {
    basket->mergeButton->click();
    TbasketmergeForm* m = mergeWindow();
    ASSERT_NE(m, nullptr);
    // 540 x 400 with an empty options panel of 148 pixels at the right.
    QApplication::processEvents();
    EXPECT_EQ(m->size(), QSize(540, 400));
    const auto* panel = m->findChild<QWidget*>("Panel2");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->width(), 148);
    // The paint box fills the rest: the strip at its right is the panel alone.
    const auto* box = m->findChild<QWidget*>("PaintBox1");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->width(), 392);
    EXPECT_EQ(m->width() - box->geometry().right() - 1, 148);
    EXPECT_TRUE(m->grc->grobjects.empty());
    EXPECT_EQ(m->grc->xscalestart, 0);
    EXPECT_EQ(m->grc->xscaleend, 1);
}

TEST_F(BasketTest, DeleteRemovesTheSelectedGraphOnly) {
    putGraph("a");
    putGraph("b");
    putGraph("c");
    basket->deleteButton->click();  // nothing selected
    EXPECT_EQ(names(), (QStringList{"a", "b", "c"}));
    selectItem(1);
    basket->deleteButton->click();
    EXPECT_EQ(names(), (QStringList{"a", "c"}));
    ASSERT_EQ(basket->basket.size(), 2u);
    EXPECT_EQ(basket->basket[1]->name, "c");
}

TEST_F(BasketTest, SavedGraphsLoadAfterThoseInTheBasket) {
    QTemporaryDir dir;
    const QString path = dir.filePath("two.bsk");
    putGraph("first");
    putGraph(QStringLiteral("Caf\u00e9"));
    dialogs().answer(path);
    basket->saveButton->click();
    ASSERT_TRUE(QFile::exists(path));
    putGraph("x");
    dialogs().answer(path);
    basket->loadButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(names(), (QStringList{"first", QStringLiteral("Caf\u00e9"), "x", "first",
                                    QStringLiteral("Caf\u00e9")}));
    EXPECT_EQ(basket->basket[3]->grobjects.size(), basket->basket[0]->grobjects.size());
    // Saved again, the first two graphs give the same file.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray saved = f.readAll();
    f.close();
    basket->bitmapList->setCurrentRow(2);
    basket->deleteButton->click();
    basket->bitmapList->setCurrentRow(2);
    basket->deleteButton->click();
    basket->bitmapList->setCurrentRow(2);
    basket->deleteButton->click();
    const QString again = dir.filePath("again.bsk");
    dialogs().answer(again);
    basket->saveButton->click();
    QFile g(again);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), saved);
}

TEST_F(BasketTest, DamagedOrMissingFilesGiveAnErrorBox) {
    QTemporaryDir dir;
    const QString path = dir.filePath("bad.bsk");
    putGraph("keep");
    dialogs().answer(path);
    basket->saveButton->click();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray good = f.readAll();
    f.resize(good.size() - 5);
    f.close();
    dialogs().answer(path);
    basket->loadButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList{"Stream read error"});
    EXPECT_EQ(basket->basket.size(), 1u);

    dialogs().clear();
    dialogs().answer(dir.filePath("none.bsk"));
    basket->loadButton->click();
    ASSERT_EQ(dialogs().errors().size(), 1);
    EXPECT_TRUE(dialogs().errors()[0].startsWith("Cannot open file"));
    EXPECT_EQ(basket->basket.size(), 1u);
}

TEST_F(BasketTest, MenuShowsTheBasket) {
    form().menuAction("Plot>Graphics basket")->trigger();
    EXPECT_TRUE(basket->isVisible());
    EXPECT_EQ(basket->windowTitle(), "Graphic basket");
    basket->close();  // only hides
    EXPECT_FALSE(basket->isVisible());
    EXPECT_EQ(startupBasketForm(&form()), basket);
}

// The selector at the window's designed size holds three rows of eight cells: the ninth graph
// begins the second row under the first, and 24 graphs show whole without scrolling. A 25th
// begins a fourth row, reached by scrolling, and the cells keep their size.
TEST_F(BasketTest, SelectorHoldsThreeRowsOfEight) {
    grcontext g;
    g.thumbnail = QImage(80, 80, QImage::Format_ARGB32);
    g.thumbnail.fill(Qt::white);
    const auto put = [&](int n) {
        g.name = "graph " + QString::number(n);
        basket->add(&g);
    };
    for (int n = 1; n <= 24; ++n) put(n);
    basket->show();
    QApplication::processEvents();
    QListWidget* list = basket->bitmapList;
    ASSERT_EQ(list->height(), 240);
    const QRect area = list->viewport()->rect();
    const QSize cell = list->gridSize();
    // The cells share the area out: eight across and three down fit, a ninth or a fourth not.
    EXPECT_LE(8 * cell.width(), area.width());
    EXPECT_GT(9 * cell.width(), area.width());
    EXPECT_LE(3 * cell.height(), area.height());
    EXPECT_GT(4 * cell.height(), area.height());
    const auto at = [list](int i) { return list->visualRect(list->model()->index(i, 0)); };
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(area.contains(at(i)));
        EXPECT_EQ(at(i).top(), at(0).top() + (i / 8) * cell.height());
        EXPECT_EQ(at(i).left(), at(0).left() + (i % 8) * cell.width());
    }
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());

    put(25);
    QApplication::processEvents();
    EXPECT_EQ(list->gridSize(), cell);
    EXPECT_EQ(at(24).top(), at(0).top() + 3 * cell.height());
    EXPECT_EQ(at(24).left(), at(0).left());
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0);
}
