// The "Mantel-Cochran-Haenszel test" window: association in a stack of 2 x 2 tables, with the
// common odds ratio. It reads the selection only while execute runs.
#pragma once

#include "platform/baseform.h"

class THTMLText;

class TmantelcochranForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TmantelcochranForm(QWidget* owner);
    void execute() override;

    THTMLText* reportText = nullptr;
};
