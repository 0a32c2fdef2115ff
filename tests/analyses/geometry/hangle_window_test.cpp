// The tangent-angle Fourier window through its menu command: the selection checks, rows of
// different lengths, the options and the rebuilt shape.
#include <QAction>
#include <QComboBox>
#include <QSpinBox>
#include <cmath>

#include "analyses/geometry/hangleUnit.h"
#include "core/constants.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

const char* const hangleMenuPath = "Geometry>Hangle Fourier (2D outlines)>Hangle coefficients";

// An egg of n points (2n cells) padded with empty cells to 2 * width columns.
QString eggRow(const QString& name, int n, int width, double scale) {
    // The name comes first and each value brings its own leading tab, so the row lines up with
    // header(), whose first cell is empty.
    QString row = name;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * pi * i / n;
        // 17 significant digits let a double survive the trip through text unchanged.
        row += "\t" + QString::number(scale * (2 * std::cos(t) + 0.3 * std::cos(2 * t)), 'g', 17) +
               "\t" + QString::number(scale * std::sin(t), 'g', 17);
    }
    // Each missing point adds two empty cells: n = 24 with width = 30 adds 12, so the row still
    // spans 60 columns.
    for (int i = n; i < width; ++i) row += "\t\t";
    return row + "\n";
}

QString header(int columns) {
    QString h;
    for (int c = 1; c <= columns; ++c) h += "\tc" + QString::number(c);
    return h + "\n";
}

class HangleWindow : public MainFormTest {
protected:
    // Returns null when no such window exists, so callers test the pointer before using it.
    ThangleForm* run() {
        form().menuAction(hangleMenuPath)->trigger();
        return form().findChild<ThangleForm*>();
    }
};

}  // namespace

TEST_F(HangleWindow, ComputesOnOpeningAndOnEveryOption) {
    fill(header(60) + eggRow("a", 30, 30, 1) + eggRow("b", 24, 30, 2) + eggRow("c", 12, 30, 3));
    // BH is column 60, the full width of the longest row.
    select("A1:BH3");
    ThangleForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Hangle Fourier shape analysis");
    EXPECT_EQ(w->startCombo->currentText(), "Match all (Hmatch)");
    EXPECT_EQ(w->smoothCombo->currentText(), "5");
    // Counts cells rather than points, without the padding: 2 * 30, 2 * 24 and 2 * 12.
    EXPECT_EQ(w->Nsthisrow, std::vector<int>({60, 48, 24}));
    // One name column plus a cosine and a sine for each of the frequencies 2 to 24: 1 + 2 * 23 =
    // 47. The four rows are the headings and three outlines.
    ASSERT_EQ(w->coeffGrid->ColumnCount(), 47);
    ASSERT_EQ(w->coeffGrid->RowCount(), 4);
    EXPECT_EQ(w->coeffGrid->Cells(1, 0), "cos 2");
    EXPECT_EQ(w->coeffGrid->Cells(46, 0), "sin 24");
    EXPECT_EQ(w->coeffGrid->Cells(0, 3), "c");
    EXPECT_EQ(w->graphObjectCount(w->pageByCaption("Shapes")), 1);

    // A combo box signals only a changed index, so a step onto the entry already current
    // recomputes nothing.
    for (int s = 0; s < 6; ++s) {
        w->startCombo->setCurrentIndex(s);
        EXPECT_TRUE(dialogs().errors().isEmpty()) << s;
    }
    w->smoothCombo->setCurrentIndex(0);
    w->modeSpin->setValue(23);
    w->shapeCombo->setCurrentIndex(2);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(w->graphObjectCount(w->pageByCaption("Shapes")), 1);
}

TEST_F(HangleWindow, RefusesBadSelectionsAndFailedRerunTurnsOptionsOff) {
    fill(header(12) + eggRow("a", 6, 6, 1) + eggRow("short", 3, 6, 1) +
         "odd\t1\t2\t3\t4\t5\t6\t7\t8\t9\n");
    struct Case {
        const char* range;
        QString error;
    };
    // A1:G1 is only 7 columns wide, so its message names no row. In A1:L2 row a passes with 12
    // values and "short" fails with 6. Row "odd" has 9, enough but not even.
    const Case cases[] = {
        {"A1:G1", "At least 8 columns required (four x/y pairs)"},
        {"A1:L2", "At least 8 columns required (four x/y pairs), rowshort"},
        {"A3:L3", "Even number of columns required (x/y pairs), rowodd"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range);
        dialogs().clear();
        select(c.range);
        ThangleForm* w = run();
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
        if (w) {
            EXPECT_FALSE(w->isVisible());
            // Otherwise findChild() in the next case could return this old window.
            delete w;
        }
    }
    dialogs().clear();
    select("A1:L1");
    ThangleForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->startCombo->isEnabled());
    // The rerun goes through execute() on the same window, so options enabled by the good row must
    // be switched off again.
    select("A2:L2");
    w->execute();
    EXPECT_FALSE(w->arr2);
    EXPECT_FALSE(w->startCombo->isEnabled());
    EXPECT_FALSE(w->shapeCombo->isEnabled());
    // Called directly because the disabled combo boxes no longer lead here; the test only needs
    // both calls to return.
    w->compute();  // nothing to compute on
    w->drawshape();
}
