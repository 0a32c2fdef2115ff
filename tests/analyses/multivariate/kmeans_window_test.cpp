// The k-means window through its menu command: the number of clusters asked for, the grid of
// clusters, and the counts it refuses.
// Data: the first twelve states of USArrests (R's datasets::USArrests).
#include <QAction>

#include "analyses/multivariate/kmeansUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

const char* const kmeansMenuPath = "Multivariate>Clustering>K-means";

const char* const usarrestsTsv =
    "\tMurder\tAssault\tUrbanPop\tRape\n"
    "Alabama\t13.2\t236\t58\t21.2\n"
    "Alaska\t10\t263\t48\t44.5\n"
    "Arizona\t8.1\t294\t80\t31\n"
    "Arkansas\t8.8\t190\t50\t19.5\n"
    "California\t9\t276\t91\t40.6\n"
    "Colorado\t7.9\t204\t78\t38.7\n"
    "Connecticut\t3.3\t110\t77\t11.1\n"
    "Delaware\t5.9\t238\t72\t15.8\n"
    "Florida\t15.4\t335\t80\t31.9\n"
    "Georgia\t17.4\t211\t60\t25.8\n";

// Each test starts from the same filled and selected table, and run() goes through the whole menu
// command, so the prompt, the checks and the window are tested together.
class KmeansWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // Fixes the random sequence before each test, so that a clustering that depends on random
        // draws repeats from run to run.
        rtlRandSeed(5);
        fill(usarrestsTsv);
        select("A1:D10");
    }
    // The answer has to be queued before the trigger, because the command asks for the number of
    // clusters while trigger() is still running. Clearing first keeps prompts and errors of an
    // earlier run out of the counts. The result is null when the form has no such window.
    TkmeansForm* run(const QString& answer) {
        dialogs().clear();
        dialogs().answer(answer);
        form().menuAction(kmeansMenuPath)->trigger();
        return form().findChild<TkmeansForm*>();
    }
};

}  // namespace

TEST_F(KmeansWindow, ClustersOfTheRows) {
    TkmeansForm* w = run("2");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(dialogs().inputPrompts.size(), 2);  // caption and prompt
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "K-means clustering");
    const TResultGrid* g = w->kmeansGrid;
    EXPECT_EQ(g->Cells(0, 0), "Item");
    EXPECT_EQ(g->Cells(1, 0), "Cluster");
    EXPECT_EQ(g->Cells(0, 1), "Alabama");
    EXPECT_EQ(g->Cells(0, 10), "Georgia");
    // Lloyd's fixed point: every row lies nearest to the mean of its own cluster.
    const double x[10][4] = {{13.2, 236, 58, 21.2}, {10, 263, 48, 44.5},  {8.1, 294, 80, 31},
                             {8.8, 190, 50, 19.5},  {9, 276, 91, 40.6},   {7.9, 204, 78, 38.7},
                             {3.3, 110, 77, 11.1},  {5.9, 238, 72, 15.8}, {15.4, 335, 80, 31.9},
                             {17.4, 211, 60, 25.8}};
    // Index 0 stays unused, so that the cluster labels 1 and 2 index the arrays directly.
    double mean[3][4] = {};
    int count[3] = {};
    for (int i = 0; i < 10; ++i) {
        const int c = g->Cells(1, i + 1).toInt();
        // The label is used as an array index on the next lines, so a wrong one must end the test
        // here. Text that is no number becomes 0 and is caught too.
        ASSERT_TRUE(c == 1 || c == 2);
        ++count[c];
        for (int k = 0; k < 4; ++k) mean[c][k] += x[i][k];
    }
    ASSERT_GT(count[1], 0);
    ASSERT_GT(count[2], 0);
    for (int c = 1; c <= 2; ++c)
        for (int k = 0; k < 4; ++k) mean[c][k] /= count[c];
    // The test checks the property of the solution instead of fixed labels, so it holds whichever
    // cluster is numbered 1.
    for (int i = 0; i < 10; ++i) {
        double d[3] = {};
        for (int c = 1; c <= 2; ++c)
            for (int k = 0; k < 4; ++k) d[c] += (x[i][k] - mean[c][k]) * (x[i][k] - mean[c][k]);
        const int own = g->Cells(1, i + 1).toInt();
        // 3 - own is the other cluster: 2 for 1, and 1 for 2. A tie is accepted.
        EXPECT_LE(d[own], d[3 - own]) << i;
    }
}

TEST_F(KmeansWindow, CountsRefused) {
    struct Case {
        const char* answer;
        QStringList errors;
    };
    // Ten clusters for ten rows is the first count too many. An empty error list means that the
    // answer is turned down without a message.
    const Case cases[] = {
        {"10", {"Need more items than clusters"}},
        {"", {}},
        {"many", {"'many' is not a valid integer value"}},
        {"0", {}},
        {"-1", {}},
        {"1", {}},
        {"101", {}},
        {"2147483647", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        TkmeansForm* w = run(c.answer);
        EXPECT_EQ(dialogs().errors(), c.errors);
        // A refused count may leave no window at all or a hidden one; both pass.
        EXPECT_TRUE(w == nullptr || !w->isVisible());
    }
    // Nine clusters of ten rows are computed.
    TkmeansForm* w = run("9");
    EXPECT_TRUE(dialogs().errors().isEmpty());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
}
