// The graph page of the two tree windows (hierarchical clustering and neighbour joining): the
// paint box inside a scroll box that grows with the number of leaves, and the options panel
// Panel2 at its right ending with "Graph settings".
#pragma once

#include <QSize>
#include <functional>

#include "graphics/graphUnit.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TPaintBox;

struct TreeGraphPage {
    QWidget* page = nullptr;
    QScrollArea* scrollBox = nullptr;
    TPaintBox* paintBox = nullptr;
    QWidget* optionsPanel = nullptr;  // Panel2
    QVBoxLayout* panel = nullptr;     // optionsPanel's column of controls
    QPushButton* graphsetButton = nullptr;
};

// Adds the page to form (caption "Plot", tab bar hidden while it is the only page) and attaches
// the window's graph slot to it (Graph settings, the driver's hooks). onResize runs whenever the
// scroll box's viewport changes size (also when it is first laid out).
TreeGraphPage addTreeGraphPage(TbaseForm& form, QSize bitmapSize, int panelWidth, GraphSlot& slot,
                               std::function<void()> onResize);

// Moves "Graph settings" to the foot of Panel2, after the controls added since.
void finishTreePanel(TreeGraphPage& page);

// The paint box and its bitmap take w x h pixels (whole pixels); the graph is rescaled, drawn
// and repainted.
void sizeTreePaintBox(TreeGraphPage& page, grcontext* grc, double w, double h);

// The smallest paint-box width at which the turned labels of `leaves` leaves, one per x unit
// over the range 0 .. leaves + 1, stand apart.
double leafLabelRoom(const grcontext* grc, int leaves);
