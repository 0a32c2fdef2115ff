// The multivariate normality window through its menu command on the iris measurements (R's
// datasets::iris; multinorm_reference.R): the within-groups option and its disabled state with
// one group, and the refused selections.
#include <QAction>
#include <QCheckBox>
#include <QFile>

#include "analyses/multivariate/multinormUnit.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace {

const char* const multinormMenuPath = "Multivariate>Tests>Multivariate normality";

class MultinormWindow : public MainFormTest {
protected:
    // Boxes are cleared after the selection and before the trigger, so dialogs().errors()
    // afterwards holds what the command raised. findChild returns one match or null, so a test
    // that runs twice deletes the earlier window first, or it could get the old one back.
    TmultinormForm* run(const QString& range) {
        select(range);
        dialogs().clear();
        form().menuAction(multinormMenuPath)->trigger();
        return form().findChild<TmultinormForm*>();
    }
};

}  // namespace

TEST_F(MultinormWindow, IrisWithinSpecies) {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/iris.tsv");
    f.open(QIODevice::ReadOnly);
    fill(QString::fromUtf8(f.readAll()));
    // Column E holds the species; its several groups are what enable the within-groups box.
    grid().setCells(testkit::gridColumn("E"), 1, "Group");
    TmultinormForm* w = run("A1:E150");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Multivariate normality tests");
    EXPECT_TRUE(w->groupCheck->isEnabled());
    // Ticking the box recomputes the report without a button press. The values are those of
    // WithinGroupResiduals in multinorm_calc_test.cpp to four significant digits: 27.3448 shows as
    // 27.34, 19.4951 as 19.5.
    w->groupCheck->setChecked(true);
    const testkit::ReportValues v(w->testsText->Text());
    EXPECT_EQ(v.text("Kurtosis"), "27.34") << v.plain().toStdString();
    EXPECT_EQ(v.text("Ep"), "19.5");
    EXPECT_EQ(v.text("p (normal)", 0), "0.01242");
}

TEST_F(MultinormWindow, OneGroupAndRefusals) {
    fill("\tx\ty\n1\t1\t2\n2\t2\t1\n3\t3\t5\n4\t4\t4\n5\t9\t1\n6\t5\t7\n7\t2\t6\n");
    TmultinormForm* w = run("A1:B7");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->groupCheck->isEnabled());
    // Seven rows: the omnibus is not available.
    EXPECT_EQ(dialogs().errors(), QStringList{"Omnibus test failed"});
    EXPECT_TRUE(w->testsText->Text().contains("N/A"));
    delete w;

    // Five rows pass the minimum of four, so the constant y is what gets refused.
    fill("\tx\ty\n1\t1\t2\n2\t2\t2\n3\t3\t2\n4\t4\t2\n5\t9\t2\n");
    w = run("A1:B5");
    EXPECT_EQ(dialogs().errors(), QStringList{"Data contains column with zero variance"});
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    delete w;

    // y is constant here too, yet the single box expected is about size: the row count is checked
    // before the variance.
    fill("\tx\ty\n1\t1\t2\n2\t2\t2\n3\t3\t2\n");
    w = run("A1:B3");
    EXPECT_EQ(dialogs().errors(), QStringList{"At least 4 rows and 2 columns required"});
    // Deleting null does nothing, so this holds whether or not the refusal leaves a window.
    delete w;
}
