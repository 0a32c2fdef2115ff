// The kernel density window through its menu command: it opens blank, Compute fills the map
// and the table (numbers from kerneldens2D_reference.R), the radius checks, the overlays and
// the refusals.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include "analyses/geometry/kerneldens2DUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "pointpatterndata.h"
#include "support/mainkit.h"

namespace {

class Kerneldens2DWindow : public MainFormTest {
protected:
    Tkerneldens2DForm* run(const QString& text, const QString& range) {
        fill(text);
        select(range);
        form().menuAction("Geometry>Point pattern analysis (2D)>Kernel density")->trigger();
        return form().findChild<Tkerneldens2DForm*>();
    }
};

}  // namespace

TEST_F(Kerneldens2DWindow, ComputeFillsMapAndTable) {
    Tkerneldens2DForm* w = run(pointpatterndata::pinesText(), "A1:B65");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(w->computed());
    EXPECT_EQ(w->radiusEdit->text(), "0.048");

    w->radiusEdit->setText("0.15");
    w->rowNumberBox->setValue(10);
    w->columnNumberBox->setValue(10);
    w->computeButton->click();
    ASSERT_TRUE(w->computed());
    ASSERT_EQ(w->numbersGrid->RowCount(), 10);
    ASSERT_EQ(w->numbersGrid->ColumnCount(), 10);
    EXPECT_NEAR(w->numbersGrid->Cells(0, 0).toDouble(), 31.6273479278265, 1e-12);
    EXPECT_NEAR(w->numbersGrid->Cells(5, 4).toDouble(), 116.671778911981, 1e-11);
    EXPECT_NEAR(w->numbersGrid->Cells(2, 9).toDouble(), 43.571542015831, 1e-11);
    EXPECT_DOUBLE_EQ(w->plot.grc->xscalestart, -0.004);
    EXPECT_DOUBLE_EQ(w->plot.grc->yscaleend, 0.999);

    // The matrix and the (hidden) labels; data points and contours add objects.
    const std::size_t plain = w->plot.grc->grobjects.size();
    w->dataCheck->setChecked(true);
    EXPECT_EQ(w->plot.grc->grobjects.size(), plain + 65);
    w->contourCheck->setChecked(true);
    EXPECT_GT(w->plot.grc->grobjects.size(), plain + 65);

    // Crop to points: the corner cell (centre (0.0464, 0.9486)) lies outside the hull and is
    // drawn white (missing); the table keeps its value.
    const auto matrixCell = [w](int i, int j) {
        for (const auto& o : w->plot.grc->grobjects)
            if (!o->matrix.empty()) return o->matrix[i][j];
        return -1.0;
    };
    EXPECT_NEAR(matrixCell(1, 1), 31.6273479278265, 1e-12);
    w->cropCheck->setChecked(true);
    EXPECT_EQ(matrixCell(1, 1), missing);
    EXPECT_NEAR(matrixCell(5, 6), 116.671778911981, 1e-11);
    EXPECT_NEAR(w->numbersGrid->Cells(0, 0).toDouble(), 31.6273479278265, 1e-12);

    w->functionCombo->setCurrentIndex(3);
    w->computeButton->click();
    EXPECT_NEAR(w->numbersGrid->Cells(5, 4).toDouble(), 99.0297423682904, 1e-11);

    const struct {
        const char* text;
        const char* message;
    } bad[] = {{"abc", "Invalid value for radius"},
               {"0", "Invalid radius value"},
               {"-1", "Invalid radius value"},
               {"nan", "Invalid radius value"},
               {"inf", "Invalid radius value"},
               {"1e-300", "Invalid radius value"}};  // pi r^2 underflows
    for (const auto& b : bad) {
        dialogs().clear();
        w->radiusEdit->setText(b.text);
        w->computeButton->click();
        EXPECT_EQ(dialogs().errors(), QStringList({b.message})) << b.text;
        EXPECT_NEAR(w->numbersGrid->Cells(5, 4).toDouble(), 99.0297423682904, 1e-11);
    }
    // At r = 1E-150 no node lies within the radius of a point: every Gaussian density falls
    // below the double range (refused), while the uniform kernel's zeros are its exact answer.
    w->radiusEdit->setText("1e-150");
    dialogs().clear();
    w->functionCombo->setCurrentIndex(0);
    w->computeButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList({"Invalid radius value"}));
    EXPECT_NEAR(w->numbersGrid->Cells(5, 4).toDouble(), 99.0297423682904, 1e-11);
    dialogs().clear();
    w->functionCombo->setCurrentIndex(3);
    w->computeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(w->numbersGrid->Cells(5, 4), "0");
}

