// The correlation window through its menu command: the table of R's trees data for each
// statistic and table format (values from correlation_reference.R, 5 significant digits), the
// error boxes, "N/A" and "err", and the radio buttons after a refused selection.
#include <QAction>
#include <QRadioButton>

#include "analyses/univariate/correlationUnit.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

const char* const correlationMenuPath = "Univariate>Correlation";

// R's trees data (Ryan, Joiner and Ryan): 31 black cherry trees.
const char* const treesTsv =
    "\tGirth\tHeight\tVolume\n"
    "1\t8.3\t70\t10.3\n2\t8.6\t65\t10.3\n3\t8.8\t63\t10.2\n4\t10.5\t72\t16.4\n5\t10.7\t81\t18.8\n"
    "6\t10.8\t83\t19.7\n7\t11\t66\t15.6\n8\t11\t75\t18.2\n9\t11.1\t80\t22.6\n10\t11.2\t75\t19.9\n"
    "11\t11.3\t79\t24.2\n12\t11.4\t76\t21\n13\t11.4\t76\t21.4\n14\t11.7\t69\t21.3\n"
    "15\t12\t75\t19.1\n16\t12.9\t74\t22.2\n17\t12.9\t85\t33.8\n18\t13.3\t86\t27.4\n"
    "19\t13.7\t71\t25.7\n20\t13.8\t64\t24.9\n21\t14\t78\t34.5\n22\t14.2\t80\t31.7\n"
    "23\t14.5\t74\t36.3\n24\t16\t72\t38.3\n25\t16.3\t77\t42.6\n26\t17.3\t81\t55.4\n"
    "27\t17.5\t82\t55.7\n28\t17.9\t80\t58.3\n29\t18\t80\t51.5\n30\t18\t80\t51\n31\t20.6\t87\t77\n";

class CorrelationWindow : public MainFormTest {
protected:
    TcorrelationForm* run() {
        form().menuAction(correlationMenuPath)->trigger();
        return form().findChild<TcorrelationForm*>();
    }
    // Rows 0..N of the table.
    std::vector<QStringList> table(TcorrelationForm* w) {
        std::vector<QStringList> rows;
        for (int r = 0; r < w->corrGrid->RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < w->corrGrid->ColumnCount(); ++c) cells << w->corrGrid->Cells(c, r);
            rows.push_back(cells);
        }
        return rows;
    }
};

}  // namespace

TEST_F(CorrelationWindow, TreesForEachStatisticAndFormat) {
    fill(treesTsv);
    select("A1:C31");
    TcorrelationForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->pearsonRadio->isChecked());
    EXPECT_TRUE(w->stat_and_pRadio->isChecked());
    EXPECT_FALSE(w->permutRadio->isEnabled());

    // cor.test: statistics below the diagonal, p's above.
    std::vector<QStringList> t = table(w);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(t[0], QStringList({"", "Girth", "Height", "Volume"}));
    EXPECT_EQ(t[1], QStringList({"Girth", "", "0.0027578", "8.6443E-19"}));
    EXPECT_EQ(t[2], QStringList({"Height", "0.51928", "", "0.00037838"}));
    EXPECT_EQ(t[3], QStringList({"Volume", "0.96712", "0.59825", ""}));

    // The same numbers in both triangles; the statistic does not change.
    w->statisticRadio->setChecked(true);
    t = table(w);
    EXPECT_EQ(t[1], QStringList({"Girth", "", "0.51928", "0.96712"}));
    EXPECT_EQ(t[3], QStringList({"Volume", "0.96712", "0.59825", ""}));
    w->pRadio->setChecked(true);
    EXPECT_EQ(table(w)[2], QStringList({"Height", "0.0027578", "", "0.00037838"}));

    w->stat_and_pRadio->setChecked(true);
    w->spearmanRSRadio->setChecked(true);
    t = table(w);
    EXPECT_EQ(t[2][1], "0.44084");
    EXPECT_EQ(t[1][2], "0.013056");
    EXPECT_EQ(t[3][2], "0.57871");
    w->spearmanDRadio->setChecked(true);
    EXPECT_EQ(table(w)[2][1], "2764.5");
    EXPECT_EQ(table(w)[1][2], "0.015754");
    w->kendallRadio->setChecked(true);
    t = table(w);
    EXPECT_EQ(t[2][1], "0.31686");
    EXPECT_EQ(t[1][2], "0.01227");
    // Partial correlations from the inverse correlation matrix.
    w->partialRadio->setChecked(true);
    t = table(w);
    EXPECT_EQ(t[2][1], "-0.29098");
    EXPECT_EQ(t[1][2], "0.11876");
    EXPECT_EQ(t[3][2], "0.44189");
    EXPECT_TRUE(dialogs().errors().isEmpty());

    // The polyserial correlation takes two columns only; the table is emptied.
    w->polyserialRadio->setChecked(true);
    EXPECT_EQ(dialogs().errors(),
              QStringList({"Polyserial correlation supported for two columns only"}));
    EXPECT_EQ(table(w)[2][1], "");
    EXPECT_EQ(table(w)[0][1], "Girth");
}

