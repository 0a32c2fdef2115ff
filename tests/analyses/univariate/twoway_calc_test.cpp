// The computations of the two-way ANOVA windows: crossed and nested designs, the table without
// replication and the two-way repeated-measures design. Reference values from R 4.2:
// tests/analyses/univariate/twoway_reference.R (aov, with Error() strata for repeated measures).
#include <gtest/gtest.h>

#include <QHash>
#include <cmath>

#include "analyses/univariate/twowayanovaCalc.h"
#include "analyses/univariate/twowayanovaReport.h"
#include "analyses/univariate/twowaynorepCalc.h"
#include "analyses/univariate/twowaynorepReport.h"
#include "analyses/univariate/twowayrepmeasCalc.h"
#include "analyses/univariate/twowayrepmeasReport.h"
#include "support/reportvalues.h"
#include "support/testkit.h"

namespace {

// A long-form record: one data column and a group column per label list, labels numbered in
// order of first appearance as the grid numbers them ("?" is the unknown code).
Tmyarray design(const std::vector<double>& x, const std::vector<std::vector<QString>>& groups) {
    // The calculations index from 1 while the vectors given here index from 0, so x[0] becomes
    // arr[1][1] and groups[0] becomes group column 1. Each label list must be at least as long as
    // x, since the subscripts are not checked.
    Tmyarray a;
    a.numrows = int(x.size());
    a.numcolumns = 1;
    a.numgroups = int(groups.size());
    a.colnames = {"y"};
    a.arr = newMatrix(a.numrows, 1);
    for (int i = 1; i <= a.numrows; ++i) a.arr[i][1] = x[std::size_t(i - 1)];
    for (int g = 1; g <= a.numgroups; ++g) {
        QHash<QString, int> code;
        TarrayI& nums = a.groupnums(g);
        // One element more than there are rows: element 0 is padding and row i has its code in
        // nums[i].
        nums.assign(std::size_t(a.numrows) + 1, 0);
        for (int i = 1; i <= a.numrows; ++i) {
            const QString& label = groups[std::size_t(g - 1)][std::size_t(i - 1)];
            // An unknown label gets neither a name nor a number of its own. The labels p, p, q, ?,
            // q give the codes 1, 1, 2, missinggroup, 2 and a level count of 2.
            if (label == "?") {
                nums[i] = missinggroup;
                continue;
            }
            if (!code.contains(label)) {
                a.groupnames(g) << label;
                // The size is taken before the label goes in, so the first label gets 1 and the
                // next new one 2. As the name is appended in the same step, code k belongs to the
                // k-th entry of groupnames.
                code.insert(label, int(code.size()) + 1);
            }
            nums[i] = code.value(label);
        }
        a.numgroupsof(g) = int(a.groupnames(g).size());
    }
    return a;
}

// R's ToothGrowth: tooth length by supplement (VC rows 1-30, OJ rows 31-60) and dose.
const std::vector<double> toothLength = {
    4.2,  11.5, 7.3,  5.8,  6.4,  10,   11.2, 11.2, 5.2,  7,    16.5, 16.5, 15.2, 17.3, 22.5,
    17.3, 13.6, 14.5, 18.8, 15.5, 23.6, 18.5, 33.9, 25.5, 26.4, 32.5, 26.7, 21.5, 23.3, 29.5,
    15.2, 21.5, 17.6, 9.7,  14.5, 10,   8.2,  9.4,  16.5, 9.7,  19.7, 23.3, 23.6, 26.4, 20,
    25.2, 25.8, 21.2, 14.5, 27.3, 25.5, 26.4, 22.4, 24.5, 24.8, 30.9, 26.4, 27.3, 29.4, 23};

// Follows the row order of toothLength, so the two must be changed together.
std::vector<QString> toothSupp() {
    std::vector<QString> s;
    for (int i = 0; i < 60; ++i) s.push_back(i < 30 ? "VC" : "OJ");
    return s;
}
// With withinSupp the supplement is put before the dose, which turns three labels into six
// ("VC0.5" to "OJ2"), so that no B label occurs under both A levels. Row index 45 gives 45 % 30 /
// 10 = 1, the dose "1", and with the prefix "OJ1".
std::vector<QString> toothDose(bool withinSupp) {
    static const char* doses[3] = {"0.5", "1", "2"};
    std::vector<QString> d;
    for (int i = 0; i < 60; ++i)
        d.push_back((withinSupp ? QString(i < 30 ? "VC" : "OJ") : QString()) + doses[i % 30 / 10]);
    return d;
}

// The tolerance is a fraction of the expected value, so one bound serves sums in the thousands and
// p values near 1e-18. With an expected value of 0 the tolerance is 0 too and only equality
// passes.
void twowayExpectRel(double actual, double expected, double rel) {
    EXPECT_NEAR(actual, expected, rel * std::fabs(expected)) << "expected " << expected;
}

}  // namespace

