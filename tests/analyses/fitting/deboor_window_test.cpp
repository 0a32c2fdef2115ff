// The smoothing spline window through its menu command: tied x merged before the fit, the
// evaluation positions and their differences, Optimize (and its refusal), the bootstrap band
// that belongs to the curve shown, and the selections it refuses.
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "analyses/fitting/deboorUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace deboor_window_test {

namespace {

const char* const menuPath = "Model>Smoothing spline";

// Columns x, y, s(y), positions. Rows 1 and 2 share x = 1 (merged: y = 3, s = 1/sqrt(2)); row 3
// has no y.
const char* const lineTsv =
    "\tx\ty\tsy\tat\textra\n"
    "r1\t1\t2\t1\t0\t1\n"
    "r2\t1\t4\t1\t2\t1\n"
    "r3\t2\t\t1\t5\t1\n"
    "r4\t3\t6\t1\t\t1\n"
    "r5\t3\t6\t1\t\t1\n";

class DeboorWindow : public MainFormTest {
protected:
    TdeboorForm* run(const char* tsv, const QString& range) {
        fill(tsv);
        select(range);
        dialogs().clear();
        form().menuAction(menuPath)->trigger();
        return form().findChild<TdeboorForm*>();
    }
};

}  // namespace

// Two distinct x after merging: the straight line through (1, 3) and (3, 6), continued as a
// cubic (here the line) beyond the data; Optimize and Monotone are disabled.
TEST_F(DeboorWindow, TiesMergedAndPositionsEvaluated) {
    TdeboorForm* w = run(lineTsv, "A1:D5");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->red.n, 2);
    EXPECT_FALSE(w->crossvalButton->isEnabled());
    EXPECT_FALSE(w->monotoneCheck->isEnabled());
    const TResultGrid* g = w->pointsGrid;
    ASSERT_EQ(g->RowCount(), 5);  // header + the four used rows
    ASSERT_EQ(g->ColumnCount(), 9);
    EXPECT_EQ(g->Cells(3, 0), "ys");
    EXPECT_EQ(g->Cells(8, 0), "s(y)@p=.5");
    EXPECT_EQ(g->Cells(0, 2), "r2");
    EXPECT_EQ(g->Cells(0, 3), "r4");
    const double ys[] = {3, 3, 6, 6};
    for (int r = 1; r <= 4; ++r) EXPECT_NEAR(g->Cells(3, r).toDouble(), ys[r - 1], 1e-4) << r;
    // Row 1: residual -1, chi^2 1, upper tail 0.31731, 1/0.674.
    EXPECT_EQ(g->Cells(5, 1), "-1");
    EXPECT_EQ(g->Cells(6, 1), "1");
    EXPECT_EQ(g->Cells(7, 1), "0.31731");
    EXPECT_EQ(g->Cells(8, 1), "1.4837");
    const TResultGrid* h = w->interpolationsGrid;
    ASSERT_EQ(h->RowCount(), 4);
    ASSERT_EQ(h->ColumnCount(), 3);
    EXPECT_EQ(h->Cells(2, 0), "Difference");
    const double at[] = {1.5, 4.5, 9}, diff[] = {3, 4.5};  // 3 + 1.5 (x - 1) at 0, 2, 5
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(h->Cells(1, k).toDouble(), at[k - 1], 1e-12);
        if (k < 3) {
            EXPECT_NEAR(h->Cells(2, k).toDouble(), diff[k - 1], 1e-12);
        }
    }
    EXPECT_EQ(h->Cells(2, 3), "");
}

// A zigzag with tiny deviations: under the monotone restriction no factor is valid; Optimize
// says so and keeps the factor.
TEST_F(DeboorWindow, OptimizeWithoutAValidFactorSaysSo) {
    const char* tsv =
        "\tx\ty\tsy\n1\t0\t0\t0.001\n2\t1\t1\t0.001\n3\t2\t0\t0.001\n4\t3\t1\t0.001\n"
        "5\t4\t0\t0.001\n6\t5\t1\t0.001\n";
    TdeboorForm* w = run(tsv, "A1:C6");
    ASSERT_NE(w, nullptr);
    w->smoothEdit->setText("2");
    w->computeButton->click();
    EXPECT_EQ(w->agterbergSF, 2);
    w->monotoneCheck->setChecked(true);
    dialogs().clear();
    w->crossvalButton->click();
    ASSERT_EQ(dialogs().errors().size(), 1);
    EXPECT_TRUE(dialogs().errors()[0].startsWith("No smoothing factor gives a monotone fit"));
    EXPECT_EQ(w->smoothEdit->text(), "2");
    EXPECT_EQ(w->agterbergSF, 2);
    // Without the restriction a factor is found and written.
    w->monotoneCheck->setChecked(false);
    dialogs().clear();
    w->crossvalButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_GE(w->agterbergSF, 0);
    EXPECT_NE(w->smoothEdit->text(), "2");
}

