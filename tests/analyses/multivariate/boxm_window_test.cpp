// The Box's M window through its menu command on the iris species (R's datasets::iris;
// boxm_reference.R), and the selections it refuses.
#include <QAction>
#include <QFile>

#include "analyses/multivariate/boxmUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace {

const char* const menuPath = "Multivariate>Tests>Box's M for equal var-covar";

class BoxmWindow : public MainFormTest {
protected:
    // Messages are cleared after the selection and just before the command, so errors() afterwards
    // holds what the command itself raised. The result is null if the main form has no such child,
    // so callers check it before use.
    TboxmForm* run(const QString& range) {
        select(range);
        dialogs().clear();
        form().menuAction(menuPath)->trigger();
        return form().findChild<TboxmForm*>();
    }
};

}  // namespace

TEST_F(BoxmWindow, IrisSpecies) {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/iris.tsv");
    f.open(QIODevice::ReadOnly);
    fill(QString::fromUtf8(f.readAll()));
    grid().setCells(testkit::gridColumn("E"), 1, "Group");
    TboxmForm* w = run("A1:E150");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Box's M test for equal var-covar");
    const testkit::ReportValues v(w->boxMText->Text());
    // The report label is spelled with an acute accent (U+00B4), unlike the plain apostrophe in
    // the menu path and window title.
    EXPECT_EQ(v.text(QString::fromUtf8("Box\u00b4s M")), "146.66") << v.plain().toStdString();
    EXPECT_EQ(v.text("F"), "7.0453");
    // With 4 variables and 3 species, df1 = 4 * 5 * (3 - 1) / 2 = 20.
    EXPECT_EQ(v.text("df1; df2"), "20; 77567");
    EXPECT_EQ(v.text("p (equal var-covar)"), "3.5781E-20");
    // No relabelling comes near the observed M.
    EXPECT_EQ(v.text("Monte Carlo p"), "0.0005");
    EXPECT_FALSE(w->processing);
}

TEST_F(BoxmWindow, RefusedSelections) {
    struct Case {
        const char* tsv;
        const char* range;
        const char* error;
    };
    // Each table passes the checks of the cases before it: three rows are too few, four rows in
    // one group fail on groups, and five rows in two groups leave only the "?" to refuse.
    const Case cases[] = {
        {"\tx\ty\tg\n1\t1\t2\ta\n2\t2\t1\ta\n3\t3\t3\tb\n", "A1:C3",
         "At least 4 rows and 2 columns required"},
        {"\tx\ty\tg\n1\t1\t2\ta\n2\t2\t1\ta\n3\t3\t3\ta\n4\t5\t1\ta\n", "A1:C4",
         "At least two groups required"},
        {"\tx\ty\tg\n1\t1\t2\ta\n2\t?\t1\ta\n3\t3\t3\tb\n4\t5\t1\tb\n5\t2\t2\tb\n", "A1:C5",
         "Missing values not supported"},
    };
    for (const Case& c : cases) {
        fill(c.tsv);
        grid().setCells(testkit::gridColumn("C"), 1, "Group");
        TboxmForm* w = run(c.range);
        EXPECT_EQ(dialogs().errors(), QStringList{c.error}) << c.range;
        // A refusal may leave no form or a hidden one; both are accepted.
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
        grid().setCells(testkit::gridColumn("C"), 1, "-");
        // Deleting the form takes it out of the main form's children, so the next findChild cannot
        // return it. Deleting null does nothing.
        delete w;
    }
    // A group of one row: the error box and no report.
    fill("\tx\ty\tg\n1\t1\t2\ta\n2\t2\t1\ta\n3\t3\t5\ta\n4\t4\t4\ta\n5\t9\t1\tb\n");
    grid().setCells(testkit::gridColumn("C"), 1, "Group");
    // Five rows in two groups meet the size limits, but group b's single row has an all-zero
    // covariance matrix, so the computation itself stops. The form therefore exists, with empty
    // text.
    TboxmForm* w = run("A1:C5");
    EXPECT_EQ(dialogs().errors(), QStringList{"Singular covariance matrix"});
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->boxMText->Text().isEmpty());
}