TEST(TwowayAnova, CrossedMatchesAov) {
    using namespace twowayanova;
    // Six cells of ten rows each: the within df is 60 - 6 = 54, and 1 + 2 + 2 + 54 gives the total
    // of 59. The design is balanced, so the four sums of squares also add up to SST.
    const TwowayResult t = twoanova(design(toothLength, {toothSupp(), toothDose(false)}), false);
    ASSERT_EQ(t.outcome, Outcome::Ok) << t.message.toStdString();
    EXPECT_EQ(t.r, 2);
    EXPECT_EQ(t.c, 3);
    EXPECT_EQ(t.dfA, 1);
    EXPECT_EQ(t.dfB, 2);
    EXPECT_EQ(t.dfAB, 2);
    EXPECT_EQ(t.dfW, 54);
    EXPECT_EQ(t.dfT, 59);
    twowayExpectRel(t.SSA, 205.350000000001, 1e-12);
    twowayExpectRel(t.SSB, 2426.43433333334, 1e-12);
    twowayExpectRel(t.SSAB, 108.319, 1e-12);
    twowayExpectRel(t.SSW, 712.106, 1e-12);
    twowayExpectRel(t.SST, 3452.20933333333, 1e-12);
    // All three F values divide by the within mean square, 712.106 / 54 = 13.187; for A that is
    // 205.35 / 13.187 = 15.57.
    twowayExpectRel(t.FA, 15.5719794524973, 1e-11);
    twowayExpectRel(t.pA, 0.000231182809773421, 1e-7);
    twowayExpectRel(t.FB, 91.9999648928671, 1e-11);
    twowayExpectRel(t.pB, 4.04629119599216e-18, 1e-5);
    twowayExpectRel(t.FAB, 4.10699109402253, 1e-11);
    twowayExpectRel(t.pAB, 0.0218602689647909, 1e-7);
    EXPECT_NEAR(t.meang[1][1], 7.98, 1e-12);   // VC, 0.5
    EXPECT_NEAR(t.meang[2][3], 26.06, 1e-12);  // OJ, 2
    // Levels keep their order of first appearance. Sorting them by name would put OJ first and
    // swap the rows of meang checked above.
    EXPECT_EQ(t.aNames, QStringList({"VC", "OJ"}));
    EXPECT_EQ(t.bNames, QStringList({"0.5", "1", "2"}));

    const QString text = twowayReport(t, "supp", "dose");
    EXPECT_TRUE(
        text.startsWith("<b><ind x=\"100\">Sum of sqrs<ind x=\"200\">df<ind x=\"250\">"
                        "Mean square<ind x=\"350\"><i>F</i><ind x=\"450\"><i>p</i> "
                        "(same)</b><br><b>supp:</b><ind x=\"100\">205.35<ind "
                        "x=\"200\">1<ind x=\"250\">205.35<ind x=\"350\">15.57<ind "
                        "x=\"450\">0.0002312<br>"));
    const testkit::ReportValues v(text);
    EXPECT_EQ(v.text("Interaction"), "108.319");
    EXPECT_EQ(v.text("Within"), "712.106");
    EXPECT_EQ(v.text("Total"), "3452.21");
    // The total line stops after its df: it has no mean square, F or p.
    EXPECT_TRUE(text.endsWith("<b>Total:</b><ind x=\"100\">3452.21<ind x=\"200\">59<br>"));
}

