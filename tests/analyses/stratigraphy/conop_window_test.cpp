// The constrained optimization window through its menu command: the selection checks, the
// warnings, Compute with its labels and pages, the "Random" start and the section plot.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "analyses/stratigraphy/conopUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

// Three taxa in three sections (the conflicting example of conop_calc_test.cpp) and a fourth
// section without any level.
const char* const conopTsv =
    "\taF\taL\tbF\tbL\tcF\tcL\n"
    "S1\t1\t4\t2\t5\t3\t6\n"
    "S2\t2\t5\t1\t3\t4\t6\n"
    "S3\t1\t2\t3\t5\t4\t6\n"
    "S4\t0\t0\t0\t0\t0\t0\n";

class ConopWindow : public MainFormTest {
protected:
    TconopForm* open(const QString& range) {
        fill(conopTsv);
        select(range);
        form().menuAction("Stratigraphy>Constrained optimization")->trigger();
        return form().findChild<TconopForm*>();
    }
    QStringList gridColumn(TconopForm* w, int c) {
        QStringList cells;
        for (int r = 1; r < w->rangeGrid->RowCount(); ++r) cells << w->rangeGrid->Cells(c, r);
        return cells;
    }
};

// Records the temperature label as each message box comes up.
class TemperatureWatcher : public RecordingDialogHandler {
public:
    TconopForm* w = nullptr;
    QStringList seen;
    TModalResult messageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                            TMsgDlgButtons defaultButton) override {
        if (w) seen << text + " | " + w->tempLabel->text();
        return RecordingDialogHandler::messageDlg(text, type, buttons, defaultButton);
    }
};

}  // namespace

// The section without a level is warned of while the tables are built, before the annealing
// has shown a temperature.
TEST_F(ConopWindow, EmptySectionWarnedOfBeforeTheAnnealing) {
    auto watcher = std::make_unique<TemperatureWatcher>();
    TemperatureWatcher* watch = watcher.get();
    std::unique_ptr<DialogHandler> previous = setDialogHandler(std::move(watcher));
    TconopForm* w = open("A1:F4");
    ASSERT_NE(w, nullptr);
    watch->w = w;
    w->coolstepsEdit->setText("10");
    w->goButton->click();
    EXPECT_EQ(watch->seen, QStringList{"I>TWOSPC | -"});
    EXPECT_EQ(w->tempLabel->text(), "252.1       ");
    setDialogHandler(std::move(previous));
}

TEST_F(ConopWindow, SelectionChecks) {
    const struct {
        const char* range;
        const char* error;
    } cases[] = {
        {"A1:A3", "Pairs of columns required: first and last appearance of each taxon"},
        {"A1:C3", "Pairs of columns required: first and last appearance of each taxon"},
    };
    for (const auto& c : cases) {
        dialogs().clear();
        TconopForm* w = open(c.range);
        EXPECT_EQ(dialogs().errors(), QStringList{c.error}) << c.range;
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
    }
}

TEST_F(ConopWindow, ComputesOnTheButton) {
    TconopForm* w = open("A1:F4");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->coolEdit->text(), "0.95");
    EXPECT_EQ(w->sectionCombo->count(), 4);
    EXPECT_EQ(w->tempLabel->text(), "-");
    w->coolstepsEdit->setText("10");
    w->trialsEdit->setText("30");
    w->goButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(dialogs().texts(mtWarning), QStringList{"I>TWOSPC"});
    ASSERT_TRUE(w->computed());
    // The labels of step 10: the temperature before its cooling, 400 * 0.95^9.
    EXPECT_EQ(w->tempLabel->text(), "252.1       ");
    EXPECT_EQ(w->penaltyLabel->text(), QString::number(w->run.anneal.BSTPEN) + "   ");
    EXPECT_EQ(gridColumn(w, 0), (QStringList{"aF", "bF", "cF"}));
    // FAD below LAD for each taxon, positions 1..6.
    for (int r = 1; r <= 3; ++r)
        EXPECT_LT(w->rangeGrid->Cells(1, r).toInt(), w->rangeGrid->Cells(2, r).toInt());
    EXPECT_FALSE(w->processing);
    EXPECT_TRUE(w->goButton->isEnabled());
    w->sectionCombo->setCurrentIndex(1);
    EXPECT_FALSE(w->rangesGraph.grc->grobjects.empty());
}

TEST_F(ConopWindow, RandomStartIsRead) {
    TconopForm* w = open("A1:F3");
    ASSERT_NE(w, nullptr);
    w->coolstepsEdit->setText("2");
    w->trialsEdit->setText("1");
    w->randomRadio->setChecked(true);
    rtlRandSeed(3);
    w->goButton->click();
    ASSERT_TRUE(w->computed());
    conop::Options o;
    o.NBIG = 2;
    o.NSMALL = 1;
    o.randomStart = true;
    rtlRandSeed(3);
    const conop::Run expected = conop::simana(*w->arr, o);
    EXPECT_EQ(w->run.anneal.BSTPRM, expected.anneal.BSTPRM);
    EXPECT_EQ(w->run.anneal.Phistory, expected.anneal.Phistory);
    o.randomStart = false;
    rtlRandSeed(3);
    EXPECT_NE(conop::simana(*w->arr, o).anneal.BSTPRM, expected.anneal.BSTPRM);
}

TEST_F(ConopWindow, CommaLocaleDefaultRatio) {
    testkit::setLocale("de_DE");
    TconopForm* w = open("A1:F3");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->coolEdit->text(), "0,95");
    w->coolstepsEdit->setText("10");
    w->goButton->click();
    EXPECT_TRUE(dialogs().texts(mtWarning).isEmpty());
    // 400 * 0.95^10 after the tenth step.
    EXPECT_NEAR(w->run.anneal.Thistory[10], 400 * 0.598736939, 1e-6);
}
