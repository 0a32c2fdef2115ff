// The detrended correspondence analysis window driven through its menu command on the dune
// meadows (vegan's dune, tests/data/dune.tsv): eigenvalues and score grids against
// vegan::decorana(iweigh = 0) (dca_reference.R), the Detrending and Segments options, the
// plot's axes, rows without values, and the selections it refuses.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <algorithm>

#include "analyses/multivariate/dcaUnit.h"
#include "communitydata.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

const char* const menuPath = "Multivariate>Ordination>Detrended correspondence (DCA)";

// Row 0 holds the headings and column 0 the names, so the scores of table row i stand in grid row
// i, and each expected list begins with the name.
QStringList gridRow(const TResultGrid* g, int row) {
    QStringList cells;
    for (int c = 0; c < g->ColumnCount(); ++c) cells << g->Cells(c, row);
    return cells;
}

// Reads the displayed text, not the computed numbers, so the tests also cover the formatting: 4
// significant digits without trailing zeros, as 0.1759788 shows as "0.176" and 0.09230162 as
// "0.0923".
QStringList eigenvalues(const TdetrendForm* w) {
    return {w->e1Label->text(), w->e2Label->text(), w->e3Label->text(), w->e4Label->text()};
}

int countObjects(const grcontext* g, otype type) {
    return int(std::count_if(g->grobjects.begin(), g->grobjects.end(),
                             [&](const grobjectP& o) { return o->otyp == type; }));
}

class DcaWindow : public MainFormTest {
protected:
    // The command works on the current selection, so fill() and select() come first. The window is
    // then looked up by its type among the form's children, and the result is null when there is
    // none, which is why callers test it before use.
    TdetrendForm* run() {
        form().menuAction(menuPath)->trigger();
        return form().findChild<TdetrendForm*>();
    }
    TdetrendForm* runDune() {
        fill(communityTsv("dune.tsv"));
        // 20 meadows by 30 species: Z is column 26, so AD is column 30. The names are left out of
        // the range, as A1 is the first abundance.
        select("A1:AD20");
        return run();
    }
};

}  // namespace

TEST_F(DcaWindow, DuneThroughTheMenu) {
    TdetrendForm* w = runDune();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Detrended correspondence analysis");
    QStringList captions;
    for (int i = 0; i < w->pageTabs->count(); ++i) captions << w->pageTabs->tabText(i);
    EXPECT_EQ(captions, QStringList({"Scatter plot", "Row scores", "Column scores"}));
    EXPECT_EQ(w->pageTabs->currentIndex(), 0);

    // decorana values 0.53600512 0.28690165 0.08136252 0.04813884 with 4 digits.
    EXPECT_EQ(eigenvalues(w), QStringList({"0.536", "0.2869", "0.08136", "0.04814"}));
    EXPECT_EQ(w->mk, 26);
    ASSERT_EQ(w->rowScoresGrid->RowCount(), 21);
    // The name and three axes; the fourth axis appears only as an eigenvalue.
    ASSERT_EQ(w->rowScoresGrid->ColumnCount(), 4);
    EXPECT_EQ(gridRow(w->rowScoresGrid, 0), QStringList({"", "Axis 1", "Axis 2", "Axis 3"}));
    EXPECT_EQ(gridRow(w->rowScoresGrid, 1), QStringList({"1", "117", "0", "53"}));
    EXPECT_EQ(gridRow(w->rowScoresGrid, 20), QStringList({"20", "366", "218", "46"}));
    ASSERT_EQ(w->columnScoresGrid->RowCount(), 31);
    EXPECT_EQ(gridRow(w->columnScoresGrid, 1), QStringList({"Achimill", "-35", "-85", "197"}));
    EXPECT_EQ(gridRow(w->columnScoresGrid, 30), QStringList({"Callcusp", "469", "184", "111"}));

    const grcontext* g = w->scatter.grc.get();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->xlabeltext, "Axis 1");
    EXPECT_EQ(g->ylabeltext, "Axis 2");
    // One symbol for each of the 20 meadows and 30 species.
    EXPECT_EQ(countObjects(g, otype::Dot), 50);
}

