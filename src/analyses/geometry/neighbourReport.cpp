/*
 * Formats a finished nearest-neighbour result as marked-up text with a verdict, and as rows of
 * text for the table.
 */
#include "analyses/geometry/neighbourReport.h"

#include "core/reportkit.h"

namespace neighbour {

// Needs a result with a positive area, since the density divides by it.
QString neighbourReport(const NeighbourResult& r) {
    using report::num;
    const QString at = "<ind x=\"130\">";
    QString s;
    s += "<b>Number of points:</b>" + at + num(r.N) + "<br>";
    s += "<b>Area:</b>" + at + num(r.area) + "<br>";
    s += "<b>Mean density:</b>" + at + num(r.N / r.area) + "<br><br>";
    // Decoded as UTF-8 below because the last text contains a character outside ASCII.
    const char* edge = r.edge == Edge::None         ? "no"
                       : r.edge == Edge::WrapAround ? "wrap-around"
                                                    : "Donnelly\u00b4s";
    s += QString("<b>Nearest neighbours analysis with ") + QString::fromUtf8(edge) +
         " edge correction</b><br>";
    s += "<b>Mean distance:</b>" + at + num(r.dmean) + "<br>";
    s += "<b>Expected distance:</b>" + at + num(r.delta) + "<br>";
    s += "<b><i>R</i> :</b>" + at + num(r.R) + "<br>";
    s += "<b><i>Z</i> :</b>" + at + num(r.Z) +
         "<ind x=\"260\"><b><i>p</i> (random):</b><ind x=\"390\">" + num(r.p) + "<br><br>";
    // p is two-sided, so it tells only whether the pattern departs from randomness; R gives the
    // direction. With p = 0.01, an R of 0.7 reports clustering and 1.3 overdispersion.
    if (r.p >= 0.05) {
        s += "The null hypothesis of a random pattern (Poisson process)<br>";
        s += "can not be rejected at <i>p</i>&lt;0.05<br>";
    } else if (r.R < 1) {
        s += "There is statistically significant clustering<br>";
    } else {
        s += "There is statistically significant overdispersion<br>";
    }
    return s;
}

// Rows follow the order of the points, from index 1 because element 0 holds no point.
QList<QStringList> neighbourTable(const NeighbourResult& r) {
    QList<QStringList> rows;
    rows.append(QStringList{"Direction", "Distance"});
    for (int i = 1; i <= r.N; ++i)
        rows.append(QStringList{report::num(r.direction[std::size_t(i)], 6),
                                report::num(r.nndists[std::size_t(i)], 6)});
    return rows;
}

}  // namespace neighbour
