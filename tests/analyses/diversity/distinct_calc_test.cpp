// Taxonomic distinctness: Delta and Delta* of dune plots against vegan's taxondive with
// taxa2dist(dune.taxon, varstep = FALSE) (whose steps are 100/6 of our path weights;
// community_reference.R), the path weights of one group and of all different groups, and the
// subsamples that draw a single taxon.
#include <gtest/gtest.h>

#include "analyses/diversity/distinctCalc.h"
#include "diversitytestdata.h"
#include "support/numkit.h"

namespace distinct {

namespace {

// Group codes of vegan's dune.taxon (Genus, Family, Order, Superorder, Subclass) by species,
// read from tests/data/dune_taxon.dat's five group columns.
std::vector<TarrayI> duneTaxon() {
    QFile f(VORN_TEST_DATA "/dune_taxon.dat");
    std::vector<TarrayI> groups(5, TarrayI{0});
    std::vector<QStringList> names(5);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return groups;
    QTextStream in(&f);
    in.readLine();
    in.readLine();
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split('\t');
        for (int g = 0; g < 5; ++g) {
            const QString name = cells.value(23 + g);
            if (!names[g].contains(name)) names[g] << name;
            groups[g].push_back(int(names[g].indexOf(name)) + 1);
        }
    }
    return groups;
}

}  // namespace

TEST(DistinctCalc, DuneAgreesWithTaxondive) {
    const TarrayDD omega = pathWeights(duneTaxon(), 30);
    const std::vector<Sample> s = distinct(divtestdata::duneTable(), 30, 20, omega, 1000);
    // taxondive(dune, d): D and Dstar of plots 1..5, times 6/100.
    const double D[] = {30.6100217864924, 57.2009291521487, 48.7179487179487, 57.0202020202020,
                        68.5861941675895};
    const double Dstar[] = {39.3557422969188, 62.7388535031847, 54.0540540540541, 61.8969298245614,
                            73.2938856015779};
    for (int r = 0; r < 5; ++r) {
        EXPECT_NEAR(s[r].v.delta, D[r] * 0.06, 1e-12) << r;
        EXPECT_NEAR(s[r].v.deltaStar, Dstar[r] * 0.06, 1e-12) << r;
        EXPECT_LE(s[r].deltaLo, s[r].deltaHi);
        EXPECT_LE(s[r].starLo, s[r].starHi);
        EXPECT_GT(s[r].starLo, 1);
        EXPECT_LT(s[r].starHi, 6);
    }
}

TEST(DistinctCalc, PathWeightsOfOneAndOfAllGroups) {
    const TarrayD y = numkit::vec({3, 2, 1});
    const TarrayDD one = pathWeights({TarrayI{0, 1, 1, 1}, TarrayI{0, 1, 1, 1}}, 3);
    const Values a = values(y, one);
    EXPECT_EQ(a.deltaStar, 1);
    EXPECT_DOUBLE_EQ(a.delta, a.P / (a.P + a.Q));  // P = 11, Q = 4
    EXPECT_EQ(a.P, 11);
    EXPECT_EQ(a.Q, 4);
    // Two levels, all different: every weight 3. The missing group code compares equal to
    // itself: taxa 1 and 2 share it at level 1.
    EXPECT_EQ(values(y, pathWeights({TarrayI{0, 1, 2, 3}, TarrayI{0, 1, 2, 3}}, 3)).deltaStar, 3);
    const TarrayDD m =
        pathWeights({TarrayI{0, missinggroup, missinggroup, 1}, TarrayI{0, 1, 2, 3}}, 3);
    EXPECT_EQ(m[1][2], 1);
    EXPECT_EQ(m[1][3], 3);
    // A single taxon: no values.
    EXPECT_TRUE(std::isnan(values(numkit::vec({4, 0, 0}), one).deltaStar));
}

TEST(DistinctCalc, SubsamplesOfOneTaxonAreDrawnAgain) {
    // Plot 1 holds 50 of taxon 1; plot 2 one each of taxa 1 and 2. A subsample of plot 2 (two
    // individuals of the 52 pooled) mostly draws taxon 1 twice and has no values: those are
    // drawn again, so every replicate is the pair of taxa 1 and 2 and both limits equal its
    // weight.
    const TarrayDD a = {{}, {0, 50, 1}, {0, 0, 1}};
    const TarrayDD omega = pathWeights({TarrayI{0, 1, 2}}, 2);
    const std::vector<Sample> s = distinct(a, 2, 2, omega, 1000);
    EXPECT_TRUE(std::isnan(s[0].v.deltaStar));
    EXPECT_TRUE(std::isnan(s[0].starLo));
    EXPECT_EQ(s[1].v.deltaStar, 2);
    EXPECT_EQ(s[1].starLo, 2);
    EXPECT_EQ(s[1].starHi, 2);
    EXPECT_EQ(s[1].deltaLo, 2);
    const QList<QStringList> rows = distinctRows({"A", "B"}, s);
    EXPECT_EQ(rows[0], QStringList({"", "A", "B"}));
    EXPECT_EQ(rows[4], QStringList({"Distinctness", "", "2"}));
}

}  // namespace distinct
