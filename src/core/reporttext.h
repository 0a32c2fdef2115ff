// Plain text of a report page for the clipboard.
#pragma once

#include <QString>

#include <QStringView>

// Plain text of report markup: the exact tag "<br>" becomes CR LF, every tag beginning "<ind"
// (a tab stop) becomes one TAB, every other tag is dropped, and then every character entity
// (readEntity) becomes its character, in one left-to-right pass. A tag runs from its "<" to the
// first ">" at least two characters further on, so "<>" does not close it. A "<" that no later
// ">" closes is copied as text, with everything after it.
QString htmltotext(const QString& text);

// The character entity at the start of text, appended to out as its character: "&lt;" (any
// letter case), "&gt;", "&amp;", "&quot;", "&apos;", "&nbsp;" and the numeric "&#N;" and
// "&#xH;" of any character but NUL and the surrogates. Returns the number of characters the
// entity takes, 0 (out unchanged) when text does not start with one.
int readEntity(QStringView text, QString& out);
