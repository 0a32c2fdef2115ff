// The menu table: every command of the main window's menus in one place, with its caption
// path, handler name, window class, short cut, help line and action. The menu bar, the help
// page and the test driver are all built from it. A command whose window is not built yet has
// no action and shows disabled.
#pragma once

#include <QKeySequence>
#include <QString>
#include <functional>
#include <vector>

class TmainForm;

struct MenuCommand {
    QString path;         // captions joined by ">": "Multivariate>Ordination>Non-metric MDS"
    QString handler;      // "MenuItemNMDSClick"; the menu item's object name drops "Click"
    QString windowClass;  // "TnmdsForm", or empty for commands without a window
    QKeySequence shortcut;
    QString help;                         // one line for the help page
    std::function<void(TmainForm&)> run;  // empty: shown disabled
};

const std::vector<MenuCommand>& menuCommands();
// The command whose caption path is exactly path, or nullptr.
const MenuCommand* findMenuCommand(const QString& path);
// A command's caption on the help page: its path below the menu ("Ordination > PCA").
QString menuHelpCaption(const MenuCommand& c);
// The help page listing every command with its line, as report markup; the lines start
// descriptionX pixels from the left.
QString menuHelpMarkup(int descriptionX = 380);
