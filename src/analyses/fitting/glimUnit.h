// The "Generalized linear model" window: y = g^-1(b + a x) fitted to the pairs of two selected
// columns for a chosen error distribution and link, with the fitted curve over the data.
#pragma once

#include "analyses/fitting/glimCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QComboBox;
class THTMLText;

class TglimForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TglimForm(QWidget* owner);
    ~TglimForm() override;

    void execute() override;
    // Checks the held pairs for the chosen distribution and link and fits them; a failure shows
    // its box, sets the Failed status and leaves the report and the plot as they were.
    void compute();
    void columnsplot();

    TcolumnsP columns;
    TarrayD vec1, vec2;  // x and y of the N complete pairs
    int N = 0;
    double minx = 0, maxx = 0;
    bool notrig = false;  // set while compute itself selects the Logit link
    glim::Result fitted;  // the last successful fit
    int fittedLink = glim::Identity;

    QComboBox* distribCombo = nullptr;
    QComboBox* linkCombo = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QCheckBox* flipCheck = nullptr;
    THTMLText* stats_HTMLText = nullptr;
    GraphSlot graph;
};
