#include "core/reportkit.h"

#include <cmath>

#include "core/arrays.h"
#include "core/numtext.h"

namespace report {

QString num(double v, int digits) {
    if (!std::isfinite(v) || v == missing) return QStringLiteral("?");
    return floatToStrG(v, digits);
}

namespace {

// What a cell of a number table holds: a name (or nothing, outside the table), no value, or a
// number, v.
enum class CellKind { Name, Empty, Number };

CellKind cellKind(const NumberTable& t, int column, int row, double& v) {
    if (column <= 0 || column >= t.columns || row <= 0 || row >= t.rows) return CellKind::Name;
    if (std::size_t(row) >= t.values.size() ||
        std::size_t(column) >= t.values[std::size_t(row)].size())
        return CellKind::Empty;
    v = t.values[std::size_t(row)][std::size_t(column)];
    return CellKind::Number;
}

// The text of a name cell: the corner, a column's or a row's name; empty outside the table.
QString nameText(const NumberTable& t, int column, int row) {
    if (column < 0 || column >= t.columns || row < 0 || row >= t.rows) return QString();
    if (row == 0) return column == 0 ? t.corner : t.columnNames.value(column - 1);
    return t.rowNames.value(row - 1);
}

// The characters of a number cell in text (at least maxFloatCharsG of room), returning their
// count: "?" for the missing-value code and for a value that has no definition.
int numberChars(const NumberTable& t, double v, char16_t* text) {
    if (v == missing) {
        text[0] = u'?';
        return 1;
    }
    return floatToCharsG(v, t.digits, t.decimalPoint.unicode(), text);
}

}  // namespace

QString NumberTable::operator()(int column, int row) const {
    double v = 0;
    switch (cellKind(*this, column, row, v)) {
        case CellKind::Name:
            return nameText(*this, column, row);
        case CellKind::Empty:
            return QString();
        case CellKind::Number:
            break;
    }
    char16_t text[maxFloatCharsG];
    const int n = numberChars(*this, v, text);
    return QString(reinterpret_cast<const QChar*>(text), n);
}

qsizetype NumberTable::textLength(int column, int row) const {
    double v = 0;
    switch (cellKind(*this, column, row, v)) {
        case CellKind::Name:
            return nameText(*this, column, row).size();
        case CellKind::Empty:
            return 0;
        case CellKind::Number:
            break;
    }
    char16_t text[maxFloatCharsG];
    return numberChars(*this, v, text);
}

void NumberTable::appendText(int column, int row, QString& out) const {
    double v = 0;
    switch (cellKind(*this, column, row, v)) {
        case CellKind::Name:
            out += nameText(*this, column, row);
            return;
        case CellKind::Empty:
            return;
        case CellKind::Number:
            break;
    }
    char16_t text[maxFloatCharsG];
    const int n = numberChars(*this, v, text);
    out.append(reinterpret_cast<const QChar*>(text), n);
}

QString count(long long n) {
    return QString::number(n);
}

QString interval(double lo, double hi, int digits) {
    return "(" + num(lo, digits) + " " + num(hi, digits) + ")";
}

QString esc(const QString& text) {
    QString s = text;
    return s.replace('<', QStringLiteral("&lt;"));
}

QString tab(int x) {
    return "<ind x=\"" + QString::number(x) + "\">";
}

QString labelValue(const QString& label, const QString& value, int x) {
    return bold(label) + tab(x) + value;
}

QString line(const QString& label, const QString& value, int x) {
    return labelValue(label, value, x) + br;
}

QString messagePage(const QString& message) {
    return message + br;
}

}  // namespace report
