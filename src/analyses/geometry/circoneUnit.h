// The "Circular analysis, one sample" window: mean direction, concentration, a goodness-of-fit
// test for the von Mises distribution and tests of uniformity of one column of angles, with a
// rose or arrow plot.
#pragma once

#include "analyses/geometry/circoneCalc.h"
#include "graphics/graphslot.h"
#include "platform/baseform.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class THTMLText;

class TcirconeForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TcirconeForm(QWidget* owner);
    ~TcirconeForm() override;

    void execute() override;
    void recompute();
    void columnsplot();
    // Keeps the paint box's height at its width + 20 (as far as the page allows).
    void FormResize();

    TcolumnsP columns;
    Tcolumn* column = nullptr;  // the only column of columns
    circone::CirconeResult result;

    GraphSlot plot;
    THTMLText* statisticsText = nullptr;
    QRadioButton* roseRadio = nullptr;
    QRadioButton* arrowRadio = nullptr;
    QCheckBox* orientCheck = nullptr;
    QCheckBox* geoCheck = nullptr;
    QCheckBox* equalareaCheck = nullptr;
    QCheckBox* circleCheck = nullptr;
    QCheckBox* meanCheck = nullptr;
    QCheckBox* kdeCheck = nullptr;
    QLineEdit* plotbinsEdit = nullptr;
};
