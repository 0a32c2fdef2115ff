// The diversity t tests window through its menu command: the report of two columns and the
// selections it refuses.
#include <QAction>

#include "analyses/diversity/divttestUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace {

// The small samples of divttest_reference.R (a zero and a missing cell in A), and two samples
// of a single taxon each.
const char* const divttestCountsTsv =
    "\tA\tB\tOne\tOther\tShort\n"
    "t1\t10\t2\t0\t5\t3\nt2\t0\t6\t12\t0\t4\nt3\t4\t6\t0\t0\t\nt4\t3\t0\t0\t0\t\n"
    "t5\t\t5\t\t\t\nt6\t1\t3\t\t\t\n";

class DivttestWindowTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(divttestCountsTsv);
    }
    TdivttestForm* run(const QString& range) {
        select(range);
        form().menuAction("Diversity>Diversity t test")->trigger();
        return form().findChild<TdivttestForm*>();
    }
};

}  // namespace

TEST_F(DivttestWindowTest, ReportOfTwoSamples) {
    TdivttestForm* f = run("A1:B6");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->windowTitle(), "Diversity t tests");
    const testkit::ReportValues v(f->ttestText->Text());
    // Hutcheson's test and the Simpson test by hand in R (divttest_reference.R).
    EXPECT_EQ(v.text("H", 0), "1.12");
    EXPECT_EQ(v.text("H", 1), "1.5351");
    EXPECT_EQ(v.text("t", 0), "-2.1032");
    EXPECT_EQ(v.text("df", 0), "29.566");
    EXPECT_EQ(v.text("p(same)", 0), "0.044069");
    EXPECT_EQ(v.text("D", 1), "0.22727");
    EXPECT_EQ(v.text("p(same)", 1), "0.12849");
}

TEST_F(DivttestWindowTest, SingleTaxaFailForZeroVariance) {
    TdivttestForm* f = run("C1:D4");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_EQ(f->ttestText->Text().count("t test failed due to zero variance"), 2);
}

TEST_F(DivttestWindowTest, RefusedSelections) {
    struct Case {
        const char* range;
        const char* message;
    };
    for (const Case& c :
         {Case{"A1:A6", "Two columns not selected"}, Case{"A1:C6", "Two columns not selected"},
          Case{"C1:E6", "Two columns not selected"},
          Case{"D1:E6", "At least three values must be given"}}) {
        dialogs().clear();
        TdivttestForm* f = run(c.range);
        ASSERT_NE(f, nullptr) << c.range;
        EXPECT_EQ(dialogs().errors(), QStringList{c.message}) << c.range;
        EXPECT_FALSE(f->isVisible()) << c.range;
    }
}
