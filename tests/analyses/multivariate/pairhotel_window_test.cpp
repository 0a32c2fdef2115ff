// The paired Hotelling window through its menu command: pairs of iris flowers (R's
// datasets::iris; pairhotel_reference.R) and the selections it refuses, the singular
// covariance matrix among them.
#include <QAction>

#include "analyses/multivariate/pairhotelUnit.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace {

const char* const menuPath = "Multivariate>Tests>Paired Hotelling";

class PairhotelWindow : public MainFormTest {
protected:
    TpairhotelForm* run(const QString& tsv, const QString& range) {
        fill(tsv);
        grid().setCells(testkit::gridColumn("C"), 1, "Group");
        select(range);
        dialogs().clear();
        form().menuAction(menuPath)->trigger();
        return form().findChild<TpairhotelForm*>();
    }
};

}  // namespace

TEST_F(PairhotelWindow, SixPairs) {
    // Flowers 1-6 (group a) against 7-12 (group b), sepal length and width.
    TpairhotelForm* w =
        run("\tx\ty\tg\n1\t5.1\t3.5\ta\n2\t4.9\t3\ta\n3\t4.7\t3.2\ta\n4\t4.6\t3.1\ta\n"
            "5\t5\t3.6\ta\n6\t5.4\t3.9\ta\n7\t4.6\t3.4\tb\n8\t5\t3.4\tb\n9\t4.4\t2.9\tb\n"
            "10\t4.9\t3.1\tb\n11\t5.4\t3.7\tb\n12\t4.8\t3.4\tb\n",
            "A1:C12");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Paired Hotelling's test");
    const testkit::ReportValues v(w->hotellingText->Text());
    EXPECT_EQ(v.text("T2"), "0.35581") << v.plain().toStdString();
    EXPECT_EQ(v.text("df2"), "4");
    EXPECT_EQ(v.text("p (same)"), "0.87155");
    EXPECT_EQ(v.text("Exact p (same)"), "0.8438");
}

TEST_F(PairhotelWindow, RefusedSelections) {
    struct Case {
        const char* tsv;
        const char* error;
    };
    const Case cases[] = {
        {"\tx\ty\tg\n1\t1\t2\ta\n2\t2\t1\ta\n3\t3\t3\tb\n4\t5\t1\tc\n",
         "Two groups not properly identified"},
        {"\tx\ty\tg\n1\t1\t2\ta\n2\t2\t1\ta\n3\t3\t3\ta\n4\t5\t1\tb\n5\t2\t2\tb\n",
         "Two groups have unequal number of rows"},
        // Identical rows in both groups: every difference is 0, nothing to test and nothing said.
        {"\tx\ty\tg\n1\t1\t2\ta\n2\t2\t1\ta\n3\t3\t5\ta\n4\t1\t2\tb\n5\t2\t1\tb\n6\t3\t5\tb\n",
         nullptr},
    };
    for (const Case& c : cases) {
        const int rows = int(QString(c.tsv).count('\n')) - 1;
        TpairhotelForm* w = run(c.tsv, "A1:C" + QString::number(rows));
        EXPECT_EQ(dialogs().errors(), c.error ? QStringList{c.error} : QStringList());
        EXPECT_TRUE(c.error || dialogs().messages.empty());
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
        delete w;
    }
}
