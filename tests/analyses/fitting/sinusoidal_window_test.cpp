// The sum-of-sinusoids window through its menu command on the Canadian lynx trappings 1821-1934
// (R's datasets::lynx). References: sinusoidal_reference.R beside this file (lm on fixed periods).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "analyses/fitting/sinusoidalUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace sinusoidal_window_test {

namespace {

const char* const menuPath = "Model>Sum-of-sinusoids";

class SinusoidalWindow : public MainFormTest {
protected:
    // A fatal assertion in SetUp keeps the test body from running, so a data file that can't be
    // opened stops the test here instead of failing later on an empty grid.
    void SetUp() override {
        MainFormTest::SetUp();
        QFile f(VORN_TEST_DATA "/lynx.tsv");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        fill(QString::fromUtf8(f.readAll()));
    }
    // Clears recorded messages before triggering the command, so dialogs().errors() covers this
    // run and whatever the test does on the window after it. Null when the main form has no such
    // child window.
    TsinusoidalForm* run(const QString& range) {
        select(range);
        dialogs().clear();
        form().menuAction(menuPath)->trigger();
        return form().findChild<TsinusoidalForm*>();
    }
    static int countOf(const TsinusoidalForm* w, otype kind) {
        int n = 0;
        for (const grobjectP& o : w->graph.grc->grobjects) n += o->otyp == kind;
        return n;
    }
};

}  // namespace

TEST_F(SinusoidalWindow, FixedPeriodsThenSearch) {
    // 114 annual counts, so the default period is 1934 - 1821 = 113.
    TsinusoidalForm* w = run("A1:B114");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    // Default: one free partial whose period is the range, written with 4 digits.
    EXPECT_EQ(w->periodEdits[1]->text(), "113");
    // The second period is already filled in, 113/2 = 56.5, although its field stays hidden while
    // one partial is chosen.
    EXPECT_EQ(w->periodEdits[2]->text(), "56.5");
    EXPECT_FALSE(w->periodEdits[2]->isVisibleTo(w));
    EXPECT_EQ(w->residualsGrid->RowCount(), 115);
    EXPECT_EQ(w->residualsGrid->Cells(0, 0), "Given x");

    // Editing the text is followed by a click on the compute button before any result is read.
    w->periodEdits[1]->setText("10");
    w->computeButton->click();
    EXPECT_EQ(w->constLabel->text(), "1549");
    EXPECT_EQ(w->ampLabels[1]->text(), "1201");
    EXPECT_EQ(w->phaseLabels[1]->text(), "2.864");
    EXPECT_EQ(w->chi2Label->text(), "2.0257E8");
    EXPECT_EQ(w->r2Label->text(), "0.28721");
    EXPECT_EQ(w->akaikeLabel->text(), "2.0257E8");  // RSS + 4 + 12/111
    EXPECT_EQ(w->pLabel->text(), "6.9097E-9");
    // Column 2 of the first data row holds the fitted value at 1821.
    EXPECT_EQ(w->residualsGrid->Cells(2, 1), "394.461");
    EXPECT_EQ(countOf(w, otype::Polyline), 2);

    // Index 1 means two partials and reveals the second period field.
    w->nCombo->setCurrentIndex(1);
    EXPECT_TRUE(w->periodEdits[2]->isVisibleTo(w));
    w->phaseCombo->setCurrentIndex(1);  // Cosines, periods 9.5 and 4.75
    w->periodEdits[1]->setText("9.5");
    w->periodEdits[2]->setText("4.75");
    w->computeButton->click();
    // With cosines alone the amplitude is the coefficient itself, so it may be negative, and the
    // phase label stays empty.
    EXPECT_EQ(w->ampLabels[2]->text(), "-417.6");
    EXPECT_EQ(w->phaseLabels[2]->text(), "");
    EXPECT_EQ(w->pLabel->text(), "0.10787");

    // Switching the plot redraws without another compute; the two partials still in force give two
    // Line objects on a frequency axis.
    w->plotCombo->setCurrentIndex(2);
    EXPECT_EQ(countOf(w, otype::Line), 2);
    EXPECT_EQ(w->graph.grc->xlabeltext, "Frequency");

    // Back to one free partial before searching. The field still holds 9.5 from the step above,
    // and the search overwrites it with the period found, 9.6309579 in four digits.
    w->nCombo->setCurrentIndex(0);
    w->phaseCombo->setCurrentIndex(0);
    w->periodCheck->setChecked(true);
    w->computeButton->click();
    EXPECT_EQ(w->periodEdits[1]->text(), "9.631");
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(SinusoidalWindow, RefusedSelectionsAndTooFewPairs) {
    // z and u are both present only in rows 1 and 4, so C1:D4 yields two pairs, under the minimum
    // of four; x is 1 in every row.
    fill("\tx\ty\tz\tu\n1\t1\t1\t5\t1\n2\t1\t3\t\t2\n3\t1\t9\t\t3\n4\t1\t2\t7\t4\n5\t1\t2\t7\t\n");
    const struct {
        const char* range;
        const char* error;
    } cases[] = {
        {"A1:C5", "Two columns not selected"},
        {"C1:D4", "At least 4 value pairs must be given"},
        {"A1:B5", "All x values identical"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        TsinusoidalForm* w = run(c.range);
        // Comparing the whole list also rules out a second message.
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
    }
    // Four pairs fit one free partial (R, sinusoidal_reference.R: lm(y ~ cos(a) + sin(a)),
    // a = 2 pi (x - 1)/3, the F test about the fitted constant, p 0.1104315261); two free
    // partials need five.
    fill("\tx\ty\n1\t1\t1\n2\t2\t3\n3\t3\t9\n4\t4\t2\n");
    // The default period is again the range, 4 - 1 = 3. Three coefficients on four pairs leave one
    // residual degree of freedom, enough for a p value.
    TsinusoidalForm* w = run("A1:B4");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pLabel->text(), "0.11043") << w->pLabel->text().toStdString();
    // Two free partials need a constant plus two coefficients each, 1 + 2 * 2 = 5, against four
    // pairs. The list was emptied by run(), so the message comes from these two steps.
    w->nCombo->setCurrentIndex(1);
    w->computeButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList{"Need at least 5 data points"});
}

}  // namespace sinusoidal_window_test