TEST(TwowayAnova, NestedNumbersBWithinAByLabelOnACopy) {
    using namespace twowayanova;
    const Tmyarray sorted = design(toothLength, {toothSupp(), toothDose(true)});
    // The same rows interleaved, so that B's labels do not come in blocks per A level.
    std::vector<double> x;
    std::vector<QString> a, b;
    const std::vector<QString> s = toothSupp(), d = toothDose(true);
    // Pairs row i with row 59 - i, so the rows run 0, 59, 1, 58 and so on. The B codes then follow
    // another order: VC0.5 is 1, OJ2 is 2, VC1 is 3, OJ1 is 4, VC2 is 5 and OJ0.5 is 6. Results
    // that relied on the codes of one A level being consecutive would differ between the two
    // arrays.
    for (int i = 0; i < 30; ++i)
        for (int h : {i, 59 - i}) {
            x.push_back(toothLength[std::size_t(h)]);
            a.push_back(s[std::size_t(h)]);
            b.push_back(d[std::size_t(h)]);
        }
    const Tmyarray mixed = design(x, {a, b});
    for (const Tmyarray* arr : {&sorted, &mixed}) {
        // The calculation has to number B afresh inside each A level; this copy of the codes shows
        // that the caller's array keeps its own numbering.
        const TarrayI codesBefore = arr->group2nums;
        const TwowayResult t = twoanova(*arr, true);
        ASSERT_EQ(t.outcome, Outcome::Ok) << t.message.toStdString();
        EXPECT_EQ(arr->group2nums, codesBefore);
        // c counts the B levels inside one A level, not the six codes in the array. The df of B(A)
        // is therefore 2 x (3 - 1) = 4.
        EXPECT_EQ(t.c, 3);
        EXPECT_EQ(t.dfA, 1);
        EXPECT_EQ(t.dfB, 4);
        EXPECT_EQ(t.dfW, 54);
        twowayExpectRel(t.SSA, 205.350000000001, 1e-12);
        // B(A) takes up what the crossed table splits into B and interaction: 2426.434 + 108.319 =
        // 2534.753. The within sum of squares stays the same.
        twowayExpectRel(t.SSB, 2534.75333333333, 1e-12);
        twowayExpectRel(t.SSW, 712.106000000001, 1e-12);
        // The mean square of B(A) is 2534.753 / 4 = 633.688, so F for A is 205.35 / 633.688 =
        // 0.324, whereas the crossed test gave 15.57. B(A) itself is still tested against the
        // within mean square.
        twowayExpectRel(t.FA, 0.324055200637538, 1e-11);  // against B(A)
        twowayExpectRel(t.pA, 0.599623751735608, 1e-7);
        twowayExpectRel(t.FB, 48.0534779934448, 1e-11);
        twowayExpectRel(t.pB, 3.57402552174017e-17, 1e-5);
        const QString text = twowayReport(t, "supp", "dose");
        EXPECT_TRUE(text.contains("<b>dose(supp):</b><ind x=\"100\">2534.75<ind x=\"200\">4"));
        EXPECT_FALSE(text.contains("Interaction"));
    }
    // Crossed, the six labels leave cells empty.
    const TwowayResult f = twoanova(sorted, false);
    // Fail is a different outcome from Refused: the cell means are there to be read, although the
    // report consists of the single word FAIL.
    EXPECT_EQ(f.outcome, Outcome::Fail);
    EXPECT_EQ(f.message, "One or more groups is empty, perhaps try nested ANOVA");
    EXPECT_EQ(twowayReport(f, "supp", "dose"), "FAIL");
    EXPECT_NEAR(f.meang[1][1], 7.98, 1e-12);
    // Code 4 is "OJ0.5", which no VC row carries. An empty cell holds the missing marker, not a
    // mean of 0.
    EXPECT_EQ(f.meang[1][4], missing);
}

