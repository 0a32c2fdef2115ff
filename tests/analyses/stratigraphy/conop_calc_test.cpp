// Constrained optimization: the tables, the penalty of known sequences traced by hand, the
// parameter boxes, and the annealing against the optimum of small problems.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "analyses/stratigraphy/conopCalc.h"
#include "core/random.h"
#include "support/offsetforms.h"
#include "support/testkit.h"

namespace {

Tmyarray conopSections(const std::vector<std::vector<double>>& rows) {
    Tmyarray a;
    a.numrows = int(rows.size());
    a.numcolumns = int(rows[0].size());
    a.arr.assign(rows.size() + 1, TarrayD(rows[0].size() + 1, 0.0));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) a.arr[r + 1][c + 1] = rows[r][c];
        a.rownames << "S" + QString::number(r + 1);
    }
    for (int c = 1; c <= a.numcolumns; ++c)
        a.colnames << QString(QChar('a' + (c - 1) / 2)) + (c % 2 == 1 ? "_FAD" : "_LAD");
    return a;
}

// Events of two taxa: 1 = a FAD, 2 = b FAD, 3 = a LAD, 4 = b LAD. PERM from the order of
// events, lowest first.
TarrayI conopPerm(std::initializer_list<int> lowestFirst) {
    TarrayI perm(lowestFirst.size() + 1, 0);
    int p = 0;
    for (int e : lowestFirst) perm[e] = ++p;
    return perm;
}

// Every admissible sequence (each FAD below its LAD, coexisting taxa overlapping): the least
// penalty among them.
double conopExhaustiveOptimum(const conop::Tables& t) {
    conop::Evaluator eval(t);
    TarrayI order(std::size_t(t.TWOSPC));
    for (int i = 0; i < t.TWOSPC; ++i) order[i] = i + 1;
    double best = 1e300;
    do {
        TarrayI perm(std::size_t(t.TWOSPC) + 1, 0);
        for (int p = 0; p < t.TWOSPC; ++p) perm[order[p]] = p + 1;
        bool ok = true;
        for (int i = 1; i <= t.NSPC && ok; ++i) {
            if (perm[i] > perm[t.NSPC + i]) ok = false;
            for (int j = 1; j <= t.NSPC && ok; ++j)
                if (i != j && t.COEXST[i][j] == 1 && perm[t.NSPC + i] < perm[j]) ok = false;
        }
        if (ok) best = std::min(best, eval.FNABR(perm));
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}

}  // namespace

using ConopCalc = VornTest;

TEST_F(ConopCalc, PenaltyOfKnownSequencesByHand) {
    // S1: a 1-3, b 2-4. S2: a 2-3, b 1-4.
    const Tmyarray d = conopSections({{1, 3, 2, 4}, {2, 3, 1, 4}});
    const conop::Tables t = conop::buildTables(d.arr, 2, 4);
    conop::Evaluator eval(t);
    // aF bF aL bL: S1 fits; in S2 a's FAD cannot lie above b's FAD at level 1 and is placed
    // one unit below its level 2: cost 1 (moving both up to level 2 would cost 77).
    EXPECT_EQ(eval.FNABR(conopPerm({1, 2, 3, 4})), 1);
    // bF aF aL bL: the same the other way round.
    EXPECT_EQ(eval.FNABR(conopPerm({2, 1, 3, 4})), 1);
    // aF aL bF bL (a wholly below b): in S1 a's LAD is placed at b's FAD level 2, one unit
    // short (77); moving a's LAD and b's FAD up to level 3 costs b's FAD 77 as well, so they
    // move (ties move) and the section costs 77. In S2 a's LAD falls to level 1 (2 units short,
    // 154) and moves up twice at equal cost: 154. Total 231.
    EXPECT_EQ(eval.FNABR(conopPerm({1, 3, 2, 4})), 231);
    EXPECT_EQ(eval.placedLevel(1, 1), 4);  // listed from the top: b LAD at its own level
}

