// The normality window through its menu command: the table of R's trees data (values from
// normality_reference.R, 4 significant digits), the colours of the p cells, columns without
// statistics, Recompute and its count box, Copy.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "analyses/univariate/normalityUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

const char* const menuPath = "Univariate>Normality tests";

// R's trees data (Ryan, Joiner and Ryan): 31 black cherry trees.
const char* const treesTsv =
    "\tGirth\tHeight\tVolume\n"
    "1\t8.3\t70\t10.3\n2\t8.6\t65\t10.3\n3\t8.8\t63\t10.2\n4\t10.5\t72\t16.4\n5\t10.7\t81\t18.8\n"
    "6\t10.8\t83\t19.7\n7\t11\t66\t15.6\n8\t11\t75\t18.2\n9\t11.1\t80\t22.6\n10\t11.2\t75\t19.9\n"
    "11\t11.3\t79\t24.2\n12\t11.4\t76\t21\n13\t11.4\t76\t21.4\n14\t11.7\t69\t21.3\n"
    "15\t12\t75\t19.1\n16\t12.9\t74\t22.2\n17\t12.9\t85\t33.8\n18\t13.3\t86\t27.4\n"
    "19\t13.7\t71\t25.7\n20\t13.8\t64\t24.9\n21\t14\t78\t34.5\n22\t14.2\t80\t31.7\n"
    "23\t14.5\t74\t36.3\n24\t16\t72\t38.3\n25\t16.3\t77\t42.6\n26\t17.3\t81\t55.4\n"
    "27\t17.5\t82\t55.7\n28\t17.9\t80\t58.3\n29\t18\t80\t51.5\n30\t18\t80\t51\n31\t20.6\t87\t77\n";

constexpr TAlphaColor significant = 0xFFFAEBD7;
constexpr TAlphaColor white = 0xFFFFFFFF;

class NormalityWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        setseed(-2);
    }
    TnormalityForm* run() {
        form().menuAction(menuPath)->trigger();
        return form().findChild<TnormalityForm*>();
    }
    QStringList column(TnormalityForm* w, int c) {
        QStringList cells;
        for (int row = 0; row <= 9; ++row) cells << w->normGrid->Cells(c, row);
        return cells;
    }
};

}  // namespace

TEST_F(NormalityWindow, TreesTable) {
    fill(treesTsv);
    select("A1:C31");
    TnormalityForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Tests for normal distribution");
    EXPECT_EQ(w->normGrid->ColumnCount(), 4);
    EXPECT_EQ(column(w, 0), QStringList({"", "N", "Shapiro-Wilk W", "  p(normal)",
                                         "Anderson-Darling A", "  p(normal)", "  p(Monte Carlo)",
                                         "Jarque-Bera JB", "  p(normal)", "  p(Monte Carlo)"}));
    // shapiro.test; A2 and JB with their p's by formula. Rows 6 and 9: Monte Carlo.
    const QStringList girth = column(w, 1);
    EXPECT_EQ(girth.mid(0, 6),
              QStringList({"Girth", "31", "0.9412", "0.08893", "0.7455", "0.04668"}));
    EXPECT_EQ(girth.mid(7, 2), QStringList({"1.83", "0.4005"}));
    EXPECT_NEAR(girth[6].toDouble(), 0.0466, 4 * 0.0021);
    EXPECT_NEAR(girth[9].toDouble(), 0.2012, 4 * 0.004);
    const QStringList volume = column(w, 3);
    EXPECT_EQ(volume.mid(0, 6),
              QStringList({"Volume", "31", "0.8876", "0.003579", "1.292", "0.001944"}));
    EXPECT_EQ(volume.mid(7, 2), QStringList({"6.134", "0.04657"}));

    // p cells below 0.05 are coloured, statistic cells never.
    EXPECT_EQ(w->normGrid->Colors(1, 3), white);
    EXPECT_EQ(w->normGrid->Colors(1, 5), significant);
    EXPECT_EQ(w->normGrid->Colors(2, 5), white);
    EXPECT_EQ(w->normGrid->Colors(3, 3), significant);
    EXPECT_EQ(w->normGrid->Colors(3, 8), significant);
    for (int row : {1, 2, 4, 7}) EXPECT_NE(w->normGrid->Colors(3, row), significant);

    // Copy keeps the two leading blanks of the p titles.
    w->copyButton->click();
    EXPECT_TRUE(QApplication::clipboard()->text().contains("\r\n  p(normal)\t0.08893\t"));

    // The foot, 81 pixels high: Copy, Print and the count on its upper line, Close and
    // Recompute on its lower one.
    EXPECT_EQ(w->buttonBar->height(), 81);
    const int upper = w->copyButton->y(), lower = w->closeButton->y();
    EXPECT_LT(upper, lower);
    EXPECT_EQ(w->printButton->y(), upper);
    EXPECT_LT(w->permEdit->y(), lower);
    EXPECT_EQ(w->recomputeButton->y(), lower);

    // Every text is left-aligned: the column names' row, the titles' column and the cells.
    const auto left = [](const QVariant& own, Qt::Alignment fallback) {
        const Qt::Alignment a = own.isValid() ? Qt::Alignment(own.toInt()) : fallback;
        return (a & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
    };
    const QAbstractItemModel* m = w->normGrid->model();
    const QHeaderView* names = w->normGrid->horizontalHeader();
    const QHeaderView* titles = w->normGrid->verticalHeader();
    ASSERT_EQ(m->columnCount(), 3);
    ASSERT_EQ(m->rowCount(), 9);
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(left(m->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole),
                         names->defaultAlignment()))
            << c;
    for (int r = 0; r < 9; ++r) {
        EXPECT_TRUE(
            left(m->headerData(r, Qt::Vertical, Qt::TextAlignmentRole), titles->defaultAlignment()))
            << r;
        for (int c = 0; c < 3; ++c)
            EXPECT_TRUE(left(m->index(r, c).data(Qt::TextAlignmentRole), Qt::AlignLeft))
                << r << " " << c;
    }
}

