// The thin-plate spline window through its menu command: the drawing of a deformation (grid
// cells, dots, vectors, strains), the fixed grid extent, and the refusal of selections without
// a spline (too few landmarks, missing values, a singular system).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

#include "analyses/geometry/landTPSUnit.h"
#include "graphics/graphUnit.h"
#include "main/mainUnit.h"
#include "support/mainkit.h"

namespace {

const char* const landtpsMenuPath = "Geometry>Landmarks (2D)>Thin-plate splines";

// Four specimens of four landmarks (a square and three deformations of it).
const char* const squares =
    "\tx1\ty1\tx2\ty2\tx3\ty3\tx4\ty4\n"
    "a\t0\t0\t10\t0\t10\t10\t0\t10\n"
    "b\t0\t0\t11\t1\t10\t11\t-1\t9\n"
    "c\t1\t0\t10\t0\t12\t10\t0\t12\n"
    "d\t0\t0\t20\t0\t20\t20\t0\t20\n";

class LandTpsWindow : public MainFormTest {
protected:
    TlandTPSForm* run() {
        form().menuAction(landtpsMenuPath)->trigger();
        return form().findChild<TlandTPSForm*>();
    }
    int count(TlandTPSForm* w, otype kind) {
        int n = 0;
        for (const auto& o : w->graph.grc->grobjects) n += o->otyp == kind;
        return n;
    }
};

}  // namespace

TEST_F(LandTpsWindow, DrawsTheDeformationAndKeepsTheFirstRowsExtent) {
    fill(squares);
    select("A1:H4");
    TlandTPSForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    // One graph and no pages: no tab above it.
    EXPECT_FALSE(w->pageTabs->tabBar()->isVisible());
    EXPECT_EQ(w->windowTitle(), "Thin-plate spline deformation");
    EXPECT_EQ(w->fromCombo->count(), 5);
    EXPECT_EQ(w->fromCombo->itemText(0), "Mean shape");
    EXPECT_EQ(w->toCombo->count(), 4);
    // 19 x 19 cells, 4 dots, 4 vectors.
    EXPECT_EQ(count(w, otype::Polygon), 361);
    EXPECT_EQ(count(w, otype::Line), 4);
    const double x0 = w->xstart, x1 = w->xend;
    EXPECT_LE(x0, 0);
    EXPECT_GE(x1, 10);

    // The square onto itself: the grid is undeformed and every expansion factor is 1.
    w->fromCombo->setCurrentIndex(1);
    w->jacobiCheck->setChecked(true);
    EXPECT_TRUE(w->graph.grc->colorscale);
    EXPECT_NEAR(w->graph.grc->colorscalemin, 1, 1e-9);
    EXPECT_NEAR(w->graph.grc->colorscalemax, 1, 1e-9);

    // Onto the square twice as large: the extent stays that of the first row, factors are 4.
    w->toCombo->setCurrentIndex(3);
    EXPECT_EQ(w->xstart, x0);
    EXPECT_EQ(w->xend, x1);
    EXPECT_NEAR(w->graph.grc->colorscalemin, 4, 1e-9);
    EXPECT_NEAR(w->graph.grc->colorscalemax, 4, 1e-9);

    // Strains add two lines and two texts per landmark; the grid goes with its box.
    w->strainCheck->setChecked(true);
    EXPECT_EQ(count(w, otype::Line), 4 + 8);
    w->splineCheck->setChecked(false);
    EXPECT_EQ(count(w, otype::Polygon), 0);
    EXPECT_FALSE(w->jacobiCheck->isEnabled());
    EXPECT_FALSE(w->gridlinesSpin->isEnabled());
    w->splineCheck->setChecked(true);
    w->gridlinesSpin->setValue(4);
    EXPECT_EQ(count(w, otype::Polygon), 9);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(LandTpsWindow, RefusesSelectionsWithoutASpline) {
    const struct {
        const char* data;
        const char* range;
        const char* error;
    } cases[] = {
        {"\tx1\ty1\tx2\ty2\n"
         "a\t0\t0\t1\t1\n"
         "b\t0\t1\t1\t0\n",
         "A1:D2", "At least 3 landmarks (6 columns) required"},
        {"\tx1\ty1\tx2\ty2\tx3\ty3\n"
         "a\t0\t0\t1\t0\t\t1\n"
         "b\t0\t0\t1\t0\t1\t1\n",
         "A1:F2", "Missing values not supported"},
        {"\tx1\ty1\tx2\ty2\tx3\ty3\n"
         "a\t0\t0\t0\t0\t1\t1\n"
         "b\t0\t0\t0\t0\t1\t2\n",
         "A1:F2", "Singular thin-plate spline: source landmarks coincide or lie on one line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        fill(c.data);
        select(c.range);
        dialogs().clear();
        TlandTPSForm* w = run();
        ASSERT_EQ(dialogs().errors().size(), 1);
        EXPECT_EQ(dialogs().errors().front(), c.error);
        if (w) {
            EXPECT_FALSE(w->isVisible());
            delete w;
        }
    }
}
