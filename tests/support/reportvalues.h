// Reads the numbers of a report page by their labels, so that window tests compare values and
// not whole markup strings. The markup is turned into its plain text (as Copy gives it); on each
// line, a cell ending in ":" is a label and the next cell that is not a label is its value. A
// label that occurs more than once ("p (same mean)" on several lines) keeps its values in order.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <utility>

namespace testkit {

class ReportValues {
public:
    explicit ReportValues(const QString& markup);

    // The text of the label's occurrence-th value ("" when there is none). Labels are given
    // without their closing colon and surrounding blanks: "p (same mean)", "Mean".
    QString text(const QString& label, int occurrence = 0) const;
    // The same as a number; NaN when absent or not a number ("?").
    double value(const QString& label, int occurrence = 0) const;
    // An interval "(lo hi)" as two numbers (NaN where absent).
    std::pair<double, double> interval(const QString& label, int occurrence = 0) const;
    int count(const QString& label) const;
    QStringList labels() const { return order_; }
    // The plain text the values were read from, for failure messages.
    const QString& plain() const { return plain_; }

private:
    QMap<QString, QStringList> values_;
    QStringList order_;
    QString plain_;
};

}  // namespace testkit
