/*
 * Provides the code editor of a script window and lays out the window around it. A document
 * highlighter colours each text block, while an edit signal and an event filter drive one
 * completion list: a typed dot fills the list, further typing narrows it, and a key or a click
 * inserts an entry. These steps share the position just after the dot, so opening the list has to
 * come before narrowing or inserting. Loading and saving pass the text through normalisation
 * between the editor and the disk. The free functions at the end build the editor and its button
 * panel and compute their positions.
 */
#include "scripting/scripteditor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <functional>

#include "platform/dialogs.h"
#include "platform/namedbutton.h"
#include "scripting/scriptobjects.h"

namespace {

// Pascal colouring of the editor: keywords bold green, comments italic navy, numbers bold
// fuchsia, quoted strings blue, delimiters red; keywords in any letter case.
class ScriptHighlighter : public QSyntaxHighlighter {
public:
    // Passing the document makes it the parent of the highlighter, so the editor need not keep a
    // pointer to it or delete it.
    explicit ScriptHighlighter(QTextDocument* doc) : QSyntaxHighlighter(doc) {
        keyword_.setForeground(QColor(0, 128, 0));
        keyword_.setFontWeight(QFont::Bold);
        comment_.setForeground(QColor(0, 0, 128));
        comment_.setFontItalic(true);
        number_.setForeground(QColor(255, 0, 255));
        number_.setFontWeight(QFont::Bold);
        string_.setForeground(QColor(0, 0, 255));
        delimiter_.setForeground(QColor(255, 0, 0));
    }

protected:
    // Works in two passes over one block: patterns first, then a scan for comments that paints
    // over whatever the patterns coloured. The block state carries an open brace comment to the
    // next block, and Qt highlights the next block again when that state changes.
    void highlightBlock(const QString& text) override {
        static const QRegularExpression keywords(
            "\\b(and|array|as|begin|break|case|const|continue|div|do|downto|else|end|exit|"
            "external|for|function|if|in|is|mod|nil|not|of|or|procedure|program|repeat|shl|shr|"
            "then|to|until|var|while|xor)\\b",
            QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression numbers("\\b\\d+(\\.\\d+)?([eE][+-]?\\d+)?\\b");
        static const QRegularExpression delimiters("[;:,()\\[\\].=<>+\\-*/]");
        static const QRegularExpression strings("'[^']*'");
        // The order matters, because a later format replaces an earlier one. In 1.5 the dot is
        // first coloured as a delimiter and then repainted as part of the number; a keyword
        // between quotes ends up in the string colour because strings come last.
        for (const auto* re : {&delimiters, &keywords, &numbers, &strings}) {
            const QTextCharFormat& f = re == &keywords  ? keyword_
                                       : re == &numbers ? number_
                                       : re == &strings ? string_
                                                        : delimiter_;
            auto it = re->globalMatch(text);
            while (it.hasNext()) {
                const auto m = it.next();
                setFormat(int(m.capturedStart()), int(m.capturedLength()), f);
            }
        }
        // Comments: { ... } may span lines (state 1); // to the end of the line.
        int start = previousBlockState() == 1 ? 0 : -1;
        // Cleared first, so that only the two paths that find no closing brace leave the block in
        // state 1.
        setCurrentBlockState(0);
        int i = 0;
        if (start == 0) {
            const int close = int(text.indexOf('}'));
            if (close < 0) {
                setFormat(0, int(text.size()), comment_);
                setCurrentBlockState(1);
                return;
            }
            setFormat(0, close + 1, comment_);
            i = close + 1;
        }
        // Comment marks inside a quoted string do not count. A doubled quote flips the flag twice,
        // so in 'it''s {x' the brace is still seen as inside the string. Text within a brace
        // comment is jumped over, so an apostrophe there does not flip the flag.
        bool inString = false;
        for (; i < text.size(); ++i) {
            if (text[i] == '\'') inString = !inString;
            if (inString) continue;
            if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '/') {
                setFormat(i, int(text.size()) - i, comment_);
                return;
            }
            if (text[i] == '{') {
                const int close = int(text.indexOf('}', i));
                if (close < 0) {
                    setFormat(i, int(text.size()) - i, comment_);
                    setCurrentBlockState(1);
                    return;
                }
                setFormat(i, close - i + 1, comment_);
                // The loop's own increment then steps past the closing brace.
                i = close;
            }
        }
    }

private:
    QTextCharFormat keyword_, comment_, number_, string_, delimiter_;
};

// Hands the events of the completion list and the editor's viewport to the editor.
class CompletionFilter : public QObject {
public:
    // The callback's result becomes the filter's result: true stops the event, false lets it go on
    // to the watched object.
    CompletionFilter(std::function<bool(QObject*, QEvent*)> f, QObject* parent)
        : QObject(parent), f_(std::move(f)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return f_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> f_;
};

}  // namespace

ScriptMemo::ScriptMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setObjectName("TMSFMXMemo1");
    QFont mono("Courier New");
    mono.setStyleHint(QFont::Monospace);
    setFont(mono);
    setTabStopDistance(4 * QFontMetricsF(mono).horizontalAdvance(' '));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Owned by the document, which is why the pointer is not stored.
    new ScriptHighlighter(document());

