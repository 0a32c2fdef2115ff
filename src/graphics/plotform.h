// The frame of the Plot-menu graph windows: one graph page whose paint box shows the window's
// bitmap, the options panel Panel2 at its right, and "Graph settings" where the window puts it:
// in Panel1 between Copy and Print (most windows) or in the options panel. A window adds its option
// controls with the helpers below (each change replots at once), holds its own selection, and
// writes columnsplot in the graph engine's calling sequence:
//   startgraph (initgraph the first time, else cleargraph); updatescale; fields and objects;
//   autoscale (and fixed ranges with updatescale); showgraph (drawgraph and repaint).
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

#include "graphics/graphUnit.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QPushButton;

class TplotForm : public TbaseForm {
    Q_OBJECT
public:
    // Where "Graph settings" stands: in the foot bar Panel1 before Print, or in the options
    // panel below the window's options (a window that adds controls there after construction
    // moves it last with keepGraphsetLast).
    enum class GraphsetPlace { Foot, Options };

    // bitmapSize is the design size of PaintBox1, at which its bitmap is created; pageCaption
    // names the graph page (its tab shows once a window adds a second page).
    TplotForm(QWidget* owner, const QString& caption, QSize bitmapSize,
              const QString& pageCaption = QStringLiteral("Plot"),
              GraphsetPlace graphsetPlace = GraphsetPlace::Foot);
    ~TplotForm() override;

    grcontextP grc;                 // null until the first plot
    TPaintBox* paintBox = nullptr;  // shows bitmap(); Panel2 holds the window's options
    QPushButton* graphsetButton = nullptr;
    QWidget* plotPage = nullptr;  // the graph page in TabControl1

    // The bitmap the graph is drawn into (PaintBox1's).
    QImage& bitmap();

    // Builds the graph from the held selection and the options, and draws it.
    virtual void columnsplot() = 0;

    // Once the graph exists: the bitmap takes the paint box's size, the graph is scaled to it
    // and redrawn. Nothing before the first plot.
    void PaintBox1Resize();
    // The graph's preferences dialog, filled from the context and shown; nothing before the
    // first plot.
    void graphsetButtonClick();

protected:
    // The paint box's height follows a rule of the window's size (the box 20 pixels taller
    // than wide, or as high as wide): set now and on every resize of the window, before its
    // layout places the box.
    void followBoxHeight(std::function<int()> height);
    // The width the paint box takes in a window of this width, beside the options panel.
    int boxWidthFor(int windowWidth) const;
    void resizeEvent(QResizeEvent* event) override;
    // Frees the graph of an earlier run, so that the next plot starts from the engine's
    // defaults.
    void releasegraph();
    // First step of columnsplot: a new context (true) the first time, else the old one
    // emptied with its settings kept (false).
    bool startgraph();
    // Last step of columnsplot: draws into the bitmap and repaints.
    void showgraph();

    // Option controls in Panel2, in the order added; every change calls columnsplot (once the
    // graph exists). The frame's builders (addCheck ... with sidePanel()) serve other controls.
    QLabel* addOptionLabel(const QString& text, bool bold = false);
    QCheckBox* addOptionCheck(const QString& name, const QString& text, bool checked = false);
    QComboBox* addOptionCombo(const QString& name, const QStringList& items, int index = 0);
    QSpinBox* addOptionSpin(const QString& name, int min, int max, int value);
    // With "Graph settings" in the options panel: moves it below the options added so far.
    void keepGraphsetLast();

private:
    void replot();
    std::function<int()> boxHeight_;  // followBoxHeight's rule; empty for most windows
};

// The texts the graph shows, for the test driver: "kind: text", each only where and in the
// order the engine draws it:
//   "text"           text objects of the drawing layers 0 to 3 (plain, right-aligned and
//                    rotated) that are visible and inside the plotted ranges, layer by layer in
//                    display-list order;
//   "ternary label"  the corner labels of a ternary plot, or else "category" the category
//                    labels (cut to 20 characters), "x axis" and "y axis" the titles of the
//                    horizontal and vertical axis (swapped with flipped axes) and "legend" the
//                    legend entries: all drawn with the axes;
//   "top label"      top labels (cut to 18 characters);
//   "title"          the title (not drawn with a legend).
// Empty texts are left out; nothing before the first plot (grc null).
QStringList graphtexts(const grcontext* grc);
