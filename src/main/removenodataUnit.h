// "Remove uninformative rows/columns": deletes from the whole table the rows and columns that
// are all zero, all missing or hold a single non-zero value, as the user ticks.
#pragma once

#include <QStringList>

#include "main/toolform.h"

class QCheckBox;
class QPushButton;

namespace removenodata {

struct Criteria {
    bool allZero = false;
    bool allMissing = false;
    bool singleton = false;
};

// Is a row or column with these cell texts to be removed? Empty cells are ignored; "?" is
// missing; a number (user's locale) counts by its value; any other text is a known value that
// is not zero. A line without any filled cell is never removed.
bool uninformative(const QStringList& cells, const Criteria& c);

}  // namespace removenodata

class TremovenodataForm : public TtoolForm {
    Q_OBJECT
public:
    explicit TremovenodataForm(QWidget* owner);
    void execute() override;

    QCheckBox* allzerorowCheck = nullptr;
    QCheckBox* allmissrowCheck = nullptr;
    QCheckBox* singletonrowCheck = nullptr;
    QCheckBox* allzerocolumnCheck = nullptr;
    QCheckBox* allmisscolumnCheck = nullptr;
    QCheckBox* singletoncolumnCheck = nullptr;
    QPushButton* computeButton = nullptr;
    QPushButton* closeButton = nullptr;

    void computeButtonClick();
};