    // Completion after ".": the members of an object, or the message routines. The list takes
    // its own keys (Return and Tab insert, Escape closes, the arrows move) and filters by what is
    // typed after the dot; any other key closes it and goes to the editor.
    completer_ = new QCompleter(this);
    completer_->setWidget(this);
    completer_->setCompletionMode(QCompleter::PopupCompletion);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    // showCompletions casts the completer's model back to QStandardItemModel without a check, so a
    // model set here must stay of that type.
    completer_->setModel(new QStandardItemModel(completer_));
    completionKeys_ =
        new CompletionFilter([this](QObject* w, QEvent* e) { return completionEvent(w, e); }, this);
    // Installed after the completer's own filter, so it runs first.
    completer_->popup()->installEventFilter(completionKeys_);
    viewport()->installEventFilter(completionKeys_);
    // Serves clicks on the list. Return, Enter and Tab are consumed by completionEvent before the
    // completer sees them, and insert from there.
    connect(completer_, qOverload<const QString&>(&QCompleter::activated), this,
            [this](const QString& s) {
                insertCompletion(s);
                clickedCompletion_.start();  // the rest of a double click is not the editor's
            });
    connect(
        document(), &QTextDocument::contentsChange, this, [this](int pos, int removed, int added) {
            // insertCompletion edits the document itself; that change must neither open nor narrow
            // a list.
            if (inserting_) return;
            // Only a single inserted character that is a dot opens the list. A longer paste
            // containing dots does not, nor does a dot that replaces selected text, since removed
            // is then above 0.
            if (added == 1 && removed == 0 && document()->characterAt(pos) == QLatin1Char('.')) {
                showCompletions();
            } else if (completer_->popup()->isVisible()) {
                filterCompletions();
            }
        });
}

ScriptMemo::~ScriptMemo() {
    // The viewport and the list still receive events while the widget part of this editor is
    // torn down; by then it is no ScriptMemo any more, so the filter goes first.
    delete completionKeys_;
}

// Rebuilds the list from nothing, using the text up to the cursor as the context for
// scriptCompletions. An empty answer closes a list that is still open from before.
void ScriptMemo::showCompletions() {
    QTextCursor c = textCursor();
    const QString before = toPlainText().left(c.position());
    auto* model = static_cast<QStandardItemModel*>(completer_->model());
    model->clear();
    // Tool tips, looked up by the exact spelling of the offered entry, brackets included. An entry
    // without a match here simply gets no tip.
    static const std::pair<const char*, const char*> hints[] = {
        {"ShowMessage()", "ShowMessage(Msg: string)"},
        {"MessageDlg()",
         "MessageDlg(Msg: string; DlgType: TMsgDlgType; Buttons: "
         "TMsgDlgButtons; HelpCtx: Longint): Integer"},
        {"ShowModal()", "ShowModal: Integer (mrOk, mrCancel ...)"},
        {"Create()", "Create(AOwner: TObject (or nil))"},
    };
    const QStringList offered = scriptCompletions(before);
    if (offered.isEmpty()) {
        completer_->popup()->hide();
        return;
    }
    for (const QString& m : offered) {
        auto* item = new QStandardItem(m);
        for (const auto& h : hints)
            if (m == QLatin1String(h.first)) item->setToolTip(QString::fromLatin1(h.second));
        model->appendRow(item);
    }
    // The anchor for narrowing and inserting: with the cursor after the dot of "Form1." it is 6.
    // The prefix is emptied as well, because the one left by the previous list would filter this
    // one.
    completionStart_ = c.position();
    completer_->setCompletionPrefix(QString());
    openCompletions();
}

// Sizes the list to its widest entry plus the scroll bar, and selects the first row so that Return
// works without an arrow key first. It runs again after each narrowing, as the rows have changed
// by then.
void ScriptMemo::openCompletions() {
    QAbstractItemView* list = completer_->popup();
    QRect r = cursorRect();
    r.setWidth(list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width() + 8);
    completer_->complete(r);
    list->setCurrentIndex(completer_->completionModel()->index(0, 0));
}

