/*
 * Reads a report once, in the constructor, into a map from label to list of values, and notes
 * labels in order of first appearance; the accessors only look things up. value() and interval()
 * convert what text() returns, so an absent entry reaches them as an empty string and comes out as
 * NaN.
 */
#include "support/reportvalues.h"

#include <QLocale>
#include <cmath>

#include "core/reporttext.h"

namespace testkit {

namespace {

bool isLabel(const QString& cell) {
    return cell.trimmed().endsWith(':');
}

// Needs a cell that isLabel() accepts, since chop(1) drops the last character whatever it is.
QString key(const QString& cell) {
    QString k = cell.trimmed();
    k.chop(1);
    return k.trimmed();
}

double toNumber(const QString& text) {
    bool ok = false;
    // Uses the default locale at the time of the call: under de_DE "0,5" reads as 0.5.
    const double v = QLocale().toDouble(text.trimmed(), &ok);
    return ok ? v : NAN;
}

}  // namespace

ReportValues::ReportValues(const QString& markup) : plain_(htmltotext(markup)) {
    for (const QString& line : plain_.split("\r\n")) {
        const QStringList cells = line.split('\t');
        for (int i = 0; i < cells.size(); ++i) {
            if (!isLabel(cells[i])) continue;
            const QString k = key(cells[i]);
            if (!values_.contains(k)) order_ << k;
            // In "A:", "B:", "5" A gets an empty value and B gets 5, so occurrence numbers still
            // count every appearance.
            const bool hasValue = i + 1 < cells.size() && !isLabel(cells[i + 1]);
            values_[k] << (hasValue ? cells[i + 1].trimmed() : QString());
        }
    }
}

QString ReportValues::text(const QString& label, int occurrence) const {
    return values_.value(label).value(occurrence);
}

double ReportValues::value(const QString& label, int occurrence) const {
    return toNumber(text(label, occurrence));
}

std::pair<double, double> ReportValues::interval(const QString& label, int occurrence) const {
    QString t = text(label, occurrence);
    if (!t.startsWith('(') || !t.endsWith(')')) return {NAN, NAN};
    const QStringList parts = t.mid(1, t.size() - 2).split(' ', Qt::SkipEmptyParts);
    if (parts.size() != 2) return {NAN, NAN};
    return {toNumber(parts[0]), toNumber(parts[1])};
}

int ReportValues::count(const QString& label) const {
    return int(values_.value(label).size());
}

}  // namespace testkit
