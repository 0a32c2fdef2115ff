// The "Gridding" window through its menu command: what the opening sets, the matrix size and
// neighbourhood checks, a singular system stopping the computation, the cross-validation table
// with and without estimates, the map options and the selections it refuses.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "analyses/geometry/griddingUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {
const char* const griddingPath = "Geometry>Points with z values (2D+z)>Gridding";
using GriddingWindow = MainFormTest;
// Five corners and centre of a square, z not on a plane; r3 lacks z.
const char* const griddingData =
    "\tx\ty\tz\nr1\t0\t0\t1\nr2\t10\t0\t2\nr3\t5\t1\t\nr4\t0\t10\t4\nr5\t10\t10\t3\n"
    "r6\t5\t5\t7\n";
}  // namespace

TEST_F(GriddingWindow, OpeningSizeChecksAndCrossValidationTable) {
    fill(griddingData);
    select("A1:C6");
    form().menuAction(griddingPath)->trigger();
    auto* w = form().findChild<TgriddingForm*>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_EQ(w->points.n, 5);
    EXPECT_EQ(w->NNEdit->text(), "5");
    EXPECT_TRUE(w->NNEdit->isEnabled());
    EXPECT_EQ(w->model.model, 0);
    EXPECT_EQ(w->nuggetEdit->text(), "0");
    EXPECT_FALSE(w->r2Label->text().isEmpty());
    EXPECT_GT(w->semiPlot.grc->grobjects.size(), 100u);
    EXPECT_FALSE(w->computed());
    // The bin count: what is no count from 1 to 1000 is ignored (two thousand million bins
    // would not fit in memory).
    for (const char* bins : {"2000000000", "1001", "0", "x"}) {
        w->binsEdit->setText(bins);
        EXPECT_EQ(w->numbins, 10) << bins;
    }
    w->binsEdit->setText("1000");
    EXPECT_EQ(w->numbins, 1000);
    w->binsEdit->setText("10");
    EXPECT_TRUE(dialogs().errors().isEmpty());

    // Sizes that leave no node spacing are refused, and so are a bad neighbourhood.
    for (const char* rows : {"1", "0", "-3", "x"}) {
        dialogs().clear();
        w->rowEdit->setText(rows);
        w->computeButton->click();
        EXPECT_EQ(dialogs().errors(), QStringList{"Invalid numerical value"}) << rows;
        EXPECT_FALSE(w->computed()) << rows;
    }
    // A matrix of more nodes than the Numbers table can list is refused before it is made.
    dialogs().clear();
    w->rowEdit->setText("100000");
    w->computeButton->click();
    EXPECT_EQ(dialogs().errors(),
              QStringList{"Too many cells: 100000 rows by 100 columns are 10000000 cells, at most "
                          "4000000."});
    EXPECT_FALSE(w->computed());
    w->rowEdit->setText("3");
    w->columnEdit->setText("3");
    for (const char* k : {"0", "6", "2.5"}) {
        dialogs().clear();
        w->NNEdit->setText(k);
        w->computeButton->click();
        EXPECT_EQ(dialogs().errors(), QStringList{"Invalid neighbourhood value"}) << k;
        EXPECT_FALSE(w->computed());
    }

    // Before any cross-validation the estimates are 0: each difference is z, and the mean
    // squared error is the mean of z^2 over the five points with z, (1 + 4 + 16 + 9 + 49) / 5
    // = 15.8.
    dialogs().clear();
    w->NNEdit->setText("1");
    w->computeButton->click();
    ASSERT_TRUE(w->computed());
    EXPECT_EQ(w->crossvalGrid->Cells(4, 5), "0");  // r6, the centre, z = 7
    EXPECT_EQ(w->crossvalGrid->Cells(5, 5), "7");
    EXPECT_EQ(w->mseLabel->text(), "15.8");

    // Cross-validated: the table holds the estimates and the mean squared error.
    dialogs().clear();
    w->crossvalCheck->setChecked(true);
    w->computeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    ASSERT_TRUE(w->computed());
    EXPECT_EQ(w->numbersGrid->RowCount(), 4);
    EXPECT_EQ(w->crossvalGrid->RowCount(), 6);
    EXPECT_EQ(w->crossvalGrid->Cells(4, 0), "Cross val");
    EXPECT_EQ(w->crossvalGrid->Cells(0, 3), "r4");
    EXPECT_FALSE(w->crossvalGrid->Cells(4, 1).isEmpty());
    EXPECT_NE(w->mseLabel->text(), "N/A");
    // The centre node is the centre point: its z.
    EXPECT_EQ(w->numbersGrid->Cells(2, 2), "7");

    const QString estimate = w->crossvalGrid->Cells(4, 1),
                  difference = w->crossvalGrid->Cells(5, 1);
    const QString mse = w->mseLabel->text();

    // Not cross-validated: the table keeps the estimates of the last cross-validation.
    w->crossvalCheck->setChecked(false);
    w->computeButton->click();
    EXPECT_EQ(w->crossvalGrid->RowCount(), 6);
    EXPECT_EQ(w->crossvalGrid->Cells(3, 1), "1");
    EXPECT_EQ(w->crossvalGrid->Cells(4, 1), estimate);
    EXPECT_EQ(w->crossvalGrid->Cells(5, 1), difference);
    EXPECT_EQ(w->mseLabel->text(), mse);
}

