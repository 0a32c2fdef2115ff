// The quadrat richness window through its menu command: the report and the refused selection.
#include <QAction>

#include "analyses/diversity/quadratUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace {

// Four taxa in three quadrats: t1 everywhere, t2 in two, t3 and t4 (a missing cell) in one.
const char* const quadratTsv = "\tQ1\tQ2\tQ3\nt1\t1\t2\t1\nt2\t1\t0\t4\nt3\t0\t1\t0\nt4\t\t0\t2\n";

class QuadratWindowTest : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(quadratTsv);
    }
    TquadratForm* run(const QString& range) {
        select(range);
        form().menuAction("Diversity>Quadrat richness")->trigger();
        return form().findChild<TquadratForm*>();
    }
};

}  // namespace

TEST_F(QuadratWindowTest, Report) {
    TquadratForm* f = run("A1:C4");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs().messages.empty());
    EXPECT_TRUE(f->isVisible());
    // Sobs 4, Q1 2, Q2 1, m 3 by hand: Chao 2 = 4 + (2/3)(2)/(4) = 4.33333; Jackknife 1 =
    // 4 + (2/3)2; Jackknife 2 = 4 + 2(3)/3 - 1/6; Bootstrap = 4 + 2(2/3)^3 + (1/3)^3.
    const testkit::ReportValues v(f->richnessText->Text());
    EXPECT_EQ(v.text("Chao 2", 0), "4.33333");
    EXPECT_EQ(v.text("Jackknife 1", 0), "5.33333");
    EXPECT_EQ(v.text("Jackknife 2", 0), "5.83333");
    EXPECT_EQ(v.text("Bootstrap", 0), "4.62963");
    EXPECT_EQ(v.count("Chao 2"), 2);
    EXPECT_TRUE(f->richnessText->Text().contains("<ind x=\"200\">NA<br><br>"));
}

TEST_F(QuadratWindowTest, OneColumnIsRefused) {
    TquadratForm* f = run("A1:A4");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList{"At least two columns (samples) required"});
    EXPECT_FALSE(f->isVisible());
}
