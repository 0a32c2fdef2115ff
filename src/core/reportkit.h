// The small kit every report builder writes its markup with: numbers in general format (with
// "?" for a value that has no definition), escaped names, tab stops and the usual label/value
// lines. Report builders are plain functions from a result struct to markup; they use this kit
// so that every report writes a number, a name and a line alike.
#pragma once

#include <QString>
#include <QStringList>

#include "core/arrays.h"
#include "core/numtext.h"

namespace report {

// The tab stops most reports use, in pixels from the left.
inline constexpr int tab100 = 100;
inline constexpr int tab150 = 150;
inline constexpr int tab200 = 200;
inline constexpr int tab250 = 250;
inline constexpr int tab300 = 300;
inline constexpr int tab310 = 310;
inline constexpr int tab350 = 350;
inline constexpr int tab450 = 450;

// A number in general format with the given significant digits in the user's locale; "?" for
// NaN, an infinity or the missing-value code.
QString num(double v, int digits = 5);
// A whole number.
QString count(long long n);
// "(lo hi)": an interval as the reports write it.
QString interval(double lo, double hi, int digits = 5);

// A user's text (a column or row name) as markup: "<" would open a tag.
QString esc(const QString& text);

// "<ind x="x">": continue at x pixels from the left.
QString tab(int x);
inline QString bold(const QString& markup) {
    return "<b>" + markup + "</b>";
}
inline QString italic(const QString& markup) {
    return "<i>" + markup + "</i>";
}
inline const QString br = QStringLiteral("<br>");

// "<b>label</b><ind x="x">value": a bold label and its value at a tab stop. label is markup.
QString labelValue(const QString& label, const QString& value, int x = tab100);
// The same, ended by a line break.
QString line(const QString& label, const QString& value, int x = tab100);

// A page whose typed count or parameter can't be used shows the message alone.
QString messagePage(const QString& message);

// A results table of numbers whose texts are written when asked for (a grid of many thousands
// of cells keeps its numbers, not a text per cell): columns and rows with the header row and
// column included; cell (0, 0) is corner, (c, 0) columnNames[c - 1], (0, r) rowNames[r - 1],
// and the others num(values[r][c], digits), empty where values holds no such cell. The decimal
// separator is the locale's when the table is made (looked up once, not once per cell).
struct NumberTable {
    int columns = 0, rows = 0;
    QString corner;
    QStringList columnNames;
    QStringList rowNames;
    TarrayDD values;  // [row][column] from 1
    int digits = 5;
    QChar decimalPoint = localeDecimalPoint();
    QString operator()(int column, int row) const;
    // The length of operator()(column, row), and the text appended to out, without making
    // the text of a number.
    qsizetype textLength(int column, int row) const;
    void appendText(int column, int row, QString& out) const;
};

}  // namespace report
