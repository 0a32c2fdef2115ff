// The generalized linear model window through its menu command on R's datasets::mtcars
// (weight, transmission, carburettors; Henderson & Velleman 1981). References from R 4.2:
//   glm(carb ~ wt, family = gaussian, data = mtcars): a 0.70587546, b 0.54152217,
//     D 66.08726198, dispersion 2.20290873;
//   glm(carb ~ wt, family = poisson): a 0.23859352, b 0.23914875, D 21.96233326;
//   glm(am ~ wt, family = binomial): a -4.0239699, b 12.0403697, D 19.1760848.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>

#include "analyses/fitting/glimUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace glim_window_test {

namespace {

const char* const menuPath = "Model>Generalized Linear Model";

const char* const mtcarsTsv =
    "\twt\tam\tcarb\n"
    "1\t2.62\t1\t4\n2\t2.875\t1\t4\n3\t2.32\t1\t1\n4\t3.215\t0\t1\n"
    "5\t3.44\t0\t2\n6\t3.46\t0\t1\n7\t3.57\t0\t4\n8\t3.19\t0\t2\n"
    "9\t3.15\t0\t2\n10\t3.44\t0\t4\n11\t3.44\t0\t4\n12\t4.07\t0\t3\n"
    "13\t3.73\t0\t3\n14\t3.78\t0\t3\n15\t5.25\t0\t4\n16\t5.424\t0\t4\n"
    "17\t5.345\t0\t4\n18\t2.2\t1\t1\n19\t1.615\t1\t2\n20\t1.835\t1\t1\n"
    "21\t2.465\t0\t1\n22\t3.52\t0\t2\n23\t3.435\t0\t2\n24\t3.84\t0\t4\n"
    "25\t3.845\t0\t2\n26\t1.935\t1\t1\n27\t2.14\t1\t2\n28\t1.513\t1\t2\n"
    "29\t3.17\t1\t4\n30\t2.77\t1\t6\n31\t3.57\t1\t8\n32\t2.78\t1\t2\n";

class GlimWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(mtcarsTsv);
    }
    TglimForm* run(const QString& range) {
        select(range);
        dialogs().clear();
        form().menuAction(menuPath)->trigger();
        return form().findChild<TglimForm*>();
    }
    static testkit::ReportValues values(const TglimForm* w) {
        return testkit::ReportValues(w->stats_HTMLText->Text());
    }
};

}  // namespace

TEST_F(GlimWindow, NormalFitOnOpeningAndRefitOnDistribution) {
    // Carburettors on weight: the transmission column left out.
    QStringList lines = QString(mtcarsTsv).split('\n');
    for (QString& line : lines) {
        QStringList cells = line.split('\t');
        if (cells.size() == 4) cells.removeAt(2);
        line = cells.join('\t');
    }
    fill(lines.join('\n'));
    TglimForm* w = run("A1:B32");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->stats_HTMLText->Text().contains("Normal distribution, identity link"));
    auto v = values(w);
    EXPECT_EQ(v.text("Slope a"), "0.70588");
    EXPECT_EQ(v.text("Intercept b"), "0.54152");
    EXPECT_EQ(v.text("Dispersion phi"), "2.2029 (estimated)");
    EXPECT_EQ(v.text("Log likelihood"), "-15");  // -D/(2 D/(N - 2)) = -(N - 2)/2
    EXPECT_TRUE(w->stats_HTMLText->Text().contains(" (estimated)"));

    w->distribCombo->setCurrentIndex(glim::Poisson);
    w->linkCombo->setCurrentIndex(glim::Log);
    v = values(w);
    EXPECT_TRUE(w->stats_HTMLText->Text().contains("Poisson distribution, log link"));
    EXPECT_EQ(v.text("Slope a"), "0.23859");
    EXPECT_EQ(v.text("Intercept b"), "0.23915");
    EXPECT_EQ(v.text("Log likelihood"), "-10.981");
    EXPECT_TRUE(w->stats_HTMLText->Text().contains(" (assumed)"));
    EXPECT_TRUE(w->graph.grc->title.startsWith("y = exp(0.23859x+0.23915)"));
}

TEST_F(GlimWindow, BinomialSwitchesToLogitAndBadDataKeepsTheOldReport) {
    TglimForm* w = run("A1:B32");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    w->distribCombo->setCurrentIndex(glim::Binomial);
    EXPECT_EQ(w->linkCombo->currentIndex(), int(glim::Logit));
    EXPECT_TRUE(dialogs().errors().isEmpty());
    const QString report = w->stats_HTMLText->Text();
    EXPECT_TRUE(report.contains("Binomial distribution, logit link"));
    EXPECT_EQ(values(w).text("Slope a"), "-4.024");
    EXPECT_EQ(values(w).text("Intercept b"), "12.04");
    EXPECT_EQ(values(w).text("Log likelihood"), "-9.588");

    // Gamma on 0/1 values: the box, and the binomial report stays.
    w->distribCombo->setCurrentIndex(glim::Gamma);
    EXPECT_EQ(dialogs().errors(),
              QStringList{"Gamma distribution requires positive, non-zero y values"});
    EXPECT_EQ(w->stats_HTMLText->Text(), report);
}

// A weighted system without a solution (normal errors under the log link with a negative
// response, whose starting mean has no logarithm): the elimination's text in one box, and the
// window's status says the fit failed.
TEST_F(GlimWindow, SingularWeightedSystemShowsOneBox) {
    fill("\tx\ty\n1\t1\t-1\n2\t2\t2\n3\t3\t3\n4\t4\t4\n5\t5\t5\n");
    TglimForm* w = run("A1:B5");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->computed());
    w->linkCombo->setCurrentIndex(glim::Log);
    EXPECT_EQ(dialogs().errors(), QStringList{"Error in Gauss - singular matrix"});
    EXPECT_TRUE(w->failed());
}

TEST_F(GlimWindow, RefusedSelections) {
    fill("\tx\ty\tz\n1\t1\t1\t5\n2\t1\t3\t\n3\t1\t9\t\n4\t1\t2\t7\n");
    struct Case {
        const char* range;
        const char* error;
    } cases[] = {
        {"A1:C4", "Two columns not selected"},
        {"B1:C4", "At least 3 value pairs must be given"},
        {"A1:B4", "All x values identical"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        TglimForm* w = run(c.range);
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
    }
}

}  // namespace glim_window_test