// The bootstrap shows the data's cross-validated curve with its band and limits; a curve for
// another factor drops them.
TEST_F(DeboorWindow, BandBelongsToTheCurveShown) {
    const char* tsv =
        "\tx\ty\tsy\tat\n1\t0\t1.1\t0.5\t0.5\n2\t1\t2.7\t0.5\t3.5\n3\t2.5\t2.2\t1\t6\n"
        "4\t3\t4.1\t1\t\n5\t4.5\t3.9\t0.5\t\n6\t6\t6.3\t0.5\t\n7\t7\t5.8\t1\t\n";
    TdeboorForm* w = run(tsv, "A1:D7");
    ASSERT_NE(w, nullptr);
    // While the bootstrap runs (events are processed at its progress steps) no second
    // computation can start.
    bool busyChecked = false, nestedRan = false;
    QTimer::singleShot(0, w, [w, &busyChecked, &nestedRan] {
        busyChecked = w->processing && !w->bootstrapButton->isEnabled() &&
                      !w->computeButton->isEnabled() && !w->crossvalButton->isEnabled();
        w->bootstrapButton->click();
        w->bootstrapButtonClick();
        w->crossvalButtonClick();
        nestedRan = w->computed();  // a nested bootstrap would have finished here
    });
    w->bootstrapButton->click();
    EXPECT_TRUE(busyChecked);
    EXPECT_FALSE(nestedRan);
    EXPECT_FALSE(w->processing);
    ASSERT_TRUE(w->computed());
    EXPECT_TRUE(w->confCheck->isEnabled());
    EXPECT_EQ(w->agterbergSF, w->bootSF);
    const TResultGrid* h = w->interpolationsGrid;
    ASSERT_EQ(h->ColumnCount(), 7);
    EXPECT_EQ(h->Cells(2, 0), "Lower 95% point");
    for (int k = 1; k <= 3; ++k)
        EXPECT_LE(h->Cells(2, k).toDouble(), h->Cells(3, k).toDouble()) << k;
    w->confCheck->setChecked(true);
    // The curve, the two band lines, 7 points and 7 labels.
    EXPECT_EQ(int(w->graph.grc->grobjects.size()), 1 + 2 + 7 + 7);
    w->smoothEdit->setText("0");
    w->computeButton->click();
    EXPECT_FALSE(w->computed());
    EXPECT_FALSE(w->confCheck->isEnabled());
    EXPECT_EQ(h->ColumnCount(), 3);
    EXPECT_EQ(int(w->graph.grc->grobjects.size()), 1 + 7 + 7);
}

TEST_F(DeboorWindow, RefusedSelections) {
    struct Case {
        const char* range;
        const char* message;
    };
    const char* tsv =
        "\tx\ty\tsy\tat\tlo\thi\n1\t1\t2\t1\t0\t1\t1\n2\t2\t4\t1\t2\t2\t2\n3\t3\t5\t1\t5\t3\t3\n"
        "4\t4\t\t\t\t\t\n5\t\t\t\t\t\t\n";
    const Case cases[] = {
        {"A1:A4", "At least two columns must be selected"},
        {"A1:E3", "Need additional column with x upper boundaries"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        TdeboorForm* w = run(tsv, c.range);
        EXPECT_EQ(dialogs().errors(), QStringList({c.message}));
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
    }
    // Column 2 shorter than column 1.
    const char* unequal = "\tx\ty\n1\t1\t2\n2\t2\t3\n3\t3\t\n";
    TdeboorForm* w = run(unequal, "A1:B3");
    EXPECT_EQ(dialogs().errors(), QStringList({"Unequal numbers of points"}));
    if (w) {
        EXPECT_FALSE(w->isVisible());
    }
}

}  // namespace deboor_window_test