TEST_F(NormalityWindow, ColumnsWithoutStatisticsAndRecompute) {
    fill("\tone\tflat\ttwo\tx\n1\t5\t2\t1\t3.1\n2\t\t2\t3\t4.7\n3\t\t2\t\t2.2\n4\t\t\t\t5.9\n");
    select("A1:D4");
    TnormalityForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    for (int c : {1, 2}) {
        const QStringList cells = column(w, c);
        EXPECT_FALSE(cells[0].isEmpty());
        for (int row = 1; row <= 9; ++row) EXPECT_EQ(cells[row], "") << c << " " << row;
    }
    // Two values: no Shapiro-Wilk, the other tests shown.
    const QStringList two = column(w, 3);
    EXPECT_EQ(two[1], "2");
    EXPECT_EQ(two[2], "?");
    EXPECT_EQ(two[4], "0.2505");

    // Recompute draws new Monte Carlo samples; the rest stays.
    const QStringList before = column(w, 4);
    w->permEdit->setText("999");
    w->recomputeButton->click();
    const QStringList after = column(w, 4);
    EXPECT_EQ(after.mid(0, 6), before.mid(0, 6));
    EXPECT_NE(after, before);

    // A count that is not a whole number: an error box, nothing recomputed.
    w->permEdit->setText("9.5");
    w->recomputeButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList({"'9.5' is not a valid integer value"}));
    EXPECT_EQ(column(w, 4), after);

    // After a refused selection Recompute has nothing to compute from.
    w->permEdit->setText("99");
    select("F1:G4");  // empty cells
    dialogs().clear();
    run();
    EXPECT_FALSE(dialogs().errors().isEmpty());
    EXPECT_EQ(w->columns, nullptr);
    w->recomputeButton->click();
    EXPECT_EQ(column(w, 4), after);
}

TEST_F(NormalityWindow, MonteCarloKeepsTheWindowPainting) {
    // The samples run with the progress bar shown and events processed; Recompute and the
    // count box wait, and a second run can't start inside the first.
    fill(treesTsv);
    select("A1:C31");
    TnormalityForm* w = run();
    ASSERT_NE(w, nullptr);
    bool busyChecked = false;
    QTimer::singleShot(0, w, [w, &busyChecked] {
        const QProgressBar* bar = w->findChild<QProgressBar*>("TMSFMXProgressBar1");
        busyChecked = w->processing && !w->recomputeButton->isEnabled() &&
                      !w->permEdit->isEnabled() && bar != nullptr && bar->isVisibleTo(w);
        w->compute();  // refused while busy
    });
    w->permEdit->setText("2999");
    w->recomputeButton->click();
    EXPECT_TRUE(busyChecked);
    EXPECT_FALSE(w->processing);
    EXPECT_TRUE(w->recomputeButton->isEnabled());
    EXPECT_EQ(w->normGrid->Cells(3, 1), "31");
}
