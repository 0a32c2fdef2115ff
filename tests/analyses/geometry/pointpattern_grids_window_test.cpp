// The tables of the point pattern windows as the windows lay them out: their columns' width and
// which of their rows and columns are headers (a table without a header column shows its first
// column as data, not in bold).
#include <QAction>

#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

namespace {

class PointPatternGrids : public MainFormTest {};

}  // namespace

TEST_F(PointPatternGrids, TablesHaveTheirWidthsAndHeaders) {
    struct Case {
        const char* command;
        const char* windowClass;
        const char* grid;
        int width;
        int fixedRows;
        int fixedColumns;
    };
    const Case cases[] = {
        {"Geometry>Point pattern analysis (2D)>Nearest neighbours", "TneighbourForm", "TMSFMXGrid1",
         150, 1, 0},
        {"Geometry>Point pattern analysis (2D)>Ripley's K", "TripleyForm", "TMSFMXGrid1", 90, 1, 0},
        {"Geometry>Point pattern analysis (2D)>Kernel density", "Tkerneldens2DForm", "TMSFMXGrid1",
         90, 0, 0},
        {"Geometry>Point pattern analysis (2D)>Point alignments", "TpointalignForm", "TMSFMXGrid1",
         120, 1, 0},
    };
    fill("\tx\ty\na\t1\t1\nb\t2\t3.5\nc\t4\t1.2\nd\t5\t4\ne\t3\t2.2\nf\t6\t0.5\ng\t0.5\t5\n");
    for (const Case& c : cases) {
        select("A1:B7");
        form().menuAction(c.command)->trigger();
        EXPECT_TRUE(dialogs().errors().isEmpty()) << c.command;
        EXPECT_TRUE(windowShown(c.windowClass)) << c.command;
        const TResultGrid* g = nullptr;
        for (QWidget* w : form().findChildren<QWidget*>())
            if (w->metaObject()->className() == QByteArray(c.windowClass))
                g = w->findChild<TResultGrid*>(c.grid);
        ASSERT_NE(g, nullptr) << c.command;
        EXPECT_EQ(g->DefaultColumnWidth(), c.width) << c.command;
        EXPECT_EQ(g->FixedRows(), c.fixedRows) << c.command;
        EXPECT_EQ(g->FixedColumns(), c.fixedColumns) << c.command;
    }
}
