// The "Mantel test" and "SIMPER" windows through their menu commands: vegan's lichen pastures in
// blocks (tests/data/vare_blocks.tsv, mantel_reference.R), the dune meadows by Management
// (simper_reference.R), and the selections they refuse.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "analyses/multivariate/mantelUnit.h"
#include "analyses/multivariate/simperUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/numkit.h"
#include "support/reportvalues.h"

namespace {

const char* const mantelPath = "Multivariate>Tests>Mantel test";
const char* const simperPath = "Multivariate>Tests>SIMPER";

QString dataTsv(const char* file) {
    // VORN_TEST_DATA has to be a string literal, as QStringLiteral accepts nothing else.
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/" + file);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Turns a measure into a combo box position, which relies on the box listing the measures in the
// order of measureList for the same block. A measure that is not in the list gives the list's
// size, one past the last position.
int measurePosition(int block, SimilarityIndex index) {
    const std::vector<SimilarityIndex> list = mantel::measureList(block);
    return int(std::find(list.begin(), list.end(), index) - list.begin());
}

class MantelSimperWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        // Seeding after the base set-up fixes the permutations, so the p values repeat from run to
        // run.
        setseed(-2);
    }
};

}  // namespace

TEST_F(MantelSimperWindow, MantelOnVarespec) {
    // Species (block 1) against soil (block 2), the block number in column AS.
    fill(dataTsv("vare_blocks.tsv"));
    // Columns A to AR hold the 44 values, and AS, the 45th, holds the block.
    grid().setCells(testkit::gridColumn("AS"), 1, "Group");
    select("A1:AS48");
    form().menuAction(mantelPath)->trigger();
    auto* w = form().findChild<TmantelForm*>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    // Rows 1 to 48 hold two blocks of 24, so there is no third block whose measure could be
    // chosen.
    EXPECT_FALSE(w->corrCombo3->isEnabled());
    w->corrCombo1->setCurrentIndex(measurePosition(1, SimilarityIndex::BrayCurtis));
    w->corrCombo2->setCurrentIndex(measurePosition(2, SimilarityIndex::Euclidean));
    w->NEdit->setText("999");
    // The measures and the number of permutations are set first and the button pressed last, so
    // the report read below reflects all three.
    w->recomputeButton->click();
    const testkit::ReportValues v(w->mantelText->Text());
    EXPECT_EQ(v.text("Correlation R"), "0.1821") << v.plain().toStdString();
    // R does not depend on the permutations and is compared as printed. The p is an estimate from
    // 999 of them, so it is allowed its sampling error around 0.021.
    numkit::expectWithinMonteCarloError(v.value("p (uncorr; onetailed)"), 0.021, 999);
}

TEST_F(MantelSimperWindow, SimperOnDune) {
    fill(dataTsv("dune_management.tsv"));
    // The 30 species fill columns A to AD, which leaves AE for the management type.
    grid().setCells(testkit::gridColumn("AE"), 1, "Group");
    select("A1:AE20");
    form().menuAction(simperPath)->trigger();
    auto* w = form().findChild<TsimperForm*>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    // Bray-Curtis, SF against BF by default.
    EXPECT_EQ(w->groupCombo1->currentText(), "SF");
    EXPECT_EQ(w->groupCombo2->currentText(), "BF");
    EXPECT_EQ(w->deltaLabel->text(), "62.47");
    // Checking the names in rows 1 and 5 pins down the order of the species as well as their
    // values.
    EXPECT_EQ(w->simperGrid->Cells(0, 1), "Agrostol");
    EXPECT_EQ(w->simperGrid->Cells(3, 1), "9.824");
    EXPECT_EQ(w->simperGrid->Cells(0, 5), "Poatriv");
}

TEST_F(MantelSimperWindow, Refusals) {
    // Each case names its own command, so one loop serves both windows. Some tables break two
    // rules: the first has five rows in groups of two and three, and the message about the number
    // of rows must come before the one about unequal groups.
    struct Case {
        const char* tsv;
        const char* range;
        const char* path;
        const char* message;
    };
    // First column: row names; A and B variables, C the group column.
    const Case cases[] = {
        {"\ta\tb\tg\nr1\t1\t1\t1\nr2\t2\t2\t1\nr3\t3\t1\t2\nr4\t4\t2\t2\nr5\t5\t1\t2\n", "A1:C5",
         mantelPath, "At least 6 rows required"},
        {"\ta\tb\tg\nr1\t1\t1\t1\nr2\t2\t2\t1\nr3\t3\t1\t1\nr4\t4\t2\t1\nr5\t5\t1\t1\nr6\t6\t2\t1"
         "\n",
         "A1:C6", mantelPath, "Two or three groups required"},
        {"\ta\tb\tg\nr1\t1\t1\t1\nr2\t2\t2\t1\nr3\t3\t1\t?"
         "\nr4\t4\t2\t2\nr5\t5\t1\t2\nr6\t6\t2\t2\n",
         "A1:C6", mantelPath, "Group column can not contain unknown values"},
        {"\ta\tb\tg\nr1\t1\t1\t1\nr2\t2\t2\t1\nr3\t3\t1\t2\nr4\t4\t2\t2\nr5\t5\t1\t2\nr6\t6\t2\t2"
         "\n",
         "A1:C6", mantelPath, "The groups must have equal numbers of rows"},
        {"\ta\tb\tg\nr1\t1\t1\t1\nr2\t2\t2\t1\nr3\t3\t1\t2\n", "A1:C3", simperPath,
         "Must have at least 4 rows and 2 columns"},
        {"\ta\tb\tg\nr1\t1\t1\t1\nr2\t2\t2\t1\nr3\t3\t1\t1\nr4\t4\t2\t1\n", "A1:C4", simperPath,
         "Must have at least two groups"},
        {"\ta\tb\tg\nr1\t1\t1\t1\nr2\t2\t2\t1\nr3\t3\t1\t?\nr4\t4\t2\t2\n", "A1:C4", simperPath,
         "Group column can not contain unknown values"},
        {"\ta\tb\tg\nr1\t1\t1\t1\nr2\t2\t\t1\nr3\t3\t1\t2\nr4\t4\t2\t2\n", "A1:C4", simperPath,
         "Missing values not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Without this, the message of the previous case would still be in the list and the
        // comparison below would fail.
        dialogs().clear();
        fill(c.tsv);
        grid().setCells(testkit::gridColumn("C"), 1, "Group");
        select(c.range);
        form().menuAction(c.path)->trigger();
        // The whole list is compared, so a second message after the refusal fails as well.
        EXPECT_EQ(dialogs().errors(), QStringList{c.message})
            << dialogs().errors().join("; ").toStdString();
    }
    // No group column.
    dialogs().clear();
    // Six rows satisfy the minimum, so the lack of a group column is what gets reported. Column C
    // was marked as a group by the loop above, but the selection ends at B.
    fill("\ta\tb\nr1\t1\t1\nr2\t2\t2\nr3\t3\t1\nr4\t4\t2\nr5\t5\t1\nr6\t6\t2\n");
    select("A1:B6");
    form().menuAction(mantelPath)->trigger();
    EXPECT_EQ(dialogs().errors(), QStringList{"One group column required"});
}
