// Named colours and their texts, as the grid's colour column and the data files write them:
// a name such as "Black" or "SkyBlue", or "#" followed by the ARGB value in hexadecimal.
#pragma once

#include <QString>
#include <QStringList>

#include "core/arrays.h"

// Converts a colour text (a name in any letter case, or "#AARRGGBB" / "#RRGGBB", also with
// "$") to a colour; false when the text names no colour.
bool stringToAlphaColor(const QString& text, TAlphaColor& color);
// The colour of a text, or opaque black when the text names no colour.
TAlphaColor colorOrBlack(const QString& text);
// The name of a colour ("Black"), or "#AARRGGBB" for a colour without a name.
QString alphaColorToString(TAlphaColor color);
// Every colour name, in the order the colour editor offers them.
const QStringList& alphaColorNames();

constexpr TAlphaColor claBlack = 0xFF000000;
constexpr TAlphaColor claWhite = 0xFFFFFFFF;
constexpr TAlphaColor claBlue = 0xFF0000FF;
constexpr TAlphaColor claAntiqueWhite = 0xFFFAEBD7;
constexpr TAlphaColor claRed = 0xFFFF0000;
constexpr TAlphaColor claGreen = 0xFF008000;
constexpr TAlphaColor claGray = 0xFF808080;
constexpr TAlphaColor claMaroon = 0xFF800000;
constexpr TAlphaColor claAqua = 0xFF00FFFF;
constexpr TAlphaColor claPurple = 0xFF800080;
