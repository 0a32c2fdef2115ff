// The counts the resampling windows accept, the percentile positions of their intervals, the
// generators' streams and the rule for ties.
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "core/random.h"
#include "core/resampling.h"
#include "support/testkit.h"

class Resampling : public VornTest {};

TEST_F(Resampling, CountsAreWholeNumbersInRange) {
    // A text that is no integer gets the run-time library's conversion message; an integer
    // outside the range the reader's own text.
    struct Case {
        const char* text;
        int value;          // 0: refused
        const char* error;  // for a refusal
    };
    const char* bootRange = "Bootstrap N must be a whole number from 39 to 1000000";
    const Case boot[] = {{"9999", 9999, ""},
                         {" 39 ", 39, ""},
                         {"1000000", 1000000, ""},
                         {"38", 0, bootRange},
                         {"0", 0, bootRange},
                         {"-100", 0, bootRange},
                         {"1000001", 0, bootRange},
                         {"99.5", 0, "'99.5' is not a valid integer value"},
                         {"1e4", 0, "'1e4' is not a valid integer value"},
                         {"abc", 0, "'abc' is not a valid integer value"},
                         {"", 0, "'' is not a valid integer value"}};
    for (const Case& c : boot) {
        int n = 0;
        QString error;
        EXPECT_EQ(readBootCount(c.text, n, error), c.value != 0) << c.text;
        EXPECT_EQ(n, c.value) << c.text;
        EXPECT_EQ(error, c.value != 0 ? "" : c.error) << c.text;
    }
    const char* permRange = "Permutation N must be a whole number from 1 to 10000000";
    const Case perm[] = {{"9999", 9999, ""},
                         {" 1 ", 1, ""},
                         {"10000000", 10000000, ""},
                         {"0", 0, permRange},
                         {"-5", 0, permRange},
                         {"10000001", 0, permRange},
                         {"9999.0", 0, "'9999.0' is not a valid integer value"},
                         {"1e20", 0, "'1e20' is not a valid integer value"},
                         {"99999999999", 0, "'99999999999' is not a valid integer value"}};
    for (const Case& c : perm) {
        int n = 0;
        QString error;
        EXPECT_EQ(readPermutationCount(c.text, n, error), c.value != 0) << c.text;
        EXPECT_EQ(n, c.value) << c.text;
        EXPECT_EQ(error, c.value != 0 ? "" : c.error) << c.text;
    }
    // From 0, converted as an integer: a text that is none gets the conversion's message.
    const struct {
        const char* text;
        bool ok;
        int value;
        const char* error;
    } fromZero[] = {
        {"0", true, 0, ""},
        {" 9999 ", true, 9999, ""},
        {"10000000", true, 10000000, ""},
        {"abc", false, 0, "'abc' is not a valid integer value"},
        {"1.5", false, 0, "'1.5' is not a valid integer value"},
        {"1e3", false, 0, "'1e3' is not a valid integer value"},
        {"", false, 0, "'' is not a valid integer value"},
        {"99999999999", false, 0, "'99999999999' is not a valid integer value"},
        {"-1", false, 0, "Permutation N must be a whole number from 0 to 10000000"},
        {"10000001", false, 0, "Permutation N must be a whole number from 0 to 10000000"}};
    for (const auto& c : fromZero) {
        int n = 0;
        QString error;
        EXPECT_EQ(readPermutationCountFromZero(c.text, n, error), c.ok) << c.text;
        EXPECT_EQ(n, c.value) << c.text;
        EXPECT_EQ(error, c.ok ? "" : c.error) << c.text;
    }
}

TEST_F(Resampling, CountReadersOfBothKinds) {
    // A count in a range keeps n on refusal and shows a window's own refusal when it has one.
    int n = 7;
    QString error;
    EXPECT_TRUE(readWholeCount("40", 40, 1000000, "Bootstrap N", n, error));
    EXPECT_EQ(n, 40);
    EXPECT_FALSE(readWholeCount("39", 40, 1000000, "Bootstrap N", n, error));
    EXPECT_EQ(n, 40);
    EXPECT_EQ(error, "Bootstrap N must be a whole number from 40 to 1000000");
    EXPECT_FALSE(
        readWholeCount("1", 2, 99999, "Permutation N", n, error, "Illegal permutation N value"));
    EXPECT_EQ(error, "Illegal permutation N value");
    // The window's own text is for integers out of range; a text that is none is the conversion's.
    EXPECT_FALSE(
        readWholeCount("x", 2, 99999, "Permutation N", n, error, "Illegal permutation N value"));
    EXPECT_EQ(error, "'x' is not a valid integer value");
    EXPECT_EQ(n, 40);

    // An integer as the run-time library converts it: blanks allowed, no range, no decimals.
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    const Case integers[] = {{" 250 ", true, 250}, {"-3", true, -3},        {"0", true, 0},
                             {"2.5", false, 7},    {"1e3", false, 7},       {"", false, 7},
                             {"abc", false, 7},    {"2147483648", false, 7}};
    for (const Case& c : integers) {
        int m = 7;
        QString e;
        EXPECT_EQ(readIntegerCount(c.text, m, e), c.ok) << c.text;
        EXPECT_EQ(m, c.value) << c.text;
        EXPECT_EQ(e, c.ok ? QString() : QString("'%1' is not a valid integer value").arg(c.text));
    }
}

