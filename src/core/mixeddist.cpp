// The mixed-data measure and its per-type measure lists.
#include "core/mixeddist.h"

#include <algorithm>

#include "core/distancekit.h"
#include "core/messages.h"

namespace {

// The position of a type here is its index in part[] in distmixed, where both loops over the four
// types go by this order.
constexpr MixedType allTypes[] = {MixedType::Continuous, MixedType::Ordinal, MixedType::Nominal,
                                  MixedType::Binary};

// Picks the measure number the caller chose for the type. Binary leaves the switch and is answered
// by the last return, so each path yields a value.
int measureOf(MixedType type, const MixedMeasures& m) {
    switch (type) {
        case MixedType::Continuous:
            return m.contmeasure;
        case MixedType::Ordinal:
            return m.ordmeasure;
        case MixedType::Nominal:
            return m.nommeasure;
        case MixedType::Binary:
            break;
    }
    return m.binmeasure;
}

}  // namespace

int MixedTypeCounts::of(MixedType type) const {
    switch (type) {
        case MixedType::Continuous:
            return numcont;
        case MixedType::Ordinal:
            return numord;
        case MixedType::Nominal:
            return numnom;
        case MixedType::Binary:
            break;
    }
    return numbin;
}

// Matches the whole text exactly, so "ordinal" or an empty text gives false. On false, type is
// left as it was, and callers must not read it.
bool mixedTypeOf(const QString& datatype, MixedType& type) {
    if (datatype == QLatin1String("-"))
        type = MixedType::Continuous;
    else if (datatype == QLatin1String("Ordinal"))
        type = MixedType::Ordinal;
    else if (datatype == QLatin1String("Nominal"))
        type = MixedType::Nominal;
    else if (datatype == QLatin1String("Binary"))
        type = MixedType::Binary;
    else
        return false;
    return true;
}

// Texts that name no type are skipped, so the four counts can add up to less than the length of
// the list.
MixedTypeCounts counttypes(const QStringList& datatypes) {
    MixedTypeCounts counts;
    for (const QString& t : datatypes) {
        MixedType type;
        if (!mixedTypeOf(t, type)) continue;
        switch (type) {
            case MixedType::Continuous:
                ++counts.numcont;
                break;
            case MixedType::Ordinal:
                ++counts.numord;
                break;
            case MixedType::Nominal:
                ++counts.numnom;
                break;
            case MixedType::Binary:
                ++counts.numbin;
                break;
        }
    }
    return counts;
}

// The lists are built once, on the first call, and the returned reference stays valid for the run
// of the program. A measure number is a position in its list, so inserting or reordering items
// changes what a given number selects.
const std::vector<MixedMeasureItem>& mixedMeasureItems(MixedType type) {
    using S = SimilarityIndex;
    auto item = [](S index) { return MixedMeasureItem{similarityIndexName(index), index}; };
    static const std::vector<MixedMeasureItem> continuous = {
        item(S::Gower),    item(S::Chord),     item(S::BrayCurtis),  item(S::Cosine),
        item(S::Morisita), item(S::Horn),      item(S::Correlation), item(S::Rho),
        item(S::Dice),     item(S::Jaccard),   item(S::Ochiai),      item(S::Kulczynski),
        item(S::Simpson),  item(S::RaupCrick), item(S::Hamming),     item(S::JukesCantor),
        item(S::Kimura),   item(S::TajimaNei)};
    // The same index can carry a different text in another list: here the text of Hamming is
    // written out, not taken from similarityIndexName.
    static const std::vector<MixedMeasureItem> ordinal = {
        item(S::Gower), item(S::Correlation), item(S::Rho),
        MixedMeasureItem{QStringLiteral("Hamming"), S::Hamming}, item(S::Chord)};
    static const std::vector<MixedMeasureItem> nominal = {item(S::Hamming), item(S::JukesCantor),
                                                          item(S::Kimura), item(S::TajimaNei)};
    static const std::vector<MixedMeasureItem> binary = {
        item(S::Jaccard), item(S::Dice),      item(S::Ochiai), item(S::Kulczynski),
        item(S::Simpson), item(S::RaupCrick), item(S::Hamming)};
    switch (type) {
        case MixedType::Continuous:
            return continuous;
        case MixedType::Ordinal:
            return ordinal;
        case MixedType::Nominal:
            return nominal;
        case MixedType::Binary:
            break;
    }
    return binary;
}

