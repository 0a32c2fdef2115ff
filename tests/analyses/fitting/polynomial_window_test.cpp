// The polynomial fit window through its menu command on R's datasets::women (average heights
// and weights of American women aged 30-39). References from R 4.2 (polynomial_reference.R):
// lm(weight ~ poly(height, k, raw = TRUE)); Akaike values RSS + 2k (+ 2k(k+1)/(n-k-1)).
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>

#include "analyses/fitting/polynomialUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace polynomial_window_test {

namespace {

const char* const menuPath = "Model>Polynomial";

// The header line starts with an empty cell above the row names, so height becomes column A and
// weight column B, and A1:B15 takes in the 15 value pairs without the header.
const char* const womenTsv =
    "\theight\tweight\n"
    "1\t58\t115\n2\t59\t117\n3\t60\t120\n4\t61\t123\n5\t62\t126\n6\t63\t129\n7\t64\t132\n"
    "8\t65\t135\n9\t66\t139\n10\t67\t142\n11\t68\t146\n12\t69\t150\n13\t70\t154\n14\t71\t159\n"
    "15\t72\t164\n";

class PolynomialWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        fill(womenTsv);
    }
    // Drives the analysis as a user would: select, then trigger the menu action. Messages recorded
    // earlier are cleared first, so dialogs().errors() afterwards holds only what this command
    // raised. The result is null when the main form has no such child window, so callers check it
    // before use.
    TpolynomialForm* run(const QString& range) {
        select(range);
        dialogs().clear();
        form().menuAction(menuPath)->trigger();
        return form().findChild<TpolynomialForm*>();
    }
    // Counts the graph objects of one kind; each comparison adds 0 or 1.
    static int countOf(const TpolynomialForm* w, otype kind) {
        int n = 0;
        for (const grobjectP& o : w->graph.grc->grobjects) n += o->otyp == kind;
        return n;
    }
};

}  // namespace

TEST_F(PolynomialWindow, OrderTwoOnOpeningAndRefitOnOrderChange) {
    TpolynomialForm* w = run("A1:B15");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->orderSpin->value(), 2);
    EXPECT_EQ(w->chi2Label->text(), "1.7701");
    // With n = 15 and k = 3 coefficients: 1.7701 + 6 + 24/11 = 9.9519.
    EXPECT_EQ(w->aiccLabel->text(), "9.9519");
    EXPECT_EQ(w->r2Label->text(), "0.99947");
    EXPECT_EQ(w->FLabel->text(), "11393");
    EXPECT_EQ(w->pLabel->text(), "2.1263E-20");
    const testkit::ReportValues v(w->stats_HTMLText->Text());
    EXPECT_EQ(v.text("Akaike IC"), "7.7701");
    EXPECT_EQ(v.text("a0"), "261.878");
    EXPECT_EQ(v.text("a1"), "-7.34832");
    EXPECT_EQ(v.text("a2"), "0.083064");
    EXPECT_TRUE(w->stats_HTMLText->Text().startsWith("<b>Polynomial regression, order 2</b>"));
    // Coefficients in the title have four significant digits, highest power first: 261.878 becomes
    // 261.9.
    EXPECT_EQ(w->graph.grc->title, "0.08306x2-7.348x+261.9");
    EXPECT_EQ(countOf(w, otype::Polyline), 1);

    // Residual table: R's fitted(lm(weight ~ poly(height, 2, raw = TRUE)))[1] = 115.102941176.
    const TResultGrid* g = w->residualsGrid;
    // A header row plus 15 pairs. Cells takes the column first, then the row.
    EXPECT_EQ(g->RowCount(), 16);
    EXPECT_EQ(g->Cells(0, 0), "x");
    EXPECT_EQ(g->Cells(3, 0), "Residual");
    EXPECT_EQ(g->Cells(0, 1), "58");
    EXPECT_EQ(g->Cells(1, 1), "115");
    EXPECT_EQ(g->Cells(2, 1), "115.103");
    // Given minus fitted: 115 - 115.102941 = -0.102941.
    EXPECT_EQ(g->Cells(3, 1), "-0.102941");

    // Changing the spin box is enough to refit; the labels are read straight afterwards, so the
    // update has to be done when setValue returns. Here k = 2, giving 30.233 + 4 + 12/12 = 35.233.
    w->orderSpin->setValue(1);
    EXPECT_EQ(w->chi2Label->text(), "30.233");
    EXPECT_EQ(w->aiccLabel->text(), "35.233");
    EXPECT_EQ(w->graph.grc->title, "3.45x-87.52");
}

TEST_F(PolynomialWindow, MissingPairsAreLeftOutAndFewPairsShowNA) {
    // Row 3 has a y but no x, which leaves four of the five rows.
    fill("\tx\ty\n1\t1\t1\n2\t2\t3\n3\t\t9\n4\t3\t2\n5\t4\t5\n");
    TpolynomialForm* w = run("A1:B5");
    ASSERT_NE(w, nullptr);
    // Four pairs, order 2: no Akaike values, F and p with one residual degree of freedom.
    EXPECT_EQ(w->aiccLabel->text(), "NA");
    EXPECT_NE(w->FLabel->text(), "NA");
    EXPECT_EQ(testkit::ReportValues(w->stats_HTMLText->Text()).text("Akaike IC"), "NA");
    EXPECT_EQ(w->residualsGrid->RowCount(), 5);
    // Order 3 spends four coefficients on four pairs: 4 - 3 - 1 = 0 residual degrees of freedom,
    // hence no F or p.
    w->orderSpin->setValue(3);
    EXPECT_EQ(w->FLabel->text(), "NA");
    EXPECT_EQ(w->pLabel->text(), "NA");
}

TEST_F(PolynomialWindow, RefusedSelections) {
    // Each range trips one check: A1:C4 has three columns, z and u share values in rows 1 and 4
    // only, and x is 1 throughout.
    fill("\tx\ty\tz\tu\n1\t1\t1\t5\t1\n2\t1\t3\t\t2\n3\t1\t9\t\t3\n4\t1\t2\t7\t4\n");
    struct Case {
        const char* range;
        const char* error;
    } cases[] = {
        {"A1:C4", "Two columns not selected"},
        {"C1:D4", "At least 3 value pairs must be given"},
        {"A1:B4", "All x values identical"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        TpolynomialForm* w = run(c.range);
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
        // A refused selection may leave no window at all or a hidden one; both pass.
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
    }
}

}  // namespace polynomial_window_test
