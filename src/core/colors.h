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
constexpr TAlphaColor claOrange = 0xFFFFA500;
constexpr TAlphaColor claYellow = 0xFFFFFF00;
constexpr TAlphaColor claBrown = 0xFFA52A2A;
constexpr TAlphaColor claPink = 0xFFFFC0CB;
constexpr TAlphaColor claLime = 0xFF00FF00;
constexpr TAlphaColor claLightGreen = 0xFF90EE90;
constexpr TAlphaColor claOlive = 0xFF808000;
constexpr TAlphaColor claTeal = 0xFF008080;
constexpr TAlphaColor claNavy = 0xFF000080;
constexpr TAlphaColor claSkyBlue = 0xFF87CEEB;
constexpr TAlphaColor claLightBlue = 0xFFADD8E6;
constexpr TAlphaColor claFuchsia = 0xFFFF00FF;
constexpr TAlphaColor claSilver = 0xFFC0C0C0;
constexpr TAlphaColor claLightGray = 0xFFD3D3D3;
