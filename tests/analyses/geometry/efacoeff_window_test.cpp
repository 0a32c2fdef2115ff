// The elliptic Fourier coefficients window through its menu command: the selection checks, the
// coefficient table, the rotation option and the rebuilt shape.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <cmath>

#include "analyses/geometry/efacoeffUnit.h"
#include "core/constants.h"
#include "graphics/graphUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

const char* const efacoeffMenuPath = "Geometry>Elliptic Fourier (2D outlines)>EFA coefficients";

// A row of a regular 12-gon of radius R about (cx, cy), starting at angle phi0 (24 columns);
// with stretch its y is stretched before it is turned by turn.
QString polygonRow(const QString& name, double R, double cx, double cy, double phi0,
                   double stretch = 1, double turn = 0) {
    QString row = name;
    for (int j = 0; j < 12; ++j) {
        const double t = phi0 + 2 * pi * j / 12;
        const double u = R * std::cos(t), v = stretch * R * std::sin(t);
        row += "\t" + QString::number(cx + u * std::cos(turn) - v * std::sin(turn), 'g', 17) +
               "\t" + QString::number(cy + u * std::sin(turn) + v * std::cos(turn), 'g', 17);
    }
    return row + "\n";
}

QString efacoeffHeader(int columns) {
    QString h;
    for (int c = 1; c <= columns; ++c) h += "\tc" + QString::number(c);
    return h + "\n";
}

class EfacoeffWindow : public MainFormTest {
protected:
    TefacoeffForm* run() {
        form().menuAction(efacoeffMenuPath)->trigger();
        return form().findChild<TefacoeffForm*>();
    }
    // Three 12-gons (radius 1, radius 3 moved, radius 2 started 40 degrees on) and an oval
    // (a 12-gon stretched in y) with a turned, enlarged and moved copy of it.
    void fillPolygons() {
        fill(efacoeffHeader(24) + polygonRow("small", 1, 0, 0, 0) +
             polygonRow("large", 3, 10, -4, 0) + polygonRow("turned", 2, 0, 0, 40 * pi / 180) +
             polygonRow("oval", 1, 0, 0, 0, 1.6) + polygonRow("ovalturned", 2, 5, 5, 0, 1.6, 0.7));
    }
};

// The size factor of a regular 12-gon of radius R: R (sin(pi/12)/(pi/12))^2.
double polygonSize(double R) {
    const double u = pi / 12;
    return R * std::pow(std::sin(u) / u, 2);
}

}  // namespace

TEST_F(EfacoeffWindow, TablesTheCoefficientsAndDrawsTheChosenShape) {
    fillPolygons();
    select("A1:X5");
    TefacoeffForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Elliptic Fourier shape coefficients");
    ASSERT_EQ(w->coeffGrid->ColumnCount(), 122);
    ASSERT_EQ(w->coeffGrid->RowCount(), 6);
    EXPECT_EQ(w->coeffGrid->Cells(1, 0), "Size");
    EXPECT_EQ(w->coeffGrid->Cells(121, 0), "siny 30");
    EXPECT_EQ(w->coeffGrid->Cells(0, 2), "large");
    EXPECT_NEAR(w->coeffGrid->Cells(1, 1).toDouble(), polygonSize(1), 1e-5);
    EXPECT_NEAR(w->coeffGrid->Cells(1, 2).toDouble(), polygonSize(3), 1e-5);
    // Moved and enlarged: only the size differs.
    for (int c = 2; c < 122; ++c)
        EXPECT_NEAR(w->coeffGrid->Cells(c, 1).toDouble(), w->coeffGrid->Cells(c, 2).toDouble(),
                    1e-6)
            << c;
    // Without rotation the turned polygon's first harmonic is (cos, -sin, sin, cos) of 40 degrees.
    EXPECT_EQ(w->coeffGrid->Cells(2, 3), "0.766044");
    EXPECT_EQ(w->coeffGrid->Cells(3, 3), "-0.642788");

    EXPECT_EQ(w->shapeCombo->count(), 5);
    EXPECT_EQ(w->modesSpin->value(), 5);
    EXPECT_EQ(w->graphObjectCount(w->pageByCaption("Shapes")), 1);
}

TEST_F(EfacoeffWindow, RotationOptionRewritesTheTable) {
    fillPolygons();
    select("A1:X5");
    TefacoeffForm* w = run();
    ASSERT_NE(w, nullptr);
    w->rotCheck->setChecked(true);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    for (int r = 1; r <= 5; ++r) {
        EXPECT_EQ(w->coeffGrid->Cells(2, r), "1") << r;
        EXPECT_NEAR(w->coeffGrid->Cells(3, r).toDouble(), 0, 1e-6) << r;
        EXPECT_NEAR(w->coeffGrid->Cells(4, r).toDouble(), 0, 1e-6) << r;
    }
    // The turned copy of the oval now reads as the oval (no even harmonics, which the
    // starting point's two possible ends would change in sign).
    for (int c = 2; c < 122; ++c)
        EXPECT_NEAR(w->coeffGrid->Cells(c, 5).toDouble(), w->coeffGrid->Cells(c, 4).toDouble(),
                    2e-6)
            << c;
    w->modesSpin->setValue(30);
    w->shapeCombo->setCurrentIndex(2);
    EXPECT_EQ(w->graphObjectCount(w->pageByCaption("Shapes")), 1);
}

TEST_F(EfacoeffWindow, RefusesBadSelections) {
    struct Case {
        const char* name;
        QString tsv;
        const char* range;
        QString error;
    };
    QString rowB = polygonRow("b", 2, 0, 0, 0).trimmed();
    rowB.truncate(rowB.lastIndexOf('\t') + 1);  // b's last cell empty
    const QString missingCell = efacoeffHeader(24) + polygonRow("a", 1, 0, 0, 0) + rowB + "\n";
    const QString doubled = efacoeffHeader(24) +
                            "d\t0\t0\t1\t0\t1\t0\t2\t1\t2\t2\t1\t3\t0\t3\t-1\t2\t-1\t1"
                            "\t-1\t0\t-0.5\t-0.5\n";
    const Case cases[] = {
        {"19 columns", efacoeffHeader(24) + polygonRow("a", 1, 0, 0, 0), "A1:S1",
         "At least 20 columns required (10 x,y pairs)"},
        {"21 columns", efacoeffHeader(24) + polygonRow("a", 1, 0, 0, 0), "A1:U1",
         "Even number of columns required (x/y)"},
        {"missing cell", missingCell, "A1:X2", "Missing value in outline, row b"},
        {"repeated point", doubled, "A1:X1", "Consecutive points identical - can not compute"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().clear();
        fill(c.tsv);
        select(c.range);
        TefacoeffForm* w = run();
        EXPECT_EQ(dialogs().errors(), QStringList{c.error});
        if (w) {
            EXPECT_FALSE(w->isVisible());
            w->close();
            delete w;
        }
    }
}

TEST_F(EfacoeffWindow, FailedRerunLeavesTheOptionsOff) {
    fillPolygons();
    select("A1:X5");
    TefacoeffForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->rotCheck->isEnabled());
    select("A1:S3");
    w->execute();
    EXPECT_EQ(dialogs().errors(), QStringList{"At least 20 columns required (10 x,y pairs)"});
    EXPECT_FALSE(w->arr);
    EXPECT_FALSE(w->rotCheck->isEnabled());
    EXPECT_FALSE(w->shapeCombo->isEnabled());
    w->rotCheckChange();  // nothing to recompute, nothing drawn anew
    w->drawshape();
    select("A1:X5");
    w->execute();
    EXPECT_TRUE(w->rotCheck->isEnabled());
}