TEST(TwowayAnova, Refusals) {
    using namespace twowayanova;
    // One row for each of the four level combinations, which leaves 4 - 4 = 0 df within the cells.
    const std::vector<QString> a = {"p", "p", "q", "q"}, b = {"u", "v", "u", "v"};
    struct Case {
        std::vector<double> x;
        std::vector<QString> a, b;
        const char* message;
    } cases[] = {
        {{1, 2, 3, 5},
         a,
         b,
         "Need more than one value for each level combination (use 2-way ANOVA without "
         "replication)"},
        {{1, 1, 2, 2, 3, 3, 4, 4},
         {"p", "p", "p", "p", "q", "q", "q", "q"},
         {"u", "u", "v", "v", "u", "u", "v", "v"},
         "Zero variance - ANOVA failed"},
        // An unknown group code is refused, never taken as a level count.
        {{1, 2, 3, 5, 6},
         {"p", "p", "q", "?", "q"},
         {"u", "v", "u", "v", "v"},
         "Group column can not contain unknown values"},
    };
    // The second case has two equal values in each cell, so the within sum of squares is 0 and F
    // would have a zero denominator. In the third case row 4 has the unknown A label; the other
    // four rows cover all four cells, but the code is reported before any lack of replicates.
    for (const Case& c : cases) {
        const TwowayResult t = twoanova(design(c.x, {c.a, c.b}), false);
        EXPECT_EQ(t.outcome, Outcome::Refused);
        EXPECT_EQ(t.message, c.message);
    }
    // A missing value takes no part: its row's unknown group is not looked at.
    Tmyarray m =
        design({1, 2, 3, 5, 6, 2, 4, 8, 9}, {{"p", "p", "q", "q", "?", "p", "p", "q", "q"},
                                             {"u", "v", "u", "v", "v", "u", "v", "u", "v"}});
    // Row 5 is the one labelled "?". Without it eight rows remain, two in each of the four cells,
    // which is enough for the test.
    m.arr[5][1] = missing;
    EXPECT_EQ(twoanova(m, false).outcome, Outcome::Ok);
}

// VADeaths: Virginia death rates in 1940, five age groups by four population groups.
const double norepTable[5][4] = {{11.7, 8.7, 15.4, 8.4},
                                 {18.1, 11.7, 24.3, 13.6},
                                 {26.9, 20.3, 37, 19.3},
                                 {41, 30.9, 54.6, 35.1},
                                 {66, 54.3, 71.1, 50}};

TEST(TwowayNorep, MatchesAovWithoutInteraction) {
    using namespace twowaynorep;
    // The table is passed as a 1-based matrix together with its size, so the zero-based C array
    // has to be shifted by one in both directions.
    TarrayDD x = newMatrix(5, 4);
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 4; ++j) x[i][j] = norepTable[i - 1][j - 1];
    const NorepResult t = norepanova(x, 5, 4);
    ASSERT_TRUE(t.error.isEmpty());
    EXPECT_EQ(t.dfrows, 4);
    EXPECT_EQ(t.dfcols, 3);
    // With one value per cell there is nothing to estimate a within-cell variance from. The
    // residual of the additive model, with (5 - 1) x (4 - 1) = 12 df, serves as the error term: F
    // for rows is (6288.497 / 4) / (139.379 / 12) = 135.35.
    EXPECT_EQ(t.dfE, 12);
    EXPECT_EQ(t.dfT, 19);
    twowayExpectRel(t.SSrows, 6288.497, 1e-11);
    twowayExpectRel(t.SScols, 797.315999999999, 1e-11);
    twowayExpectRel(t.SSE, 139.379, 1e-10);
    twowayExpectRel(t.Frows, 135.353898363455, 1e-9);
    twowayExpectRel(t.prows, 7.14051387964334e-10, 1e-6);
    twowayExpectRel(t.Fcols, 22.8819549573465, 1e-9);
    twowayExpectRel(t.pcols, 2.97302594632738e-05, 1e-6);
    const testkit::ReportValues r(norepReport(t));
    EXPECT_EQ(r.text("Rows"), "6288.5");
    EXPECT_EQ(r.text("Error"), "139.379");

    // Rows (1, 2) and (3, 4) are exactly additive.
    TarrayDD add = newMatrix(2, 2);
    add[1][1] = 1;
    add[1][2] = 2;
    add[2][1] = 3;
    add[2][2] = 4;
    // The row means are 1.5 and 3.5, the column means 2 and 3, the grand mean 2.5. The first cell
    // is fitted as 1.5 + 2 - 2.5 = 1, its own value, and the other three fit exactly as well, so
    // the error sum of squares is 0 and there is no F.
    const NorepResult z = norepanova(add, 2, 2);
    EXPECT_FALSE(z.error.isEmpty());
    EXPECT_EQ(z.error, "Zero error sum-of-squares, can not continue");
}