// Works type by type: the columns of one type are copied into a matrix of their own, measured into
// part[t], and the four parts are then averaged with the column counts as weights.
void distmixed(const Tmyarray& a, TarrayDD& dist, int n, int ncols, const QStringList& datatypes,
               int& err, const MixedMeasures& measures) {
    if (!distkit::prepare(a, dist, n, ncols, err)) return;

    // The types of the columns in use (a list longer than ncols does not add columns).
    const QStringList types = datatypes.mid(0, std::max(ncols, 0));

    // The counts are also the weights of the average. A type that fails has its count set to 0
    // below, which takes it out of both the sum and the divisor.
    MixedTypeCounts counts = counttypes(types);
    TarrayDD part[4];
    for (int t = 0; t < 4; ++t) {
        const MixedType type = allTypes[t];
        const int m = counts.of(type);
        if (m == 0) continue;
        Tmyarray work;
        work.arr = newMatrix(n, m);
        int col = 0;
        // Packs the columns of this type side by side. With types "-", "Nominal", "-" the
        // continuous matrix gets columns 1 and 3 as its columns 1 and 2. Matrix columns count from
        // 1, the list from 0.
        for (int c = 1; c <= types.size(); ++c) {
            MixedType ct;
            if (!mixedTypeOf(types[c - 1], ct) || ct != type) continue;
            ++col;
            for (int i = 1; i <= n; ++i) work.arr[i][col] = a.arr[i][c];
        }
        const int measure = measureOf(type, measures);
        const std::vector<MixedMeasureItem>& items = mixedMeasureItems(type);
        int typeErr = 0;
        // The number comes from the caller and is checked against this type's own list; a bad one
        // drops the type just as a failed computation does.
        if (measure < 0 || measure >= int(items.size())) {
            typeErr = 1;
        } else {
            MeasureOptions quiet;
            quiet.quiet = true;
            computeDistance(items[std::size_t(measure)].index, work, part[t], n, m, typeErr, quiet);
        }
        if (typeErr != 0) {
            switch (type) {
                case MixedType::Continuous:
                    counts.numcont = 0;
                    break;
                case MixedType::Ordinal:
                    counts.numord = 0;
                    break;
                case MixedType::Nominal:
                    counts.numnom = 0;
                    break;
                case MixedType::Binary:
                    counts.numbin = 0;
                    break;
            }
        }
    }

    // Only the kept types count here. It is 0 when no column has a known type or when each type
    // present failed.
    const int total = counts.numcont + counts.numord + counts.numnom + counts.numbin;
    if (total < 1) {
        showError("Matrix contains too many unknowns");
        err = 1;
        return;
    }
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) {
            // Three continuous columns at distance 0.2 and one binary column at distance 1 give (3
            // * 0.2 + 1 * 1) / 4 = 0.4.
            double s = 0.0;
            for (int t = 0; t < 4; ++t) {
                const int m = counts.of(allTypes[t]);
                // The test also keeps the loop from reading part[t] of an absent type, which was
                // never filled.
                if (m > 0) s += m * part[t][i][j];
            }
            dist[i][j] = s / total;
        }
}

void simmixed(const Tmyarray& a, TarrayDD& dist, int n, int ncols, const QStringList& datatypes,
              int& err, const MixedMeasures& measures) {
    distmixed(a, dist, n, ncols, datatypes, err, measures);
    // After an error dist holds no finished distances, so it is not converted.
    if (err == 0) distkit::toSimilarity(dist, n, distkit::Twin::OneMinus);
}
