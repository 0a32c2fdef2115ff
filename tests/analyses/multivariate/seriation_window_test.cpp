// The seriation window through its menu command: the seriated grid, its labels in both modes,
// the SVG file it saves and the selections it refuses.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>

#include "analyses/multivariate/seriationUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

const char* const menuPath = "Multivariate>Ordination>Seriation";

class SeriationWindow : public MainFormTest {
protected:
    TseriationForm* run(const QString& range) {
        select(range);
        dialogs().clear();
        form().menuAction(menuPath)->trigger();
        return form().findChild<TseriationForm*>();
    }
};

// The band of seriation_calc_test.cpp with its columns in the order C A D B, "?" a missing
// cell that counts as absence.
const char* const bandTsv =
    "\tC\tA\tD\tB\n"
    "r1\t0\t1\t?\t1\n"
    "r2\t1\t0\t0\t1\n"
    "r3\t1\t0\t1\t0\n";

}  // namespace

TEST_F(SeriationWindow, ConstrainedAndUnconstrained) {
    fill(bandTsv);
    TseriationForm* w = run("A1:D3");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    EXPECT_TRUE(w->isVisible());
    // Constrained: rows r3 r2 r1, columns in place, criterion 1 - 4/10.
    const TResultGrid& g = *w->seriGrid;
    ASSERT_EQ(g.RowCount(), 4);
    ASSERT_EQ(g.ColumnCount(), 5);
    EXPECT_EQ(g.Cells(0, 1), "r3");
    EXPECT_EQ(g.Cells(0, 3), "r1");
    EXPECT_EQ(g.Cells(1, 0), "C");
    EXPECT_EQ(g.Cells(4, 3), "1");
    EXPECT_EQ(g.Cells(3, 3), "0");  // the missing cell
    EXPECT_EQ(w->critLabel->text(), "0.6");
    EXPECT_FALSE(w->meanLabel->isHidden());
    EXPECT_FALSE(w->pLabel->text().isEmpty());

    // Unconstrained recomputes at once: columns D C B A, a perfect band, no Monte Carlo.
    w->unconstrainedRadio->setChecked(true);
    EXPECT_EQ(w->critLabel->text(), "1");
    EXPECT_EQ(g.Cells(1, 0), "D");
    EXPECT_EQ(g.Cells(4, 0), "A");
    EXPECT_EQ(g.Cells(1, 1), "1");
    EXPECT_EQ(g.Cells(3, 1), "0");
    for (QLabel* l : {w->meanLabel, w->stdLabel, w->zLabel, w->pLabel}) EXPECT_TRUE(l->isHidden());
}

TEST_F(SeriationWindow, SavesTheDrawing) {
    fill("\tk&1\tk2\nA<B\t1\t0\nb\t1\t1\nc\t0\t1\n");
    TseriationForm* w = run("A1:B3");
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("seriation.svg");
    dialogs().answer(path);
    w->saveButton->click();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(svg.contains("viewBox=\"0 0 260 160\"")) << svg.toStdString();
    EXPECT_TRUE(svg.contains(">A&lt;B</text>\r\n"));
    EXPECT_TRUE(svg.contains(">k&amp;1</text>\r\n"));
    EXPECT_TRUE(svg.endsWith("</svg>\r\n"));
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(SeriationWindow, RefusedSelections) {
    fill(bandTsv);
    for (const char* range : {"A1:A3", "A1:D1"}) {
        TseriationForm* w = run(range);
        EXPECT_EQ(dialogs().errors(), QStringList{"At least 2 rows and columns required"}) << range;
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
        delete w;
    }
}
