// The point alignments window through its menu command: the Japanese pines with the derived
// radius and alpha 0.1 (alignments from pointalign_reference.py), typed values, the invalid
// texts and the refusals.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "analyses/geometry/pointalignUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "pointpatterndata.h"
#include "support/mainkit.h"

namespace {

class PointalignWindow : public MainFormTest {
protected:
    TpointalignForm* run(const QString& text, const QString& range) {
        fill(text);
        select(range);
        form().menuAction("Geometry>Point pattern analysis (2D)>Point alignments")->trigger();
        return form().findChild<TpointalignForm*>();
    }
    static QStringList rows(TResultGrid* g) {
        QStringList r;
        for (int i = 0; i < g->RowCount(); ++i)
            r << g->Cells(0, i) + " " + g->Cells(1, i) + " " + g->Cells(2, i);
        return r;
    }
};

}  // namespace

TEST_F(PointalignWindow, PinesAlignments) {
    TpointalignForm* w = run(pointpatterndata::pinesText(), "A1:B65");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->radiusEdit->text(), "0.096");
    EXPECT_EQ(w->alphaEdit->text(), "0.1");
    EXPECT_EQ(rows(w->numbersGrid),
              QStringList({"x y Angle", "0.62 0.21 121.48", "0.52 0.67 0", "0.59 0.67 4.0651"}));
    // Three blue lines and one dots object per point.
    EXPECT_EQ(w->plot.grc->grobjects.size(), 3u + 65u);

    // alpha 0.05 drops the point whose p is 0.07.
    w->alphaEdit->setText("0.05");
    w->computeButton->click();
    EXPECT_EQ(w->numbersGrid->RowCount(), 3);

    // A text that is not a number keeps the last result.
    for (const char* text : {"x", ""}) {
        dialogs().clear();
        w->radiusEdit->setText(text);
        w->computeButton->click();
        EXPECT_EQ(dialogs().errors(), QStringList({"Invalid value for radius"}));
        EXPECT_EQ(w->numbersGrid->RowCount(), 3);
    }
    dialogs().clear();
    w->radiusEdit->setText("0.096");
    w->alphaEdit->setText("a");
    w->computeButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList({"Invalid value for alpha"}));
    EXPECT_EQ(w->numbersGrid->RowCount(), 3);
}

TEST_F(PointalignWindow, Refusals) {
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
        TpointalignForm* w = run(text, c.range);
        EXPECT_EQ(dialogs().errors(), QStringList({c.message}));
        EXPECT_TRUE(w == nullptr || !w->isVisible());
    }
}
