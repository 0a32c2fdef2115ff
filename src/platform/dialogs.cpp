/*
 * Free functions take the requests of windows and pass them to one current handler, held behind a
 * static pointer in this file. Replacing that handler therefore redirects message, input, file,
 * print and modal dialogs together, with no change in the callers. One handler runs Qt's modal
 * dialogs and turns their outcome into the program's own result types. The other takes its replies
 * from a single queue shared by its dialogs, so answers have to be queued in the order the dialogs
 * will come up. Messages from the core library enter by the same route once the hook has been
 * connected.
 */
#include "platform/dialogs.h"

#include <QDialog>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

#include "core/messages.h"

namespace {
// Holds the handler in a function-local static, built on first use, so a call made during start-up
// already finds the Qt handler. The pointer is not null between calls: setDialogHandler puts a new
// Qt handler in when it is given none.
std::unique_ptr<DialogHandler>& current() {
    static std::unique_ptr<DialogHandler> handler = std::make_unique<QtDialogHandler>();
    return handler;
}

// Null when no window of the application is active; a dialog then opens without a parent.
QWidget* dialogParent() {
    return QApplication::activeWindow();
}
}  // namespace

DialogHandler& dialogHandler() {
    return *current();
}

// Ownership moves both ways: the caller gets the old handler and can pass it back later to restore
// it. A reference obtained earlier from dialogHandler() refers to the old handler and lasts only
// as long as the returned pointer keeps it alive.
std::unique_ptr<DialogHandler> setDialogHandler(std::unique_ptr<DialogHandler> handler) {
    std::unique_ptr<DialogHandler> old = std::move(current());
    current() = handler ? std::move(handler) : std::make_unique<QtDialogHandler>();
    return old;
}

TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        TMsgDlgButtons defaultButton) {
    return dialogHandler().messageDlg(text, type, buttons, defaultButton);
}

void refuse(const QString& message) {
    MessageDlg(message, mtError, mbOK);
}

void ShowMessage(const QString& text) {
    dialogHandler().messageDlg(text, mtCustom, mbOK, 0);
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value) {
    return dialogHandler().inputQuery(caption, prompt, value);
}

FileDialogAnswer openFileDialog(const FileDialogRequest& request) {
    return dialogHandler().openFile(request);
}

FileDialogAnswer saveFileDialog(const FileDialogRequest& request) {
    return dialogHandler().saveFile(request);
}

bool printDialog(QPrinter& printer) {
    return dialogHandler().printDialog(printer);
}

bool confirmReplace(const QString& asked, const QString& file) {
    const QFileInfo info(file);
    if (info.absoluteFilePath() == QFileInfo(asked).absoluteFilePath() || !info.exists())
        return true;
    return MessageDlg("The file " + info.fileName() + " already exists. Do you want to replace it?",
                      mtWarning, mbOK | mbCancel) == mrOk;
}

bool ExecDialog(QDialog& dialog) {
    return dialogHandler().execDialog(dialog);
}

void connectCoreMessages() {
    // The handler is looked up at each message, not captured here, so one installed later also
    // receives the core's messages. Each kind gets a lone OK button and the result is dropped.
    setMessageHook([](MessageKind kind, const QString& text) {
        switch (kind) {
            case MessageKind::Error:
                MessageDlg(text, mtError, mbOK);
                break;
            case MessageKind::Warning:
                MessageDlg(text, mtWarning, mbOK);
                break;
            case MessageKind::Information:
                MessageDlg(text, mtInformation, mbOK);
                break;
            case MessageKind::Confirmation:
                MessageDlg(text, mtConfirmation, mbOK);
                break;
            case MessageKind::Plain:
                ShowMessage(text);
                break;
        }
    });
}

// ---- Qt dialogs ----

