// The "ARMA models" window through its menu command on the luteinizing hormone series lh (R's
// datasets; Diggle 1990): the fit of the whole series (no intervention point), a range with an
// intervention, and the messages of its checks. Log likelihoods from R:
//   arima(lh - mean(lh), c(2, 0, 0), include.mean = FALSE, method = "ML")$loglik  # -28.25258
//   y <- lh[1:40]; arima(y - mean(y), c(2, 0, 0), ...)$loglik                       # -20.69984
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "analyses/timeseries/armaUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

const char* const armaPath = "Timeseries>ARMA";

const double lhValues[] = {2.4, 2.4, 2.4, 2.2, 2.1, 1.5, 2.3, 2.3, 2.5, 2.0, 1.9, 1.7,
                           2.2, 1.8, 3.2, 3.2, 2.7, 2.2, 2.2, 1.9, 1.9, 1.8, 2.7, 3.0,
                           2.3, 2.0, 2.0, 2.9, 2.9, 2.7, 2.7, 2.3, 2.6, 2.4, 1.8, 1.7,
                           1.5, 1.4, 2.1, 3.3, 3.5, 3.5, 3.1, 2.6, 2.1, 3.4, 3.0, 2.9};

class ArmaWindow : public MainFormTest {
protected:
    TarmaForm* open() {
        QString tsv = "\tlh\n";
        for (int i = 0; i < 48; ++i)
            tsv += "r" + QString::number(i + 1) + '\t' + QString::number(lhValues[i]) + '\n';
        fill(tsv);
        select("A1:A48");
        form().menuAction(armaPath)->trigger();
        return form().findChild<TarmaForm*>();
    }
};

}  // namespace

TEST_F(ArmaWindow, WholeSeriesAndIntervention) {
    TarmaForm* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_EQ(w->lastNEdit->text(), "48");
    EXPECT_NEAR(w->lhoodLabel->text().toDouble(), -28.25, 0.005);
    EXPECT_NEAR(w->akaLabel->text().toDouble(), 60.51, 0.01);
    // No intervention point when the whole series is analysed.
    EXPECT_EQ(w->magLabel->text(), "-");
    EXPECT_EQ(w->optimizationGrid->Cells(1, 5), "0");
    EXPECT_EQ(w->residualsGrid->Cells(2, 48), "0");
    EXPECT_EQ(w->coefficientsGrid->Cells(0, 0), "AR");
    // Range 1..40: the intervention starts at 41.
    w->lastNEdit->setText("40");
    emit w->lastNEdit->editingFinished();
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_NEAR(w->lhoodLabel->text().toDouble(), -20.70, 0.005);
    EXPECT_NE(w->magLabel->text(), "-");
    EXPECT_EQ(w->residualsGrid->Cells(2, 40), "0");
    EXPECT_NE(w->residualsGrid->Cells(2, 41), "0");
}

// The fit runs in the handler to its end: no busy indicator, no progress bar, and no event is
// handed out while it runs.
TEST_F(ArmaWindow, FitsWithoutABusyState) {
    TarmaForm* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->findChild<QWidget*>("AniIndicator1"), nullptr);
    EXPECT_EQ(w->findChild<QWidget*>("TMSFMXProgressBar1"), nullptr);
    bool handedOut = false;
    QTimer::singleShot(0, w, [&handedOut] { handedOut = true; });
    w->pSpin->setValue(3);
    EXPECT_FALSE(handedOut);
    EXPECT_FALSE(w->processing);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_NE(w->lhoodLabel->text(), "-");
    QApplication::processEvents();
    EXPECT_TRUE(handedOut);
}

TEST_F(ArmaWindow, Messages) {
    TarmaForm* w = open();
    ASSERT_NE(w, nullptr);
    w->pSpin->setValue(0);
    EXPECT_EQ(dialogs().errors(), QStringList{"p and q can not both be zero"});
    EXPECT_EQ(w->lhoodLabel->text(), "-");
    dialogs().clear();
    w->pSpin->setValue(1);
    w->firstNedit->setText("50");
    emit w->firstNedit->editingFinished();
    EXPECT_EQ(dialogs().errors(), QStringList{"Invalid value"});
    EXPECT_EQ(w->firstNedit->text(), "1");
    dialogs().clear();
    w->firstNedit->setText("5");
    emit w->firstNedit->editingFinished();
    w->lastNEdit->setText("40");
    emit w->lastNEdit->editingFinished();
    EXPECT_EQ(dialogs().errors(), QStringList{"Analyzed range must include one end point"});
    EXPECT_EQ(w->akaLabel->text(), "-");
}

TEST_F(ArmaWindow, Refusals) {
    struct Case {
        const char* tsv;
        const char* range;
        const char* message;
    };
    const Case cases[] = {
        {"\ta\tb\nr1\t1\t1\nr2\t2\t2\nr3\t1\t1\n", "A1:B3", "One column not selected"},
        {"\ta\nr1\t1\nr2\t\nr3\t1\nr4\t2\nr5\t3\nr6\t1\n", "A1:A6", "Missing values not supported"},
    };
    for (const Case& c : cases) {
        dialogs().clear();
        fill(c.tsv);
        select(c.range);
        form().menuAction(armaPath)->trigger();
        EXPECT_EQ(dialogs().errors(), QStringList{c.message});
    }
}