TEST(TwowayNorep, TinyAndHugeDataKeepTheirTest) {
    // The table above times 1e-300 or 1e300: its sums of squares lie beyond the doubles ("?"),
    // but F and p are those of the table itself (aov in twoway_reference.R).
    using namespace twowaynorep;
    // Squares of such values underflow to 0 or overflow to infinity. F is a ratio of mean squares,
    // in which the factor cancels, so it can still be found if the data are brought to a moderate
    // size before squaring.
    for (double scale : {1e-300, 1e300}) {
        SCOPED_TRACE(scale);
        TarrayDD x = newMatrix(5, 4);
        for (int i = 1; i <= 5; ++i)
            for (int j = 1; j <= 4; ++j) x[i][j] = norepTable[i - 1][j - 1] * scale;
        const NorepResult t = norepanova(x, 5, 4);
        ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
        // A sum that a double can't hold is given as NaN, not as 0 or infinity. An unusable SSE
        // therefore does not mean that the error is zero, and the result carries no error text.
        EXPECT_TRUE(std::isnan(t.SSE));
        EXPECT_TRUE(std::isnan(t.MSrows));
        twowayExpectRel(t.Frows, 135.353898363455, 1e-9);
        twowayExpectRel(t.prows, 7.14051387964334e-10, 1e-6);
        twowayExpectRel(t.Fcols, 22.8819549573465, 1e-9);
        twowayExpectRel(t.pcols, 2.97302594632738e-05, 1e-6);
    }
    // Exactly additive tiny values are still refused.
    TarrayDD add = newMatrix(2, 2);
    // Scaling by a power of two is exact, so the residuals stay exactly 0. A decimal factor such
    // as 1e-300 would round each value and could leave a tiny residue that looks like error
    // variance.
    add[1][1] = std::ldexp(1.0, -1000);
    add[1][2] = std::ldexp(2.0, -1000);
    add[2][1] = std::ldexp(3.0, -1000);
    add[2][2] = std::ldexp(4.0, -1000);
    EXPECT_EQ(norepanova(add, 2, 2).error, "Zero error sum-of-squares, can not continue");
}

// MASS::Rabbit: blood pressure change of five rabbits under two treatments and six doses.
namespace {
// Each run of six values is one animal across the rising doses; the first 30 values are Control,
// the last 30 MDL.
const std::vector<double> bpChange = {0.5,  4.5, 10, 26, 37, 32, 1,    1.25, 4,   12, 27, 29,
                                      0.75, 3,   3,  14, 22, 24, 1.25, 1.5,  6,   19, 33, 33,
                                      1.5,  1.5, 5,  16, 20, 18, 1.25, 0.75, 4,   9,  25, 37,
                                      1.4,  1.7, 1,  2,  15, 28, 0.75, 2.3,  3,   5,  26, 25,
                                      2.6,  1.2, 2,  3,  11, 22, 2.4,  2.5,  1.5, 2,  9,  19};

// The same five animal labels occur under both treatments, which makes the animals crossed with
// both factors: 2 x 6 x 5 = 60 rows, one per combination. Row index 47 gives 17 / 6 + 1 = 3, so it
// is R3, at dose "200" under MDL.
Tmyarray rabbit() {
    static const char* doses[6] = {"6.25", "12.5", "25", "50", "100", "200"};
    std::vector<QString> treatment, dose, animal;
    for (int i = 0; i < 60; ++i) {
        treatment.push_back(i < 30 ? "Control" : "MDL");
        dose.push_back(doses[i % 6]);
        animal.push_back(QString("R%1").arg(i % 30 / 6 + 1));
    }
    return design(bpChange, {treatment, dose, animal});
}
}  // namespace