TModalResult QtDialogHandler::messageDlg(const QString& text, TMsgDlgType type,
                                         TMsgDlgButtons buttons, TMsgDlgButtons defaultButton) {
    QMessageBox box(dialogParent());
    switch (type) {
        case mtWarning:
            box.setIcon(QMessageBox::Warning);
            box.setWindowTitle("Warning");
            break;
        case mtError:
            box.setIcon(QMessageBox::Critical);
            box.setWindowTitle("Error");
            break;
        case mtInformation:
            box.setIcon(QMessageBox::Information);
            box.setWindowTitle("Information");
            break;
        case mtConfirmation:
            box.setIcon(QMessageBox::Question);
            box.setWindowTitle("Confirm");
            break;
        case mtCustom:
            box.setIcon(QMessageBox::NoIcon);
            box.setWindowTitle("Vorn");
            break;
    }
    box.setText(text);
    // One row ties a request flag to Qt's button and to the result reported. The table is read
    // three times: to build the set, to pick the default and to translate the click. A new button
    // needs a row here and an entry in the recording handler's replies and order list.
    struct Pair {
        int flag;
        QMessageBox::StandardButton button;
        TModalResult result;
    };
    static const Pair pairs[] = {
        {mbYes, QMessageBox::Yes, mrYes},
        {mbNo, QMessageBox::No, mrNo},
        {mbOK, QMessageBox::Ok, mrOk},
        {mbCancel, QMessageBox::Cancel, mrCancel},
        {mbAbort, QMessageBox::Abort, mrAbort},
        {mbRetry, QMessageBox::Retry, mrRetry},
        {mbIgnore, QMessageBox::Ignore, mrIgnore},
    };
    QMessageBox::StandardButtons set;
    for (const Pair& p : pairs)
        if (buttons & p.flag) set |= p.button;
    // A request with no known flag still gets a button to close the box with, and clicking it
    // returns mrOk.
    if (!set) set = QMessageBox::Ok;
    box.setStandardButtons(set);
    // A default that is not among the buttons shown is ignored, and the first match in table order
    // wins if several flags are given.
    for (const Pair& p : pairs)
        if ((defaultButton & p.flag) && (set & p.button)) {
            box.setDefaultButton(p.button);
            break;
        }
    const int clicked = box.exec();
    for (const Pair& p : pairs)
        if (clicked == p.button) return p.result;
    // Reached only when exec returns a value that is in no row of the table; it counts as a cancel
    // if Cancel was offered.
    return (buttons & mbCancel) ? mrCancel : mrNone;
}

int titleBarWidth(const QString& caption) {
    QFont font = QApplication::font();
    font.setBold(true);
    // The icon at the left, minimise, maximise and close at the right, and the margins between.
    constexpr int decorations = 140;
    return QFontMetrics(font).horizontalAdvance(caption) + decorations;
}

bool QtDialogHandler::inputQuery(const QString& caption, const QString& prompt, QString& value) {
    QInputDialog box(dialogParent());
    box.setWindowTitle(caption);
    box.setLabelText(prompt);
    box.setInputMode(QInputDialog::TextInput);
    box.setTextValue(value);
    // The box's own width fits its prompt and buttons; a long caption would be cut short in
    // the title bar ("Linear…ession"). The box's layout sets its size from its controls, so
    // the edit is widened: the box then takes the width of the caption.
    if (auto* edit = box.findChild<QLineEdit*>()) {
        // The margins are taken off because the layout adds them again around the edit. A caption
        // 200 pixels wide gives 200 + 140 = 340; with side margins of 11 the edit gets at least
        // 318, and the box comes back to 340.
        const QMargins m = box.layout() ? box.layout()->contentsMargins() : QMargins(11, 0, 11, 0);
        edit->setMinimumWidth(titleBarWidth(caption) - m.left() - m.right());
    }
    // On cancel value keeps what the caller put in it. An accepted empty text returns true with
    // value empty.
    if (box.exec() != QDialog::Accepted) return false;
    value = box.textValue();
    return true;
}

// Qt's file dialogs expect their filters in one string, separated by two semicolons.
static QString joinFilters(const QStringList& filters) {
    return filters.join(";;");
}

FileDialogAnswer QtDialogHandler::openFile(const FileDialogRequest& request) {
    // value() gives an empty string for an index outside the list, where indexing would be out of
    // bounds; Qt then chooses the filter to start with.
    QString selected = request.filters.value(request.filterIndex);
    QString dir = request.directory;
    if (!request.fileName.isEmpty()) dir = QDir(dir).filePath(request.fileName);
    FileDialogAnswer answer;
    answer.path = QFileDialog::getOpenFileName(dialogParent(), request.title, dir,
                                               joinFilters(request.filters), &selected);
    // Qt writes the chosen filter's text back into selected, and its place in the request's list
    // is the answer. Text not found there gives -1, which is raised to 0.
    answer.filterIndex = std::max(0, int(request.filters.indexOf(selected)));
    return answer;
}

// Works as openFile does, but Qt's save dialog itself asks before an existing file is replaced.
// confirmReplace relies on that when the name stays as typed.
FileDialogAnswer QtDialogHandler::saveFile(const FileDialogRequest& request) {
    QString selected = request.filters.value(request.filterIndex);
    QString dir = request.directory;
    if (!request.fileName.isEmpty()) dir = QDir(dir).filePath(request.fileName);
    FileDialogAnswer answer;
    answer.path = QFileDialog::getSaveFileName(dialogParent(), request.title, dir,
                                               joinFilters(request.filters), &selected);
    answer.filterIndex = std::max(0, int(request.filters.indexOf(selected)));
    return answer;
}

bool QtDialogHandler::printDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

// ---- Recording handler ----

