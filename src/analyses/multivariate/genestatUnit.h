// The genetic sequence statistics window: summary statistics of an alignment, one sequence
// per row.
#pragma once

#include "platform/baseform.h"

class TResultGrid;

class TgenestatForm : public TbaseForm {
    Q_OBJECT
public:
    explicit TgenestatForm(QWidget* owner);
    ~TgenestatForm() override;

    void execute() override;

    TResultGrid* statGrid = nullptr;
};