TEST_F(CorrelationWindow, PolyserialAndUndefinedRankCorrelations) {
    // mtcars' mpg and gear (the first ten cars); the polyserial estimate on two columns.
    fill(
        "\tmpg\tgear\tflat\n1\t21\t4\t1\n2\t21\t4\t1\n3\t22.8\t4\t1\n4\t21.4\t3\t1\n"
        "5\t18.7\t3\t1\n6\t18.1\t3\t1\n7\t14.3\t3\t1\n8\t24.4\t4\t1\n9\t22.8\t4\t1\n"
        "10\t19.2\t4\t1\n");
    select("A1:B10");
    TcorrelationForm* w = run();
    ASSERT_NE(w, nullptr);
    w->polyserialRadio->setChecked(true);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    // R's optimize on the same likelihood: rho 0.81742, p 0.017545.
    EXPECT_NEAR(table(w)[2][1].toDouble(), 0.81742, 2e-5);
    EXPECT_NEAR(table(w)[1][2].toDouble(), 0.017545, 2e-6);

    // A code of 2.5 makes the ordinal column unusable.
    testkit::typeCell(form(), testkit::gridColumn("B"), 3, "2.5");
    run();
    EXPECT_EQ(table(w)[2][1], "err");
    EXPECT_EQ(table(w)[1][2], "err");

    // A column without variation: Pearson r = 0, p = 1; Kendall's tau undefined.
    w->pearsonRadio->setChecked(true);
    select("A1:C10");
    run();
    ASSERT_EQ(table(w).size(), 4u);
    EXPECT_EQ(table(w)[3][1], "0");
    EXPECT_EQ(table(w)[1][3], "1");
    w->kendallRadio->setChecked(true);
    EXPECT_EQ(table(w)[3][1], "N/A");
    EXPECT_EQ(table(w)[1][3], "N/A");
    run();
    EXPECT_EQ(table(w)[3][1], "N/A");
}

TEST_F(CorrelationWindow, ErrorsAndAFailedExecute) {
    // Rows 1 and 2 of the pair (Height, Volume) hold the only complete values of Volume.
    fill("\tx\ty\tz\n1\t1\t2\t5\n2\t2\t1\t6\n3\t3\t4\t\n4\t4\t3\t\n");
    select("A1:C4");
    TcorrelationForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs().errors(),
              QStringList({"Some pair of columns contains too many missing values"}));
    EXPECT_TRUE(w->isVisible());
    // The pair computed before the stop stays.
    EXPECT_EQ(table(w)[2][1], "0.6");
    EXPECT_EQ(table(w)[3][1], "");

    struct Case {
        const char* range;
    } refused[] = {{"A1:B2"}, {"A1:A4"}};
    for (const Case& c : refused) {
        SCOPED_TRACE(c.range);
        select(c.range);
        dialogs().clear();
        run();
        EXPECT_EQ(dialogs().errors(), QStringList({"At least 3 rows and 2 columns required"}));
        EXPECT_EQ(w->arr, nullptr);
    }
    // The buttons compute nothing without a held matrix; the earlier table stays.
    dialogs().clear();
    w->spearmanRSRadio->setChecked(true);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(table(w)[2][1], "0.6");
}