TModalResult RecordingDialogHandler::messageDlg(const QString& text, TMsgDlgType type,
                                                TMsgDlgButtons buttons,
                                                TMsgDlgButtons defaultButton) {
    // Recorded before any reply is worked out, so boxes that use no answer also show up in
    // messages and texts().
    messages.push_back({type, text, buttons, defaultButton});
    // A box with a single OK button takes no answer from the queue.
    const bool asks = (buttons & ~mbOK) != 0;
    // mbOK | mbCancel is 4 | 8 = 12, and without the OK bit 8 remains, so the box takes an answer.
    // An unknown word is used up too, and the default button then decides.
    if (asks && !answers.empty()) {
        const Answer a = answers.front();
        answers.pop_front();
        const QString t = a.text.trimmed().toLower();
        if (a.cancel || t == "cancel") return mrCancel;
        if (t == "ok") return mrOk;
        if (t == "yes") return mrYes;
        if (t == "no") return mrNo;
        if (t == "abort") return mrAbort;
        if (t == "retry") return mrRetry;
        if (t == "ignore") return mrIgnore;
    }
    // The default button: the one asked for, else the first.
    static const std::pair<int, TModalResult> order[] = {
        {mbYes, mrYes},     {mbOK, mrOk},       {mbNo, mrNo},        {mbCancel, mrCancel},
        {mbAbort, mrAbort}, {mbRetry, mrRetry}, {mbIgnore, mrIgnore}};
    // For mbYesNoCancel with default mbNo this returns mrNo; with default 0 nothing matches here
    // and the next loop returns mrYes.
    for (const auto& o : order)
        if (defaultButton & buttons & o.first) return o.second;
    for (const auto& o : order)
        if (buttons & o.first) return o.second;
    return mrOk;
}

bool RecordingDialogHandler::inputQuery(const QString& caption, const QString& prompt,
                                        QString& value) {
    inputPrompts << caption << prompt;
    // The caption and prompt are already recorded, so a test can see that the box came up even
    // when the empty queue cancels it.
    if (answers.empty()) return false;
    const Answer a = answers.front();
    answers.pop_front();
    if (a.cancel) return false;
    value = a.text;
    return true;
}

FileDialogAnswer RecordingDialogHandler::openFile(const FileDialogRequest&) {
    FileDialogAnswer answer;
    if (answers.empty()) return answer;
    const Answer a = answers.front();
    answers.pop_front();
    if (!a.cancel) answer.path = a.text;
    return answer;
}

FileDialogAnswer RecordingDialogHandler::saveFile(const FileDialogRequest& request) {
    // openFile takes the answer from the queue, so a save uses up one entry just as an open does.
    FileDialogAnswer answer = openFile(request);
    // The filter is the one whose extension matches the path.
    const QString suffix = "*." + QFileInfo(answer.path).suffix().toLower();
    // The requested filter stands unless one matches: "out/plot.SVG" gives "*.svg", which is found
    // in "SVG file (*.svg)" and sets that entry's index.
    answer.filterIndex = request.filterIndex;
    for (int i = 0; i < request.filters.size(); ++i)
        if (request.filters[i].toLower().contains(suffix)) {
            answer.filterIndex = i;
            break;
        }
    return answer;
}

bool RecordingDialogHandler::printDialog(QPrinter& printer) {
    // Only a cancel or a text ending in .pdf is taken from the queue. Another answer stays at the
    // front for the dialog that follows, and the print goes to a numbered temporary file.
    if (!answers.empty() && answers.front().cancel) {
        answers.pop_front();
        return false;
    }
    if (!answers.empty() && answers.front().text.endsWith(".pdf", Qt::CaseInsensitive)) {
        printFile = answers.front().text;
        answers.pop_front();
    } else {
        printFile = QDir::temp().filePath(QString("vorn-print-%1.pdf").arg(printCount));
    }
    // Counts accepted prints, including those to a named file, so successive temporary names
    // differ. clear() sets it back to 0, and the numbering starts again at vorn-print-0.pdf.
    ++printCount;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printFile);
    return true;
}

QStringList RecordingDialogHandler::texts(TMsgDlgType type) const {
    QStringList list;
    for (const Message& m : messages)
        if (m.type == type) list << m.text;
    return list;
}

bool QtDialogHandler::execDialog(QDialog& dialog) {
    return dialog.exec() == QDialog::Accepted;
}

bool RecordingDialogHandler::execDialog(QDialog& dialog) {
    dialogCaptions << dialog.windowTitle();
    if (!nextDialog) return true;
    // Moved out and cleared before the call, so the callback runs once and may itself set
    // nextDialog for a further window opened while it runs.
    const std::function<bool(QDialog&)> answer = std::move(nextDialog);
    nextDialog = nullptr;
    return answer(dialog);
}
