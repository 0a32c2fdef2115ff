// The Risk/odds and Mantel-Cochran-Haenszel windows through their menu commands: the report
// numbers (riskodds_reference.R) and the selection errors.
#include <QAction>

#include "analyses/univariate/mantelcochranUnit.h"
#include "analyses/univariate/riskoddsUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace {

// Both windows are tested by filling the grid, selecting a range and triggering a menu command,
// then reading either the report or the recorded error dialogs. The two report tests use the same
// 2x2 table, so both must arrive at an odds ratio of 2.5.
class RiskOddsWindow : public MainFormTest {
protected:
    // Form has to be the class that the command at path opens. The lookup goes by type and gives
    // null when the main form has no such child, so callers assert on the result before using it.
    template <class Form>
    Form* run(const char* path) {
        form().menuAction(path)->trigger();
        return form().findChild<Form*>();
    }
};

const char* const riskPath = "Univariate>Risk/odds";
const char* const mchPath = "Univariate>Mantel-Cochran-Haenszel test";

}  // namespace

TEST_F(RiskOddsWindow, RiskAndOdds) {
    fill("\tevent\tnone\nexposed\t10\t20\nunexposed\t5\t25\n");
    select("A1:B2");
    auto* w = run<TriskoddsForm>(riskPath);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    const QString text = w->reportText->Text();
    // By hand from the table: 10/30 - 5/30 = 0.16667, (10/30) / (5/30) = 2 and (10 * 25) / (20 *
    // 5) = 2.5. Each fragment is matched separately, so report text between them is not checked.
    for (const char* line :
         {"<b>Risk difference:</b><ind x=\"150\">0.16667<br><b>95% confidence:</b><ind "
          "x=\"150\">[-0.04837 .. 0.3817]<br><b><i>z pooled:</i></b><ind x=\"150\">1.4907<br>",
          "<b>Risk ratio:</b><ind x=\"150\">2<br><b>95% confidence:</b><ind x=\"150\">[0.776 .. "
          "5.155]<br>",
          "<b>Odds ratio:</b><ind x=\"150\">2.5<br><b>95% confidence:</b><ind x=\"150\">[0.7351 "
          ".. 8.502]<br><b><i>z:</i></b><ind x=\"150\">1.4672<br><b><i>p</i> (ratio=1):</b><ind "
          "x=\"150\">0.14231<br>"})
        EXPECT_TRUE(text.contains(line)) << line << "\n" << text.toStdString();
}

TEST_F(RiskOddsWindow, MantelCochranOneStratum) {
    fill("\tevent\tnone\nexposed\t10\t20\nunexposed\t5\t25\n");
    select("A1:B2");
    auto* w = run<TmantelcochranForm>(mchPath);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    const testkit::ReportValues v(w->reportText->Text());
    // S = 10 - 30 * 15 / 60 = 2.5, and with the continuity correction (2.5 - 0.5)^2 / 2.8602 =
    // 1.3985.
    EXPECT_EQ(v.text("chi2MH"), "1.3985");
    EXPECT_EQ(v.text("Common odds ratio"), "2.5");
}

TEST_F(RiskOddsWindow, SelectionErrors) {
    // Each row breaks one rule of the command it runs. A zero column is tried in both positions,
    // since a check of the first column alone would pass one of them. For the Mantel test, three
    // columns and an odd row count give the same message.
    struct Case {
        const char* path;
        const char* tsv;
        const char* range;
        const char* error;
    } cases[] = {
        {riskPath, "\ta\tb\tc\n1\t1\t2\t3\n2\t4\t5\t6\n", "A1:C2",
         "Exactly 2 rows and 2 columns required"},
        {riskPath, "\ta\tb\n1\t1\t\n2\t4\t5\n", "A1:B2",
         "Missing values not allowed for risk/odds analysis"},
        {riskPath, "\ta\tb\n1\t0\t0\n2\t4\t5\n", "A1:B2", "All-zero rows not allowed"},
        {riskPath, "\ta\tb\n1\t0\t3\n2\t0\t5\n", "A1:B2", "All-zero columns not allowed"},
        {riskPath, "\ta\tb\n1\t3\t0\n2\t4\t0\n", "A1:B2", "All-zero columns not allowed"},
        {mchPath, "\ta\tb\tc\n1\t1\t2\t3\n2\t4\t5\t6\n", "A1:C2",
         "Two columns, and even number of rows required"},
        {mchPath, "\ta\tb\n1\t1\t2\n2\t4\t5\n3\t4\t5\n", "A1:B3",
         "Two columns, and even number of rows required"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        fill(c.tsv);
        select(c.range);
        // Errors recorded for the previous case must go first, because the comparison below
        // expects a list with exactly one message.
        dialogs().clear();
        form().menuAction(c.path)->trigger();
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
    }
}
