// The "Diversity t tests" window: t tests of the Shannon index and of Simpson's dominance of two
// samples (two columns of taxon counts), shown as one report.
#pragma once

#include "platform/baseform.h"

class THTMLText;

class TdivttestForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TdivttestForm(QWidget* owner);
    ~TdivttestForm() override;

    // Takes the selection, tests and shows the report; the selection is handed back at once.
    void execute() override;

    THTMLText* ttestText = nullptr;
};
