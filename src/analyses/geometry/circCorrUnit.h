// The "Circular correlation" window: the circular correlation of two paired columns of angles.
#pragma once

#include "analyses/geometry/circCorrCalc.h"
#include "platform/baseform.h"

class QCheckBox;
class THTMLText;

class TcircCorrForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TcircCorrForm(QWidget* owner);
    ~TcircCorrForm() override;

    void execute() override;
    void compute();

    TcolumnsP columns;
    int N = 0;
    TarrayD vec1, vec2;  // the complete pairs in row order, 1-based
    THTMLText* circcorr_HTMLText = nullptr;
    QCheckBox* orientationsCheck = nullptr;
};