TEST_F(ConopCalc, TablesCoexistenceAndMissingCells) {
    // Taxa a, b, c. S1: a 1-2 wholly below b 3-4; S2: b 1-2 wholly below a 3-4; c 5-6 in S1
    // only, above both; S2 gives c a missing FAD cell (not observed).
    const Tmyarray d =
        conopSections({{1, 2, 3, 4, 5, 6}, {3, 4, 1, 2, missing, 0}, {0, 0, 0, 0, 0, 0}});
    const conop::Tables t = conop::buildTables(d.arr, 3, 6);
    EXPECT_EQ(t.NSPC, 3);
    EXPECT_EQ(t.NOBS, 6);
    EXPECT_EQ(t.COEXST[1][2], 1);  // each wholly below the other somewhere
    EXPECT_EQ(t.COEXST[2][1], 1);
    EXPECT_EQ(t.COEXST[1][3], 0);
    EXPECT_EQ(t.NSE[1], 6);
    EXPECT_EQ(t.NSE[2], 4);  // the missing cell is no level
    EXPECT_EQ(t.W[1][3][2], 0);
    EXPECT_EQ(t.NSE[3], 0);
    EXPECT_EQ(t.skipped, (TarrayI{3}));
    // S2 rows: b FAD 1, b LAD 2, a FAD 3, a LAD 4; lowest LAD row 2, highest FAD row 3.
    EXPECT_EQ(t.rowTaxon[2], (TarrayI{0, 2, 2, 1, 1}));
    EXPECT_EQ(t.rowType[2], (TarrayI{0, 1, 2, 1, 2}));
    EXPECT_EQ(t.LOLROW[2], 2);
    EXPECT_EQ(t.HOFROW[2], 3);
    // c is unobserved in S2: its FAD aims at the highest FAD row, its LAD at the lowest LAD.
    EXPECT_EQ(t.ROWREF[3][3], 3);
    EXPECT_EQ(t.ROWREF[3][4], 2);
}

TEST_F(ConopCalc, SectionWithoutLevelsIsLeftOutAlone) {
    // An empty section in the middle: the sections after it keep their tables and penalty.
    const Tmyarray with = conopSections({{1, 3, 2, 4}, {0, 0, 0, 0}, {2, 3, 1, 4}});
    const Tmyarray without = conopSections({{1, 3, 2, 4}, {2, 3, 1, 4}});
    const conop::Tables a = conop::buildTables(with.arr, 3, 4);
    const conop::Tables b = conop::buildTables(without.arr, 2, 4);
    EXPECT_EQ(a.NSE[3], 4);
    conop::Evaluator ea(a), eb(b);
    for (const TarrayI& perm : {conopPerm({1, 2, 3, 4}), conopPerm({1, 3, 2, 4})})
        EXPECT_EQ(ea.FNABR(perm), eb.FNABR(perm));
    conop::Options o;
    o.NBIG = 10;
    o.NSMALL = 5;
    const conop::Run run = conop::simana(with, o);
    ASSERT_TRUE(run.error.isEmpty());
    EXPECT_EQ(run.warnings, QStringList{"I>TWOSPC"});
    // Two empty sections: still the one warning.
    const Tmyarray two = conopSections({{0, 0, 0, 0}, {1, 3, 2, 4}, {0, 0, 0, 0}});
    EXPECT_EQ(conop::simana(two, o).warnings, QStringList{"I>TWOSPC"});
}

