// The "Risk/odds" window: risk difference, risk ratio and odds ratio of a 2 x 2 table. It reads
// the selection only while execute runs.
#pragma once

#include "platform/baseform.h"

class THTMLText;

class TriskoddsForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TriskoddsForm(QWidget* owner);
    void execute() override;

    THTMLText* reportText = nullptr;
};
