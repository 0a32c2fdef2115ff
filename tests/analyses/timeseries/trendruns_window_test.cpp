// The Mann-Kendall and runs test windows through their menu commands: report numbers (by hand
// and from trendruns_reference.R), the preprocessing buttons and the refusals.
#include <QAction>
#include <QRadioButton>

#include "analyses/timeseries/mannkendallUnit.h"
#include "analyses/timeseries/runsUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace {

class TrendRunsWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        setseed(-2);
    }
    TmannkendallForm* mannkendall() {
        form().menuAction("Timeseries>Mann-Kendall trend test")->trigger();
        return form().findChild<TmannkendallForm*>();
    }
    TrunsForm* runs() {
        form().menuAction("Timeseries>Runs test")->trigger();
        return form().findChild<TrunsForm*>();
    }
};

}  // namespace

TEST_F(TrendRunsWindow, MannKendallReports) {
    // Column x: 14 values with ties (normal p); column y: 1, 2, 3, 4, 4 (exact table).
    fill(
        "\tx\ty\n1\t10\t1\n2\t12\t2\n3\t11\t3\n4\t12\t4\n5\t14\t4\n6\t13\n7\t13\n8\t15\n9\t13\n"
        "10\t16\n11\t18\n12\t17\n13\t19\n14\t12\n");
    select("A1:A14");
    TmannkendallForm* w = mannkendall();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Mann-Kendall trend test");
    testkit::ReportValues v(w->reportText->Text());
    EXPECT_EQ(v.text("S"), "55");
    EXPECT_EQ(v.text("Z"), "2.9893");
    EXPECT_EQ(v.text("p (no trend)"), "0.0027966");
    EXPECT_TRUE(v.plain().contains("There is a statistically significant increasing trend"));

    select("B1:B5");
    w = mannkendall();
    v = testkit::ReportValues(w->reportText->Text());
    EXPECT_EQ(v.text("S"), "9");
    EXPECT_EQ(v.count("Z"), 0);
    EXPECT_EQ(v.text("p (no trend)"), "0.0166");

    // A refused selection leaves the window with its last report.
    struct Case {
        const char* range;
        const char* error;
    };
    for (const Case& c :
         {Case{"A1:B5", "One column not selected"}, Case{"B1:B3", "At least 4 values required"}}) {
        dialogs().clear();
        select(c.range);
        EXPECT_EQ(mannkendall(), w);
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        EXPECT_EQ(testkit::ReportValues(w->reportText->Text()).text("S"), "9");
    }
}

TEST_F(TrendRunsWindow, RunsTestPreprocessing) {
    fill("\tx\n1\t0\n2\t1\n3\t0\n4\t1\n5\t0\n6\t1\n7\t0\n8\t1\n9\t0\n10\t1\n");
    select("A1:A10");
    TrunsForm* w = runs();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->noneRadio->isChecked());
    testkit::ReportValues v(w->reportText->Text());
    EXPECT_EQ(v.text("N1"), "5");
    EXPECT_EQ(v.text("N2"), "5");
    EXPECT_EQ(v.text("Runs"), "10");
    EXPECT_EQ(v.text("Expected runs"), "6");
    EXPECT_TRUE(v.plain().contains("Z\t2.6833"));
    EXPECT_EQ(v.text("p(random)"), "0.0072904");
    EXPECT_NEAR(v.value("Monte Carlo p"), 11.0 / 512, 0.006);

    // About the mean (0.5) the kinds stay; up and down there are 9 differences alternating,
    // against (2 * 10 - 1)/3 expected runs.
    w->meanRadio->setChecked(true);
    v = testkit::ReportValues(w->reportText->Text());
    EXPECT_EQ(v.text("Runs"), "10");
    EXPECT_EQ(v.text("Expected runs"), "6");
    w->diffRadio->setChecked(true);
    v = testkit::ReportValues(w->reportText->Text());
    EXPECT_EQ(v.text("N1"), "4");
    EXPECT_EQ(v.text("N2"), "5");
    EXPECT_EQ(v.text("Runs"), "9");
    EXPECT_EQ(v.text("Expected runs"), "6.3333");
    // (9 - 19/3) / sqrt((16 * 10 - 29)/90)
    EXPECT_TRUE(v.plain().contains("Z\t2.2103")) << v.plain().toStdString();
}

TEST_F(TrendRunsWindow, RunsTestRefusals) {
    fill(
        "\tx\ty\n1\t1\t1\n2\t2\t2\n3\t\t3\n4\t4\t4\n5\t5\t5\n6\t\t6\n7\t7\t7\n8\t8\t8\n9\t9\t9\n"
        "10\t10\t10\n11\t\t11\n12\t12\t12\n");
    struct Case {
        const char* range;
        const char* error;
    };
    for (const Case& c : {Case{"A1:A12", "At least 10 values required"},
                          Case{"A1:B12", "One column not selected"}}) {
        SCOPED_TRACE(c.range);
        dialogs().clear();
        select(c.range);
        TrunsForm* w = runs();
        EXPECT_EQ(dialogs().errors(), QStringList({c.error}));
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(w->columns);
    }
}
