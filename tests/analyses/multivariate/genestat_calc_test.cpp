// Genetic sequence statistics on small alignments worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "analyses/multivariate/genestatCalc.h"
#include "analyses/multivariate/genestatReport.h"

namespace {

// Rows of letters (A, T, C, G, U; "-" a gap) as the codes the main window makes of them.
TarrayDD alignment(std::initializer_list<const char*> rows) {
    TarrayDD m(rows.size() + 1);
    int i = 0;
    for (const char* s : rows) {
        TarrayD& r = m[std::size_t(++i)];
        r.push_back(0);
        for (const char* c = s; *c; ++c) switch (*c) {
                case 'A':
                    r.push_back(1);
                    break;
                case 'T':
                case 'U':
                    r.push_back(2);
                    break;
                case 'C':
                    r.push_back(3);
                    break;
                case 'G':
                    r.push_back(4);
                    break;
                default:
                    r.push_back(missing);
            }
    }
    return m;
}

QString value(const QList<QStringList>& table, const QString& label) {
    for (const QStringList& row : table)
        if (row.value(0) == label) return row.value(1);
    return "(no row)";
}

}  // namespace

// Three sequences of 8 sites, the third with a gap at site 4. By hand:
//   pair (2,1): 8 sites known, A/G at 2 and T/C at 6: p = 2/8, P = 2/8, Q = 0
//   pair (3,1): 7 sites, C/G at 7 and A/T at 8:      p = 2/7, P = 0,   Q = 2/7
//   pair (3,2): 7 sites, sites 2, 6, 7, 8 differ:     p = 4/7, P = 2/7, Q = 2/7
// d = -3/4 ln(1 - 4p/3) = 0.304099, 0.359680, 1.076313; means over the 3 pairs:
// p 0.369048, d 0.580031, P 0.178571, Q 0.190476, P/Q 0.9375. Bases per row:
// A (3+2+2)/3, T (2+1+3)/3, C (2+3+0)/3, G (1+2+2)/3; one gap in three rows.
TEST(GenestatCalc, HandAlignment) {
    const TarrayDD m = alignment({"AAGCTTCA", "AGGCTCCA", "AAG-TTGT"});
    const genestat::GenestatResult r = genestat::genestat(m, 3, 8);
    EXPECT_EQ(r.length, 8);
    EXPECT_EQ(r.polymorphic, 5);  // sites 2, 4 (the gap), 6, 7, 8
    EXPECT_NEAR(r.gap, 1.0 / 3, 1e-12);
    EXPECT_NEAR(r.a, 7.0 / 3, 1e-12);
    EXPECT_NEAR(r.t, 2.0, 1e-12);
    EXPECT_NEAR(r.c, 5.0 / 3, 1e-12);
    EXPECT_NEAR(r.g, 5.0 / 3, 1e-12);
    EXPECT_NEAR(r.p, 0.36904761904761907, 1e-12);
    EXPECT_TRUE(r.jcDefined);
    EXPECT_NEAR(r.jcMean, 0.5800306784148432, 1e-12);
    EXPECT_NEAR(r.jcMax, 1.0763133939669918, 1e-12);
    EXPECT_NEAR(r.P, 0.17857142857142858, 1e-12);
    EXPECT_NEAR(r.Q, 0.19047619047619047, 1e-12);
    EXPECT_NEAR(r.R(), 0.9375, 1e-12);

    const QList<QStringList> t = genestat::genestatTable(r);
    ASSERT_EQ(t.size(), 13);
    EXPECT_EQ(value(t, "Total length"), "8");
    EXPECT_EQ(value(t, "Polymorphic sites"), "5");
    EXPECT_EQ(value(t, "Average gap"), "0.3333");
    EXPECT_EQ(value(t, "Average A"), "2.333");
    EXPECT_EQ(value(t, "Average T or U"), "2");
    EXPECT_EQ(value(t, "Average p dist"), "0.369");
    EXPECT_EQ(value(t, "Av. Jukes-Cantor d"), "0.58");
    EXPECT_EQ(value(t, "Max Jukes-Cantor d"), "1.076");
    EXPECT_EQ(value(t, "Av. transitions (P)"), "0.1786");
    EXPECT_EQ(value(t, "Av. transversions (Q)"), "0.1905");
    EXPECT_EQ(value(t, "R=P/Q"), "0.9375");
}

TEST(GenestatCalc, EdgeCases) {
    // Identical sequences: nothing polymorphic, every distance 0 (P/Q = 0/0 has no value).
    {
        const genestat::GenestatResult r = genestat::genestat(alignment({"ACGU", "ACGT"}), 2, 4);
        EXPECT_EQ(r.polymorphic, 0);
        EXPECT_EQ(r.p, 0);
        EXPECT_EQ(r.jcMean, 0);
        EXPECT_EQ(r.jcMax, 0);
        EXPECT_EQ(r.P, 0);
        EXPECT_EQ(r.Q, 0);
        EXPECT_EQ(value(genestat::genestatTable(r), "R=P/Q"), "?");
    }
    // p = 3/4 in one pair: both Jukes-Cantor rows undefined, the rest still given
    // (A/G transition, C/A and G/T transversions: P = 1/4, Q = 2/4).
    {
        const genestat::GenestatResult r = genestat::genestat(alignment({"AACG", "GCCT"}), 2, 4);
        EXPECT_FALSE(r.jcDefined);
        const QList<QStringList> t = genestat::genestatTable(r);
        EXPECT_EQ(value(t, "Av. Jukes-Cantor d"), "Undefined");
        EXPECT_EQ(value(t, "Max Jukes-Cantor d"), "Undefined");
        EXPECT_EQ(value(t, "Average p dist"), "0.75");
        EXPECT_EQ(value(t, "Av. transitions (P)"), "0.25");
        EXPECT_EQ(value(t, "Av. transversions (Q)"), "0.5");
        EXPECT_EQ(value(t, "R=P/Q"), "0.5");
    }
    // A gap in a later row where the first row has a base makes the site polymorphic.
    EXPECT_EQ(genestat::genestat(alignment({"ACG", "A-G"}), 2, 3).polymorphic, 1);
    // One sequence: no pairs, so the pair means have no value; no site in common likewise.
    for (const genestat::GenestatResult& r :
         {genestat::genestat(alignment({"ACGT"}), 1, 4),
          genestat::genestat(alignment({"AC--", "--GT"}), 2, 4)}) {
        const QList<QStringList> t = genestat::genestatTable(r);
        for (const char* label : {"Average p dist", "Av. Jukes-Cantor d", "Max Jukes-Cantor d",
                                  "Av. transitions (P)", "Av. transversions (Q)", "R=P/Q"})
            EXPECT_EQ(value(t, label), "?") << label;
        EXPECT_EQ(value(t, "Total length"), "4");
    }
}