// The word typed after the dot narrows the list; the list closes when the cursor leaves it or
// nothing matches.
void ScriptMemo::filterCompletions() {
    // For "Form1.Sho" with the anchor at 6 and the cursor at 9, the typed part is "Sho". If the
    // dot is deleted the cursor lies before the anchor and the length is negative, for which mid
    // returns the rest of the text; the position test below therefore has to stand beside the
    // pattern test.
    const int pos = textCursor().position();
    const QString typed = toPlainText().mid(completionStart_, pos - completionStart_);
    static const QRegularExpression word("^[A-Za-z0-9_]*$");
    if (pos < completionStart_ || !word.match(typed).hasMatch()) {
        completer_->popup()->hide();
        return;
    }
    completer_->setCompletionPrefix(typed);
    if (completer_->completionCount() == 0) {
        completer_->popup()->hide();
        return;
    }
    openCompletions();
}

// The member replaces what was typed after the dot; the cursor goes after it.
void ScriptMemo::insertCompletion(const QString& member) {
    completer_->popup()->hide();
    QTextCursor c = textCursor();
    const QString text = toPlainText();
    // The anchor is -1 until a list has been opened, and may lie past the end once text has been
    // deleted.
    if (completionStart_ < 0 || completionStart_ > text.size()) return;
    // Takes the whole word from the anchor, including letters to the right of the cursor. In
    // "Form1.Sho;" the range 6 to 9 is replaced, so choosing "ShowModal()" gives
    // "Form1.ShowModal();" with the cursor at 17, before the semicolon.
    int end = completionStart_;
    while (end < text.size() && (text[end].isLetterOrNumber() || text[end] == '_')) ++end;
    c.setPosition(completionStart_);
    c.setPosition(end, QTextCursor::KeepAnchor);
    inserting_ = true;
    c.insertText(member);
    inserting_ = false;
    setTextCursor(c);
}

// Returning true consumes the event. Whatever is not the viewport is the list's popup, the only
// other object the filter is installed on.
bool ScriptMemo::completionEvent(QObject* watched, QEvent* event) {
    if (watched == viewport()) {
        // The second click of a double click on the list lands in the editor, where it would
        // move the cursor or select the word just inserted.
        const auto t = event->type();
        const bool press = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick ||
                           t == QEvent::MouseButtonRelease;
        // The timer is invalid until the first click on an entry, so mouse presses pass freely
        // before that.
        if (press && clickedCompletion_.isValid() &&
            clickedCompletion_.elapsed() <= QApplication::doubleClickInterval())
            return true;
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    QAbstractItemView* list = completer_->popup();
    switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab: {
            QModelIndex i = list->currentIndex();
            // Without a current row the first match is taken. With no match at all the list just
            // closes, and the key is still consumed, so no line break or tab reaches the text.
            if (!i.isValid()) i = completer_->completionModel()->index(0, 0);
            if (i.isValid()) {
                insertCompletion(i.data().toString());
            } else {
                list->hide();
            }
            return true;
        }
        case Qt::Key_Escape:
            list->hide();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return false;  // the list moves
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
            // Consumed here because its text is empty: the test below would take it for a key that
            // ends the word and close the list.
            return true;  // a modifier on its own (Shift before a capital letter)
        default:
            break;
    }
    const QString text = key->text();
    const bool wordKey = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                         text.size() == 1 && (text[0].isLetterOrNumber() || text[0] == '_');
    // Closing comes before the key is passed on. A typed dot closes the old list and then, through
    // the document's change signal, opens a new one, which hiding afterwards would close again.
    // Backspace leaves the list open and lets filterCompletions decide.
    if (!wordKey && key->key() != Qt::Key_Backspace) list->hide();
    // Typing goes on in the editor (and narrows the list).
    QCoreApplication::sendEvent(this, event);
    // The editor has already had the key; letting it go on would hand it to the completer's own
    // filter as well.
    return true;
}

// There is one mark at a time. Removing is ignored unless the line is the marked one, so a late
// request for another line leaves the current mark alone.
void ScriptMemo::SetBreakPoint(int line, bool on) {
    if (!on) {
        if (markedLine_ == line) {
            markedLine_ = -1;
            setExtraSelections({});
        }
        return;
    }
    markedLine_ = line;
    const QTextBlock block = document()->findBlockByNumber(line);
    if (!block.isValid()) return;
    QTextEdit::ExtraSelection mark;
    mark.format.setBackground(QColor(255, 160, 160));
    // The cursor selects no text; this property is what stretches the background across the whole
    // line.
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    mark.cursor = QTextCursor(block);
    setExtraSelections({mark});
}

QString ScriptMemo::openFile() {
    FileDialogRequest request;
    request.title = "Open script";
    const FileDialogAnswer answer = openFileDialog(request);
    if (!answer.accepted()) return {};
    QFile file(answer.path);
    if (!file.open(QIODevice::ReadOnly)) {
        refuse("Cannot open file \"" + answer.path + "\". " + file.errorString());
        return answer.path;
    }
    // Line ends become single line feeds, and each tab becomes four blanks whatever its column, so
    // "a", tab, "b" has b at column 5. setPlainText also clears the undo history, so Undo cannot
    // bring back the previous script.
    QString text = QString::fromUtf8(file.readAll());
    text.replace("\r\n", "\n");
    text.replace('\t', "    ");
    setPlainText(text);
    return answer.path;
}

