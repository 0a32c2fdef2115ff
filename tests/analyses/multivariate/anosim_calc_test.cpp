// One-way ANOSIM and PERMANOVA on vegan's dune meadows by Management (Bray-Curtis), against
// vegan's anosim and adonis2 (anosim_reference.R prints every number used here), and the
// identities of the statistics.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "analyses/multivariate/anosimCalc.h"
#include "communitydata.h"
#include "core/random.h"
#include "support/numkit.h"

namespace {

// The 20 sites x 30 species with the management type as group column 1 (SF, BF, HF, NM in
// first-seen order).
Tmyarray duneByManagement() {
    const CommunityTable t = readCommunity("dune_management.tsv");
    Tmyarray a;
    a.numrows = t.rows();
    a.numcolumns = t.columns() - 1;
    a.arr = columnsOf(t, 1, a.numcolumns);
    const QStringList lines = communityTsv("dune_management.tsv").split('\n', Qt::SkipEmptyParts);
    a.group1nums.assign(std::size_t(a.numrows) + 1, 0);
    for (int i = 1; i <= a.numrows; ++i) {
        const QString g = lines[i].split('\t').last();
        if (!a.group1names.contains(g)) a.group1names << g;
        a.group1nums[std::size_t(i)] = int(a.group1names.indexOf(g)) + 1;
    }
    a.numgroups1 = int(a.group1names.size());
    a.numgroups = 1;
    return a;
}

// Pairs (g, h) in the order of the table: SF = 1, BF = 2, HF = 3, NM = 4.
struct PairRef {
    int g, h;
    double R, pR, F, pF;
};
const PairRef duneR[] = {
    {2, 1, 0.265432098765432, 0.1239, 2.51489037464118, 0.0616},
    {3, 1, 0.148, 0.1359, 1.85748865894349, 0.1163},
    {3, 2, 0.143589743589744, 0.2294, 1.56753073593766, 0.1907},
    {4, 1, 0.384259259259259, 0.0048, 3.42569395346829, 0.0071},
    {4, 2, 0.228395061728395, 0.1203, 2.71524190515114, 0.0244},
    {4, 3, 0.334666666666667, 0.0494, 3.42306798925175, 0.0285},
};

class OnewayDistanceTests : public ::testing::Test {
protected:
    void SetUp() override { setseed(-2); }
};

}  // namespace

TEST_F(OnewayDistanceTests, AnosimMatchesVegan) {
    const Tmyarray a = duneByManagement();
    ASSERT_EQ(a.numgroups1, 4);
    const anosim::AnosimResult r = anosim::anosim(a, SimilarityIndex::BrayCurtis, 9999, {});
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_NEAR(r.R, 0.257870590096504, 1e-12);
    EXPECT_NEAR(r.rw, 76.546511627907, 1e-9);
    EXPECT_NEAR(r.rb, 101.044217687075, 1e-9);
    numkit::expectWithinMonteCarloError(r.p, 0.0084, 9999);
    EXPECT_TRUE(r.pairsComplete);
    for (const PairRef& ref : duneR) {
        SCOPED_TRACE(testing::Message() << ref.g << "-" << ref.h);
        EXPECT_NEAR(r.pairs.stat[ref.g][ref.h], ref.R, 1e-12);
        EXPECT_EQ(r.pairs.stat[ref.h][ref.g], r.pairs.stat[ref.g][ref.h]);
        numkit::expectWithinMonteCarloError(r.pairs.p[ref.g][ref.h], ref.pR, 9999);
        EXPECT_DOUBLE_EQ(r.pairs.bonfP[ref.g][ref.h], std::min(1.0, 6 * r.pairs.p[ref.g][ref.h]));
    }
}

TEST_F(OnewayDistanceTests, PermanovaMatchesAdonis2) {
    const Tmyarray a = duneByManagement();
    const permanova::PermanovaResult r =
        permanova::permanova(a, SimilarityIndex::BrayCurtis, 9999, {});
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_NEAR(r.F, 2.76724349818111, 1e-11);
    EXPECT_NEAR(r.sst, 4.29902187044559, 1e-12);
    EXPECT_NEAR(r.ssw, 2.83043011865242, 1e-12);
    numkit::expectWithinMonteCarloError(r.p, 0.003, 9999);
    for (const PairRef& ref : duneR) {
        SCOPED_TRACE(testing::Message() << ref.g << "-" << ref.h);
        EXPECT_NEAR(r.pairs.stat[ref.g][ref.h], ref.F, 1e-11);
        numkit::expectWithinMonteCarloError(r.pairs.p[ref.g][ref.h], ref.pF, 9999);
    }
}

