// The "Quadrat richness" window: four estimators of the total number of taxa from a taxa x
// quadrats table of incidences, with bootstrap means and standard deviations, as one report.
#pragma once

#include "core/arrays.h"
#include "platform/baseform.h"

class THTMLText;

class TquadratForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TquadratForm(QWidget* owner);
    ~TquadratForm() override;

    void execute() override;
    void compute();

    TmyarrayP arr;
    int n = 0, m = 0;
    THTMLText* richnessText = nullptr;
};
