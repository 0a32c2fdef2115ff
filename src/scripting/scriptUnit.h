// The script window: the editor in which scripts are written, loaded, saved and run. It owns
// the interpreter, registers the script routines with it once, and runs the editor's text
// against the main window's selection and grid, writing into the script output window. Made at
// start-up and kept for the whole run; closing it hides it. Its editor and buttons are those of
// every script window (scripteditor.h): a window a script makes of this class has them too, and
// its Run runs that window's text here, once no script runs.
//
// What a script can reach is what is registered here: the routines, the constants, the classes
// of scriptobjects.h, and the routines of dynamic libraries it declares itself. A running script
// can be stopped with the Stop button or Escape; Run is disabled while a script runs.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/arrays.h"
#include "core/colors.h"
#include "scripting/interp/scriptinterp.h"
#include "scripting/scripteditor.h"

class QCompleter;
class ScriptMemo;
class ScriptObjects;
class QPushButton;
class TmainForm;
class TscriptoutputForm;

class TscriptForm : public QWidget {
    Q_OBJECT
public:
    explicit TscriptForm(TmainForm* owner);
    ~TscriptForm() override;

    // Shows the window (no other effect).
    void execute();

    void runSpeedButtonClick();
    void stopSpeedButtonClick();
    void openSpeedButtonClick();
    void saveSpeedButtonClick();
    void copySpeedButtonClick();
    void pasteSpeedButtonClick();
    void undoSpeedButtonClick();
    void redoSpeedButtonClick();
    void closeSpeedButtonClick();

    // The colour of a script colour number (0 black ... 7 brown; others black).
    static TAlphaColor inttocolor(int col);
    // Marks an editor line (from 0) as the line of an error, or removes the mark.
    void SetBreakPoint(int line, bool on) { sourceMemo->SetBreakPoint(line, on); }
    bool isMarked(int line) const { return sourceMemo->isMarked(line); }
    bool running() const { return Scripter.running(); }
    // The editor's completion list after "." (see ScriptMemo).
    QCompleter* completer() const { return sourceMemo->completer(); }
    void showCompletions() { sourceMemo->showCompletions(); }
    // The run sequence for the text of editor, of this window or of a window a script made of
    // this class (whose lasterrorline is errorLine); refused with runningRefusal while a script
    // runs.
    void runScriptOf(ScriptMemo& editor, int& errorLine);
    static const char* const runningRefusal;

    script::Interpreter Scripter;
    int lasterrorline = -1;
    TmyarrayP selectedarr;

    // The controls every script window has (scripteditor.h), and Stop, this window's own.
    const ScriptWindowControls controls;
    ScriptMemo* const sourceMemo;
    QWidget* const buttonPanel;
    QPushButton* const runSpeedButton;
    QPushButton* const openSpeedButton;
    QPushButton* const saveSpeedButton;
    QPushButton* const copySpeedButton;
    QPushButton* const pasteSpeedButton;
    QPushButton* const undoSpeedButton;
    QPushButton* const redoSpeedButton;
    QPushButton* const closeSpeedButton;
    QPushButton* stopSpeedButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Escape while a script runs stops it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void registerRoutines();
    TscriptoutputForm* output();
    // The selection copy of this run, fetched on first use; false (after the main window's
    // box) when there is no usable selection.
    bool selection();
    // Processes pending events now and then during a run; true when the run is to stop.
    bool pollRun();
    // One run (or one handler of a window a run left open): the selection copy fetched on use
    // and handed back after, Run disabled and Stop and Escape stopping it meanwhile.
    script::Interpreter::Outcome runPhase(
        const std::function<script::Interpreter::Outcome()>& phase);
    // After a run, before the windows are touched again: its objects are freed unless a window
    // it showed stays open, its variables too when it ran out of memory.
    void endRun(const script::Interpreter::Outcome& outcome);
    // A compile or run-time error: the message with its line, the line marked in the editor
    // whose text ran.
    void showRunError(const script::Interpreter::Outcome& outcome);
    // A handler of a window the last run left open, run after that run.
    bool runAfterItsRun(const script::Value& handler, std::vector<script::Value>& args,
                        const script::Interpreter::EventCheck& check);

    void textoutProc(script::VirtualMachine& vm);
    void sleepProc(script::VirtualMachine& vm);
    void spreadsheetarrayProc(script::VirtualMachine& vm);
    void spreadsheetgroupsProc(script::VirtualMachine& vm);
    void spreadsheetsymbolsProc(script::VirtualMachine& vm);
    void spreadsheetrowlabelsProc(script::VirtualMachine& vm);
    void spreadsheetcolumnlabelsProc(script::VirtualMachine& vm);
    void spreadsheetcolumnProc(script::VirtualMachine& vm);
    void spreadsheetsetProc(script::VirtualMachine& vm);
    void MessageDlgProc(script::VirtualMachine& vm);

    TmainForm* main_;
    std::unique_ptr<ScriptObjects> objects_;
    bool stopRequested_ = false;
    // The editor whose text the last run ran, and its error line.
    QPointer<ScriptMemo> runMemo_;
    int* runErrorLine_ = nullptr;
    qint64 lastEvents_ = 0;
};

// The script window of the run.
extern QPointer<TscriptForm> scriptForm;
// The script window of owner (the main window), made when the run has none yet.
TscriptForm* startupScriptForm(TmainForm* owner);
