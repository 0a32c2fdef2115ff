// The import-settings window: which attribute columns and rows a table file carries, asked
// modally before an Excel workbook is imported. It lives for the whole run, so a choice made
// once is the default the next time. The same two groups head the text-import window.
#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

// The "Rows contain" and "Columns contain" groups and where they put a file's first field.
struct ImportLayoutRadios {
    QGroupBox* rowsGroup = nullptr;
    QRadioButton* norowRadio = nullptr;
    QRadioButton* rownameRadio = nullptr;
    QRadioButton* rowsymRadio = nullptr;
    QRadioButton* rowcolorRadio = nullptr;
    QGroupBox* columnsGroup = nullptr;
    QRadioButton* nocolumnRadio = nullptr;
    QRadioButton* columnnameRadio = nullptr;
    QRadioButton* columntypeRadio = nullptr;

    // Builds the two groups in parent ("Names, data" chosen in both).
    void build(QWidget* parent);
    // Grid column of the first field: 4 only data, 3 names, 2 symbols, 1 colours.
    int firstColumn() const;
    // Grid row of the first field: 3 only data, 2 names, 1 types.
    int firstRow() const;
};

class TimportsettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit TimportsettingsForm(QWidget* owner = nullptr);
    ~TimportsettingsForm() override;

    ImportLayoutRadios radios;
    QRadioButton*& norowRadio = radios.norowRadio;
    QRadioButton*& rownameRadio = radios.rownameRadio;
    QRadioButton*& rowsymRadio = radios.rowsymRadio;
    QRadioButton*& rowcolorRadio = radios.rowcolorRadio;
    QRadioButton*& nocolumnRadio = radios.nocolumnRadio;
    QRadioButton*& columnnameRadio = radios.columnnameRadio;
    QRadioButton*& columntypeRadio = radios.columntypeRadio;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

// The window of the run (created at start-up), or nullptr before.
extern TimportsettingsForm* importsettingsForm;
// Creates the window of the run, owned by owner, unless it exists; returns it.
TimportsettingsForm* createImportsettingsForm(QWidget* owner);
