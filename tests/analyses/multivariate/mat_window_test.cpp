// The Modern Analog Technique window through its menu command on the hand-worked set of
// mat_calc_test.cpp (as counts, which the window turns into proportions): its tables, the
// measure's threshold, the semivariogram page, the count boxes and the selections it refuses.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "analyses/multivariate/MATUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

const char* const matMenuPath = "Multivariate>Calibration>Modern Analog Technique";

class MatWindow : public MainFormTest {
protected:
    TMATForm* run(const QString& range) {
        select(range);
        dialogs().clear();
        form().menuAction(matMenuPath)->trigger();
        return form().findChild<TMATForm*>();
    }
};

// Four modern samples (counts of three taxa: proportions .5 .5 0, .25 .25 .5, 0 .5 .5,
// .75 .25 0) with temperatures 10, 20, 30, 5, and one downcore sample (.5 .25 .25).
const char* const handTsv =
    "\tTemp\tt1\tt2\tt3\n"
    "m1\t10\t2\t2\t0\n"
    "m2\t20\t1\t1\t2\n"
    "m3\t30\t0\t4\t4\n"
    "m4\t5\t6\t2\t0\n"
    "core1\t?\t20\t10\t10\n";

}  // namespace

TEST_F(MatWindow, HandSet) {
    fill(handTsv);
    TMATForm* w = run("A1:D5");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_TRUE(w->isVisible());
    // Six modern pairs: the threshold is the element at trunc(0.6) = 0, that is 0, so every
    // sample takes its nearest analog's value: the downcore sample m2's 20; in the cross-
    // validation m1 <- m4, m2 <- m3, m3 <- m2, m4 <- m1.
    EXPECT_EQ(w->distEdit->text(), "0");
    const TResultGrid& r = *w->reconstructionsGrid;
    EXPECT_EQ(r.Cells(0, 0), "Sample");
    EXPECT_EQ(r.Cells(1, 0), "Temp");
    EXPECT_EQ(r.Cells(0, 1), "core1");
    EXPECT_EQ(r.Cells(1, 1), "20");
    const TResultGrid& cv = *w->crossValidationGrid;
    ASSERT_EQ(cv.RowCount(), 5);
    EXPECT_EQ(cv.Cells(2, 0), "Reconstructed");
    const char* const expected[4][4] = {{"m1", "10", "5", "-5"},
                                        {"m2", "20", "30", "10"},
                                        {"m3", "30", "20", "-10"},
                                        {"m4", "5", "10", "5"}};
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c) EXPECT_EQ(cv.Cells(c, i + 1), expected[i][c]) << i << c;
    // r between (10, 20, 30, 5) and (5, 30, 20, 10): 243.75/368.75, squared.
    EXPECT_EQ(w->r2Label->text(), "0.4369");

    // A threshold of 1 and two analogs with equal weights: the downcore sample from m2 and m4
    // (mat_calc_test.cpp's hand values), at the next Recompute only.
    w->distEdit->setText("1");
    w->NanaEdit->setText("2");
    EXPECT_EQ(r.Cells(1, 1), "20");
    w->computeButton->click();
    EXPECT_EQ(r.Cells(1, 1), "12.5");
    EXPECT_EQ(cv.Cells(2, 1), "12.5");

    // Another measure gives its threshold at once and the reconstructions at Recompute.
    w->corrCombo->setCurrentIndex(int(mat::Measure::Manhattan));
    EXPECT_EQ(w->distEdit->text(), "0");
    EXPECT_EQ(r.Cells(1, 1), "12.5");
}

TEST_F(MatWindow, SemivariogramPage) {
    fill(handTsv);
    TMATForm* w = run("A1:D5");
    ASSERT_NE(w, nullptr);
    // Starting values: nugget 0, range 0.8 x the largest squared chord (1.29289), scale the
    // largest bin mean.
    EXPECT_EQ(w->nuggetEdit->text(), "0");
    EXPECT_EQ(w->rangeEdit->text(), "1.0343");
    EXPECT_FALSE(w->r2matLabel->text().isEmpty());
    const QString before = w->r2matLabel->text();
    // A range of 0 is ignored; a positive one redraws.
    w->rangeEdit->setText("0");
    EXPECT_DOUBLE_EQ(w->params.range, 0.8 * 1.2928932188134525);
    w->rangeEdit->setText("2");
    EXPECT_EQ(w->params.range, 2);
    // Bins: a text that is not a positive integer is ignored.
    w->binsEdit->setText("x");
    emit w->binsEdit->editingFinished();
    EXPECT_EQ(w->numbins, 10);
    w->binsEdit->setText("2");
    emit w->binsEdit->editingFinished();
    EXPECT_EQ(w->numbins, 2);
    // Two bins are too few for the fits of Optimize.
    dialogs().clear();
    w->optimButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList{"Too few points to calculate F and p"});
    w->binsEdit->setText("5");
    emit w->binsEdit->editingFinished();
    dialogs().clear();
    w->optimButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_NE(w->r2matLabel->text(), before);
    w->countRadio->setChecked(true);
    // Recompute resets the bins to 10 and the parameters to their starting values.
    w->computeButton->click();
    EXPECT_EQ(w->numbins, 10);
    EXPECT_EQ(w->binsEdit->text(), "10");
    EXPECT_EQ(w->rangeEdit->text(), "1.0343");
}