TEST(TwowayRepeatedMeasures, MatchesAovWithErrorStrata) {
    using namespace twowayrepmeas;
    const TwoRepResult t = tworepanova(rabbit());
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    EXPECT_EQ(t.dfA, 1);
    EXPECT_EQ(t.dfB, 5);
    EXPECT_EQ(t.dfAB, 5);
    // Each effect has its own error term, its interaction with the subjects: 1 x 4, 5 x 4 and 5 x
    // 4 df. The six df listed add up to 55; the remaining 4 of the 59 belong to the differences
    // between subjects, which the test doesn't read separately.
    EXPECT_EQ(t.dfAS, 4);
    EXPECT_EQ(t.dfBS, 20);
    EXPECT_EQ(t.dfABS, 20);
    EXPECT_EQ(t.dfT, 59);
    twowayExpectRel(t.SSA, 328.536, 1e-10);
    twowayExpectRel(t.SSB, 6021.52483333333, 1e-10);
    twowayExpectRel(t.SSAB, 419.934, 1e-10);
    twowayExpectRel(t.SSAS, 96.2785833333333, 1e-9);
    twowayExpectRel(t.SSBS, 363.973083333334, 1e-9);
    twowayExpectRel(t.SSABS, 191.476416666667, 1e-9);
    twowayExpectRel(t.SST, 7773.16483333333, 1e-11);
    // A is tested against A x subject: 328.536 / (96.279 / 4) = 13.65. In the same way B uses B x
    // subject and the interaction uses A x B x subject.
    twowayExpectRel(t.FA, 13.649390700424, 1e-9);
    twowayExpectRel(t.pA, 0.0209358577503175, 1e-7);
    twowayExpectRel(t.FB, 66.1754960359934, 1e-9);
    twowayExpectRel(t.pB, 9.48224185210261e-12, 1e-5);
    twowayExpectRel(t.FAB, 8.77254770713712, 1e-9);
    twowayExpectRel(t.pAB, 0.000155809209109511, 1e-6);
    EXPECT_NEAR(t.meang[1][4], 17.4, 1e-12);  // Control, dose 50
    EXPECT_NEAR(t.meang[2][5], 17.2, 1e-12);  // MDL, dose 100
    const QString text = tworepReport(t);
    EXPECT_TRUE(
        text.contains("<b>A x B x sub:</b><ind x=\"100\">191.476<ind x=\"200\">20<ind "
                      "x=\"250\">9.57382<br>"));
    EXPECT_TRUE(text.endsWith("<b>Total:</b><ind x=\"100\">7773.16<ind x=\"200\">59"));
}

// Designs that only look complete are refused, and so are missing values and unknown codes.
TEST(TwowayRepeatedMeasures, RefusesIncompleteDuplicatedOrUnknown) {
    using namespace twowayrepmeas;
    // This local name hides the helper design() for the rest of the test, so the arrays below all
    // come from rabbit().
    const QString design =
        "Each subject must have exactly one entry for each combination of levels";
    Tmyarray dup = rabbit();
    // Row 1 now shares its combination with row 31, while MDL at 6.25 has no entry for R1. The
    // total is still 60 rows, so counting rows alone would not reveal it.
    dup.group1nums[31] = 1;  // rabbit 1's first MDL row counted as a second Control row
    EXPECT_EQ(tworepanova(dup).error, design);
    Tmyarray more = rabbit();  // 60 rows a multiple of 2 x 6, but a sixth animal label
    // Row 60 was R5's MDL entry at dose 200. Code, name and level count are changed together so
    // that the array stays consistent and only the design is at fault.
    more.group3nums[60] = 6;
    more.group3names << "R6";
    more.numgroups3 = 6;
    EXPECT_EQ(tworepanova(more).error, design);
    Tmyarray unknown = rabbit();
    // Row 7 also leaves R2 without one of its entries, but the unknown code is the error that is
    // reported.
    unknown.group3nums[7] = missinggroup;
    EXPECT_EQ(tworepanova(unknown).error, "Group column can not contain unknown values");
    Tmyarray gap = rabbit();
    gap.arr[12][1] = missing;
    EXPECT_EQ(tworepanova(gap).error, "Missing values not supported for repeated measures ANOVA");
}
