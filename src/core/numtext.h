// Number texts: how values are written into reports, grids and files, and how typed texts are
// read back. One rule for the whole program, so that every window writes numbers alike.
#pragma once

#include <QChar>
#include <QString>

#include "core/arrays.h"

// General format with `digits` significant digits (1..17), the run-time library's rule:
// the value is rounded to `digits` significant digits (halves away from zero); it is written in
// fixed notation when the rounded value has at most `digits` digits before the point and is at
// least 0.00001 in magnitude, else in scientific notation "1.2346E5", "1.5E-7" (no "+", no
// leading zeros in the exponent). Trailing zeros and a bare point are dropped; 0 is "0".
// NaN and infinities, which no report, grid or graph may show as a number, come out as "?".
// Uses the decimal separator of the user's locale (QLocale()); no group separators.
QString floatToStrG(double x, int digits);
// The same with an explicit decimal separator (the graph engine writes with a point).
QString floatToStrG(double x, int digits, QChar decimalPoint);
// floatToStrG written into out, which has room for maxFloatCharsG characters, without making a
// string: returns the number of characters.
inline constexpr int maxFloatCharsG = 32;
int floatToCharsG(double x, int digits, char16_t decimalPoint, char16_t* out);
// The decimal separator of the user's locale, as floatToStrG(x, digits) writes it.
QChar localeDecimalPoint();

// Reads a number typed into a cell or an edit box, in the user's locale. Accepted:
// optional blanks around [sign]digits[separator[digits]][E|e[sign]digits], and also a number
// that starts with the separator (".5"). No group separators, no "INF"/"NAN", no hex.
// Returns false, leaving value unchanged, for anything else and for values beyond the range
// of a Double; values below the smallest Double become 0.
bool tryStrToFloat(const QString& s, double& value);
bool tryStrToFloat(const QString& s, double& value, QChar decimalPoint);

// Normalises a cell text before it is read as a number: blanks and control characters off both
// ends, letters upper-cased, the other decimal separator turned into decimalPoint, and a text
// that is exactly "A", "T", "C", "G" or "U" (a nucleotide) into "1", "2", "3", "4" or "2".
void changecommas(QString& s, QChar decimalPoint);
