/*
 * Turns computed samples and their bootstrap bounds into the text of the indices grid. gridColumns
 * builds the table column by column, header cell first, and leaves each cell to valueCell or
 * boundCell, which show the two whole-number indices as counts and the others through report::num.
 */
#include "analyses/diversity/diversityReport.h"

#include "core/reportkit.h"

namespace diversity {

namespace {

// A count as a whole number.
QString wholeText(double v) {
    return std::isfinite(v) ? report::count((long long)std::floor(v)) : QStringLiteral("?");
}

QString valueCell(const SampleIndices& s, Index i) {
    switch (i) {
        case Index::TaxaS:
            return report::count(s.S);
        case Index::Individuals:
            return report::count(s.N);
        // Pielou's J has no value for a single taxon: the cell stays empty.
        case Index::Equitability:
            return s.S <= 1 ? QString() : report::num(gridValue(s, i), 4);
        default:
            return report::num(gridValue(s, i), 4);
    }
}

// Bounds are doubles even for the two count indices, so those pass through wholeText: 12.7 shows
// as 12.
QString boundCell(double bound, Index i) {
    if (i == Index::TaxaS || i == Index::Individuals) return wholeText(bound);
    return report::num(bound, 4);
}

}  // namespace

std::vector<QStringList> gridColumns(const QStringList& names,
                                     const std::vector<SampleIndices>& samples,
                                     const std::vector<Bounds>& bounds) {
    std::vector<QStringList> columns;
    columns.push_back(QStringList{QString()} + gridHeaders());
    // samples and bounds run in parallel, and bounds is indexed without a check, so it needs an
    // entry for every sample.
    for (std::size_t k = 0; k < samples.size(); ++k) {
        QStringList value{names.value(int(k))}, lower{"Lower"}, upper{"Upper"};
        for (int r = 0; r < nindices; ++r) {
            const Index i = Index(r);
            value << valueCell(samples[k], i);
            lower << boundCell(bounds[k].lower[std::size_t(r)], i);
            upper << boundCell(bounds[k].upper[std::size_t(r)], i);
        }
        columns.push_back(value);
        columns.push_back(lower);
        columns.push_back(upper);
    }
    return columns;
}

}  // namespace diversity
