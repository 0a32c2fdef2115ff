// vorn-driver: a test tool that runs the program's own roads headlessly (the real main window,
// its menus and its windows, with every dialog answered from a queue) and prints what a user
// would copy, so that end-to-end tests can drive the menus from a command line.
//
//   vorn-driver [--locale NAME] [--open FILE] [--paste FILE] [--select RANGE]
//               [--answer TEXT | --answer-cancel]... [--command "Menu>Submenu>Item"]...
//               [--set NAME=VALUE]... [--click NAME]... [--svg DIR] [--dump-grid]
//               [--check-reports]
//
// Options run in the order given and may repeat (at least one --command, --open, --paste or
// --click is needed):
//   --locale NAME    the default locale from here on (en_US at start).
//   --open FILE      File > Open, the file dialog answered with FILE.
//   --paste FILE     the file's text to the clipboard, the grid's top-left corner cell selected,
//                    then Edit > Paste (first row -> column names, first column -> row names).
//   --select RANGE   "A1:C20" (column letters, data row numbers), "A:C" (whole columns), "all".
//   --answer TEXT    queues the reply to the next input box, confirmation ("OK", "Cancel",
//                    "Yes", "No") or file dialog (a path); --answer-cancel queues a cancel.
//                    With an empty queue input boxes and file dialogs are cancelled and a
//                    confirmation takes its default button.
//   --command PATH   the menu item whose captions match PATH exactly. The active window is then
//                    the visible window whose class is the command's window class, or the main
//                    window for commands without a window (such as the Edit commands); before
//                    any command it is the main window.
//   --set NAME=VALUE sets a named control of the active window, or selects an item of a list
//                    box or list view by its caption (see setControlValue).
//   --click NAME     clicks a named button of the active window (of the main window: its tool
//                    buttons, such as cutButton or selectallButton).
//   --svg DIR        at the end, writes each graph page of the active window as DIR/pageN.svg
//                    (N = the page's position, from 1).
//   --dump-grid      at the end, prints the main grid (see dumpGrid).
//   --check-reports  at the end, prints how every report of the active window lies on its page
//                    at the window's size (see printReportFit).
//
// Output: every message box in order as "ERROR: text", "WARNING: text" or "INFO: text"
// (information, confirmation and plain boxes), then each page of the active window (see
// printWindowPages), then the grid dump, then the reports' fit. One line per item; a line break
// inside a label or graph text is written as a backslash and "n".
//
// With VORN_DRIVER_REPORT_FIT set to a file, every run appends the reports' fit to it, under a
// line "### NAME: arguments" (NAME as in the record mode below), so that one run of the
// end-to-end tests checks every report they open:
//   VORN_DRIVER_REPORT_FIT=/tmp/fit.txt QT_QPA_PLATFORM=offscreen:configfile=SCREEN
//   build/tests_app --gtest_filter='*EndToEnd*:*E2e*'
// with SCREEN a screen large enough for every window's designed size (the census tool's
// screen.json); then look in the file for "broken row" and "out of reach".
//
// Exit codes: 0 when the commands ran (even if they showed error boxes); 2 for bad arguments,
// an unknown command, an unreadable range or an unknown control or value (the reason on the
// error stream); 3 after printing "DISABLED: " + path for a disabled menu item.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/dialogs.h"

class QTextStream;
class QWidget;
class TbaseForm;
class TmainForm;

enum DriverExit { driverOk = 0, driverBadArguments = 2, driverDisabled = 3 };

// Runs the options in args (without the program's name) on a fresh main window, on the
// application that exists. Installs its own recording dialog handler and restores the previous
// handler and the default locale when done.
int runDriver(const QStringList& args, QTextStream& out, QTextStream& err);
// The same with argument errors on the standard error stream.
int runDriver(const QStringList& args, QTextStream& out);

// "ERROR: ", "WARNING: " or "INFO: " and the text, one line per box.
void printMessages(const std::vector<RecordingDialogHandler::Message>& messages, QTextStream& out);

// Every page in order, as:
//   === <caption>
//   the Copy text of a report or table page (line ends as "\n");
//     for a graph page "graph: N objects" ("graph: no display list" when the window set no
//     graph hooks), then "graph <kind>: <text>" for each text the graph shows (kinds "text",
//     "ternary label", "category", "x axis", "y axis", "legend", "top label", "title": see
//     graphtexts in graphics/plotform.h); for a picture page "picture";
//   side report: <objectName>: <line>   each line of the Copy text of every other report
//                                       control on the page;
//   label: <objectName>: <text>          each label with a text that the page shows (rich text
//                                       as plain text; the objectName may be empty);
// side reports and labels in the order they were made, hidden ones left out. After the pages,
//   window label: <objectName>: <text>   each such label of the window outside its pages (side
//                                       panel, foot).
void printWindowPages(const TbaseForm& form, QTextStream& out);

// For each report control of the window's pages (each page brought to the front in turn, as it
// is laid out only when it shows):
//   report fit: <caption>: <objectName>: page W px, widest line R px; B broken rows, P lines
//               past the page, O out of reach
// then a line "...: broken row: <text>" for each row with tab stops laid out on more than one
// line, "...: past the page: <text>" for each line the page shows by scrolling sideways, and
// "...: out of reach: <text>" for each line that no scrolling shows (see THTMLText::fit).
void printReportFit(TbaseForm& form, QTextStream& out);

// Writes every graph page that has graph hooks as dir/pageN.svg; returns the paths that could
// not be written.
QStringList saveGraphPages(const TbaseForm& form, const QString& dir);

// The visible, not closed window whose class name is className, or nullptr.
QWidget* visibleWindowOfClass(const QString& className);

// The control named name in window (or in one of its detached pages, not in the windows it
// owns) that --set can set (line edit, check box or radio button, combo box, spin box, list box
// or list view), or nullptr.
QWidget* findSettableControl(QWidget* window, const QString& name);

// Sets a control as a user would, so that its change handler runs:
//   line edit   setText(value), then its editingFinished signal;
//   check box   "1" or "0" (radio buttons too): setChecked, whose toggled signal runs the
//               handler;
//   combo box   setCurrentIndex to the item whose text is value, else to the index value
//               (from 0) - an item text wins over an index;
//   spin box    setValue(value), the number in C notation ("2", "0.5") within its range;
//   list box or list view (QListView, QTreeView and their item widgets)
//               selects the top-level item whose caption (text of the first column) is value,
//               as a click does: it becomes the current item and the selection, or joins the
//               selection of a multiple-selection list.
// As for a user, a value equal to the present one changes nothing and runs no handler (the
// line edit's editingFinished runs always). Returns false when the value does not fit.
bool setControlValue(QWidget* control, const QString& value);
// findSettableControl and setControlValue; false when either fails.
bool setControl(QWidget* window, const QString& name, const QString& value);

// Clicks the button named name in window (or in a detached page), not in the windows it owns;
// false when there is none. A disabled button ignores the click, as it does for a user.
bool clickControl(QWidget* window, const QString& name);

// The main grid as TAB-separated lines: the type row (grid row 1), the name row (grid row 2)
// and the data rows up to the last filled one, each from grid column 1 (colour, symbol, row
// name) to the last filled data column.
void dumpGrid(const TmainForm& form, QTextStream& out);