TEST_F(Resampling, PercentilePositions) {
    struct Case {
        int nboot, lo, hi;
    };
    for (const Case& c : {Case{9999, 250, 9750}, Case{999, 25, 975}, Case{39, 1, 39},
                          Case{1999, 50, 1950}, Case{100, 2, 98}}) {
        const PercentilePositions at = bootPositions(c.nboot);
        EXPECT_EQ(at.lo, c.lo) << c.nboot;
        EXPECT_EQ(at.hi, c.hi) << c.nboot;
    }
}

TEST_F(Resampling, StreamGivesTheDeviatesOfRan1) {
    setseed(-3);
    std::vector<double> direct;
    for (int i = 0; i < 100; ++i) direct.push_back(ran1());
    setseed(-3);
    {
        Ran1Stream rng;
        for (int i = 0; i < 50; ++i) EXPECT_EQ(rng.next(), direct[std::size_t(i)]) << i;
    }
    // The stream hands its state back: ran1 goes on where it stopped.
    for (int i = 50; i < 100; ++i) EXPECT_EQ(ran1(), direct[std::size_t(i)]) << i;
}

TEST_F(Resampling, OwnMersenneTwisterIsTheStandardOne) {
    for (std::uint32_t seed : {5489u, 1u, 4294967295u, 20261214u}) {
        std::mt19937 reference(seed);
        Mt19937 own(seed);
        for (int i = 0; i < 5000; ++i) ASSERT_EQ(own(), reference()) << seed << " " << i;
    }
    // Reseeding starts the sequence again.
    Mt19937 g(7);
    const std::uint32_t first = g();
    g();
    g.seed(7);
    EXPECT_EQ(g(), first);
}

TEST_F(Resampling, TiesAreKeptAcrossOrdersOfSummation) {
    // The same three values summed in two orders differ in the last place; with the rounding of
    // the magnitudes they were formed from a tie stays a tie, a candidate equal in exact
    // arithmetic does not replace the first, and a real difference of one part in 10^9 is no tie.
    const double forward = (0.1 + 0.2) + 0.3, backward = (0.3 + 0.2) + 0.1;
    ASSERT_NE(forward, backward);
    const TieRounding sum = roundingOf(0.1 + 0.2 + 0.3);
    EXPECT_TRUE(notBelow(backward, forward, sum));
    EXPECT_TRUE(notAbove(forward, backward, sum));
    EXPECT_TRUE(tiedWith(forward, backward, sum));
    EXPECT_FALSE(clearlyAbove(forward, backward, sum));
    EXPECT_FALSE(clearlyBelow(backward, forward, sum));
    EXPECT_FALSE(notBelow(0.6 * (1 - 1e-9), 0.6, sum));
    EXPECT_TRUE(clearlyAbove(0.6 * (1 + 1e-9), 0.6, sum));
    // A difference of two diversities near 2.7 carries the rounding of the diversities, not of
    // the difference: a residue of a few units in the last place of 2.7 is a tie there, though
    // not for the difference's own size.
    const double d1 = 2.7 - 2.6, d2 = d1 + 4 * 0x1p-51;
    EXPECT_FALSE(tiedWith(d1, d2, roundingOf(std::fabs(d1) + std::fabs(d2))));
    EXPECT_TRUE(tiedWith(d1, d2, roundingOf(2.7 + 2.6)));
    // Non-finite values allow no slack and never count.
    EXPECT_TRUE(notBelow(HUGE_VAL, HUGE_VAL, roundingOf(HUGE_VAL)));
    EXPECT_FALSE(notBelow(NAN, 0.0, roundingOf(1.0)));
    EXPECT_FALSE(notBelow(1.0, NAN, roundingOf(1.0)));
    EXPECT_EQ(roundingSlack(NAN).slack, 0.0);
}
