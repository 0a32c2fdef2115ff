// The "FIR filter" window through its menu command: the default design, corrections written
// back into the spin boxes, the application, and the selections it refuses.
#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>

#include "analyses/timeseries/filterUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {
const char* const filterPath = "Timeseries>FIR filter";
using FilterWindow = MainFormTest;
}  // namespace

TEST_F(FilterWindow, DesignCorrectionsAndApplication) {
    QString tsv = "\tx\n";
    for (int i = 1; i <= 20; ++i)
        tsv += "r" + QString::number(i) + "\t" + QString::number(i % 2) + "\n";
    fill(tsv);
    select("A1:A20");
    form().menuAction(filterPath)->trigger();
    auto* w = form().findChild<TfilterForm*>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_EQ(w->design.specN, 2048);
    EXPECT_EQ(w->numbersGrid->RowCount(), 2049);
    EXPECT_EQ(w->numbersGrid->Cells(1, 0), "Gain");
    // Highpass from 0.45 with transition 0.1 is corrected to 0.395 in its box.
    w->transSpin->setValue(0.1);
    w->filtertypeCombo->setCurrentIndex(1);
    w->fromSpin->setValue(0.45);
    EXPECT_NEAR(w->fromSpin->value(), 0.395, 1e-12);
    // Before Apply the filtered series is the series; a highpass removes the mean of 0, 1, ...
    w->plotCombo->setCurrentIndex(3);
    EXPECT_EQ(w->numbersGrid->Cells(1, 2), "0");
    w->applyButton->click();
    EXPECT_EQ(w->numbersGrid->RowCount(), 21);
    EXPECT_NE(w->numbersGrid->Cells(1, 10), "0");
    // Changing the plot does not change the filter.
    const TarrayD h = w->design.h;
    w->plotCombo->setCurrentIndex(2);
    EXPECT_EQ(w->design.h, h);
    EXPECT_EQ(w->numbersGrid->Cells(0, 0), "Tap");
}

TEST_F(FilterWindow, Refusals) {
    struct Case {
        const char* tsv;
        const char* range;
        const char* message;
    };
    const Case cases[] = {
        {"\ta\tb\nr1\t1\t1\nr2\t2\t2\nr3\t1\t1\n", "A1:B3", "One column not selected"},
        {"\ta\nr1\t1\nr2\t2\n", "A1:A2", "At least 3 values must be given"},
        {"\ta\nr1\t1\nr2\t\nr3\t1\nr4\t2\n", "A1:A4", "Missing values not supported"},
    };
    for (const Case& c : cases) {
        dialogs().clear();
        fill(c.tsv);
        select(c.range);
        form().menuAction(filterPath)->trigger();
        EXPECT_EQ(dialogs().errors(), QStringList{c.message});
    }
}
