// The 2-D landmark PCA window through its menu command: its pages after execute, the
// deformation plot's first drawing and fixed extent, the bootstrap columns and bars, the
// "Zero standard deviation" box at most once per bootstrap, the missing-value choice with the
// refusal of pairwise deletion, and the selection errors. Eigenvalues and scores against
// prcomp: landpca_calc_test.cpp and tests/tools/landpca_e2e_test.cpp.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <cmath>

#include "analyses/geometry/landpcaUnit.h"
#include "gorillatestdata.h"
#include "graphics/graphUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

const char* const landpcaMenuPath = "Geometry>Landmarks (2D)>PCA (relative warps)";

// The first rows of the gorilla skulls as a grid text.
QString gorillaRows(int rows) {
    const gorilla::Data g = gorilla::load();
    QString t;
    for (int j = 1; j <= 8; ++j) t += QString("\tx%1\ty%1").arg(j);
    t += "\n";
    for (int i = 1; i <= rows; ++i) {
        t += g.names.value(i - 1);
        for (int j = 1; j <= 16; ++j) t += "\t" + QString::number(g.coords[i][j], 'g', 17);
        t += "\n";
    }
    return t;
}

int countKind(const GraphSlot& s, otype kind) {
    int n = 0;
    for (const auto& o : s.grc->grobjects) n += o->otyp == kind;
    return n;
}

class LandPcaWindow : public MainFormTest {
protected:
    TlandpcaForm* run() {
        form().menuAction(landpcaMenuPath)->trigger();
        return form().findChild<TlandpcaForm*>();
    }
};

}  // namespace

TEST_F(LandPcaWindow, PagesAndTheDeformationPlot) {
    fill(gorillaRows(12));
    select("A1:P12");
    TlandpcaForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("\n").toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Landmarks PCA");
    EXPECT_EQ(w->pageTabs->currentIndex(), 1);  // the scatter plot
    EXPECT_FALSE(w->missingCombo->isEnabled());
    EXPECT_FALSE(w->groupsCombo->isEnabled());
    // 16 columns, 12 specimens: 11 components, 4 of them empty after Procrustes fitting.
    EXPECT_EQ(w->result.numcomp, 11);
    EXPECT_EQ(w->summaryGrid->RowCount(), 12);
    EXPECT_EQ(w->summaryGrid->ColumnCount(), 3);
    EXPECT_EQ(w->scoresGrid->RowCount(), 13);
    EXPECT_EQ(w->loadingsGrid->RowCount(), 17);
    // Every loading column has a non-negative sum.
    for (int k = 1; k <= w->result.numcomp; ++k) {
        double s = 0;
        for (int j = 1; j <= 16; ++j) s += w->result.V[j][k];
        EXPECT_GE(s, 0) << k;
    }
    // First drawing: Score 0, the mean shape on an undeformed grid.
    EXPECT_EQ(w->scoreSpin->value(), 0);
    EXPECT_EQ(countKind(w->deformGraph, otype::Polygon), 19 * 19);
    EXPECT_EQ(countKind(w->deformGraph, otype::Dot), 8);
    EXPECT_EQ(countKind(w->deformGraph, otype::Line), 8);
    const double x0 = w->xstart, x1 = w->xend;
    w->jacobiCheck->setChecked(true);
    EXPECT_FALSE(w->deformGraph.grc->colorscale);  // no colours at Score 0
    w->scoreSpin->setValue(5);
    EXPECT_TRUE(w->deformGraph.grc->colorscale);
    EXPECT_EQ(w->xstart, x0);  // the extent stays
    EXPECT_EQ(w->xend, x1);
    w->splineCheck->setChecked(false);
    EXPECT_EQ(countKind(w->deformGraph, otype::Polygon), 0);
    EXPECT_FALSE(w->gridlinesSpin->isEnabled());

    // The biplot adds a line and a name per column.
    const int before = int(w->scatterGraph.grc->grobjects.size());
    w->biplotCheck->setChecked(true);
    EXPECT_EQ(int(w->scatterGraph.grc->grobjects.size()), before + 32);

    // A recomputation starts the deformation plot afresh.
    w->recomputeButton->click();
    EXPECT_EQ(w->scoreSpin->value(), 0);
}

