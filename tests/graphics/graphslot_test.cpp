// A graph page's slot: the context comes with the first plot and keeps its settings across
// plots; the driver's hooks see its display list; resize and Graph settings wait for a plot.
#include "graphics/graphslot.h"

#include <QPushButton>
#include <QTemporaryDir>

#include "graphics/graphprefUnit.h"
#include "support/testkit.h"

using GraphSlotTest = VornTest;

TEST_F(GraphSlotTest, ContextHooksAndSettings) {
    TbaseForm form(nullptr, "Slot");
    GraphSlot slot;
    slot.attach(form, form.addGraphPage("Plot", "PaintBox1"));
    slot.page.graphsetButton->click();  // nothing before the first plot
    slot.resize();
    EXPECT_EQ(slot.grc, nullptr);
    EXPECT_EQ(form.graphObjectCount(slot.page.page), 0);

    EXPECT_TRUE(slot.start());
    slot.grc->title = "First";
    adddot(slot.grc.get(), 1, 0xFF000000, 1, 2);
    adddot(slot.grc.get(), 1, 0xFF000000, 2, 3);
    autoscale(slot.grc.get(), true, true);
    slot.show();
    EXPECT_EQ(form.graphObjectCount(slot.page.page), 2);
    QTemporaryDir dir;
    EXPECT_TRUE(form.saveGraphSvg(slot.page.page, dir.filePath("p.svg")));

    // A second plot empties the display list and keeps the context's settings.
    EXPECT_FALSE(slot.start());
    EXPECT_EQ(form.graphObjectCount(slot.page.page), 0);
    EXPECT_EQ(slot.grc->title, "First");
    slot.page.graphsetButton->click();
    EXPECT_TRUE(slot.grc->prefForm->isVisible());
    slot.release();
    EXPECT_EQ(slot.grc, nullptr);
}
