// The mixed-data measure with the measures of the column types passed by the caller. Expected
// values are worked by hand from the definitions of the per-type measures.
#include <cmath>

#include "core/mixeddist.h"
#include "support/testkit.h"

namespace {

Tmyarray makeArray(std::initializer_list<std::initializer_list<double>> rows,
                   const QStringList& types) {
    Tmyarray a;
    a.arr.push_back({});
    for (const auto& r : rows) {
        TarrayD row{0.0};
        row.insert(row.end(), r.begin(), r.end());
        a.arr.push_back(row);
    }
    a.numrows = int(rows.size());
    a.numcolumns = int(rows.begin()->size());
    a.datatypes = types;
    return a;
}

}  // namespace

class MixedMeasure : public VornTest {};

TEST_F(MixedMeasure, CountsColumnTypes) {
    const MixedTypeCounts c =
        counttypes({"-", "Ordinal", "-", "Binary", "binary", "Group", "Nominal", "-"});
    EXPECT_EQ(c.numcont, 3);
    EXPECT_EQ(c.numord, 1);
    EXPECT_EQ(c.numnom, 1);
    EXPECT_EQ(c.numbin, 1);  // exact, case-sensitive
    EXPECT_EQ(mixedMeasureItems(MixedType::Continuous).size(), 18u);
    EXPECT_EQ(mixedMeasureItems(MixedType::Ordinal)[3].name, "Hamming");
    EXPECT_EQ(mixedMeasureItems(MixedType::Ordinal)[3].index, SimilarityIndex::Hamming);
    EXPECT_EQ(mixedMeasureItems(MixedType::Binary).back().name, "Hamming/p-distance");
    EXPECT_EQ(mixedMeasureItems(MixedType::Nominal)[3].index, SimilarityIndex::TajimaNei);
}

TEST_F(MixedMeasure, WeightsTypesByTheirColumnCounts) {
    // Two continuous columns (Gower) and one binary column (Jaccard):
    // Gower (1,2) 0.25, (1,3) 1, (2,3) 0.75; Jaccard (1,2) 1, (1,3) 0, (2,3) 1.
    const Tmyarray a = makeArray({{1, 10, 1}, {3, 10, 0}, {5, 20, 1}}, {"-", "-", "Binary"});
    TarrayDD d;
    int err = 0;
    distmixed(a, d, 3, 3, a.datatypes, err, MixedMeasures{});  // first items: Gower, Jaccard
    EXPECT_EQ(err, 0);
    EXPECT_NEAR(d[1][2], (2 * 0.25 + 1) / 3, 1e-15);
    EXPECT_NEAR(d[3][1], (2 * 1.0 + 0) / 3, 1e-15);
    EXPECT_NEAR(d[2][3], (2 * 0.75 + 1) / 3, 1e-15);
    EXPECT_EQ(d[1][1], 0.0);
    EXPECT_NEAR(d[2][2], 1.0 / 3, 1e-15);  // Jaccard of a row without presences is 1

    // Bray-Curtis and Dice: Bray-Curtis (1,2): |1-3| / (11 + 13) = 1/12; Dice (1,2): 1.
    distmixed(a, d, 3, 3, a.datatypes, err, MixedMeasures{2, 0, 0, 1});
    EXPECT_NEAR(d[1][2], (2.0 / 12 + 1) / 3, 1e-15);
    EXPECT_TRUE(dialogs().errors().isEmpty());
}

TEST_F(MixedMeasure, SingleTypeGivesItsOwnMeasure) {
    const Tmyarray a = makeArray({{1, 4, 2, 3}, {2, 2, 3, 1}, {4, 1, 1, 2}},
                                 {"Ordinal", "Ordinal", "Ordinal", "Ordinal"});
    TarrayDD mixed, rho;
    int err = 0;
    MeasureOptions options;
    options.mixed.ordmeasure = 2;  // Rho
    computeDistance(SimilarityIndex::Mixed, a, mixed, 3, 4, err, options);
    distrho(a, rho, 3, 4, err, false);
    EXPECT_EQ(err, 0);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_DOUBLE_EQ(mixed[i][j], rho[i][j]);
}