TEST_F(LandPcaWindow, BootstrapColumnsAndTheZeroDeviationBoxOnce) {
    fill(gorillaRows(12));
    select("A1:P12");
    TlandpcaForm* w = run();
    ASSERT_NE(w, nullptr);
    w->bootEdit->setText("200");
    w->recomputeButton->click();
    EXPECT_EQ(w->summaryGrid->ColumnCount(), 5);
    EXPECT_EQ(w->summaryGrid->Cells(3, 0), "Eig 2.5%");
    EXPECT_EQ(countKind(w->screeGraph, otype::Vertbarline), w->result.numcomp);
    w->bootEdit->setText("x");
    dialogs().clear();
    w->recomputeButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList{"'x' is not a valid integer value"});

    // Two equal columns: the first component's loadings are equal, their correlation with a
    // replicate's has no deviation in every replicate, and the box comes once.
    QString t = "\ta\tb\n";
    for (int i = 1; i <= 10; ++i) t += QString("r%1\t%2\t%2\n").arg(i).arg(i * i % 7);
    fill(t);
    select("A1:B10");
    dialogs().clear();
    delete w;
    w = run();
    ASSERT_NE(w, nullptr);
    w->bootEdit->setText("50");
    dialogs().clear();
    w->recomputeButton->click();
    EXPECT_EQ(dialogs().errors().count("Zero standard deviation"), 1)
        << dialogs().errors().join("\n").toStdString();
}

TEST_F(LandPcaWindow, NoBootstrapWithinGroups) {
    QString t = "\tx1\ty1\tx2\ty2\tg\n";
    for (int i = 1; i <= 8; ++i)
        t += QString("r%1\t%2\t%3\t%4\t%5\t%6\n")
                 .arg(i)
                 .arg(i % 3)
                 .arg(i * i % 5)
                 .arg(i % 4)
                 .arg(i * 7 % 3)
                 .arg(i <= 4 ? 1 : 2);
    fill(t);
    grid().setCells(testkit::gridColumn("E"), 1, "Group");
    select("A1:E8");
    TlandpcaForm* w = run();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->groupsCombo->isEnabled());
    w->groupsCombo->setCurrentIndex(1);
    w->bootEdit->setText("100");
    dialogs().clear();
    w->recomputeButton->click();
    EXPECT_EQ(dialogs().errors(),
              QStringList{"Bootstrapping not yet supported for within- or between-group PCA"});
    EXPECT_EQ(w->bootEdit->text(), "0");
    EXPECT_EQ(w->summaryGrid->ColumnCount(), 5);
    EXPECT_EQ(w->summaryGrid->Cells(3, 0), "");
    EXPECT_EQ(countKind(w->screeGraph, otype::Vertbarline), 0);
}

TEST_F(LandPcaWindow, MissingValuesAndSelectionErrors) {
    fill(
        "\tx1\ty1\tx2\ty2\n"
        "a\t0\t0\t1\t0\n"
        "b\t0\t1\t1\t1\n"
        "c\t1\t0\t\t2\n"
        "d\t1\t1\t2\t3\n");
    select("A1:D4");
    TlandpcaForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->missingCombo->isEnabled());
    w->missingCombo->setCurrentIndex(2);
    dialogs().clear();
    w->recomputeButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList{landpca::pairwiseRefusal});
    w->missingCombo->setCurrentIndex(1);
    dialogs().clear();
    w->recomputeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->computed());
    delete w;

    const struct {
        const char* data;
        const char* range;
        const char* error;
    } cases[] = {
        {"\tx1\ty1\n"
         "a\t0\t0\n"
         "b\t1\t1\n",
         "A1:B1", "At least 2 rows and 2 columns required"},
        {"\tx1\ty1\n"
         "a\t0\t0\n"
         "b\t1\t1\n",
         "A1:A2", "At least 2 rows and 2 columns required"},
        {"\tx1\ty1\n"
         "a\t1\t0\n"
         "b\t1\t0\n",
         "A1:B2", "Total variance is zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        fill(c.data);
        select(c.range);
        dialogs().clear();
        TlandpcaForm* v = run();
        ASSERT_FALSE(dialogs().errors().isEmpty());
        EXPECT_EQ(dialogs().errors().front(), c.error);
        if (v) {
            EXPECT_FALSE(v->isVisible());
            delete v;
        }
    }
}

// The scatter page's "Eigenvalue scale" rescales the score table at once, each score divided by
// the root of its eigenvalue.
TEST_F(LandPcaWindow, ScoreTableFollowsTheScaleAtOnce) {
    fill(gorillaRows(12));
    select("A1:P12");
    TlandpcaForm* w = run();
    ASSERT_NE(w, nullptr);
    const double before = w->scoresGrid->Cells(1, 1).toDouble();
    w->scaleCheck->setChecked(true);
    const double scaled = before / std::sqrt(w->result.d[1]);
    EXPECT_NEAR(w->scoresGrid->Cells(1, 1).toDouble(), scaled, 1e-4 * std::fabs(scaled));
}
