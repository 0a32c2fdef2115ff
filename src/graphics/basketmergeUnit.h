// One graph of the graphics basket, or all of them drawn together on one autoscaled range, in
// a graph window of its own. Its owner is the basket window.
#pragma once

#include "graphics/plotform.h"

class TbasketForm;

class TbasketmergeForm : public TplotForm {
    Q_OBJECT
public:
    explicit TbasketmergeForm(QWidget* owner);
    ~TbasketmergeForm() override;

    using TplotForm::execute;
    // Shows basket graph index, or every basket graph merged for -1, replacing what the window
    // showed before.
    void execute(int index);
    void columnsplot() override;

    int indx = -1;

private:
    TbasketForm* basketWindow() const;
};
