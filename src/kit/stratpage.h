// The "Control" page of the stratigraphy windows: their parameter boxes, Compute button and
// running labels in a page of their own (Copy on it gives nothing).
#pragma once

#include <QString>

class QGridLayout;
class QLineEdit;
class TbaseForm;

namespace stratpage {

// A page named caption holding a grid of controls, returned for the callers' rows (value rows:
// kit::addValueRow).
QGridLayout* addControlPage(TbaseForm& form, const QString& caption = "Control");
// A row "label  [edit]".
QLineEdit* addEditRow(QGridLayout* grid, const QString& label, const QString& name,
                      const QString& text);

}  // namespace stratpage