QString ScriptMemo::saveFile() {
    FileDialogRequest request;
    request.title = "Save script";
    const FileDialogAnswer answer = saveFileDialog(request);
    if (!answer.accepted()) return {};
    // The trimming works on a copy, so the text in the editor keeps its trailing blanks. Only
    // blanks are dropped; a tab at the end of a line stays.
    QStringList lines = toPlainText().split('\n');
    for (QString& l : lines) {
        int e = int(l.size());
        while (e > 0 && l[e - 1] == ' ') --e;
        l.truncate(e);
    }
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed save
    // leaves the earlier file as it was.
    QSaveFile file(answer.path);
    if (!file.open(QIODevice::WriteOnly)) {
        refuse("Cannot create file \"" + answer.path + "\". " + file.errorString());
        return answer.path;
    }
    // One line break after every editor line; the editor's empty last line is none.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // "a" and "a" with a line break both save as one line with one break, since the empty last
    // piece of the split was removed. An empty editor gives an empty file.
    QString text;
    for (const QString& l : lines) text += l + '\n';
    file.write(text.toUtf8());
    // commit also fails when the write before it failed, so this one check covers both.
    if (!file.commit()) refuse("Cannot write file \"" + answer.path + "\". " + file.errorString());
    return answer.path;
}

// ---- The window's controls ------------------------------------------------------------------

int scriptButtonColumn(int column) {
    // Columns after the first are shifted by two more margins, setting Run apart: the left edges
    // are 8, 112, 200, 288 and 376.
    return scriptButtonMargin + column * (scriptButtonWidth + scriptButtonMargin) +
           (column > 0 ? 2 * scriptButtonMargin : 0);
}

int scriptButtonRow(int row) {
    // Gives 8 and 39. The second row ends at 64, which leaves one margin of the 72 pixel panel
    // below it.
    return scriptButtonMargin + row * (scriptButtonHeight + 6);
}

// Creates and places the controls but connects no signals; what the buttons do is left to the
// caller. The returned pointers are not owning: the editor and the panel are children of the
// window.
ScriptWindowControls makeScriptWindowControls(QWidget* window) {
    ScriptWindowControls c;
    c.TMSFMXMemo1 = new ScriptMemo(window);
    c.Panel1 = new QWidget(window);
    c.Panel1->setObjectName("Panel1");
    struct Placed {
        QPushButton* ScriptWindowControls::*button;
        const char* name;
        const char* caption;
        int column, row;
    };
    using C = ScriptWindowControls;
    // Each row names the struct member that receives its button, so a new button needs a member
    // and a row here. The column given for Close is provisional, as the placing at the end moves
    // it to the right edge.
    const Placed buttons[] = {
        {&C::runSpeedButton, "runSpeedButton", "Run", 0, 0},
        {&C::openSpeedButton, "openSpeedButton", "Open", 1, 0},
        {&C::saveSpeedButton, "saveSpeedButton", "Save", 1, 1},
        {&C::copySpeedButton, "copySpeedButton", "Copy", 2, 0},
        {&C::pasteSpeedButton, "pasteSpeedButton", "Paste", 2, 1},
        {&C::undoSpeedButton, "undoSpeedButton", "Undo", 3, 0},
        {&C::redoSpeedButton, "redoSpeedButton", "Redo", 3, 1},
        {&C::closeSpeedButton, "closeSpeedButton", "Close", 4, 0},
    };
    for (const Placed& p : buttons) {
        QPushButton* b = namedButton(c.Panel1, p.name, p.caption);
        b->setGeometry(scriptButtonColumn(p.column), scriptButtonRow(p.row), scriptButtonWidth,
                       scriptButtonHeight);
        // A speed button takes no focus: the editor keeps it.
        b->setFocusPolicy(Qt::NoFocus);
        c.*p.button = b;
    }
    placeScriptWindowControls(c, scriptWindowClientSize);
    return c;
}

// At the designed 586 by 440 the panel starts at 368 and Close at 498. In a window lower than the
// panel the top is held at 0: the editor gets no height and the panel is cut off at the foot. The
// other buttons keep their places from the left.
void placeScriptWindowControls(const ScriptWindowControls& c, const QSize& client) {
    const int panelTop = std::max(0, client.height() - scriptPanelHeight);
    c.TMSFMXMemo1->setGeometry(0, 0, client.width(), panelTop);
    c.Panel1->setGeometry(0, panelTop, client.width(), scriptPanelHeight);
    c.closeSpeedButton->move(client.width() - scriptButtonMargin - scriptButtonWidth,
                             scriptButtonRow(0));
}
