// Every Plot-menu window of the engine on awkward selections (one value, equal values, negative
// values, scattered missing cells, a single row, values near the top of the Double range): an
// error box or a graph, never a crash, and never a coordinate that is not a number.
#include <QAction>
#include <QPointer>
#include <cmath>

#include "plotwindowkit.h"

namespace {

const char* const commands[] = {
    "Plot>XY graph",     "Plot>XY with error bars",
    "Plot>Histogram",    "Plot>Barchart/Boxplot",
    "Plot>Pie chart",    "Plot>Stacked chart",
    "Plot>Percentiles",  "Plot>Normal probability plot",
    "Plot>Ternary plot", "Plot>Bubble plot",
    "Plot>Matrix plot",
};

bool finite(const grobject& o) {
    for (double v : {o.x1, o.y1, o.x2, o.y2, o.r, o.a1, o.a2, o.fillValue})
        if (!std::isfinite(v)) return false;
    for (double v : o.pointlistx)
        if (!std::isfinite(v)) return false;
    for (double v : o.pointlisty)
        if (!std::isfinite(v)) return false;
    return true;
}

using BadInputTest = PlotWindowTest;

}  // namespace

TEST_F(BadInputTest, AwkwardSelectionsGiveAnErrorBoxOrAGraph) {
    const struct {
        const char* tsv;
        const char* range;
    } cases[] = {
        {"\tA\tB\tC\tD\nr1\t5\t5\t5\t5\n", "A1:D1"},
        {"\tA\tB\tC\tD\nr1\t5\t5\t5\t5\n", "A1:A1"},
        {"\tA\tB\tC\tD\nr1\t2\t2\t2\t2\nr2\t2\t2\t2\t2\nr3\t2\t2\t2\t2\n", "A1:D3"},
        {"\tA\tB\tC\tD\nr1\t-1\t-2\t-3\t-4\nr2\t-5\t2\t-1\t0\nr3\t0\t-2\t-3\t-1\n", "A1:D3"},
        {"\tA\tB\tC\tD\nr1\t1\t?\t3\t4\nr2\t?\t2\t?\t1\nr3\t5\t?\t2\t?\nr4\t2\t1\t?\t3\n", "A1:D4"},
        {"\tA\tB\tC\tD\nr1\t0\t0\t0\t0\nr2\t0\t0\t0\t0\n", "A1:D2"},
        {"\tA\tB\tC\tD\nr1\t1e300\t-1e300\t1e300\t1e300\nr2\t1e-300\t1e300\t-1e300\t2\n", "A1:D2"},
    };
    for (const auto& c : cases)
        for (const char* command : commands) {
            SCOPED_TRACE(std::string(command) + " on " + c.range + ": " + c.tsv);
            fill(c.tsv);
            dialogs().clear();
            select(c.range);
            form().menuAction(command)->trigger();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            bool shown = false;
            for (TplotForm* w : form().findChildren<TplotForm*>()) {
                if (!w->isVisible()) continue;
                shown = true;
                if (!w->grc) continue;
                for (const auto& o : w->grc->grobjects) EXPECT_TRUE(finite(*o));
                EXPECT_TRUE(wellformed(svgOf(w)));
            }
            EXPECT_TRUE(shown || !dialogs().errors().isEmpty());
            for (TplotForm* w : form().findChildren<TplotForm*>()) delete w;
        }
}

// A selection that gets past the window's own checks but leaves nothing to draw (a line of a
// single value, no row with all three bubble values, a pie of negative values or of zeros) shows
// the window with its graph, empty where there is nothing, and no message box of the window's
// own.
TEST_F(BadInputTest, NothingToDrawShowsTheGraphWithoutAMessage) {
    const struct {
        const char* tsv;
        const char* range;
        const char* command;
    } cases[] = {
        {"\tv\nr1\t7\n", "A1:A1", "Plot>Graph"},  // plot style "Line"
        {"\tx\ty\ts\nr1\t?\t1\t2\nr2\t?\t3\t4\n", "A1:C2", "Plot>Bubble plot"},
        {"\tA\nr1\t2\nr2\t-1\n", "A1:A2", "Plot>Pie chart"},
        {"\tA\nr1\t0\nr2\t0\n", "A1:A2", "Plot>Pie chart"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " on " + c.tsv);
        fill(c.tsv);
        dialogs().clear();
        select(c.range);
        form().menuAction(c.command)->trigger();
        EXPECT_TRUE(dialogs().messages.empty());
        const auto windows = form().findChildren<TplotForm*>();
        ASSERT_EQ(windows.size(), 1);
        TplotForm* w = windows.first();
        EXPECT_TRUE(w->isVisible());
        ASSERT_NE(w->grc, nullptr);
        for (const auto& o : w->grc->grobjects) EXPECT_TRUE(finite(*o));
        EXPECT_TRUE(wellformed(svgOf(w)));
        delete w;
    }
}
