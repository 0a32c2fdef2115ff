// The discriminant analysis window through its menu command: the iris species (R's
// datasets::iris) with the pages filled as lda (MASS) gives them, two groups with their
// histogram, rows of unknown group, a singular within-group covariance and the refused
// selections. Reference values: discrim_reference.R.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include "analyses/multivariate/discrimUnit.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

const char* const discrimMenuPath = "Multivariate>Ordination>Discriminant analysis (LDA)";

// VORN_TEST_DATA has to be a string literal, since QStringLiteral builds its string at compile
// time.
QString irisTsv() {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/iris.tsv");
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

class DiscrimWindow : public MainFormTest {
protected:
    // Selects the range first, because the menu command works on the current selection, and
    // empties the dialog record so that errors read afterwards belong to this run. The result is
    // null if the main form has no such child; with several, findChild returns just one, so a test
    // that runs the command again deletes the earlier window first.
    TdiscrimForm* run(const QString& range) {
        select(range);
        dialogs().clear();
        form().menuAction(discrimMenuPath)->trigger();
        return form().findChild<TdiscrimForm*>();
    }
    // Puts "Group" in row 1 of the lettered column, which makes that column supply the groups; the
    // tests call it after fill and before run.
    void groupColumn(const char* letter) {
        grid().setCells(testkit::gridColumn(letter), 1, "Group");
    }
};

}  // namespace

TEST_F(DiscrimWindow, IrisPages) {
    fill(irisTsv());
    groupColumn("E");
    TdiscrimForm* w = run("A1:E150");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Discriminant analysis");
    // The computation's progress bar is put away, and the window takes a new selection.
    ASSERT_NE(w->progressBar, nullptr);
    EXPECT_FALSE(w->progressBar->isVisible());
    EXPECT_FALSE(w->processing);
    EXPECT_TRUE(w->closeButton->isEnabled());
    // The labels carry rounded values: eigenvalue 32.1919292 shows as 32.192, and its share
    // 99.1212605 as 99.12.
    EXPECT_EQ(w->eLabels[0]->text(), "32.192");
    EXPECT_EQ(w->pLabels[0]->text(), "99.12");
    EXPECT_EQ(w->pLabels[1]->text(), "0.8787");
    // Three groups and four variables give min(3 - 1, 4) = 2 axes.
    EXPECT_EQ(w->pc1Combo->count(), 2);
    EXPECT_EQ(w->pc2Combo->currentIndex(), 1);
    EXPECT_FALSE(w->binsSpin->isVisibleTo(w));

    EXPECT_EQ(w->scoresGrid->Cells(1, 0), "Axis 1");
    EXPECT_EQ(w->scoresGrid->Cells(1, 1), "8.0618");  // lda's sign
    EXPECT_EQ(w->loadingsGrid->Cells(0, 3), "Petal.Length");
    EXPECT_EQ(w->classifierGrid->Cells(0, 0), "Point");
    // Row 0 holds the headings, so grid row 71 is flower 71. Column 1 has the given group, column
    // 2 the predicted one and column 3 the jackknifed one.
    EXPECT_EQ(w->classifierGrid->Cells(2, 71), "virginica");
    EXPECT_EQ(w->classifierGrid->Cells(3, 134), "versicolor");
    // Confusion matrix: row = given, column = predicted.
    const TResultGrid* c = w->confusionGrid;
    EXPECT_EQ(c->Cells(4, 0), "Total");
    // Flowers 71 and 84, versicolor taken for virginica; the cell below counts flower 134, the
    // reverse case.
    EXPECT_EQ(c->Cells(3, 2), "2");
    EXPECT_EQ(c->Cells(2, 3), "1");
    EXPECT_EQ(c->Cells(4, 4), "150");
    // 147 of 150 flowers are classified correctly, 98%. Jackknifing misplaces the same three, so
    // the label stays the same when the box is checked.
    EXPECT_EQ(w->percLabel->text(), "98");
    w->jackCheck->setChecked(true);
    EXPECT_EQ(w->percLabel->text(), "98");

    w->biplotCheck->setChecked(true);
    ASSERT_TRUE(w->plot.grc);
    int texts = 0;
    for (const auto& o : w->plot.grc->grobjects)
        if (o->otyp == otype::Txt && o->text == "Sepal.Width") ++texts;
    EXPECT_EQ(texts, 1);
}