TEST_F(MatWindow, RefusedSelectionsAndEdits) {
    struct Case {
        const char* tsv;
        const char* range;
        const char* error;
    };
    const Case cases[] = {
        {"\tE\ta\tb\n1\t1\t1\t2\n2\t2\t3\t1\n", "A1:C2", "No downcore samples specified"},
        {"\tE\ta\tb\n1\t?\t1\t2\n2\t?\t3\t1\n", "A1:C2", "No modern samples specified"},
        {"\tE\ta\tb\n1\t1\t1\t2\n2\t2\t3\t1\n3\t?\t1\t1\n4\t4\t1\t1\n", "A1:C4",
         "Modern and downcore samples must be in contiguous rows"},
        {"\tE\ta\tb\n1\t1\t1\t2\nz\t2\t0\t0\n3\t?\t1\t1\n", "A1:C3",
         "Row z has sum zero - please remove"},
    };
    for (const Case& c : cases) {
        fill(c.tsv);
        TMATForm* w = run(c.range);
        EXPECT_EQ(dialogs().errors(), QStringList{c.error}) << c.range;
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
        delete w;
    }
    // Edits that are not numbers: an error box, and the tables stay as they were.
    fill(handTsv);
    TMATForm* w = run("A1:D5");
    ASSERT_NE(w, nullptr);
    const struct {
        QLineEdit* edit;
        const char* text;
        const char* error;
    } edits[] = {
        {w->NanaEdit, "0", "N analogs must be a whole number of at least 1"},
        {w->NanaEdit, "two", "N analogs must be a whole number of at least 1"},
        {w->jumpEdit, "a lot", "Jump level must be a number"},
        {w->distEdit, "", "Dist. thresh. must be a number"},
    };
    for (const auto& e : edits) {
        const QString old = e.edit->text();
        e.edit->setText(e.text);
        dialogs().clear();
        w->computeButton->click();
        EXPECT_EQ(dialogs().errors(), QStringList{e.error}) << e.text;
        EXPECT_EQ(w->reconstructionsGrid->Cells(1, 1), "20");
        e.edit->setText(old);
    }
}

// Modern samples all alike: every dissimilarity 0, so the bins and the model's range have no
// width. Each sample is reconstructed from the others, not from itself though it ties with
// them: (2 + 6)/2, (1 + 6)/2, (1 + 2)/2.
TEST_F(MatWindow, IdenticalModernSamples) {
    fill("\tE\ta\tb\n1\t1\t1\t1\n2\t2\t2\t2\n3\t6\t3\t3\n4\t?\t1\t3\n");
    TMATForm* w = run("A1:C4");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // The histogram of the dissimilarities says it has nothing to show.
    EXPECT_EQ(dialogs().errors(), QStringList{"No spread in data"});
    EXPECT_EQ(w->crossValidationGrid->Cells(2, 1), "4");
    EXPECT_EQ(w->crossValidationGrid->Cells(2, 2), "3.5");
    EXPECT_EQ(w->crossValidationGrid->Cells(2, 3), "1.5");
    w->optimButton->click();
    w->countRadio->setChecked(true);
    EXPECT_FALSE(w->processing);
}

// Counts of four taxa, Manhattan: the threshold is the smallest modern dissimilarity, 0.2 (m1 to
// m3 and m4 to m5), and the downcore sample (.7 .3 0 0) is exactly 0.2 from both m1 and m2 (its
// dissimilarity to m1 computes as 0.20000000000000007): both are analogs, (10 + 20)/2. With a
// threshold of 1 and a jump level of 0, the step from m1 to m2, 0 % in exact arithmetic,
// reaches the level and ends the list there (m1 sorts first: the core's heapsort on the exact
// values 0.2, 0.2, 0.4, 2, 2), so m3 at 0.4 stays out.
TEST_F(MatWindow, AnalogsAtTheThresholdAndJumpLevel) {
    fill(
        "\tE\ta\tb\tc\td\n"
        "m1\t10\t8\t2\t0\t0\n"
        "m2\t20\t6\t4\t0\t0\n"
        "m3\t30\t9\t1\t0\t0\n"
        "m4\t40\t0\t0\t5\t5\n"
        "m5\t50\t0\t0\t4\t6\n"
        "core\t?\t7\t3\t0\t0\n");
    TMATForm* w = run("A1:E6");
    ASSERT_NE(w, nullptr);
    w->corrCombo->setCurrentIndex(int(mat::Measure::Manhattan));
    EXPECT_EQ(w->distEdit->text(), "0.2");
    w->weightCombo->setCurrentIndex(int(mat::Weighting::Equal));
    w->computeButton->click();
    EXPECT_EQ(w->reconstructionsGrid->Cells(1, 1), "15");
    w->distEdit->setText("1");
    w->jumpCheck->setChecked(true);
    w->jumpEdit->setText("0");
    w->computeButton->click();
    EXPECT_EQ(w->reconstructionsGrid->Cells(1, 1), "15");
}
