// The "Graph of means" page of the two-way ANOVA windows: the cell means of a two-factor design
// as one line per level of one factor across the levels of the other, with "Flip axes" and the
// "Factor order" choice of the factor along the axis.
#pragma once

#include <QStringList>
#include <functional>

#include "core/arrays.h"
#include "graphics/graphslot.h"

class QCheckBox;
class QRadioButton;
class TbaseForm;

// The cell means of an r x c design and the names of the levels.
struct CellMeans {
    int r = 0, c = 0;
    TarrayDD meang;  // [1..r][1..c]; the missing code for an empty cell
    QStringList aNames, bNames;
    QString dataName;  // the data column, the label of the value axis
};

// Adds to a started context: with factorA the levels of A along the axis (positions 1..r) and one
// series per level of B, else the reverse. Series s: legend text its level's name, colour palette
// entry (s - 1) mod 16, its means joined by a solid line (an empty cell is left out and its
// neighbours joined) and symbol (s - 1) mod 16 at each known mean. Then autoscale; the level
// axis runs from 0 to levels + 1 and the other axis carries the data column's name.
void plotcellmeans(grcontext* grc, const CellMeans& m, bool factorA, bool flip);

class MeansGraphPage {
public:
    // The page "Graph of means" with PaintBox1 (bitmap 381 x 346) and, at its right, Panel2
    // panelWidth wide holding flipCheck, GroupBox1 with ARadio "Factor A" (checked) and BRadio
    // "Factor B", and graphsetButton. A change of the check box, or a radio button becoming
    // checked, runs onChange.
    void build(TbaseForm& form, int panelWidth, std::function<void()> onChange);
    // Draws the means with the page's options.
    void plot(const CellMeans& m);

    GraphSlot slot;
    QCheckBox* flipCheck = nullptr;
    QRadioButton* ARadio = nullptr;
    QRadioButton* BRadio = nullptr;
};