TEST_F(ConopCalc, AscendingKeysStayInPlace) {
    TarrayI L;
    conop::ASORT({0, 1, 2, 2, 3, 5, 8}, L, 6);
    EXPECT_EQ(L, (TarrayI{0, 1, 2, 3, 4, 5, 6}));
    conop::ASORT({0, 4, 0, 3, 0, 1, 2, 3}, L, 7);
    std::vector<double> keys;
    const TarrayD X{0, 4, 0, 3, 0, 1, 2, 3};
    for (int j = 1; j <= 7; ++j) keys.push_back(X[L[j]]);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_F(ConopCalc, ParameterBoxes) {
    const struct {
        const char *steps, *trials, *temp, *ratio;
        double R;
        QStringList warnings;
    } cases[] = {
        {"300", "20", "400", "0.95", 0.95, {}},
        {"300", "20", "400", "90", 0.9, {}},  // a percentage
        {"300", "20", "400", "1", 1, {}},
        {"1",
         "0",
         "0",
         "0",
         0.95,
         {"Invalid cooling steps, using 300", "Invalid trials per step, using 100",
          "Invalid initial temperature, using 400", "Invalid cooling ratio, using 95"}},
        {"x",
         "20",
         "-5",
         "abc",
         0.95,
         {"Invalid cooling steps, using 300", "Invalid initial temperature, using 400",
          "Invalid cooling ratio, using 95"}},
        {"300", "20", "400", "101", 0.95, {"Invalid cooling ratio, using 95"}},
    };
    for (const auto& c : cases) {
        const conop::OptionTexts t = conop::readOptions(c.steps, c.trials, c.temp, c.ratio);
        EXPECT_EQ(t.warnings, c.warnings) << c.ratio;
        EXPECT_DOUBLE_EQ(t.options.R, c.R) << c.ratio;
    }
    // The ratio in a comma locale is the fraction typed, not a hundredth of it.
    testkit::setLocale("de_DE");
    const conop::OptionTexts t = conop::readOptions("300", "20", "400,5", "0,95");
    EXPECT_TRUE(t.warnings.isEmpty());
    EXPECT_DOUBLE_EQ(t.options.R, 0.95);
    EXPECT_DOUBLE_EQ(t.options.T, 400.5);
}

TEST_F(ConopCalc, SingleTaxonRunEnds) {
    const Tmyarray d = conopSections({{1, 3}, {2, 5}});
    const conop::Tables t = conop::buildTables(d.arr, 2, 2);
    TarrayI next(3, 0), work(3, 0);
    EXPECT_FALSE(conop::NABR(t, TarrayI{0, 1, 2}, next, work));
    const conop::Run run = conop::simana(d, conop::Options{});
    ASSERT_TRUE(run.error.isEmpty());
    EXPECT_EQ(run.anneal.BSTPRM, (TarrayI{0, 1, 2}));
    EXPECT_EQ(run.anneal.BSTPEN, 0);
    EXPECT_EQ(run.anneal.histnum, 300);
    EXPECT_EQ(run.placedLevels[2][2], 5);
}

TEST_F(ConopCalc, AnnealingReachesTheOptimum) {
    // Four taxa whose sections all agree with one composite order, each section lacking some
    // taxa: the optimum penalty is 0. A random start is far from it.
    const Tmyarray agree = conopSections({
        {1, 4, 2, 6, 0, 0, 5, 8},
        {0, 0, 1, 4, 2, 5, 3, 6},
        {1, 3, 2, 5, 4, 7, 0, 0},
    });
    conop::Options o;
    o.randomStart = true;
    rtlRandSeed(17);
    const conop::Tables t = conop::buildTables(agree.arr, 3, 8);
    conop::Evaluator eval(t);
    rtlRandSeed(17);
    EXPECT_GT(eval.FNABR(conop::START(t, true)), 0);
    EXPECT_EQ(conopExhaustiveOptimum(t), 0);
    rtlRandSeed(17);
    const conop::Run run = conop::simana(agree, o);
    ASSERT_TRUE(run.error.isEmpty());
    EXPECT_EQ(run.anneal.BSTPEN, 0);
    for (int taxon = 1; taxon <= 4; ++taxon)
        EXPECT_LT(run.anneal.BSTPRM[taxon], run.anneal.BSTPRM[4 + taxon]);
    EXPECT_EQ(run.anneal.Phistory[300], 0);
    EXPECT_NEAR(run.anneal.Thistory[1], 400 * 0.95, 1e-9);

    // Three taxa in conflicting sections: the least penalty over every admissible sequence.
    const Tmyarray conflict =
        conopSections({{1, 4, 2, 5, 3, 6}, {2, 5, 1, 3, 4, 6}, {1, 2, 3, 5, 4, 6}});
    const conop::Tables ct = conop::buildTables(conflict.arr, 3, 6);
    const double optimum = conopExhaustiveOptimum(ct);
    EXPECT_GT(optimum, 0);
    for (const bool random : {false, true}) {
        o.randomStart = random;
        const conop::Run r = conop::simana(conflict, o);
        ASSERT_TRUE(r.error.isEmpty());
        EXPECT_EQ(r.anneal.BSTPEN, optimum) << random;
    }
}

TEST_F(ConopCalc, StartingSequences) {
    const Tmyarray d = conopSections({{1, 4, 2, 6, 0, 0}, {0, 0, 1, 3, 2, 5}});
    const conop::Tables t = conop::buildTables(d.arr, 2, 6);
    // First section: a 1-4, b 2-6 in level order; c (absent) FAD at the bottom, LAD on top.
    const TarrayI first = conop::START(t, false);
    EXPECT_EQ(first, (TarrayI{0, 2, 3, 1, 4, 5, 6}));
    // Random: a permutation with every FAD below its LAD.
    for (int seed = 1; seed <= 20; ++seed) {
        rtlRandSeed(seed);
        const TarrayI r = conop::START(t, true);
        TarrayI sorted(r.begin() + 1, r.end());
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (TarrayI{1, 2, 3, 4, 5, 6}));
        for (int taxon = 1; taxon <= 3; ++taxon) EXPECT_LT(r[taxon], r[3 + taxon]) << seed;
    }
}