TEST_F(DiscrimWindow, TwoGroupsAndUnknownRows) {
    fill(
        "\tx\ty\tg\n1\t1\t2\ta\n2\t2\t1\ta\n3\t3\t3\ta\n4\t2\t2\ta\n5\t6\t5\tb\n6\t7\t7\tb\n"
        "7\t6\t8\tb\n8\t8\t6\tb\n9\t4\t4\t?\n");
    groupColumn("C");
    TdiscrimForm* w = run("A1:C9");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    // Two groups leave a single axis, which holds the whole 100%; the second axis's labels are
    // hidden and the histogram's bin count appears.
    EXPECT_EQ(w->pLabels[0]->text(), "100");
    EXPECT_FALSE(w->eLabels[1]->isVisibleTo(w));
    EXPECT_TRUE(w->binsSpin->isVisibleTo(w));
    EXPECT_EQ(w->binsSpin->value(), 10);
    EXPECT_EQ(w->plot.grc->xlabeltext, "Discriminant");
    EXPECT_EQ(w->plot.grc->ylabeltext, "Frequency");
    EXPECT_EQ(w->classifierGrid->Cells(1, 9), "?");
    // A row of unknown group still gets a line in the grid, but no jackknifed class.
    EXPECT_EQ(w->classifierGrid->Cells(3, 9), "");
    // With two groups the totals are in row and column 3: 4 + 4 known rows.
    EXPECT_EQ(w->confusionGrid->Cells(3, 3), "8");  // the unknown row is left out
}

TEST_F(DiscrimWindow, SingularCovarianceAndRefusals) {
    // y is constant within each group.
    fill("\tx\ty\tg\n1\t1\t5\ta\n2\t2\t5\ta\n3\t3\t5\ta\n4\t6\t9\tb\n5\t7\t9\tb\n6\t9\t9\tb\n");
    groupColumn("C");
    TdiscrimForm* w = run("A1:C6");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs().errors(),
              QStringList{"Classification failed, singular within-groups covar matrix"});
    EXPECT_TRUE(w->isVisible());
    // The window still opens after the failed classification, but without a confusion matrix.
    EXPECT_EQ(w->confusionGrid->RowCount(), 0);
    // Otherwise findChild could return this window in the runs below.
    delete w;

    struct Case {
        const char* tsv;
        const char* range;
        const char* error;
    };
    // In turn: 3 rows where 4 are needed, 4 rows for 4 variables, and a single group.
    const Case cases[] = {
        {"\tx\ty\tg\n1\t1\t2\ta\n2\t2\t1\ta\n3\t3\t3\tb\n", "A1:C3",
         "Must have at least 4 rows and 2 columns"},
        {"\tx\ty\tz\tw\tg\n1\t1\t2\t3\t4\ta\n2\t2\t1\t5\t1\ta\n3\t3\t3\t1\t2\tb\n4\t4\t1\t1\t3\tb"
         "\n",
         "A1:E4", "Need more cases than variables"},
        {"\tx\ty\tg\n1\t1\t2\ta\n2\t2\t1\ta\n3\t3\t3\ta\n4\t5\t1\ta\n", "A1:C4",
         "Must have at least two groups"},
    };
    for (const Case& c : cases) {
        fill(c.tsv);
        // Character 3 of a range such as "A1:C3" is the letter of its last column, where each case
        // keeps its groups.
        const int col = testkit::gridColumn(QString(QChar(c.range[3])));
        grid().setCells(col, 1, "Group");
        TdiscrimForm* f = run(c.range);
        EXPECT_EQ(dialogs().errors(), QStringList{c.error}) << c.range;
        // A refused selection may leave no window or a hidden one; both pass.
        if (f) {
            EXPECT_FALSE(f->isVisible());
        }
        // Takes the heading back: column C holds the groups in the first case but is an ordinary
        // variable in the second.
        grid().setCells(col, 1, "-");
        delete f;
    }
}
