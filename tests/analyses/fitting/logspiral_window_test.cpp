// The spiral fit window through its menu command on 13 points along a perturbed logarithmic
// spiral (logspiral_reference.R beside this file: optim and lm in R 4.x).
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "analyses/fitting/logspiralUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace logspiral_window_test {

namespace {

const char* const logspiralMenuPath = "Model>Logarithmic spiral";

// The 13 points with an incomplete row between the 3rd and 4th.
const char* const spiralTsv =
    "\tx\ty\n"
    "p1\t5.04\t-1\np2\t4.5433\t0.5433\np3\t3\t1.5567\ngap\t\t2\np4\t0.9057\t1.0943\n"
    "p5\t-0.1399\t-1\np6\t0.4512\t-3.5488\np7\t3\t-5.1769\np8\t6.097\t-4.097\n"
    "p9\t8.2353\t-1\np10\t7.0423\t3.0423\np11\t3\t5.6913\np12\t-2.0646\t4.0646\n"
    "p13\t-5.3046\t-1\n";

class LogspiralWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(spiralTsv);
    }
    TlogspiralForm* run(const QString& range) {
        select(range);
        dialogs().clear();
        form().menuAction(logspiralMenuPath)->trigger();
        return form().findChild<TlogspiralForm*>();
    }
    static int countOf(const TlogspiralForm* w, otype kind) {
        int n = 0;
        for (const grobjectP& o : w->graph.grc->grobjects) n += o->otyp == kind;
        return n;
    }
};

}  // namespace

TEST_F(LogspiralWindow, LogarithmicThenArchimedean) {
    TlogspiralForm* w = run("A1:B14");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->N, 13);
    testkit::ReportValues v(w->stat_HTMLText->Text());
    EXPECT_EQ(v.text("Scale a"), "2.0062");
    EXPECT_EQ(v.text("Exponent b"), "0.14979");
    EXPECT_EQ(v.text("Expansion ratio W"), "2.563");
    // The centre and a to the agreement of two simplex searches (here and R's optim).
    EXPECT_NEAR(v.value("Center x"), 2.993311, 1e-4);
    EXPECT_NEAR(v.value("Center y"), -0.98279932, 1e-4);
    EXPECT_EQ(v.text("MSE"), "0.011373");
    EXPECT_EQ(v.text("Angle (degrees)"), "540.6");
    EXPECT_EQ(w->wLabel->text(), "2.563");
    EXPECT_EQ(countOf(w, otype::Polyline), 1);
    // The 13 points with their own symbols, the centre's cross (the symbols of the rows are Dots).
    EXPECT_EQ(w->graph.grc->grobjects.size(), std::size_t(13 + 13 + 1 + 1));

    w->archimedesRadioButton->setChecked(true);
    v = testkit::ReportValues(w->stat_HTMLText->Text());
    EXPECT_NEAR(v.value("Inner radius a"), 1.4306521, 1e-4);
    EXPECT_EQ(v.text("Expansion factor b"), "0.63926");
    EXPECT_EQ(w->wLabel->text(), "0.63926");

    // Extrapolating inwards an Archimedean spiral with b > 0 starts it at angle 0.
    w->extraCheck->setChecked(true);
    const grobject* spiral = nullptr;
    for (const grobjectP& o : w->graph.grc->grobjects)
        if (o->otyp == otype::Polyline) spiral = o.get();
    ASSERT_NE(spiral, nullptr);
    EXPECT_NEAR(spiral->pointlistx.front(), 2.9753357 + 1.4306521, 1e-3);
}

TEST_F(LogspiralWindow, RefusedSelections) {
    fill("\tx\ty\tz\n1\t1\t1\t5\n2\t2\t3\t\n3\t\t9\t\n4\t3\t2\t7\n");
    const struct {
        const char* range;
        const char* error;
    } cases[] = {
        {"A1:C4", "Two columns must be selected"},
        {"A1:A4", "Two columns must be selected"},
        {"B1:C4", "Need at least 3 rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        TlogspiralForm* w = run(c.range);
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
    }
}

}  // namespace logspiral_window_test
