// One graph page of an analysis window: its paint box, its graph context and the page's
// "Graph settings" button, wired as every graph page is (resize redraws, Graph settings opens the
// context's preferences, the driver counts the display list, reads its texts and exports SVG). A
// window with several graphs holds one slot per page; its plot routine runs start(), the engine's
// builders on grc, autoscale and show().
#pragma once

#include "graphics/graphUnit.h"
#include "platform/baseform.h"

class TPaintBox;

// A paint box's bitmap takes the box's size (also before the first plot, so that the first
// graph is drawn at the size it is shown), and the graph, when there is one, is redrawn at it.
// The resize handler of every paint box that shows a graph.
void fitgraphtobox(TPaintBox* box, grcontext* grc);

class GraphSlot {
public:
    GraphSlot() = default;
    ~GraphSlot();
    GraphSlot(const GraphSlot&) = delete;
    GraphSlot& operator=(const GraphSlot&) = delete;

    // Wires the page's paint box and Graph settings button; call once after addGraphPage.
    void attach(TbaseForm& form, const TbaseForm::GraphPage& page);

    grcontextP grc;  // null until the first plot
    TbaseForm::GraphPage page;

    // First step of a plot: a new context (true) the first time, else the old one emptied with
    // its settings kept (false).
    bool start();
    // Last step: draws into the bitmap and repaints.
    void show();
    // Frees the context (a new analysis starts from the engine's defaults).
    void release();
    // The preferences dialog of the context; nothing before the first plot.
    void settings();
    // The bitmap takes the paint box's size and the graph is redrawn; nothing before the first
    // plot.
    void resize();

private:
    TbaseForm* form_ = nullptr;
};