TEST_F(ConopCalc, SelectionsWithoutAFullTaxon) {
    const Tmyarray d = conopSections({{1, 2, 0, 0}, {2, 3, 0, missing}});
    const conop::Run run = conop::simana(d, conop::Options{});
    EXPECT_FALSE(run.error.isEmpty());
    EXPECT_EQ(run.error, "Taxon b_FAD has no observed first or last appearance");
}

// Levels in tenths of a metre: sequences whose penalties are equal in exact arithmetic come
// out a unit in the last place apart, and a tie must be accepted without a draw, or the run
// leaves the sequence of draws its description gives. Expected values from the replay in
// conop_annealing_port.py beside this file (exact rational penalties, seed 17).
TEST_F(ConopCalc, AnnealingReplaysItsDrawsWhenPenaltiesTie) {
    const Tmyarray d = conopSections({{0.1, 0.4, 0.2, 0.5, 0.3, 0.6, 0.2, 0.3},
                                      {0.2, 0.5, 0.1, 0.3, 0.4, 0.6, 0.1, 0.7},
                                      {0.1, 0.2, 0.3, 0.5, 0.4, 0.6, 0.3, 0.4},
                                      {1.1, 1.3, 1.2, 1.7, 1.1, 1.6, 1.3, 1.4}});
    conop::Options o;
    o.NBIG = 10;
    rtlRandSeed(17);
    const conop::Run run = conop::simana(d, o);
    ASSERT_TRUE(run.error.isEmpty());
    EXPECT_EQ(run.anneal.BSTPRM, (TarrayI{0, 1, 3, 4, 2, 6, 7, 8, 5}));
    EXPECT_NEAR(run.anneal.BSTPEN, 1.5, 1e-12);
    for (int i = 1; i <= 10; ++i) EXPECT_NEAR(run.anneal.Phistory[i], 1.5, 1e-12) << i;
    const double section2[] = {0.1, 0.1, 0.4, 0.1, 0.7, 0.7, 0.7, 0.7};
    for (int e = 1; e <= 8; ++e) EXPECT_NEAR(run.placedLevels[e][2], section2[e - 1], 1e-12) << e;
    EXPECT_EQ(rtlRandom(), 0.1638301370959121);  // the run made exactly the replay's draws
}

