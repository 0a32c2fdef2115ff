#include "core/reportkit.h"

#include <cmath>

#include "core/arrays.h"
#include "core/numtext.h"

namespace report {

QString num(double v, int digits) {
    if (!std::isfinite(v) || v == missing) return QStringLiteral("?");
    return floatToStrG(v, digits);
}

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
