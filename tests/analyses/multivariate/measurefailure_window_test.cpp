// A distance measure that refuses the rows (two rows with no common known value) shows its own
// box; the similarity matrix and the two-way distance tests add none of their own and keep
// what their pages showed.
#include <QAction>

#include "analyses/multivariate/similarityUnit.h"
#include "analyses/multivariate/twowayanosimNorepUnit.h"
#include "analyses/multivariate/twowayanosimUnit.h"
#include "analyses/multivariate/twowaypermanovaUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "platform/matrixgrid.h"
#include "support/mainkit.h"

namespace {

const QStringList noCommonBox{"Matrix contains pairs of rows with no common known values"};

class MeasureFailureWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        setseed(-2);
    }
};

}  // namespace

TEST_F(MeasureFailureWindow, SimilarityMatrixKeepsTheNamesOnly) {
    fill("\ta\tb\nr1\t1\t\nr2\t\t2\nr3\t3\t4\n");
    select("A1:B3");
    form().menuAction("Multivariate>Similarity and distance indices")->trigger();
    auto* w = form().findChild<TsimilarityForm*>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs().errors(), noCommonBox) << dialogs().errors().join("; ").toStdString();
    EXPECT_EQ(w->simGrid->Cells(1, 0), "r1");
    EXPECT_EQ(w->simGrid->Cells(0, 3), "r3");
    EXPECT_EQ(w->simGrid->Cells(1, 3), "");
}

TEST_F(MeasureFailureWindow, TwowayTestsKeepTheirReport) {
    // Variables a and b; rows r1 and r2 share no known value and lie in one level of each
    // factor (group columns c and d).
    const char* crossed =
        "\ta\tb\tc\td\n"
        "r1\t1\t\t1\t1\nr2\t\t2\t1\t1\nr3\t3\t4\t1\t2\nr4\t4\t5\t1\t2\n"
        "r5\t5\t6\t2\t1\nr6\t6\t7\t2\t1\nr7\t7\t8\t2\t2\nr8\t8\t9\t2\t2\n";
    // One row per combination of three levels of each factor.
    const char* unreplicated =
        "\ta\tb\tc\td\n"
        "r1\t1\t\t1\t1\nr2\t\t2\t2\t1\nr3\t3\t4\t3\t1\n"
        "r4\t4\t5\t1\t2\nr5\t5\t6\t2\t2\nr6\t6\t7\t3\t2\n"
        "r7\t7\t8\t1\t3\nr8\t8\t9\t2\t3\nr9\t9\t1\t3\t3\n";
    struct Case {
        const char* path;
        const char* tsv;
        const char* range;
    };
    const Case cases[] = {
        {"Multivariate>Tests>Two-way ANOSIM", crossed, "A1:D8"},
        {"Multivariate>Tests>Two-way PERMANOVA", crossed, "A1:D8"},
        {"Multivariate>Tests>Two-way ANOSIM without replication", unreplicated, "A1:D9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        dialogs().clear();
        fill(c.tsv);
        grid().setCells(testkit::gridColumn("C"), 1, "Group");
        grid().setCells(testkit::gridColumn("D"), 1, "Group");
        select(c.range);
        form().menuAction(c.path)->trigger();
        auto* w = form().findChild<TtwowayDistanceForm*>();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dialogs().errors(), noCommonBox) << dialogs().errors().join("; ").toStdString();
        EXPECT_EQ(w->testText->Text(), "Computing ...");
        delete w;
    }
}