// The placement of every admissible sequence in small random problems of whole levels 1 ... 9,
// written as integers, tenths, tenths + 1E5 and time stamps 1.7E9 + milliseconds: a move whose
// cost equals staying's in exact arithmetic is taken in every form, and one that costs a
// millisecond more is not (a tie of 1E-12 of 77 times the largest level is 0.13 s at 1.7E9,
// and moved events that exact arithmetic keeps). The integers' penalties and placements are
// exact in doubles; the other forms must give the same levels, and the penalty in their unit
// within the rounding the evaluator says it carries.
TEST_F(ConopCalc, PlacementsInEveryWrittenForm) {
    using offsetforms::Written;
    const auto stamp = [](long long v) {
        std::istringstream in("1700000000." + std::string(v < 10 ? "00" : "0") + std::to_string(v));
        in.imbue(std::locale::classic());
        double d = NAN;
        in >> d;
        return d;
    };
    struct Form {
        const char* name;
        std::function<double(long long)> of;
        double unit;
    };
    const std::vector<Form> forms = {
        {"tenths", [](long long v) { return offsetforms::written(v, Written::Tenths); }, 0.1},
        {"tenths + 1E5",
         [](long long v) { return offsetforms::written(v, Written::TenthsPlus100000); }, 0.1},
        {"1.7E9 + ms", stamp, 1e-3}};
    unsigned state = 12345u;
    const auto draw = [&state](int k) {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) % unsigned(k));
    };
    int sequences = 0;
    for (int problem = 0; problem < 12; ++problem) {
        // Three taxa in three sections, each range lo < hi in 1 ... 9.
        std::vector<std::vector<long long>> levels(3, std::vector<long long>(6));
        for (auto& row : levels)
            for (int taxon = 0; taxon < 3; ++taxon) {
                const int lo = 1 + draw(8);
                row[std::size_t(2 * taxon)] = lo;
                row[std::size_t(2 * taxon + 1)] = lo + 1 + draw(9 - lo);
            }
        const auto tablesOf = [&](const std::function<double(long long)>& of) {
            std::vector<std::vector<double>> rows;
            for (const auto& row : levels) {
                std::vector<double> r;
                for (long long v : row) r.push_back(of(v));
                rows.push_back(r);
            }
            const Tmyarray d = conopSections(rows);
            return conop::buildTables(d.arr, 3, 6);
        };
        const conop::Tables ti = tablesOf([](long long v) { return double(v); });
        std::vector<conop::Tables> tf;
        for (const Form& f : forms) tf.push_back(tablesOf(f.of));
        conop::Evaluator ei(ti);
        std::vector<conop::Evaluator> ef;
        for (const conop::Tables& t : tf) ef.emplace_back(t);
        TarrayI order{1, 2, 3, 4, 5, 6};
        do {
            TarrayI perm(7, 0);
            for (int p = 0; p < 6; ++p) perm[std::size_t(order[std::size_t(p)])] = p + 1;
            bool ok = true;
            for (int i = 1; i <= 3; ++i) ok = ok && perm[std::size_t(i)] < perm[std::size_t(3 + i)];
            if (!ok) continue;
            ++sequences;
            const double pi = ei.FNABR(perm);
            for (std::size_t f = 0; f < forms.size(); ++f) {
                SCOPED_TRACE(forms[f].name);
                const double pf = ef[f].FNABR(perm);
                // Within the rounding the penalty is said to carry (at 1.7E9 a unit in the
                // last place of a level is 2.4E-4 ms, 0.018 ms once weighted by 77).
                ASSERT_NEAR(pf / forms[f].unit, pi, ef[f].rounding() / forms[f].unit)
                    << "problem " << problem;
                for (int k = 1; k <= 6; ++k)
                    for (int s = 1; s <= 3; ++s)
                        ASSERT_EQ(ef[f].placedLevel(k, s),
                                  forms[f].of((long long)(ei.placedLevel(k, s))))
                            << "problem " << problem << " row " << k << " section " << s;
            }
        } while (std::next_permutation(order.begin(), order.end()));
    }
    EXPECT_GT(sequences, 1000);
}
