// Pictures of the main window's Edit buttons (Cut, Copy, Paste, Select all), drawn by the program
// so that the buttons have one on a desktop whose icon theme is missing or lacks the names.
#pragma once

#include <QIcon>
#include <QString>

namespace editicons {

// The picture the program draws for the theme name "edit-cut", "edit-copy", "edit-paste" or
// "edit-select-all" (null for any other name), at 16, 24, 32 and 48 pixels.
QIcon drawn(const QString& themeName);

// The icon theme's picture of that name, or the drawn one where the theme has none.
QIcon icon(const QString& themeName);

}  // namespace editicons