TEST_F(DcaWindow, DetrendingSegmentsAndAxes) {
    TdetrendForm* w = runDune();
    ASSERT_TRUE(w && w->computed());
    EXPECT_TRUE(w->MKSpin->isEnabled());

    // 2 segments asked for: 10 used (decorana(mk = 10) in dca_reference.R).
    w->MKSpin->setValue(2);
    EXPECT_EQ(w->mk, 10);
    // Segments serve to detrend an axis against earlier ones, so the first eigenvalue stays at
    // 0.536 while the later ones differ from those with 26 segments.
    EXPECT_EQ(eigenvalues(w), QStringList({"0.536", "0.3281", "0.1259", "0.0923"}));
    EXPECT_EQ(gridRow(w->columnScoresGrid, 1), QStringList({"Achimill", "-35", "28", "189"}));
    // Back to the default before the next steps: with 10 segments the second eigenvalue checked
    // further down would be 0.3281, not 0.2869.
    w->MKSpin->setValue(26);

    // Reciprocal averaging: the eigenvalues of correspondence analysis, no segments.
    w->detrendCheck->setChecked(false);
    EXPECT_EQ(w->ira, 1);
    EXPECT_EQ(eigenvalues(w), QStringList({"0.536", "0.4001", "0.2598", "0.176"}));
    EXPECT_FALSE(w->MKSpin->isEnabled());
    EXPECT_FALSE(w->segmentsLabel->isEnabled());
    w->detrendCheck->setChecked(true);
    EXPECT_TRUE(w->MKSpin->isEnabled());
    // The first eigenvalue is 0.536 in both modes; the second tells them apart, 0.2869 detrended
    // against 0.4001.
    EXPECT_EQ(eigenvalues(w)[1], "0.2869");

    // Axes 2 and 3: titles and points move, nothing is computed again.
    const grcontext* g = w->scatter.grc.get();
    w->axisCheck->setChecked(true);
    EXPECT_EQ(g->xlabeltext, "Axis 2");
    EXPECT_EQ(g->ylabeltext, "Axis 3");
    // Meadow 20's symbol now stands at (218, 46).
    const bool found = std::any_of(
        g->grobjects.begin(), g->grobjects.end(),
        [](const grobjectP& o) { return o->otyp == otype::Dot && o->x1 == 218 && o->y1 == 46; });
    EXPECT_TRUE(found);
    w->rowsCheck->setChecked(false);
    w->columnsCheck->setChecked(false);
    EXPECT_EQ(countObjects(g, otype::Dot), 0);
}

TEST_F(DcaWindow, ARowWithoutValuesHasNoScore) {
    // The new row is joined to the end of the text, so it relies on the file ending in a line
    // break.
    fill(communityTsv("dune.tsv") +
         "21\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0"
         "\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\n");
    select("A1:AD21");
    TdetrendForm* w = run();
    ASSERT_TRUE(w && w->isVisible());
    // Blank, not 0, because 0 is a real score: meadow 1 has it on axis 2.
    EXPECT_EQ(gridRow(w->rowScoresGrid, 21), QStringList({"21", "", "", ""}));
    EXPECT_EQ(gridRow(w->rowScoresGrid, 20), QStringList({"20", "366", "218", "46"}));
    EXPECT_EQ(countObjects(w->scatter.grc.get(), otype::Dot), 50);
}

TEST_F(DcaWindow, NoAxisIsReportedAndTheWindowShows) {
    fill("\ta\tb\n1\t0\t0\n2\t0\t0\n3\t0\t0\n4\t0\t0\n");
    // Four rows and two columns are just enough to be accepted, so the message comes from the
    // analysis and not from the size check.
    select("A1:B4");
    TdetrendForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs().errors(), QStringList{"Eigenanalysis failed for axis 1"});
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(eigenvalues(w), QStringList({"0", "0", "0", "0"}));
    EXPECT_EQ(gridRow(w->rowScoresGrid, 1), QStringList({"1", "", "", ""}));
}

TEST_F(DcaWindow, RefusedSelections) {
    // Each table breaks one limit only: three rows with two columns, then five rows with one
    // column.
    const std::pair<const char*, const char*> cases[] = {
        {"\ta\tb\n1\t1\t2\n2\t3\t4\n3\t5\t6\n", "A1:B3"},
        {"\ta\n1\t1\n2\t3\n3\t5\n4\t2\n5\t1\n", "A1:A5"},
    };
    for (const auto& [tsv, range] : cases) {
        SCOPED_TRACE(range);
        grid().clearCells();
        fill(tsv);
        select(range);
        // The errors are compared as a whole list, so each pass must start without the message of
        // the pass before.
        dialogs().clear();
        TdetrendForm* w = run();
        // A refused selection still leaves a window object; it is just not shown.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dialogs().errors(), QStringList{"At least 4 rows and 2 columns required"});
        EXPECT_FALSE(w->isVisible());
    }
}
