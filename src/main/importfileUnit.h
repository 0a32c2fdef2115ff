// The text-import window: receives every file that no reader takes, asks which attribute
// columns and rows it carries and which separator it uses, and fills the main grid. It is
// modeless; Import (also Return) fills the grid and closes it, Cancel (also Escape) closes it.
#pragma once

#include <QStringList>
#include <QWidget>

#include "main/formats/textimport.h"
#include "main/importsettingsUnit.h"

class QPushButton;
class QRadioButton;
class TmainForm;

class TimportfileForm : public QWidget {
    Q_OBJECT
public:
    explicit TimportfileForm(QWidget* owner = nullptr);
    ~TimportfileForm() override;

    ImportLayoutRadios radios;
    QRadioButton* tabRadio = nullptr;
    QRadioButton* whitespaceRadio = nullptr;
    QRadioButton* commaRadio = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    QStringList slist;  // the lines of the file
    QString filename;   // the file they came from

    // Loads the file's lines and shows the window; false (after an error box, the window not
    // shown and its earlier file kept) when the file can't be read as text.
    bool execute(const QString& fname);
    // The choices as the import takes them.
    formats::ImportLayout importLayout() const;

    void okButtonClick();
    void cancelButtonClick();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Return and Enter press Import (the default button), Escape Cancel, as in a dialog.
    void keyPressEvent(QKeyEvent* event) override;
};
