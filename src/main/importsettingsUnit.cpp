/*
 * Builds the two radio groups that say which attribute columns and rows a table carries, and turns
 * the checked buttons into the grid position of the file's first field. The dialog places the
 * groups above OK and Cancel, which only end it with accept or reject, so the caller reads the
 * choice from the radios afterwards. A single instance is shared through a global that the create
 * function fills and the destructor clears.
 */
#include "main/importsettingsUnit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TimportsettingsForm* importsettingsForm = nullptr;

namespace {

// The parent must already have a layout, because the button is added through parent->layout();
// build() therefore gives each group its QVBoxLayout before the first button.
QRadioButton* radio(QWidget* parent, const char* name, const QString& text) {
    auto* r = new QRadioButton(text, parent);
    r->setObjectName(name);
    parent->layout()->addWidget(r);
    return r;
}

}  // namespace

void ImportLayoutRadios::build(QWidget* parent) {
    rowsGroup = new QGroupBox("Rows contain", parent);
    rowsGroup->setObjectName("rowsGroup");
    new QVBoxLayout(rowsGroup);
    norowRadio = radio(rowsGroup, "norowRadio", "Only data cells");
    rownameRadio = radio(rowsGroup, "rownameRadio", "Names, data");
    rowsymRadio = radio(rowsGroup, "rowsymRadio", "Symbols, names, data");
    rowcolorRadio = radio(rowsGroup, "rowcolorRadio", "Colors, symbols, names, data");
    rownameRadio->setChecked(true);

    columnsGroup = new QGroupBox("Columns contain", parent);
    columnsGroup->setObjectName("columnsGroup");
    new QVBoxLayout(columnsGroup);
    nocolumnRadio = radio(columnsGroup, "nocolumnRadio", "Only data cells");
    columnnameRadio = radio(columnsGroup, "columnnameRadio", "Names, data");
    columntypeRadio = radio(columnsGroup, "columntypeRadio", "Types, names, data");
    columnnameRadio->setChecked(true);
}

// Data has to begin at grid column 4 in each case. With "Symbols, names, data" the first field
// goes to column 2, the name to 3 and the data from 4 on.
int ImportLayoutRadios::firstColumn() const {
    if (norowRadio->isChecked()) return 4;
    if (rowsymRadio->isChecked()) return 2;
    if (rowcolorRadio->isChecked()) return 1;
    return 3;
}

int ImportLayoutRadios::firstRow() const {
    if (nocolumnRadio->isChecked()) return 3;
    if (columntypeRadio->isChecked()) return 1;
    return 2;
}

TimportsettingsForm::TimportsettingsForm(QWidget* owner) : QDialog(owner) {
    setObjectName("importsettingsForm");
    setWindowTitle("Import settings");
    resize(449, 190);
    radios.build(this);
    okButton = new QPushButton("OK", this);
    okButton->setObjectName("okButton");
    okButton->setDefault(true);
    cancelButton = new QPushButton("Cancel", this);
    cancelButton->setObjectName("cancelButton");

    auto* layout = new QVBoxLayout(this);
    auto* groups = new QHBoxLayout;
    groups->addWidget(radios.rowsGroup);
    groups->addWidget(radios.columnsGroup);
    layout->addLayout(groups, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);

    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

TimportsettingsForm::~TimportsettingsForm() {
    // The owner may delete the window; with the global cleared, the create function makes a new
    // one instead of returning a dangling pointer.
    if (importsettingsForm == this) importsettingsForm = nullptr;
}

TimportsettingsForm* createImportsettingsForm(QWidget* owner) {
    // The owner matters only in the call that creates the window; later calls ignore it.
    if (!importsettingsForm) importsettingsForm = new TimportsettingsForm(owner);
    return importsettingsForm;
}
