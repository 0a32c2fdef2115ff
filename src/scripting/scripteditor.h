// The controls of a script window, made by one routine for the program's script window and for
// every window a script makes of its class: the code editor TMSFMXMemo1 filling the window
// above the button panel Panel1 (72 pixels at the foot) with its eight buttons, Run at the left,
// Open above Save, Copy above Paste, Undo above Redo, Close at the right.
//
// The editor colours Pascal (keywords bold green, comments italic navy, numbers bold fuchsia,
// quoted strings blue, delimiters red), keeps tabs four blanks wide, offers members after "."
// (completion list), marks the line of an error, and loads and saves script files: loading turns
// every tab into four blanks, saving drops trailing blanks from every line.
#pragma once

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSize>

class QCompleter;
class QPushButton;

class ScriptMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit ScriptMemo(QWidget* parent);
    ~ScriptMemo() override;

    // Marks an editor line (from 0) as the line of an error, or removes the mark.
    void SetBreakPoint(int line, bool on);
    bool isMarked(int line) const { return markedLine_ == line && line >= 0; }

    // The completion list after ".", offered at the cursor: Return or Tab (or a click) inserts
    // the highlighted member, Escape closes it, letters narrow it.
    QCompleter* completer() const { return completer_; }
    void showCompletions();

    // Open and Save through the platform's file dialogs (no filter, no default extension);
    // Cancel does nothing, a file that cannot be read or written is refused and the editor keeps
    // its text. The file chosen, empty after Cancel.
    QString openFile();
    QString saveFile();

private:
    void openCompletions();
    void filterCompletions();
    void insertCompletion(const QString& member);
    bool completionEvent(QObject* watched, QEvent* event);

    QCompleter* completer_ = nullptr;
    QObject* completionKeys_ = nullptr;  // hands the list's and the viewport's events to us
    int completionStart_ = -1;           // the position after the dot that opened the list
    bool inserting_ = false;
    QElapsedTimer clickedCompletion_;
    int markedLine_ = -1;
};

// The designed controls of a script window, children of the window (the buttons of the panel).
struct ScriptWindowControls {
    ScriptMemo* TMSFMXMemo1 = nullptr;
    QWidget* Panel1 = nullptr;
    QPushButton* runSpeedButton = nullptr;
    QPushButton* openSpeedButton = nullptr;
    QPushButton* saveSpeedButton = nullptr;
    QPushButton* copySpeedButton = nullptr;
    QPushButton* pasteSpeedButton = nullptr;
    QPushButton* undoSpeedButton = nullptr;
    QPushButton* redoSpeedButton = nullptr;
    QPushButton* closeSpeedButton = nullptr;
};

// The caption of a script window.
inline constexpr const char* scriptWindowCaption = "Scripting";
// The client area of a script window as designed, the panel's height and where its buttons sit.
constexpr QSize scriptWindowClientSize(586, 440);
constexpr int scriptPanelHeight = 72;
constexpr int scriptButtonWidth = 80;
constexpr int scriptButtonHeight = 25;
constexpr int scriptButtonMargin = 8;
// The left edge of a button column (0 Run, 1 Open/Save, 2 Copy/Paste, 3 Undo/Redo) and the top
// of a button row (0, 1).
int scriptButtonColumn(int column);
int scriptButtonRow(int row);

// Makes the controls on window at their designed places for the designed client size (the
// window places them as it resizes: the editor above the panel, the panel across the foot,
// Close at the panel's right end).
ScriptWindowControls makeScriptWindowControls(QWidget* window);
// Places the controls for the window's client size (the program's script window, which has no
// script to align them).
void placeScriptWindowControls(const ScriptWindowControls& c, const QSize& client);
