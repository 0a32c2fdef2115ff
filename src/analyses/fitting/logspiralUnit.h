// The "Logarithmic spiral fit" window: a logarithmic or Archimedean spiral about an unknown
// centre fitted to the points of two columns, with the points, the centre and the spiral drawn
// and a short report.
#pragma once

#include "analyses/fitting/logspiralCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QLabel;
class QRadioButton;
class THTMLText;

class TlogspiralForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TlogspiralForm(QWidget* owner);
    ~TlogspiralForm() override;

    void execute() override;
    void compute();
    void columnsplot();
    void setlabels();

    TmyarrayP arr;
    int N = 0;
    TarrayD vecx, vecy;  // the points with both values known, in row order
    int spirtype = logspiral::Logarithmic;
    logspiral::Fit fitted;

    QRadioButton* logRadioButton = nullptr;
    QRadioButton* archimedesRadioButton = nullptr;
    QCheckBox* labelsCheck = nullptr;
    QCheckBox* extraCheck = nullptr;
    QLabel* wLabel = nullptr;
    THTMLText* stat_HTMLText = nullptr;
    GraphSlot graph;
};
