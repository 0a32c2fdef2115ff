// Edit > Find ... and Edit > Replace ...: the find and replace dialogs over the main window and
// the handlers that answer them. The dialogs are made once, owned by the main window, and keep
// their texts and options for the rest of the run.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TmainForm;

// The find dialog (caption "Find").
class TFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFindDialog(TmainForm& main);
    QLineEdit* findEdit = nullptr;
    QCheckBox* caseCheck = nullptr;
    QCheckBox* closeCheck = nullptr;
    QCheckBox* wholeCheck = nullptr;
    QPushButton* findButton = nullptr;
    QPushButton* previousButton = nullptr;
    QPushButton* closeButton = nullptr;
};

// The replace dialog (caption "Replace").
class TReplaceDialog : public QDialog {
    Q_OBJECT
public:
    explicit TReplaceDialog(TmainForm& main);
    QLineEdit* findEdit = nullptr;
    QLineEdit* replaceEdit = nullptr;
    QCheckBox* caseCheck = nullptr;
    QCheckBox* wholeCheck = nullptr;
    QPushButton* replaceButton = nullptr;
    QPushButton* closeButton = nullptr;
};

// The main window's dialogs (made on first use).
TFindDialog& findDialog(TmainForm& main);
TReplaceDialog& replaceDialog(TmainForm& main);

void MenuItemFindClick(TmainForm& main);
void MenuItemReplaceClick(TmainForm& main);
// The dialogs' events: "Find", "Previous" and "Replace".
void findNext(TmainForm& main);
void findPrevious(TmainForm& main);
void replaceFound(TmainForm& main);
