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

}  // namespace

QString NumberTable::operator()(int column, int row) const {
    if (column < 0 || column >= columns || row < 0 || row >= rows) return QString();
    if (row == 0) return column == 0 ? corner : columnNames.value(column - 1);
    if (column == 0) return rowNames.value(row - 1);
    if (std::size_t(row) >= values.size() || std::size_t(column) >= values[std::size_t(row)].size())
        return QString();
    const double v = values[std::size_t(row)][std::size_t(column)];
    if (!std::isfinite(v) || v == missing) return QStringLiteral("?");
    return floatToStrG(v, digits, decimalPoint);
}

qsizetype NumberTable::textLength(int column, int row) const {
    double v = 0;
    switch (cellKind(*this, column, row, v)) {
        case CellKind::Name:
            return (*this)(column, row).size();
        case CellKind::Empty:
            return 0;
        case CellKind::Number:
            break;
    }
    if (!std::isfinite(v) || v == missing) return 1;  // "?"
    char16_t text[maxFloatCharsG];
    return floatToCharsG(v, digits, decimalPoint.unicode(), text);
}

void NumberTable::appendText(int column, int row, QString& out) const {
    double v = 0;
    switch (cellKind(*this, column, row, v)) {
        case CellKind::Name:
            out += (*this)(column, row);
            return;
        case CellKind::Empty:
            return;
        case CellKind::Number:
            break;
    }
    if (!std::isfinite(v) || v == missing) {
        out += QLatin1Char('?');
        return;
    }
    char16_t text[maxFloatCharsG];
    const int n = floatToCharsG(v, digits, decimalPoint.unicode(), text);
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
