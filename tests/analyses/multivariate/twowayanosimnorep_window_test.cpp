// The "Two-way ANOSIM without replication" window through its menu command on dune meadow sites
// 1-12 as a 4 x 3 design (numbers from twowayanosimnorep_reference.R), and the selections it
// refuses.
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "analyses/multivariate/twowayanosimNorepUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"
#include "support/numkit.h"
#include "support/reportvalues.h"

namespace {

const char* const norepPath = "Multivariate>Tests>Two-way ANOSIM without replication";

// Dune sites 1-12 with Management replaced by A = (site - 1) mod 4 + 1 (column AE) and
// B = (site - 1) div 4 + 1 added (column AF).
QString duneNorepTsv() {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/dune_management.tsv");
    f.open(QIODevice::ReadOnly);
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    QStringList header = lines[0].split('\t');
    header.last() = "FA";
    header << "FB";
    QString tsv = header.join('\t') + '\n';
    for (int i = 1; i <= 12; ++i) {
        QStringList cells = lines[i].split('\t');
        cells.last() = QString::number((i - 1) % 4 + 1);
        cells << QString::number((i - 1) / 4 + 1);
        tsv += cells.join('\t') + '\n';
    }
    return tsv;
}

// All 20 dune sites (tests/data/dune.tsv) as a 4 x 5 design: A = (site - 1) div 5 + 1 (column
// AE), B = (site - 1) mod 5 + 1 (column AF).
QString dune4x5Tsv() {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/dune.tsv");
    f.open(QIODevice::ReadOnly);
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    QString tsv = lines[0] + "\tFA\tFB\n";
    for (int i = 1; i <= 20; ++i)
        tsv += lines[i] + QString("\t%1\t%2\n").arg((i - 1) / 5 + 1).arg((i - 1) % 5 + 1);
    return tsv;
}

class NorepWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        setseed(-2);
    }
};

}  // namespace

TEST_F(NorepWindow, RunsOnDune) {
    fill(duneNorepTsv());
    grid().setCells(testkit::gridColumn("AE"), 1, "Group");
    grid().setCells(testkit::gridColumn("AF"), 1, "Group");
    select("A1:AF12");
    form().menuAction(norepPath)->trigger();
    auto* w = form().findChild<TtwowayanosimNorepForm*>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_EQ(w->windowTitle(), "Two-way ANOSIM without replication");
    w->corrCombo->setCurrentIndex(4);  // Bray-Curtis
    w->NEdit->setText("999");
    w->recomputeButton->click();
    const testkit::ReportValues v(w->testText->Text());
    EXPECT_EQ(v.text("Permutation N"), "999");
    EXPECT_EQ(v.text("R", 0), "0.0095238");
    EXPECT_EQ(v.text("R", 1), "-0.083333");
    numkit::expectWithinMonteCarloError(v.value("p (same)", 0), 0.432291666666667, 999);
    numkit::expectWithinMonteCarloError(v.value("p (same)", 1), 0.652777777777778, 999);
}

// Raup-Crick draws from ran1 for every distance, so each permutation measures its reordered
// levels anew and draws in turn. From a fresh start the window first runs Euclidean with 9999
// permutations, then Raup-Crick with 9. The numbers come from an independent port of the steps
// (norep_dune_raupcrick_replay.py, with resampling_port.py). Moving the observed ranks along
// instead skips those draws: factor B then showed R 0.038384.
TEST_F(NorepWindow, RaupCrickReplaysDune) {
    fill(dune4x5Tsv());
    grid().setCells(testkit::gridColumn("AE"), 1, "Group");
    grid().setCells(testkit::gridColumn("AF"), 1, "Group");
    select("A1:AF20");
    form().menuAction(norepPath)->trigger();
    auto* w = form().findChild<TtwowayanosimNorepForm*>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    const testkit::ReportValues euclid(w->testText->Text());
    EXPECT_EQ(euclid.text("R", 0), "0.22286");
    EXPECT_EQ(euclid.text("p (same)", 0), "0.0742");
    EXPECT_EQ(euclid.text("R", 1), "0.096465");
    EXPECT_EQ(euclid.text("p (same)", 1), "0.2298");

    w->corrCombo->setCurrentIndex(16);  // Raup-Crick
    w->NEdit->setText("9");
    w->recomputeButton->click();
    const testkit::ReportValues v(w->testText->Text());
    EXPECT_EQ(v.text("R", 0), "0.40571");
    EXPECT_EQ(v.text("p (same)", 0), "0.1");
    EXPECT_EQ(v.text("R", 1), "0.086869");
    EXPECT_EQ(v.text("p (same)", 1), "0.4");
}

TEST_F(NorepWindow, Refusals) {
    struct Case {
        const char* tsv;
        const char* range;
        const char* message;
    };
    // First column: row names; A the variable, B and C the group columns.
    const Case cases[] = {
        {"\ta\tg\th\nr1\t1\t1\t1\nr2\t2\t2\t1\n", "A1:C2", "At least 2 rows required"},
        {"\ta\tg\th\nr1\t1\t1\t1\nr2\t2\t2\t2\nr3\t3\t3\t1\nr4\t4\t1\t2\n", "A1:C4",
         "At least 3 levels required for each factor"},
        {"\ta\tg\th\nr1\t1\t1\t1\nr2\t2\t2\t2\nr3\t3\t3\t?\nr4\t4\t1\t3\n", "A1:C4",
         "Group column can not contain unknown values"},
        {"\ta\tg\th\nr1\t1\t1\t1\nr2\t2\t2\t2\nr3\t3\t3\t3\nr4\t4\t1\t2\n", "A1:C4",
         "There must be one row for each group combination"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        dialogs().clear();
        fill(c.tsv);
        grid().setCells(testkit::gridColumn("B"), 1, "Group");
        grid().setCells(testkit::gridColumn("C"), 1, "Group");
        select(c.range);
        form().menuAction(norepPath)->trigger();
        EXPECT_EQ(dialogs().errors(), QStringList{c.message})
            << dialogs().errors().join("; ").toStdString();
    }
    // One group column only.
    dialogs().clear();
    fill("\ta\tg\nr1\t1\t1\nr2\t2\t2\nr3\t3\t3\n");
    grid().setCells(testkit::gridColumn("B"), 1, "Group");
    select("A1:B3");
    form().menuAction(norepPath)->trigger();
    EXPECT_EQ(dialogs().errors(), QStringList{"Two group columns required"});
}
