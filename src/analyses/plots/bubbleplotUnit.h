// The Bubble plot window (Plot > Bubble plot): a scatter plot of the first two selected columns
// with a circle at each point whose radius is proportional to the third column.
#pragma once

#include "core/arrays.h"
#include "graphics/plotform.h"

class QCheckBox;
class QLabel;
class TComboTrackBar;

struct BubbleOptions {
    bool rowlabels = false;  // "Row labels"
    bool ellipses = false;   // "95% ellipses"
    bool mst = false;        // "Min. span tree"
    bool flip = false;       // "Flip axes"
    double bubblesize = 0;   // 0..100: radius factor 10^((size - 50)/25)
    bool subtract = false;   // "Subtract minimum"
};

// Adds the bubbles (largest first) with their row labels and the spanning tree and group
// ellipses of the rows whose three values are known to a started context and scales it.
void buildBubblePlot(grcontext* grc, const Tmyarray& arr, const BubbleOptions& options);

class TbubbleplotForm : public TplotForm {
    Q_OBJECT
public:
    explicit TbubbleplotForm(QWidget* owner);
    ~TbubbleplotForm() override;

    TmyarrayP arr;
    QCheckBox* labelsCheck = nullptr;
    QCheckBox* ellipseCheck = nullptr;
    QCheckBox* mstCheck = nullptr;
    QCheckBox* flipCheck = nullptr;
    QLabel* bubbleLabel = nullptr;  // "Bubble size"
    TComboTrackBar* bubbleComboTrackBar = nullptr;
    QCheckBox* subtractCheck = nullptr;

    void execute() override;
    void columnsplot() override;
    BubbleOptions options() const;
};
