// The "Circular analysis, two samples" window: the Watson-Williams and Mardia-Watson-Wheeler
// tests of two columns of angles.
#pragma once

#include "analyses/geometry/circtwoCalc.h"
#include "platform/baseform.h"

class QCheckBox;
class THTMLText;

class TcircTwoForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TcircTwoForm(QWidget* owner);
    ~TcircTwoForm() override;

    void execute() override;
    void compute();

    TcolumnsP columns;
    TarrayD vec1, vec2;  // the known values of each column, 1-based
    THTMLText* circtwo_HTMLText = nullptr;
    QCheckBox* orientationsCheck = nullptr;
};
