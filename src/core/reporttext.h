// Plain text of a report page for the clipboard.
#pragma once

#include <QString>

// Plain text of report markup: the exact tag "<br>" becomes CR LF, every tag beginning "<ind"
// (a tab stop) becomes one TAB, every other tag is dropped, and then every "&lt;" (any letter
// case) becomes "<". A tag runs from its "<" to the first ">" at least two characters further on,
// so "<>" does not close it. A "<" that no later ">" closes is copied as text, with everything
// after it.
QString htmltotext(const QString& text);
