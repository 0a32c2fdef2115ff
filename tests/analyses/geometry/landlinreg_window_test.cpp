// The landmark regression window through its menu command: its pages, the tables of
// coefficients, residuals and predictions (a missing independent value shown as "?"), the
// deformation page, the MANOVA refusal with too few cases, and the selection errors.
// Coefficients against lm and Wilks' lambda against summary(manova(...)):
// landlinreg_calc_test.cpp and tests/tools/landmarks_e2e_test.cpp.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>

#include "analyses/geometry/landlinregUnit.h"
#include "core/numtext.h"
#include "graphics/graphUnit.h"
#include "main/mainUnit.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace {

const char* const landlinregMenuPath = "Geometry>Landmarks (2D)>Linear regression, 1 indep.";

// Size 0..10 and three landmarks that drift with it; the size of row e is missing.
const char* const landlinregShapes =
    "\tsize\tx1\ty1\tx2\ty2\tx3\ty3\n"
    "a\t0\t0\t0\t10\t0\t0\t10\n"
    "b\t2\t0.1\t0\t10.3\t0.2\t0\t10.1\n"
    "c\t5\t0.4\t-0.1\t10.4\t0.6\t0.1\t10.4\n"
    "d\t10\t0.9\t0.1\t11.1\t1.0\t-0.1\t10.9\n"
    "e\t\t0.5\t0\t10.5\t0.5\t0\t10.6\n"
    "f\t7\t0.6\t0.2\t10.8\t0.7\t0.2\t10.5\n";

class LandLinregWindow : public MainFormTest {
protected:
    TlandlinregForm* run() {
        form().menuAction(landlinregMenuPath)->trigger();
        return form().findChild<TlandlinregForm*>();
    }
};

}  // namespace

TEST_F(LandLinregWindow, PagesTablesAndTheDeformation) {
    fill(landlinregShapes);
    select("A1:G6");
    TlandlinregForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Landmarks linear regression");
    // Six rows, six dependents: too few cases for the MANOVA.
    EXPECT_EQ(dialogs().errors(), QStringList{"Need two more cases than variables for MANOVA"});
    EXPECT_TRUE(w->stat_HTMLText->Text().endsWith("<b>FAILED</b>"));
    EXPECT_EQ(w->varCombo->count(), 6);
    EXPECT_EQ(w->indvarLabel->text(), "size");
    EXPECT_EQ(w->slopeLabel->text(), floatToStrG(w->result.slopes[1], 5));

    // The missing size counts as the mean of the others, (0 + 2 + 5 + 10 + 7)/5 = 4.8.
    EXPECT_EQ(w->numbersGrid->RowCount(), 7);
    EXPECT_EQ(w->numbersGrid->Cells(0, 0), "Variable");
    w->gridCombo->setCurrentIndex(1);
    EXPECT_EQ(w->numbersGrid->Cells(0, 0), "size");
    EXPECT_EQ(w->numbersGrid->Cells(0, 5), "?");
    EXPECT_EQ(w->numbersGrid->Cells(1, 5), "");
    EXPECT_EQ(w->numbersGrid->Cells(0, 4), "10");
    EXPECT_DOUBLE_EQ(w->result.arr[5][1], 4.8);

    // The score box over 0..10: -15..25 from 5 in steps of 0.5; the first drawing shows the
    // reference shape on an undeformed grid without expansion colours.
    EXPECT_DOUBLE_EQ(w->scoreSpin->minimum(), -15);
    EXPECT_DOUBLE_EQ(w->scoreSpin->maximum(), 25);
    EXPECT_DOUBLE_EQ(w->scoreSpin->value(), 5);
    EXPECT_DOUBLE_EQ(w->scoreSpin->singleStep(), 0.5);
    int polygons = 0;
    for (const auto& o : w->deformGraph.grc->grobjects) polygons += o->otyp == otype::Polygon;
    EXPECT_EQ(polygons, 19 * 19);
    w->jacobiCheck->setChecked(true);
    w->scoreSpin->setValue(0);
    EXPECT_FALSE(w->deformGraph.grc->colorscale);
    w->scoreSpin->setValue(20);
    EXPECT_TRUE(w->deformGraph.grc->colorscale);
    // Without the grid, grey lines from the reference to the predicted landmarks.
    w->splineCheck->setChecked(false);
    int lines = 0;
    for (const auto& o : w->deformGraph.grc->grobjects) lines += o->otyp == otype::Line;
    EXPECT_EQ(lines, 3);
}

TEST_F(LandLinregWindow, SelectionErrors) {
    const struct {
        const char* data;
        const char* range;
        const char* error;
    } cases[] = {
        {"\ts\tx\n"
         "a\t1\t2\n"
         "b\t2\t3\n",
         "A1:B2", "At least 3 rows and 2 columns required"},
        {"\ts\tx\n"
         "a\t1\t2\n"
         "b\t2\t3\n"
         "c\t3\t1\n",
         "A1:A3", "At least 3 rows and 2 columns required"},
        {"\ts\tx\n"
         "a\t1\t2\n"
         "b\t1\t3\n"
         "c\t1\t1\n",
         "A1:B3", "Zero standard deviation on X"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        fill(c.data);
        select(c.range);
        dialogs().clear();
        TlandlinregForm* w = run();
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
        if (w) {
            EXPECT_FALSE(w->isVisible());
            delete w;
        }
    }
}