// The within-group sum of squares visits only the same-label pairs, rows side by side; it must
// add exactly as one plain pass over the triangle does (row sums in pair order, the rows in
// order), for groups larger and smaller than the rows it takes at once, empty groups and
// unlabelled rows (label 0), and a scratch reused between labellings of different sizes.
TEST_F(OnewayDistanceTests, WithinSumOfSquaresAddsAsOnePassOverTheTriangle) {
    const auto plainPass = [](const permanova::SquaredPairs& s, const TarrayI& lab,
                              const TarrayI& groupn) {
        std::vector<double> sum(groupn.size(), 0.0);
        const double* d2 = s.d2.data();
        for (int i = 1; i < s.n; ++i) {
            double row = 0.0;
            for (int j = i + 1; j <= s.n; ++j)
                if (lab[std::size_t(j)] == lab[std::size_t(i)]) row += d2[j - i - 1];
            sum[std::size_t(lab[std::size_t(i)])] += row;
            d2 += s.n - i;
        }
        double ssw = 0.0;
        for (std::size_t g = 1; g < sum.size(); ++g)
            if (sum[g] != 0.0) ssw += sum[g] / groupn[g];
        return ssw;
    };
    permanova::WithinScratch scratch;
    for (const int n : {2, 9, 23, 61}) {
        for (const int ng : {1, 2, 5}) {
            // Distances with irregular low bits, so that any other order of addition shows.
            TarrayDD dist = newMatrix(n, n);
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j)
                    dist[std::size_t(i)][std::size_t(j)] =
                        i == j ? 0.0 : 1.0 / (i + j) + 0.1 * ran1();
            const permanova::SquaredPairs s = permanova::squarepairs(dist, n);
            for (int trial = 0; trial < 20; ++trial) {
                SCOPED_TRACE(testing::Message() << n << " rows, " << ng << " groups, " << trial);
                TarrayI lab(std::size_t(n) + 1, 0), groupn(std::size_t(ng) + 2, 0);
                // Group ng + 1 stays empty; label 0 only when there are several groups.
                for (int i = 1; i <= n; ++i) {
                    lab[std::size_t(i)] = int(ran1() * (ng > 1 ? ng + 1 : ng)) + (ng > 1 ? 0 : 1);
                    ++groupn[std::size_t(lab[std::size_t(i)])];
                }
                EXPECT_EQ(permanova::withinSS(s, lab, groupn, scratch), plainPass(s, lab, groupn));
            }
        }
    }
}

TEST_F(OnewayDistanceTests, TwoGroupsPairRepeatsTheOverallStatistic) {
    // Rows of SF and NM only: the single pair is the overall test.
    Tmyarray a = duneByManagement();
    Tmyarray two;
    TarrayI rows{0};
    for (int i = 1; i <= a.numrows; ++i)
        if (a.group1nums[std::size_t(i)] == 1 || a.group1nums[std::size_t(i)] == 4)
            rows.push_back(i);
    const int n = int(rows.size()) - 1;
    two = anosim::subarray(a, rows, n, false);
    two.group1nums.assign(std::size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i)
        two.group1nums[std::size_t(i)] =
            a.group1nums[std::size_t(rows[std::size_t(i)])] == 1 ? 1 : 2;
    two.numgroups1 = 2;
    const anosim::AnosimResult r = anosim::anosim(two, SimilarityIndex::BrayCurtis, 999, {});
    EXPECT_NEAR(r.R, 0.384259259259259, 1e-12);
    EXPECT_DOUBLE_EQ(r.pairs.stat[2][1], r.R);
    EXPECT_DOUBLE_EQ(r.pairs.bonfP[2][1], r.pairs.p[2][1]);
    const permanova::PermanovaResult f =
        permanova::permanova(two, SimilarityIndex::BrayCurtis, 999, {});
    EXPECT_NEAR(f.F, 3.42569395346829, 1e-11);
    EXPECT_DOUBLE_EQ(f.pairs.stat[2][1], f.F);
}

