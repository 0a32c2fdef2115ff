// The "Autoassociation" window through its menu command: the table, the exact test and its
// bounds, the selections it refuses.
#include <QAction>
#include <QCheckBox>
#include <QLabel>

#include "analyses/timeseries/autoassocUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {
const char* const autoassocPath = "Timeseries>Correlation>Autoassociation";
using AutoassocWindow = MainFormTest;

// Tab-separated text for fill(): a header with an empty corner cell and the name s, then one row
// per value with its row name r1, r2 and so on.
QString column(const std::vector<int>& v) {
    QString tsv = "\ts\n";
    for (std::size_t i = 0; i < v.size(); ++i)
        tsv += "r" + QString::number(i + 1) + '\t' + QString::number(v[i]) + '\n';
    return tsv;
}
}  // namespace

TEST_F(AutoassocWindow, TableAndExactTest) {
    // The series of the exact test in autoassoc_calc_test.cpp, so its p values apply here too.
    fill(column({1, 2, 3, 1, 2, 1, 3, 2, 3, 1}));
    select("A1:A10");
    form().menuAction(autoassocPath)->trigger();
    auto* w = form().findChild<TautoassocForm*>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    // Cells takes the column first, then the row. Row 0 is the header and row k + 1 holds lag k,
    // so (1, 1) is the association at lag 0.
    EXPECT_EQ(w->numbersGrid->Cells(2, 0), "p(no assoc.)");
    EXPECT_EQ(w->numbersGrid->Cells(1, 1), "1");
    EXPECT_TRUE(w->norepCheck->isEnabled());
    // Ticking the box runs the exact test before setChecked returns: the new p is read from the
    // same column straight afterwards, with no event processing between.
    w->norepCheck->setChecked(true);
    EXPECT_EQ(w->numbersGrid->Cells(2, 3), "0.92742");  // 230 / 248 (autoassoc_reference.R)
    EXPECT_FALSE(w->processing);
}

TEST_F(AutoassocWindow, LongAndTooManyRearrangements) {
    // 41 values: no exact test offered.
    std::vector<int> v;
    for (int i = 0; i < 41; ++i) v.push_back(i % 3);
    fill(column(v));
    select("A1:A41");
    form().menuAction(autoassocPath)->trigger();
    auto* w = form().findChild<TautoassocForm*>();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->norepCheck->isEnabled());
    w->close();
    // 16 different states: 16! rearrangements are refused, not enumerated.
    v.clear();
    // Gives 0 four times and twelve other values once each. Orders without neighbouring zeros
    // number 12! * C(13, 4) = 342486144000, far above the limit of 1000000.
    for (int i = 0; i < 16; ++i) v.push_back(i % 4 == 0 ? 0 : i);
    fill(column(v));
    select("A1:A16");
    form().menuAction(autoassocPath)->trigger();
    // The window closed above may still be among the main form's children, so the last one found
    // is taken, not the first.
    w = form().findChildren<TautoassocForm*>().last();
    dialogs().clear();
    w->norepCheck->setChecked(true);
    EXPECT_EQ(dialogs().errors(),
              QStringList{"Too many rearrangements for the exact test (more than 1000000)"});
    // The refusal also takes the tick back, so the box does not claim an exact test that was not
    // run.
    EXPECT_FALSE(w->norepCheck->isChecked());
}

TEST_F(AutoassocWindow, Refusals) {
    struct Case {
        const char* tsv;
        const char* range;
        const char* message;
    };
    // Each selection breaks one rule and meets the others: the two columns have four varied values
    // each, the three values vary, and the equal states are four in number.
    const Case cases[] = {
        {"\ta\tb\nr1\t1\t1\nr2\t2\t2\nr3\t1\t1\nr4\t2\t2\n", "A1:B4",
         "One column must be selected"},
        {"\ta\nr1\t1\nr2\t2\nr3\t1\n", "A1:A3", "At least four values must be given"},
        {"\ta\nr1\t1\nr2\t1\nr3\t1\nr4\t1\n", "A1:A4", "All states equal"},
    };
    for (const Case& c : cases) {
        // Errors accumulate in the dialog recorder, so without this the second case would also see
        // the first one's message.
        dialogs().clear();
        fill(c.tsv);
        select(c.range);
        form().menuAction(autoassocPath)->trigger();
        EXPECT_EQ(dialogs().errors(), QStringList{c.message});
    }
}