TEST_F(GriddingWindow, KrigingStdErrorAndMapOptions) {
    // The hull is the triangle (0, 0), (10, 0), (5, 10).
    fill("\tx\ty\tz\nr1\t0\t0\t1\nr2\t10\t0\t2\nr3\t5\t10\t4\nr4\t5\t3\t7\nr5\t4\t6\t3\n");
    select("A1:C5");
    form().menuAction(griddingPath)->trigger();
    auto* w = form().findChild<TgriddingForm*>();
    ASSERT_NE(w, nullptr);
    w->rowEdit->setText("5");
    w->columnEdit->setText("5");
    w->krigingRadio->setChecked(true);
    EXPECT_FALSE(w->NNEdit->isEnabled());
    w->optimButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    w->nuggetEdit->setText("0.1");
    w->scaleEdit->setText("1");
    w->rangeEdit->setText("20");
    EXPECT_DOUBLE_EQ(w->model.range, 20.0);
    w->rangeEdit->setText("-1");
    EXPECT_DOUBLE_EQ(w->model.range, 20.0);
    w->computeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    ASSERT_TRUE(w->computed());
    EXPECT_TRUE(w->plotGroupBox->isEnabled());
    w->stdRadio->setChecked(true);
    bool positive = false;
    for (int c = 1; c <= 5; ++c) positive = positive || w->numbersGrid->Cells(c, 1).toDouble() > 0;
    EXPECT_TRUE(positive);
    const std::size_t plain = w->mapPlot.grc->grobjects.size();
    w->dataCheck->setChecked(true);
    w->contourCheck->setChecked(true);
    EXPECT_GT(w->mapPlot.grc->grobjects.size(), plain);
    // Cropped to the hull: the top left cell (centre 0.8, 9.2) lies outside and reads 0.
    EXPECT_NE(w->numbersGrid->Cells(1, 1), "0");
    w->convexCheck->setChecked(true);
    EXPECT_EQ(w->numbersGrid->Cells(1, 1), "0");
    // Another method switches the map back to values.
    w->splineRadio->setChecked(true);
    w->computeButton->click();
    EXPECT_TRUE(w->valuesRadio->isChecked());
    EXPECT_FALSE(w->plotGroupBox->isEnabled());
}

TEST_F(GriddingWindow, SingularSystemStopsTheComputation) {
    // r2 and r4 at one place: the thin-plate system has two equal rows.
    fill("\tx\ty\tz\nr1\t0\t0\t1\nr2\t4\t0\t2\nr3\t0\t4\t5\nr4\t4\t0\t3\nr5\t2\t3\t1\n");
    select("A1:C5");
    form().menuAction(griddingPath)->trigger();
    auto* w = form().findChild<TgriddingForm*>();
    ASSERT_NE(w, nullptr);
    w->rowEdit->setText("3");
    w->columnEdit->setText("3");
    w->splineRadio->setChecked(true);
    w->computeButton->click();
    // Full pivoting meets a zero pivot: the elimination's box, and nothing after it.
    ASSERT_EQ(dialogs().errors().size(), 1);
    EXPECT_TRUE(dialogs().errors()[0].startsWith("Error in Gauss - "));
    EXPECT_FALSE(w->computed());
    EXPECT_FALSE(w->processing);
    EXPECT_TRUE(w->computeButton->isEnabled());
    EXPECT_TRUE(w->numbersGrid->Cells(1, 1).isEmpty());
}

TEST_F(GriddingWindow, SelectionsRefused) {
    struct Case {
        const char* data;
        const char* range;
        const char* error;
    };
    const Case cases[] = {
        {"\tx\ty\nr1\t0\t0\nr2\t1\t0\nr3\t2\t1\n", "A1:B3", "Three columns required (x, y, z)"},
        {"\tx\ty\tz\nr1\t0\t0\t1\nr2\t1\t\t2\nr3\t2\t1\t3\n", "A1:C3", "At least 3 rows required"},
    };
    for (const Case& c : cases) {
        dialogs().clear();
        fill(c.data);
        select(c.range);
        form().menuAction(griddingPath)->trigger();
        EXPECT_EQ(dialogs().errors(), QStringList{c.error}) << c.range;
        auto* w = form().findChild<TgriddingForm*>();
        EXPECT_TRUE(w == nullptr || !w->isVisible());
    }
}