// The colour bar's four labels are its ends and the values a third of the way in from each, in
// general format with 3 significant digits. The densities of the pines with the Gaussian kernel
// of radius 0.048 on the 100 x 100 matrix run from 0.26994059498358 to 483.122026876231
// (kerneldens2D_reference.R); with the coordinates times 10000 the default radius and the matrix
// scale alike and every density is 1e-8 of that. By hand: 2/3 * 0.26994 + 1/3 * 483.122 =
// 161.22, 1/3 * 0.26994 + 2/3 * 483.122 = 322.17.
TEST_F(Kerneldens2DWindow, ColourBarShowsThirdsOfTheRange) {
    const struct {
        double scale;
        QStringList labels;  // bottom to top
    } cases[] = {{1, {"0.27", "161", "322", "483"}},
                 {1e4, {"2.7E-9", "1.61E-6", "3.22E-6", "4.83E-6"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        QStringList rows = pointpatterndata::pinesText().split('\n', Qt::SkipEmptyParts);
        for (int i = 1; i < rows.size(); ++i) {
            QStringList f = rows[i].split('\t');
            for (int k = 1; k <= 2; ++k) f[k] = QString::number(f[k].toDouble() * c.scale, 'g', 17);
            rows[i] = f.join('\t');
        }
        Tkerneldens2DForm* w = run(rows.join('\n'), "A1:B65");
        ASSERT_NE(w, nullptr);
        w->computeButton->click();
        ASSERT_TRUE(w->computed());
        const double density = 1 / (c.scale * c.scale);
        EXPECT_NEAR(w->plot.grc->colorscalemin, 0.26994059498358 * density, 1e-12 * density);
        EXPECT_NEAR(w->plot.grc->colorscalemax, 483.122026876231 * density, 1e-9 * density);
        QTemporaryDir dir;
        const QString path = dir.filePath("map.svg");
        ASSERT_TRUE(w->saveGraphSvg(w->plot.page.page, path));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList labels;
        for (const QString& line : QString::fromUtf8(f.readAll()).split('\n'))
            if (line.contains("text-anchor=\"leading\""))
                labels << line.section('>', 1, 1).section('<', 0, 0);
        EXPECT_EQ(labels, c.labels);
    }
}

TEST_F(Kerneldens2DWindow, NewSelectionStartsBlank) {
    Tkerneldens2DForm* w = run(pointpatterndata::pinesText(), "A1:B65");
    ASSERT_NE(w, nullptr);
    w->computeButton->click();
    ASSERT_TRUE(w->computed());
    select("A1:B10");
    form().menuAction("Geometry>Point pattern analysis (2D)>Kernel density")->trigger();
    EXPECT_EQ(w->arrM, 10);
    EXPECT_FALSE(w->computed());
    EXPECT_TRUE(w->plot.grc->grobjects.empty());
    w->dataCheck->setChecked(true);  // nothing to redraw until Compute
    EXPECT_TRUE(w->plot.grc->grobjects.empty());
}

TEST_F(Kerneldens2DWindow, PointsAtOnePlace) {
    // The region has no size: the densities are computed, the map is left out.
    Tkerneldens2DForm* w = run("\tX\tY\n1\t2\t3\n2\t2\t3\n", "A1:B2");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->radiusEdit->text(), "0");
    w->radiusEdit->setText("1");
    w->rowNumberBox->setValue(10);
    w->columnNumberBox->setValue(10);
    w->computeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    ASSERT_TRUE(w->computed());
    EXPECT_NEAR(w->numbersGrid->Cells(0, 0).toDouble(), 2 / M_PI, 1e-14);
}

TEST_F(Kerneldens2DWindow, Refusals) {
    const char* text = "\tX\tY\tShort\n1\t0\t0\t1\n2\t1\t\t2\n3\t2\t5\t\n4\t3\t1\t\n";
    const struct {
        const char* range;
        const char* message;
    } cases[] = {
        {"A1:A4", "Two columns must be selected"},
        {"A1:C4", "Two columns must be selected"},
        {"B1:C4", "Equal number of values in the two columns required"},
        {"A1:B1", "More than one value pair must be given"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        dialogs().clear();
        Tkerneldens2DForm* w = run(text, c.range);
        EXPECT_EQ(dialogs().errors(), QStringList({c.message}));
        EXPECT_TRUE(w == nullptr || !w->isVisible());
    }
    // Coordinates whose squared distances leave the double range.
    dialogs().clear();
    Tkerneldens2DForm* w = run("\tX\tY\n1\t-1e300\t0\n2\t1e300\t1\n3\t0\t2\n", "A1:B3");
    EXPECT_EQ(dialogs().errors(),
              QStringList({"The coordinates span more than 1E150: too wide a range for a density "
                           "map"}));
    EXPECT_TRUE(w == nullptr || !w->isVisible());
}
