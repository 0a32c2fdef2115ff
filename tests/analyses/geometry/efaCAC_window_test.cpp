// The EFA common allometric component window through its menu command: Compute, its pages and
// lists, and the options before and after a computation.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>

#include "analyses/geometry/efaCACUnit.h"
#include "core/constants.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

// Checks the allometric component window on six synthetic outlines that differ in size and shape.
// fillOutlines() writes the sheet, a test selects rows, and run() opens the window from the menu
// without computing. Results exist only after Compute, which fills the grids, lists and graphs.
// execute() reads the selection again in an open window, and a refusal there must withdraw the
// earlier result.
const char* const menuPath = "Geometry>Elliptic Fourier (2D outlines)>EFA Common Allom. Component";

// A 12-gon of radius R, y stretched by stretch and x bent by bend (24 columns).
QString outlineRow(const QString& name, double R, double stretch, double bend) {
    QString row = name;
    for (int j = 0; j < 12; ++j) {
        const double t = 2 * pi * j / 12;
        const double x = std::cos(t) + bend * std::sin(t) * std::sin(t);
        // 17 significant digits carry a double through text unchanged.
        row += "\t" + QString::number(R * x, 'g', 17) + "\t" +
               QString::number(R * stretch * std::sin(t), 'g', 17);
    }
    return row + "\n";
}

class EfaCacWindow : public MainFormTest {
protected:
    TefaCACForm* run() {
        form().menuAction(menuPath)->trigger();
        return form().findChild<TefaCACForm*>();
    }
    // Rows e and f have the same shape at radius 5 and 1, so size varies apart from shape.
    void fillOutlines() {
        QString h;
        for (int c = 1; c <= 24; ++c) h += "\tc" + QString::number(c);
        fill(h + "\n" + outlineRow("a", 1, 1.2, 0.1) + outlineRow("b", 2, 1.5, 0.0) +
             outlineRow("c", 3, 1.8, 0.3) + outlineRow("d", 4, 1.4, 0.4) +
             outlineRow("e", 5, 1.6, 0.2) + outlineRow("f", 1, 1.6, 0.2));
    }
};

}  // namespace

TEST_F(EfaCacWindow, ComputesAndFillsItsPages) {
    fillOutlines();
    select("A1:X6");
    TefaCACForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(w->windowTitle(), "EFA Common Allometric Component");
    EXPECT_FALSE(w->computed());
    EXPECT_FALSE(w->pc1Combo->isEnabled());
    w->modesSpin->setValue(4);
    w->recomputeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    ASSERT_TRUE(w->computed());
    EXPECT_EQ(w->result.numcomp, 5);
    EXPECT_EQ(w->summaryGrid->Cells(0, 0), "RSC");
    // The header takes one row and the CAC has none of its own: numcomp 5 means the header and
    // four RSC rows.
    EXPECT_EQ(w->summaryGrid->RowCount(), w->result.numcomp);
    EXPECT_EQ(w->pc1Combo->itemText(0), "CAC");
    EXPECT_EQ(w->pc2Combo->currentIndex(), 1);
    EXPECT_EQ(w->scoresGrid->Cells(1, 0), "CAC");
    EXPECT_EQ(w->scoresGrid->Cells(2, 0), "RSC 1");
    EXPECT_EQ(w->graphObjectCount(w->pageByCaption("Deformations")), 1);
    w->shapeCombo->setCurrentIndex(1);
    // Changing the shape must replace the drawing; a second object would mean the old one was left
    // behind.
    EXPECT_EQ(w->graphObjectCount(w->pageByCaption("Deformations")), 1);
    EXPECT_GT(w->graphObjectCount(w->pageByCaption("Scatter plot")), 0);
    EXPECT_GT(w->graphObjectCount(w->pageByCaption("Scree plot")), 0);
}

TEST_F(EfaCacWindow, RefusesAndFailedRerunTurnsComputeOff) {
    fillOutlines();
    select("A1:X1");
    TefaCACForm* w = run();
    EXPECT_EQ(dialogs().errors(), QStringList{"At least 2 rows required"});
    // Removes the refused form so that the next findChild cannot return it; deleting a null
    // pointer does nothing.
    delete w;
    dialogs().clear();
    select("A1:X6");
    w = run();
    ASSERT_NE(w, nullptr);
    w->recomputeButton->click();
    ASSERT_TRUE(w->computed());
    // S is the 19th column, one short of the minimum.
    select("A1:S6");
    w->execute();
    EXPECT_EQ(dialogs().errors(), QStringList{"At least 20 columns required (10 x,y pairs)"});
    EXPECT_FALSE(w->recomputeButton->isEnabled());
    EXPECT_FALSE(w->pc1Combo->isEnabled());
    // Called directly because the disabled button would ignore a click; the earlier result must no
    // longer count as computed.
    w->recompute();
    EXPECT_FALSE(w->computed());
}