TEST_F(MixedMeasure, FailingTypesDropOutQuietly) {
    TarrayDD d;
    int err = 0;
    // Binary part: rows 1 and 2 share no known column, which Jaccard answers with 1 (no
    // error); the nominal part holds a code 7, so Tajima-Nei fails and drops out without a message.
    const Tmyarray a =
        makeArray({{1, 7, 1}, {3, 2, missing}, {5, 3, 0}}, {"-", "Nominal", "Binary"});
    distmixed(a, d, 3, 3, a.datatypes, err, MixedMeasures{0, 0, 3, 0});  // Tajima-Nei
    EXPECT_EQ(err, 0);
    // Gower (1,2) = 0.5 over one column; Jaccard (1,2) = 1 (no common column).
    EXPECT_NEAR(d[1][2], (0.5 + 1.0) / 2, 1e-15);
    EXPECT_TRUE(dialogs().errors().isEmpty());

    // A binary Hamming part whose rows share no known column drops out; as the only type it
    // leaves nothing: "Matrix contains too many unknowns".
    const Tmyarray b = makeArray({{1, missing}, {missing, 0}}, {"Binary", "Binary"});
    err = 0;
    distmixed(b, d, 2, 2, b.datatypes, err, MixedMeasures{0, 0, 0, 6});
    EXPECT_EQ(err, 1);
    EXPECT_EQ(dialogs().errors(), QStringList{"Matrix contains too many unknowns"});

    // No column of the four types at all.
    dialogs().clear();
    err = 0;
    const Tmyarray c = makeArray({{1, 2}, {3, 4}}, {"Group", "x"});
    distmixed(c, d, 2, 2, c.datatypes, err, MixedMeasures{0, 0, 0, 6});
    EXPECT_EQ(err, 1);
    EXPECT_EQ(dialogs().errors(), QStringList{"Matrix contains too many unknowns"});
}

TEST_F(MixedMeasure, UndefinedSequenceDistanceIsStillAnnounced) {
    // Jukes-Cantor's undefined distance is shown even though the measure runs quietly; the
    // nominal type then drops out and the continuous one remains.
    const Tmyarray a = makeArray({{1, 1, 2, 3, 4}, {2, 2, 3, 4, 4}},
                                 {"-", "Nominal", "Nominal", "Nominal", "Nominal"});
    TarrayDD d;
    int err = 0;
    distmixed(a, d, 2, 5, a.datatypes, err, MixedMeasures{0, 0, 1, 0});  // Jukes-Cantor
    EXPECT_EQ(err, 0);
    EXPECT_EQ(dialogs().errors(), QStringList{"Undefined Jukes-Cantor distance (p>0.75)"});
    EXPECT_EQ(d[1][2], 1.0);  // Gower of the continuous column alone
}

TEST_F(MixedMeasure, OutOfRangeChoiceDropsTheType) {
    const Tmyarray a = makeArray({{1, 1}, {3, 0}}, {"-", "Binary"});
    TarrayDD d;
    int err = 0;
    distmixed(a, d, 2, 2, a.datatypes, err, MixedMeasures{0, 0, 0, 99});
    EXPECT_EQ(err, 0);
    EXPECT_EQ(d[1][2], 1.0);  // Gower alone
}

TEST_F(MixedMeasure, SimilarityOfIdenticalRowsIsOne) {
    const Tmyarray a = makeArray({{2, 3, 1, 1}, {2, 3, 1, 1}, {5, 1, 2, 0}},
                                 {"-", "Ordinal", "Nominal", "Binary"});
    TarrayDD s;
    int err = 0;
    computeSimilarity(SimilarityIndex::Mixed, a, s, 3, 4, err);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(s[1][2], 1.0);
    EXPECT_EQ(s[1][1], 1.0);
    EXPECT_LT(s[1][3], 1.0);
}
