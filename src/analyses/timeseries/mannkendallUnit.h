// The "Mann-Kendall trend test" window: one report of S, its p and the verdict on a monotonic
// trend in one column.
#pragma once

#include "platform/baseform.h"

class THTMLText;

class TmannkendallForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TmannkendallForm(QWidget* owner);
    ~TmannkendallForm() override;

    void execute() override;

    THTMLText* reportText = nullptr;
};
