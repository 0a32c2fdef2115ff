// Message boxes, input boxes and file and print dialogs. Every window goes through these
// functions; they call one replaceable DialogHandler: real Qt dialogs in the program, a
// scripted recorder in tests and in the test driver (which never blocks).
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class QDialog;
class QPrinter;

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Button set flags.
enum TMsgDlgBtn : int {
    mbYes = 1 << 0,
    mbNo = 1 << 1,
    mbOK = 1 << 2,
    mbCancel = 1 << 3,
    mbAbort = 1 << 4,
    mbRetry = 1 << 5,
    mbIgnore = 1 << 6,
};
using TMsgDlgButtons = int;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;

// Results of a message box.
enum TModalResult { mrNone = 0, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrYes, mrNo };

// A file dialog's request: filters as "SVG file (*.svg)" entries.
struct FileDialogRequest {
    QString title;
    QString directory;
    QString fileName;
    QStringList filters;
    int filterIndex = 0;  // 0-based, the filter to show first
};

// A file dialog's answer; an empty path means the user cancelled.
struct FileDialogAnswer {
    QString path;
    int filterIndex = 0;  // 0-based index of the chosen filter
    bool accepted() const { return !path.isEmpty(); }
};

class DialogHandler {
public:
    virtual ~DialogHandler() = default;
    // defaultButton: the one button Enter presses (one flag of buttons); 0 for the first of the
    // set in the order Yes, OK, No, Cancel, Abort, Retry, Ignore.
    virtual TModalResult messageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                                    TMsgDlgButtons defaultButton) = 0;
    // Returns false when the user cancelled; value holds the default on entry.
    virtual bool inputQuery(const QString& caption, const QString& prompt, QString& value) = 0;
    virtual FileDialogAnswer openFile(const FileDialogRequest& request) = 0;
    virtual FileDialogAnswer saveFile(const FileDialogRequest& request) = 0;
    // Lets the user choose a printer; false when cancelled.
    virtual bool printDialog(QPrinter& printer) = 0;
    // Runs a window of the program's own as a modal dialog; true when it was accepted.
    virtual bool execDialog(QDialog& dialog) = 0;
};

// The handler in use; the program starts with the Qt dialogs.
DialogHandler& dialogHandler();
// Installs a handler and returns the previous one.
std::unique_ptr<DialogHandler> setDialogHandler(std::unique_ptr<DialogHandler> handler);

TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        TMsgDlgButtons defaultButton = 0);
// The one way the program shows a failure (a failed check, a selection it cannot take, a
// file it cannot read or write): the error box with its OK button. MessageDlg stays for
// warnings, questions and information.
void refuse(const QString& message);
// A plain box with one OK button and no icon.
void ShowMessage(const QString& text);
bool InputQuery(const QString& caption, const QString& prompt, QString& value);
// The least width of a window whose title bar shows caption whole: the caption in the bold
// application font (at least the size a window manager draws titles in) and room for the
// title bar's icon and its three buttons. An input box is never narrower.
int titleBarWidth(const QString& caption);
FileDialogAnswer openFileDialog(const FileDialogRequest& request);
FileDialogAnswer saveFileDialog(const FileDialogRequest& request);
bool printDialog(QPrinter& printer);
// The save dialog asked about replacing the name the user typed (asked); when the program
// writes another name (an extension added or changed) that exists, the question is asked here.
// True when file may be written.
bool confirmReplace(const QString& asked, const QString& file);
// A modal window of the program's own (the mixed-measure chooser): shown and waited for.
bool ExecDialog(QDialog& dialog);

// Points the core library's message hook at MessageDlg.
void connectCoreMessages();

// Real dialogs, modal, parented to the active window.
class QtDialogHandler : public DialogHandler {
public:
    TModalResult messageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                            TMsgDlgButtons defaultButton) override;
    bool inputQuery(const QString& caption, const QString& prompt, QString& value) override;
    FileDialogAnswer openFile(const FileDialogRequest& request) override;
    FileDialogAnswer saveFile(const FileDialogRequest& request) override;
    bool printDialog(QPrinter& printer) override;
    bool execDialog(QDialog& dialog) override;
};

// The scripted handler of tests and the test driver: records every message box, answers input
// boxes, confirmations and file dialogs from a queue, and never blocks. With an empty queue an
// input box is cancelled, a confirmation takes its default button, a file dialog is
// cancelled and a print dialog prints to a PDF file in the temporary folder.
class RecordingDialogHandler : public DialogHandler {
public:
    struct Message {
        TMsgDlgType type;
        QString text;
        TMsgDlgButtons buttons;
        TMsgDlgButtons defaultButton = 0;  // as asked; 0 for the first
    };
    // One queued answer: a text (input box, file path, "OK"/"Cancel"/"Yes"/"No") or a cancel.
    struct Answer {
        QString text;
        bool cancel = false;
    };

    TModalResult messageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                            TMsgDlgButtons defaultButton) override;
    bool inputQuery(const QString& caption, const QString& prompt, QString& value) override;
    FileDialogAnswer openFile(const FileDialogRequest& request) override;
    FileDialogAnswer saveFile(const FileDialogRequest& request) override;
    bool printDialog(QPrinter& printer) override;
    // Records the dialog's caption and accepts it as it stands, without showing it, or hands it
    // to nextDialog when that is set.
    bool execDialog(QDialog& dialog) override;

    void answer(const QString& text) { answers.push_back({text, false}); }
    void answerCancel() { answers.push_back({QString(), true}); }

    std::vector<Message> messages;
    std::deque<Answer> answers;
    QStringList inputPrompts;    // captions and prompts of the input boxes shown
    QStringList dialogCaptions;  // captions of the modal windows run
    // The answer to the next modal window run, used once: it may set the window's controls and
    // returns whether the window was accepted.
    std::function<bool(QDialog&)> nextDialog;
    QString printFile;  // where the last print went (PDF)
    int printCount = 0;

    // Texts of the recorded messages of one type.
    QStringList texts(TMsgDlgType type) const;
    QStringList errors() const { return texts(mtError); }
    void clear() {
        messages.clear();
        answers.clear();
        inputPrompts.clear();
        dialogCaptions.clear();
        nextDialog = nullptr;
        printCount = 0;
    }
};