TEST_F(OnewayDistanceTests, EdgeCases) {
    // All distances tied: R = 0 and every permuted R equals it, so p = 1.
    Tmyarray flat;
    flat.numrows = 6;
    flat.numcolumns = 2;
    flat.arr = newMatrix(6, 2);
    for (int i = 1; i <= 6; ++i) flat.arr[i][1] = flat.arr[i][2] = 1.0;
    flat.group1nums = {0, 1, 1, 1, 2, 2, 2};
    flat.numgroups1 = 2;
    const anosim::AnosimResult tied = anosim::anosim(flat, SimilarityIndex::Euclidean, 99, {});
    EXPECT_EQ(tied.R, 0.0);
    EXPECT_EQ(tied.p, 1.0);
    // Identical rows within groups: PERMANOVA refuses the zero within-group sum of squares.
    const permanova::PermanovaResult zero =
        permanova::permanova(flat, SimilarityIndex::Euclidean, 99, {});
    EXPECT_EQ(zero.error, "Zero within-group sum of squares");

    // Euclidean PERMANOVA of one column with two groups is the one-way ANOVA F:
    // anova(lm(c(1, 2, 4, 7, 8, 12) ~ factor(c(1, 1, 1, 2, 2, 2)))) gives F = 14.28571.
    Tmyarray one;
    one.numrows = 6;
    one.numcolumns = 1;
    one.arr = newMatrix(6, 1);
    const double x[] = {1, 2, 4, 7, 8, 12};
    for (int i = 1; i <= 6; ++i) one.arr[i][1] = x[i - 1];
    one.group1nums = {0, 1, 1, 1, 2, 2, 2};
    one.numgroups1 = 2;
    EXPECT_NEAR(permanova::permanova(one, SimilarityIndex::Euclidean, 99, {}).F, 14.2857142857143,
                1e-12);

    // Groups of one row: a pair of two single rows has no within-group spread, p = 1.
    one.group1nums = {0, 1, 1, 1, 1, 2, 3};
    one.numgroups1 = 3;
    const permanova::PermanovaResult single =
        permanova::permanova(one, SimilarityIndex::Euclidean, 99, {});
    ASSERT_TRUE(single.error.isEmpty());
    EXPECT_EQ(single.pairs.p[3][2], 1.0);
    EXPECT_TRUE(std::isnan(single.pairs.stat[3][2]));
}

TEST_F(OnewayDistanceTests, UserMatrixPairsAndUncomputedPairs) {
    // A user-supplied distance matrix: every pair reads its own square sub-block.
    Tmyarray a;
    a.numrows = 6;
    a.numcolumns = 6;
    a.arr = newMatrix(6, 6);
    for (int i = 1; i <= 6; ++i)
        for (int j = 1; j <= 6; ++j) a.arr[i][j] = i == j ? 0.0 : std::abs(i - j) + 0.5 * (i + j);
    a.group1nums = {0, 1, 1, 2, 2, 3, 3};
    a.numgroups1 = 3;
    const anosim::AnosimResult ok = anosim::anosim(a, SimilarityIndex::UserDistance, 99, {});
    ASSERT_TRUE(ok.error.isEmpty());
    EXPECT_TRUE(ok.pairsComplete);
    // Sub-blocks are taken at the rows' own positions: the pair (2, 1) is rows/columns 1..4.
    const Tmyarray sub = anosim::subarray(a, TarrayI{0, 1, 2, 3, 4}, 4, true);
    EXPECT_EQ(sub.numcolumns, 4);
    EXPECT_EQ(sub.arr[4][2], a.arr[4][2]);

    // Pairs never computed (after a pair's distances failed) stay NAN and out of Holm's
    // procedure rather than entering it as the smallest p.
    pairwise::PairTable t = pairwise::newPairTable(3);
    pairwise::setPair(t, 2, 1, 0.001, 0.5);  // pairs (3, 1) and (3, 2) never computed
    pairwise::seqbonferroni(t);
    EXPECT_TRUE(t.seqbonf[2][1]);
    EXPECT_FALSE(t.seqbonf[3][1]);
    EXPECT_FALSE(t.seqbonf[3][2]);
}

// Under a cap on the address space that leaves no room for the distances and their ranks
// (6000 rows: 288 MB of distances, 144 MB of ranks and as much for the sort), the observed test
// ends with "Out of memory", never a crash; run in a child process that sets the cap. Left out
// under the address sanitizer, which reserves its shadow memory beyond any such cap.
#if !defined(__SANITIZE_ADDRESS__)
namespace {

// In the child: the process's present size and 200 MB more as its cap; 0 when the observed test
// said "Out of memory".
int observedUnderACap(const Tmyarray& a) {
    long pages = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1) pages = 0;
        std::fclose(f);
    }
    rlimit limit{};
    limit.rlim_cur = limit.rlim_max = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (200u << 20);
    setrlimit(RLIMIT_AS, &limit);
    const anosim::AnosimResult r = anosim::anosimObserved(a, SimilarityIndex::Euclidean, {});
    return r.error == "Out of memory" ? 0 : 1;
}

}  // namespace

TEST(AnosimMemory, OutOfMemoryUnderACap) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const int n = 6000;
    Tmyarray a;
    a.numrows = n;
    a.numcolumns = 2;
    a.arr = newMatrix(n, 2);
    for (int i = 1; i <= n; ++i) {
        a.arr[i][1] = i % 97;
        a.arr[i][2] = i % 89;
    }
    a.group1nums.assign(std::size_t(n) + 1, 0);
    for (int i = 1; i <= n; ++i) a.group1nums[std::size_t(i)] = i % 2 + 1;
    a.numgroups1 = 2;
    a.numgroups = 1;
    a.datatypes << "-"
                << "-";
    EXPECT_EXIT(std::_Exit(observedUnderACap(a)), ::testing::ExitedWithCode(0), "");
}
#endif
