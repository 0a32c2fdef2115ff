// The widget-free computations of the Edit and Transform commands. Reference values come from
// transforms_reference.R (R's MASS::boxcox, shapes::procGPA, rank, eigen) beside this file, or
// from hand computations written out at the case.
#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>
#include <cmath>

#include "core/arrays.h"
#include "main/findreplaceCalc.h"
#include "main/removenodataUnit.h"
#include "analyses/transforms/boxcoxCalc.h"
#include "analyses/transforms/expressionCalc.h"
#include "analyses/transforms/landmarksCalc.h"
#include "analyses/transforms/rearrangeCalc.h"
#include "analyses/transforms/reginterpolCalc.h"
#include "analyses/transforms/remsizedistCalc.h"
#include "analyses/transforms/valuetransformsCalc.h"

namespace {

// Short alias so that the tables below stay readable; it stands both for a missing input cell and
// for a result that must come out missing.
constexpr double M = missing;

// A selection record of rows of values (missing coded), no group column.
Tmyarray record(const std::vector<std::vector<double>>& rows) {
    // The record is addressed from 1 in rows and columns while the braces count from 0, hence the
    // two offsets in the copy loop. The width is taken from the first row, so every later row must
    // hold at least as many values.
    Tmyarray a;
    a.numrows = int(rows.size());
    a.numcolumns = rows.empty() ? 0 : int(rows[0].size());
    a.arr = newMatrix(a.numrows, a.numcolumns);
    for (int i = 1; i <= a.numrows; ++i)
        for (int j = 1; j <= a.numcolumns; ++j)
            a.arr[std::size_t(i)][std::size_t(j)] = rows[std::size_t(i - 1)][std::size_t(j - 1)];
    // All rows belong to group 1. The group list has one slot more than there are rows because
    // slot 0 is unused; tests about groups overwrite both fields.
    a.numgroups1 = 1;
    a.group1nums.assign(std::size_t(a.numrows) + 1, 1);
    return a;
}

// The edits as a matrix of the record's shape; cells not written hold the text "-".
std::vector<std::vector<double>> applied(const Tmyarray& a, const valuetransforms::ValueEdits& e,
                                         double untouched = -12345) {
    // Starting from a filler value makes an untouched cell distinguishable from one that was
    // edited to the value it already had.
    std::vector<std::vector<double>> out(std::size_t(a.numrows),
                                         std::vector<double>(std::size_t(a.numcolumns), untouched));
    // Edits carry 1-based positions. If a cell were edited twice the later edit would win, as when
    // the edits are carried out in order.
    for (const auto& c : e.cells) out[std::size_t(c.i - 1)][std::size_t(c.j - 1)] = c.value;
    return out;
}

void expectNear(const std::vector<std::vector<double>>& got,
                const std::vector<std::vector<double>>& want, double tol) {
    // A fatal assertion inside a helper leaves only the helper, not the calling test; here it
    // keeps the loop from indexing past the expected rows. Row widths are not compared, so both
    // tables must be given with the same number of columns.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i)
        for (std::size_t j = 0; j < got[i].size(); ++j)
            EXPECT_NEAR(got[i][j], want[i][j], tol) << "row " << i + 1 << " column " << j + 1;
}

// Must equal the default of the untouched parameter of applied(), otherwise each expected U would
// fail against the filler.
constexpr double U = -12345;  // not written

// Reads a tab-separated table into the 1-based layout that the calculations take. A file that
// can't be opened is reported but doesn't stop the reading: n stays 0, which the ASSERT on n in
// the calling test then catches.
TarrayDD readMatrix(const QString& file, int& n, int& cols) {
    QFile f(QString(VORN_TEST_DATA) + "/" + file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    // The single empty row fills slot 0, so the first line of the file becomes row 1; each row
    // likewise starts with one unused cell.
    TarrayDD m(1);
    n = cols = 0;
    for (const QString& line : QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts)) {
        const QStringList cells = line.split('\t');
        TarrayD row(1);
        for (const QString& c : cells) row.push_back(c.toDouble());
        // Overwritten on every line, so the count returned is that of the last line; the files are
        // expected to be rectangular.
        cols = int(cells.size());
        m.push_back(row);
        ++n;
    }
    return m;
}

// Distances between every pair of specimens after each is centred and brought to unit
// centroid size, pairs in R's order (1,2), (1,3), (2,3), (1,4) ...
std::vector<double> unitPairDistances(const TarrayDD& X, int n, int k, int d) {
    // Works on a copy. Coordinates are interleaved, so coordinate a of landmark l (from 0) is in
    // column l * d + a: with d = 2, the y of the third landmark is in column 6.
    TarrayDD u = X;
    for (int i = 1; i <= n; ++i) {
        // Centring goes axis by axis: the mean over the k landmarks is subtracted from that axis
        // only.
        for (int a = 1; a <= d; ++a) {
            double m = 0;
            for (int l = 0; l < k; ++l) m += u[i][std::size_t(l * d + a)];
            for (int l = 0; l < k; ++l) u[i][std::size_t(l * d + a)] -= m / k;
        }
        // Dividing by the size removes any scale the fit left, so results that were scaled
        // differently can still be compared. A specimen whose landmarks all coincide has size 0
        // and must not be passed in.
        const double s = landmarks::centroidSize(u, i, k, d);
        for (int q = 1; q <= k * d; ++q) u[i][std::size_t(q)] /= s;
    }
    // Distances between specimens don't change when all of them are turned together, so the
    // comparison doesn't depend on the final orientation chosen by either program.
    std::vector<double> out;
    // The later specimen runs in the outer loop; this gives R's order for the lower triangle of a
    // distance matrix, and n(n-1)/2 values in all.
    for (int j = 2; j <= n; ++j)
        for (int i = 1; i < j; ++i) {
            double s = 0;
            for (int q = 1; q <= k * d; ++q)
                s += std::pow(u[i][std::size_t(q)] - u[j][std::size_t(q)], 2);
            out.push_back(std::sqrt(s));
        }
    return out;
}

}  // namespace

// ---- Value transforms -------------------------------------------------------------------

TEST(ValueTransforms, LogSubtractMeanAndRowPercentage) {
    // Row 2 lacks its second value and row 4 its first, so the percentages are also tried on rows
    // where the sum runs over a single value.
    const Tmyarray a = record({{1, 3}, {10, M}, {100, 6}, {M, 0}});
    // The error text is checked separately because applied() looks only at the cells. The
    // logarithm is to base 10: 10 gives 1 and 100 gives 2, and the missing cell gets no edit.
    EXPECT_TRUE(valuetransforms::logTransform(record({{1}, {10}, {100}, {M}})).error.isEmpty());
    expectNear(applied(record({{1}, {10}, {100}, {M}}),
                       valuetransforms::logTransform(record({{1}, {10}, {100}, {M}}))),
               {{0}, {1}, {2}, {U}}, 1e-15);
    // Subtract mean of 1, 2, ?, 6: -2, -1, ?, 3.
    expectNear(applied(record({{1}, {2}, {M}, {6}}),
                       valuetransforms::subtractMean(record({{1}, {2}, {M}, {6}}))),
               {{-2}, {-1}, {U}, {3}}, 1e-15);
    // Row (1, 3) gives 25 and 75; a row summing to 0 stays.
    expectNear(applied(a, valuetransforms::rowPercentage(a)),
               {{25, 75}, {100, U}, {100 / 106.0 * 100, 6 / 106.0 * 100}, {U, U}}, 1e-12);
}

TEST(ValueTransforms, LogChecksEveryValueBeforeItWritesAny) {
    // In the first case a valid 5 precedes the -1, so an edit written while checking would show up
    // in cells. The last case puts a missing value first and ends in negative zero, which must be
    // refused like 0.
    for (const auto& rows : std::vector<std::vector<std::vector<double>>>{
             {{5}, {-1}, {7}}, {{5}, {0}}, {{M}, {2}, {-0.0}}}) {
        const valuetransforms::ValueEdits e = valuetransforms::logTransform(record(rows));
        EXPECT_EQ(e.error, "Can not log-transform zero or negative values");
        EXPECT_TRUE(e.cells.empty());
    }
}

TEST(ValueTransforms, RemoveTrend) {
    // One column 2, 4, 6, 9 against 1..4: y = -0.5 + 2.3x, residuals 0.2, -0.1, -0.4, 0.3.
    const Tmyarray one = record({{2}, {4}, {6}, {9}});
    // With a single column, x is the row number. Means are 2.5 and 5.25, Sxy = 11.5 and Sxx = 5,
    // which gives the slope 2.3; at x = 1 the line is at 1.8, leaving 2 - 1.8 = 0.2.
    expectNear(applied(one, valuetransforms::removeTrend(one)), {{0.2}, {-0.1}, {-0.4}, {0.3}},
               1e-14);
    // Two columns: the line of y on x over rows with both; "?" (missing) where x is empty.
    // Pairs (1,2), (2,4.5), (4,8): Sxx = 14/3, Sxy = 55/6, slope 55/28, intercept 1/4 (by hand).
    const Tmyarray two = record({{1, 2}, {M, 5}, {2, 4.5}, {4, 8}});
    // Intercept and slope of the fit over the three complete rows: the means are 7/3 and 14.5/3,
    // and 14.5/3 - 55/28 * 7/3 = 0.25.
    const double a = 0.25, b = 55.0 / 28;
    // Only the y column is edited. In row 2, y is present but x is not, so no residual exists and
    // the 5 is overwritten with the missing code instead of being left as it was.
    expectNear(applied(two, valuetransforms::removeTrend(two)),
               {{U, 2 - a - b}, {U, M}, {U, 4.5 - a - 2 * b}, {U, 8 - a - 4 * b}}, 1e-14);
    struct Case {
        std::vector<std::vector<double>> rows;
        const char* error;
    };
    // Each table breaks one rule. The one-column table of equal values is reported on Y, not X,
    // because there x is the row number, which does vary.
    const Case cases[] = {
        {{{1, 2, 3}, {2, 3, 4}, {3, 4, 5}}, "Must select one or two columns"},
        {{{1}, {2}}, "More than two values must be given"},
        {{{1, 5}, {1, 6}, {1, 7}}, "Zero standard deviation on X"},
        {{{1, 5}, {2, 5}, {3, 5}}, "Zero standard deviation on Y"},
        {{{4}, {4}, {4}}, "Zero standard deviation on Y"},
    };
    for (const Case& c : cases) {
        const valuetransforms::ValueEdits e = valuetransforms::removeTrend(record(c.rows));
        EXPECT_EQ(e.error, c.error);
        // An error must come without edits, so that a caller can't apply half a result.
        EXPECT_TRUE(e.cells.empty());
    }
}

TEST(ValueTransforms, RanksAsRsAverageTies) {
    // R: rank(c(10, 20, 20, 5)) = 2 3.5 3.5 1; rank(c(3.1, -2, 3.1, 3.1, 0, -2, 7)) =
    // 5 1.5 5 5 3 1.5 7 (missing cells are left out and stay).
    const Tmyarray a = record({{10, 3.1}, {20, -2}, {20, 3.1}, {5, 3.1}, {M, 0}, {M, -2}, {M, 7}});
    // Each column is ranked on its own. The two 20s share ranks 3 and 4 and so get 3.5. Averages
    // of tied ranks are whole or half numbers, which a double holds exactly, so the tolerance can
    // be 0.
    expectNear(applied(a, valuetransforms::ranks(a)),
               {{2, 5}, {3.5, 1.5}, {3.5, 5}, {1, 5}, {U, 3}, {U, 1.5}, {U, 7}}, 0);
}

// ---- Rearranging ------------------------------------------------------------------------

TEST(Rearrange, TransposeAndGroupedColumnsAndRows) {
    using rearrange::TextTable;
    // The empty corner cell stays in the corner, so row and column labels swap places together
    // with the data.
    EXPECT_EQ(rearrange::transposed({{"", "a", "b"}, {"r1", "1", "2"}}),
              (TextTable{{"", "r1"}, {"a", "1"}, {"b", "2"}}));
    // 3 rows of 4 columns, 2 columns per group: 2 rows of 6.
    const TextTable block = {
        {"x1", "y1", "X1", "Y1"}, {"x2", "y2", "X2", "Y2"}, {"x3", "y3", "X3", "Y3"}};
    // Each group of columns becomes one output row, read down the block: 4 columns in groups of 2
    // make 2 rows, each of 3 * 2 = 6 cells.
    EXPECT_EQ(
        rearrange::groupedColumnsToRows(block, 2),
        (TextTable{{"x1", "y1", "x2", "y2", "x3", "y3"}, {"X1", "Y1", "X2", "Y2", "X3", "Y3"}}));
    // Only complete groups are used: with 3 columns per group, the fourth column is left over and
    // doesn't appear.
    EXPECT_EQ(rearrange::groupedColumnsToRows(block, 3),
              (TextTable{{"x1", "y1", "X1", "x2", "y2", "X2", "x3", "y3", "X3"}}));
    // A group wider than the block leaves no complete group, so the result is an empty table.
    EXPECT_TRUE(rearrange::groupedColumnsToRows(block, 5).empty());
    // 5 rows, 2 per group: 2 rows; the fifth row is dropped.
    const TextTable rows = {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}, {"e", "5"}};
    // Here whole rows are joined end to end, so the output width is the group size times the
    // number of columns, 2 * 2 = 4.
    EXPECT_EQ(rearrange::groupedRowsToRows(rows, 2),
              (TextTable{{"a", "1", "b", "2"}, {"c", "3", "d", "4"}}));
    // A group size of 0 has to be answered with an empty table too.
    EXPECT_TRUE(rearrange::groupedRowsToRows(rows, 0).empty());
}

TEST(Rearrange, ValuePairsAndContingency) {
    // First column a, b, a and second x, x, y: rows x, y, columns a, b; x/a 1, x/b 1, y/a 1.
    const rearrange::PairCounts p =
        rearrange::valuePairsToMatrix({"a", "b", "a", "A", ""}, {"x", "x", "y", "x", "x"});
    // Categories are compared as exact text in order of first appearance: "A" is apart from "a",
    // and the empty string is a category of its own, counted with x.
    EXPECT_EQ(p.columns, (QStringList{"a", "b", "A", ""}));
    EXPECT_EQ(p.rows, (QStringList{"x", "y"}));
    // Indexed by row and then column. Row y has only the pair (a, y), hence 1, 0, 0, 0.
    EXPECT_EQ(p.counts, (std::vector<std::vector<int>>{{1, 1, 1, 1}, {1, 0, 0, 0}}));
    // Equal numbers are one category; a row with a missing value is not counted.
    const rearrange::Contingency t = rearrange::observationsToContingency(
        record({{1, 5}, {2, 5}, {1.0, 6}, {M, 5}, {2, M}, {1, 5}}));
    // Of six rows two are incomplete. The remaining four are (1,5) twice, (2,5) and (1,6), which
    // give the counts 2, 1 and 1, with 0 for the pair (2,6).
    EXPECT_EQ(t.rowValues, (std::vector<double>{1, 2}));
    EXPECT_EQ(t.columnValues, (std::vector<double>{5, 6}));
    EXPECT_EQ(t.counts, (std::vector<std::vector<int>>{{2, 1}, {1, 0}}));
}

TEST(Rearrange, StackGroupedRows) {
    // Labels m, f, m, ? with two columns: m rows to data rows 1 and 2 of columns 1-2, the f row
    // to data row 1 of columns 3-4; the row of the missing group is left out.
    Tmyarray a = record({{1, 2}, {3, M}, {5, 6}, {7, 8}});
    a.numgroups1 = 2;
    // Slot 0 is a filler; the rows are in groups 1, 2, 1 and missing.
    a.group1nums = {0, 1, 2, 1, missinggroup};
    // A group's block starts after those of the groups before it, so column j of group g lands in
    // (g - 1) * 2 + j. Within a block each group counts its own rows, which is why source row 3
    // goes to data row 2.
    const std::vector<rearrange::Placement> p = rearrange::stackGroupedRows(a);
    // Fatal, since the loop below indexes six placements. Three rows of two cells are placed, the
    // missing one included.
    ASSERT_EQ(p.size(), 6u);
    // Each entry is data row, data column and value, in source row order. The table holds
    // integers, so -1 marks the place where the missing code is expected.
    const int want[6][3] = {{1, 1, 1}, {1, 2, 2}, {1, 3, 3}, {1, 4, -1}, {2, 1, 5}, {2, 2, 6}};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(p[std::size_t(k)].dataRow, want[k][0]);
        EXPECT_EQ(p[std::size_t(k)].dataColumn, want[k][1]);
        EXPECT_EQ(p[std::size_t(k)].value, want[k][2] < 0 ? M : want[k][2]);
    }
}

TEST(Rearrange, SortOrderNumbersTextsAndEmptyKeys) {
    const QStringList keys = {"10", "b", "", "2", "-1e12", "A", "2", "?", ""};
    // The result lists 0-based positions in keys. Numbers compare by value, so "2" comes before
    // "10", and they precede texts; "?" sorts as text. The two "2" keys keep their order, 3 before
    // 6.
    EXPECT_EQ(rearrange::sortOrder(keys, false), (std::vector<int>{4, 3, 6, 0, 7, 5, 1, 2, 8}));
    // Descending: numbers last of the non-empty keys, empty keys still last; ties keep order.
    EXPECT_EQ(rearrange::sortOrder(keys, true), (std::vector<int>{1, 5, 7, 0, 3, 6, 4, 2, 8}));
}

// ---- Expression evaluator ---------------------------------------------------------------

namespace {
// What the tests need from a parser after one run, copied out so that each expression gets a fresh
// parser.
struct Parsed {
    bool error;
    int tokenError;
    long double value;
};
Parsed parse(const std::string& text, long double x = 3) {
    expression::TMathParser p;
    p.FInput = text;
    // The names are compared in upper case although the expressions use "x" and "%b", so this
    // relies on the parser passing names on in upper case.
    p.MathParserGetVar = [x](const std::string& name, long double& v) {
        if (name == "X")
            v = x;
        else if (name == "%B")
            v = 10;
        else if (name == "MISS")
            v = missing;
        else
            return false;
        // True tells the parser that the value was set; false marks the name as unknown, which is
        // how "y" becomes a syntax error in the error test.
        return true;
    };
    p.Parse();
    return {p.ParseError, p.TokenError, p.ParseValue};
}
}  // namespace

TEST(ExpressionParser, ValuesPrecedenceAndAssociativity) {
    struct Case {
        const char* text;
        long double value;
    };
    // Some results differ from common conventions. Unary minus binds tighter than the power, so
    // -2^2 is (-2)^2 = 4, while powers group from the right: 2^(3^2) = 512. The mod operands
    // become whole numbers, so 5 mod 2.5 is 5 mod 2 = 1, and the sign follows the left operand.
    // Halves round to even: round(2.5) + round(3.5) = 2 + 4, which the sum 19 depends on. A
    // missing operand makes the result missing, even before a zero divisor is looked at.
    const Case cases[] = {
        {"-2^2", 4},
        {"2^3^2", 512},
        {"7 mod 3 * 2", 2},
        {"2*-3", -6},
        {"5 mod 2.5", 1},
        {"-7 mod 3", -1},
        {"1.5+x", 4.5},
        {".5*4", 2},
        {"x*2", 6},
        {"  ( 1 + 2 ) * x ", 9},
        {"%b + %B", 20},
        {"10/4", 2.5},
        {"1e2 + 1E-2", 100.01L},
        {"abs(-2)+sqr(3)+sqrt(16)+trunc(-2.7)+round(2.5)+round(3.5)", 19},
        {"exp(0)+ln(1)+cos(0)+sin(0)+atan(0)+asin(0)", 2},
        {"miss + 1", M},
        {"sqrt(miss)", M},
        {"-miss", M},
        {"miss mod 0", M},
    };
    for (const Case& c : cases) {
        const Parsed r = parse(c.text);
        // Checked apart from the value, because a missing result is a valid outcome and not a
        // parse error.
        EXPECT_FALSE(r.error) << c.text;
        EXPECT_NEAR(double(r.value), double(c.value), 1e-12) << c.text;
    }
}

TEST(ExpressionParser, SyntaxAndMathErrors) {
    struct Case {
        std::string text;
        int tokenError;  // 0: a math error without a message
    };
    // Twenty nested parentheses around a 1 are correct syntax but deeper than the parser accepts;
    // this must end in error 1 and not in a crash.
    std::string deep;
    for (int i = 0; i < 20; ++i) deep += "(";
    deep += "1";
    for (int i = 0; i < 20; ++i) deep += ")";
    // Code 3 is given where an operand should start, as in "--2" or after a trailing "*", and code
    // 4 where something unusable follows a complete operand, as in "2 2"; a mod after a product
    // counts as that. Code 7 is an exponent without digits. In 5 mod 0.3 the divisor becomes the
    // whole number 0, so it fails as a division by zero does. "!" also reports 0, although it is
    // not a matter of arithmetic.
    const Case cases[] = {
        {"--2", 3},
        {"sin(", 3},
        {"sin 1", 5},
        {"(1+2", 6},
        {deep, 1},
        {"1E", 7},
        {"1e+", 7},
        {"", 3},
        {"2 2", 4},
        {"y", 3},
        {"2 *", 3},
        {".", 3},
        {"1..2", 4},
        {"2*7 mod 3", 4},
        {"sqrt(-1)", 0},
        {"ln(0)", 0},
        {"1/0", 0},
        {"5 mod 0.3", 0},
        {"!", 0},
        {"asin(2)", 0},
        {"exp(20000)", 0},
        {"round(2e9)", 0},
        {"1e4000*1e4000", 0},
        {"(-8)^(1/3)", 0},
    };
    for (const Case& c : cases) {
        const Parsed r = parse(c.text);
        // The flag has to be tested besides the code: a token code of 0 alone doesn't tell a math
        // error from success.
        EXPECT_TRUE(r.error) << c.text;
        EXPECT_EQ(r.tokenError, c.tokenError) << c.text;
        // A failed parse must leave 0 and not a partial result, such as the 2 already read in "2
        // *".
        EXPECT_EQ(r.value, 0) << c.text;
    }
    EXPECT_EQ(expression::parseErrorMessage(3), "Expected expression - aborting");
    EXPECT_EQ(expression::parseErrorMessage(6),
              "Expected operator or closing parenthesis. - aborting");
}

// ---- Box-Cox ----------------------------------------------------------------------------

TEST(BoxCox, LambdaAndLogLikelihoodAsMASSProfile) {
    // R's trees$Volume; MASS::boxcox maximiser -0.0747660449872376, log-likelihood
    // -81.5273279667644 and at lambda 1 -86.7871779698557 (MASS's profile moved to this
    // likelihood's constant: see transforms_reference.R).
    const double volume[] = {10.3, 10.3, 10.2, 16.4, 18.8, 19.7, 15.6, 18.2, 22.6, 19.9, 24.2,
                             21.0, 21.4, 21.3, 19.1, 22.2, 33.8, 27.4, 25.7, 24.9, 34.5, 31.7,
                             36.3, 38.3, 42.6, 55.4, 55.7, 58.3, 51.5, 51.0, 77.0};
    // Slot 0 is unused, so the volumes occupy 1 to 31.
    TarrayD x(1);
    for (double v : volume) x.push_back(v);
    const boxcox::LambdaFit fit = boxcox::optimizelambda(x);
    // The tolerance is much wider than for the likelihood below. At the maximum the curve is flat,
    // so an error in lambda changes the likelihood only by about its square.
    EXPECT_NEAR(fit.lambda, -0.0747660449872376, 2e-6);
    EXPECT_NEAR(fit.loglik, -81.5273279667644, 1e-9);
    EXPECT_FALSE(fit.iterationLimit);
    // Scratch space for the transformed values, of the same size as x including the unused slot.
    TarrayD work(x.size());
    // func returns the negative log-likelihood, since it is the quantity to be minimised; hence
    // the sign. Lambda 1 checks it away from the optimum.
    EXPECT_NEAR(-boxcox::func(x, 1, work), -86.7871779698557, 1e-10);
    // The ends of the range, 4 and -4, already return the huge penalty, which keeps a minimiser
    // strictly between them.
    EXPECT_EQ(boxcox::func(x, 4, work), 1e100);
    EXPECT_EQ(boxcox::func(x, -4, work), 1e100);
    // Values 0, 1, 2 shifted to 1, 2, 3: lambda 0.577396513559607, log-likelihood
    // 0.0322864659753277.
    const boxcox::LambdaFit shifted = boxcox::optimizelambda({0, 1, 2, 3});
    // The leading 0 in the argument is the unused slot; the data are 1, 2, 3, already shifted by
    // the test.
    EXPECT_NEAR(shifted.lambda, 0.577396513559607, 2e-6);
    EXPECT_NEAR(shifted.loglik, 0.0322864659753277, 1e-9);
    // At lambda 0 the transform is the natural logarithm, the limit of (x^lambda - 1) / lambda, so
    // e gives 1. For 3 and lambda 2 the formula gives (9 - 1) / 2 = 4.
    EXPECT_DOUBLE_EQ(boxcox::transform(std::exp(1.0), 0), 1);
    EXPECT_DOUBLE_EQ(boxcox::transform(3, 2), 4);
}

// ---- Landmarks --------------------------------------------------------------------------

TEST(Landmarks, ProcrustesTwoDimensionsAsProcGPA) {
    int n = 0, cols = 0;
    const TarrayDD gorf = readMatrix("gorf6.tsv", n, cols);
    ASSERT_EQ(n, 6);
    ASSERT_EQ(cols, 16);
    // The default options treat the 16 columns as 8 landmarks in two dimensions.
    const landmarks::ProcrustesResult r = landmarks::procrustes(gorf, n, cols, {});
    ASSERT_TRUE(r.error.isEmpty());
    // shapes::procGPA(gorf.dat[, , 1:6], scale = TRUE, reflect = FALSE).
    const double want[] = {0.0643860016612649, 0.0648965012497475, 0.0521803223070536,
                           0.0412447898126988, 0.0728514940837092, 0.0663412143261440,
                           0.0703966663372820, 0.0340354766536569, 0.0341829106069246,
                           0.0750568450935515, 0.0645231803547560, 0.0604511012865349,
                           0.0473303089223860, 0.0633730698182634, 0.0446990352143015};
    // Distances are compared instead of coordinates, because the aligned set may be turned as a
    // whole relative to R's.
    const std::vector<double> got = unitPairDistances(r.coords, n, 8, 2);
    // Six specimens make 6 * 5 / 2 = 15 pairs; a different count would index past the reference
    // table.
    ASSERT_EQ(got.size(), std::size(want));
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 2e-5) << k;
    // centroid.size(gorf.dat[, , 1:6]).
    const double sizes[] = {235.179718513311, 238.967571021677, 235.167759269846,
                            242.873166488190, 229.244138420157, 240.477389789560};
    // The sizes reported are those of the input specimens, measured before the fit scaled them.
    for (int i = 1; i <= n; ++i) EXPECT_NEAR(r.sizes[std::size_t(i)], sizes[i - 1], 1e-9);
    // Centred, and on the principal axes: the pooled points have no x-y covariance.
    double sxy = 0;
    // The x of landmark l is in column 2l + 1 and its y in 2l + 2. As the coordinates are centred,
    // this sum of products is proportional to the covariance.
    for (int i = 1; i <= n; ++i)
        for (int l = 0; l < 8; ++l)
            sxy += r.coords[std::size_t(i)][std::size_t(2 * l + 1)] *
                   r.coords[std::size_t(i)][std::size_t(2 * l + 2)];
    EXPECT_NEAR(sxy, 0, 1e-12);
    // Keep size: every specimen has its initial centroid size again.
    landmarks::ProcrustesOptions keep;
    // With this option the fit still removes position and rotation, but each shape is brought back
    // to its own size afterwards.
    keep.keepSize = true;
    const landmarks::ProcrustesResult k = landmarks::procrustes(gorf, n, cols, keep);
    for (int i = 1; i <= n; ++i)
        EXPECT_NEAR(landmarks::centroidSize(k.coords, i, 8, 2), sizes[i - 1], 1e-9);
}

TEST(Landmarks, ProcrustesThreeDimensionsAsProcGPA) {
    int n = 0, cols = 0;
    const TarrayDD macm = readMatrix("macm.tsv", n, cols);
    ASSERT_EQ(n, 9);
    ASSERT_EQ(cols, 21);
    landmarks::ProcrustesOptions o;
    // Three coordinates per landmark turn the 21 columns into 7 landmarks; the default would
    // refuse an odd number of columns.
    o.dimension = 3;
    const landmarks::ProcrustesResult r = landmarks::procrustes(macm, n, cols, o);
    ASSERT_TRUE(r.error.isEmpty());
    // shapes::procGPA(macm.dat, scale = TRUE, reflect = FALSE). The 3-D fit stops when its
    // totals fall by less than 0.1, so it agrees to about three decimals.
    const double want[] = {
        0.1218133395870581, 0.1490170972859510, 0.1323689466709262, 0.0806688261467333,
        0.1181063554065001, 0.1369603856897342, 0.1150850017943066, 0.1044449608599267,
        0.1658433479900044, 0.0741493754063451, 0.0701089476440730, 0.0966889012276765,
        0.1388507354599733, 0.0539840717547761, 0.0748689203478902, 0.0808890644886735,
        0.1266974084342010, 0.1608470933857756, 0.1035611017405659, 0.1124330469759826,
        0.0840601729326512, 0.0967193131396004, 0.1022075087574684, 0.1447337264827206,
        0.0816440883777320, 0.0942853617983755, 0.0560934422465798, 0.0763011582735917,
        0.1418785204835583, 0.1625319108557892, 0.0924698157582918, 0.1286142384911305,
        0.1779888479653310, 0.1340969259742038, 0.1569137538286581, 0.1384602490857920};
    // Nine specimens give 9 * 8 / 2 = 36 distances, in the order of the table.
    const std::vector<double> got = unitPairDistances(r.coords, n, 7, 3);
    ASSERT_EQ(got.size(), std::size(want));
    for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 2e-3) << k;
}

TEST(Landmarks, ProcrustesOfOneShapeMovedTurnedAndScaled) {
    struct Case {
        int d;
        TarrayDD arr;
        double size1, size2;
    };
    // The sizes follow by hand. For the triangle, the squares about the centroid (4/3, 1) add up
    // to 32/3 + 6 = 50/3. For the tetrahedron they are 1 + 4 + 9 = 14 less 4 times the squared
    // centroid, 14/4. The second specimen's size is multiplied by its scale factor only, as
    // turning and moving don't affect it.
    const Case cases[] = {
        // (0,0), (4,0), (0,3) and the same turned by 90 degrees, doubled and moved by (10, -5).
        {2,
         {{}, {0, 0, 0, 4, 0, 0, 3}, {0, 10, -5, 10, 3, 4, -5}},
         std::sqrt(50.0 / 3),
         2 * std::sqrt(50.0 / 3)},
        // A tetrahedron and the same turned by 90 degrees about z, tripled and moved by (1,1,1).
        {3,
         {{}, {0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3}, {0, 1, 1, 1, 1, 4, 1, -5, 1, 1, 1, 1, 10}},
         std::sqrt(14 - 14 / 4.0),
         3 * std::sqrt(14 - 14 / 4.0)},
    };
    for (const Case& c : cases)
        for (bool major : {false, true}) {
            // The axis option turns both specimens together, so they have to coincide with it and
            // without it.
            landmarks::ProcrustesOptions o;
            o.dimension = c.d;
            o.majorAxis = major;
            // Slot 0 of the row is not a coordinate.
            const int cols = int(c.arr[1].size()) - 1;
            const landmarks::ProcrustesResult r = landmarks::procrustes(c.arr, 2, cols, o);
            ASSERT_TRUE(r.error.isEmpty());
            // The specimens are compared with each other and not with fixed numbers, so no
            // orientation is assumed. A mirrored or wrongly turned fit would leave them apart.
            for (int q = 1; q <= cols; ++q)
                EXPECT_NEAR(r.coords[1][std::size_t(q)], r.coords[2][std::size_t(q)], 1e-9)
                    << c.d << "-D, coordinate " << q;
            EXPECT_NEAR(r.sizes[1], c.size1, 1e-12);
            EXPECT_NEAR(r.sizes[2], c.size2, 1e-12);
        }
}

TEST(Landmarks, ProcrustesChecks) {
    struct Case {
        TarrayDD arr;
        int n, cols, dim;
        const char* error;
    };
    // The same four columns pass in two dimensions but fail in three, as 4 is not a multiple of 3.
    // In the last case both landmarks of specimen 1 are at (1, 2), so its centroid size is 0 and
    // it couldn't be scaled.
    const Case cases[] = {
        {{{}, {0, 1, 2, 3, 4}}, 1, 4, 2, "At least 2 rows and columns required"},
        {{{}, {0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 6}}, 2, 5, 2, "Wrong number of columns"},
        {{{}, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}}, 2, 4, 3, "Wrong number of columns"},
        {{{}, {0, 1, 2, 3, M}, {0, 1, 2, 3, 4}}, 2, 4, 2, "Missing values not supported"},
        {{{}, {0, 1, 2, 1, 2}, {0, 1, 2, 3, 4}}, 2, 4, 2, "All landmarks coincide in a specimen"},
    };
    for (const Case& c : cases) {
        landmarks::ProcrustesOptions o;
        o.dimension = c.dim;
        EXPECT_EQ(landmarks::procrustes(c.arr, c.n, c.cols, o).error, c.error);
    }
}

TEST(Landmarks, BooksteinAndTransform) {
    // (0, 0), (2, 0), (1, 1) -> (0, 0), (1, 0), (0.5, 0.5); an odd last column stays.
    TarrayDD a = {{}, {0, 0, 0, 2, 0, 1, 1, 9}, {0, 1, 1, 1, 1, 5, 5, 9}};
    // Works in place. Seven columns are three landmarks and one left over. In row 1 the baseline
    // from (0, 0) to (2, 0) is brought to length 1, which halves the third landmark to (0.5, 0.5).
    landmarks::bookstein(a, 2, 7);
    const TarrayD want = {0, 0, 0, 1, 0, 0.5, 0.5, 9};
    for (int q = 1; q <= 7; ++q) EXPECT_DOUBLE_EQ(a[1][std::size_t(q)], want[std::size_t(q)]);
    // Coinciding baseline landmarks: no coordinates.
    for (int q = 1; q <= 6; ++q) EXPECT_EQ(a[2][std::size_t(q)], M);
    // The left-over column keeps its value even in a row whose coordinates are set to missing.
    EXPECT_EQ(a[2][7], 9);

    // About the grand centroid (0, 0): "90" turns (1, 0) into (0, -1), "-90" into (0, 1);
    // "Top-bottom" turns (1, 2) into (1, -2).
    using landmarks::Flip;
    using landmarks::Rotation;
    struct Case {
        Rotation r;
        Flip f;
        double x, y;
    };
    const Case cases[] = {{Rotation::r90, Flip::none, 0, -1},
                          {Rotation::rm90, Flip::none, 0, 1},
                          {Rotation::r180, Flip::none, -1, 0},
                          {Rotation::r0, Flip::leftRight, -1, 0}};
    for (const Case& c : cases) {
        // A fresh array for each case, because the transformation overwrites it. The two points
        // are symmetric about the origin, so centring moves nothing and only the turn or flip
        // shows.
        TarrayDD t = {{}, {0, 1, 0, -1, 0}};
        landmarks::transformLandmarks(t, 1, 4, c.r, c.f);
        EXPECT_NEAR(t[1][1], c.x, 1e-15);
        EXPECT_NEAR(t[1][2], c.y, 1e-15);
    }
    TarrayDD t = {{}, {0, 1, 2, -1, -2}};
    landmarks::transformLandmarks(t, 1, 4, Rotation::r0, Flip::topBottom);
    EXPECT_EQ(t[1], (TarrayD{0, 1, -2, -1, 2}));
    // An odd column takes no part: the centroid is that of the two landmarks.
    TarrayDD odd = {{}, {0, 3, 4, 5, 6, 100}};
    // The centroid of (3, 4) and (5, 6) is (4, 5), giving (-1, -1) and (1, 1). The data are
    // centred even with no rotation and no flip; had the 100 been counted, the centroid would be
    // elsewhere.
    landmarks::transformLandmarks(odd, 1, 5, Rotation::r0, Flip::none);
    EXPECT_EQ(odd[1], (TarrayD{0, -1, -1, 1, 1, 100}));
}

// ---- Regular interpolation --------------------------------------------------------------

TEST(RegularInterpolation, MethodsOnUnevenPositions) {
    using reginterpol::Method;
    // Positions 0, 1, 3 (given unsorted) with values 0, 10, 30; new N 4: positions 0..3.
    const TarrayDD arr = {{}, {0, 3, 30}, {0, 0, 0}, {0, 1, 10}};
    struct Case {
        Method m;
        std::vector<double> values;
    };
    // Quadratic through (0,0), (1,10), (3,30) is y = 10x at every t.
    const Case cases[] = {{Method::linear, {0, 10, 20, 30}},
                          {Method::nearest, {0, 10, 30, 30}},
                          {Method::quadratic, {0, 10, 20, 30}}};
    for (const Case& c : cases) {
        // Three rows of two columns are resampled to 4 points at spacing 1.0. Position 2 lies
        // exactly between 1 and 3, and the nearest method then takes the later point, hence 30 and
        // not 10.
        const TarrayDD out = reginterpol::resample(arr, 3, 2, 4, 1.0, c.m).values;
        for (int j = 1; j <= 4; ++j) {
            // Column 1 of the result holds the new positions, which start at the smallest given
            // position although the input is unsorted.
            EXPECT_DOUBLE_EQ(out[std::size_t(j)][1], j - 1);
            EXPECT_NEAR(out[std::size_t(j)][2], c.values[std::size_t(j - 1)], 1e-12);
        }
    }
    // A parabola through four points, resampled: y = x^2 at positions 0, 1, 2.5, 4.
    const TarrayDD sq = {{}, {0, 0, 0}, {0, 1, 1}, {0, 2.5, 6.25}, {0, 4, 16}};
    // Nine points at spacing 0.5 run from 0 to 4, the whole range. Any three points of a parabola
    // determine it, so the result must be exact whichever neighbours are used.
    const TarrayDD q = reginterpol::resample(sq, 4, 2, 9, 0.5, Method::quadratic).values;
    for (int j = 1; j <= 9; ++j)
        EXPECT_NEAR(q[std::size_t(j)][2], std::pow(0.5 * (j - 1), 2), 1e-12);
    // Repeated positions are no division by zero.
    const TarrayDD rep = {{}, {0, 1, 5}, {0, 1, 7}, {0, 2, 9}};
    for (Method m : {Method::nearest, Method::linear, Method::quadratic}) {
        // The new positions are 1, 1.5 and 2. Only finiteness is required, so the test doesn't
        // settle whether 5 or 7 counts at the repeated position.
        const TarrayDD out = reginterpol::resample(rep, 3, 2, 3, 0.5, m).values;
        for (int j = 1; j <= 3; ++j) EXPECT_TRUE(std::isfinite(out[std::size_t(j)][2]));
    }
}

// ---- Size removal -----------------------------------------------------------------------

TEST(SizeRemoval, BurnabyAsR) {
    const TarrayDD X = {{},           {0, 10, 5, 3}, {0, 12, 7, 2.5}, {0, 9, 4, 3.5}, {0, 14, 8, 4},
                        {0, 11, 6, 2}};
    // R: u <- eigen(cov(X))$vectors[, 1]; X %*% (I - u u^T), on X and on log10(X).
    const double iso[5][3] = {{1.43794613331727, -1.99738151388635, 2.26506978074158},
                              {1.29406211716985, -1.74948149084183, 1.58104791232249},
                              {1.49707892896093, -2.13179991858402, 2.85598122673880},
                              {1.53553817908510, -2.18664400905059, 2.93010371090642},
                              {1.40443176253372, -1.84202632283785, 1.17635731116903}};
    const double allo[5][3] = {{0.408666181385710, -0.261329535106092, 0.456768496829856},
                               {0.401611704241727, -0.255244437371800, 0.374619156043994},
                               {0.418106026894390, -0.268601555600806, 0.525615089890983},
                               {0.422343698897330, -0.272303239958738, 0.577148499870471},
                               {0.405006636716754, -0.255311085083332, 0.279126612565190}};
    // Removes the part of each row along the first eigenvector u. Since u enters twice in u u^T,
    // its sign cancels, and R's arbitrary choice of sign doesn't matter.
    const auto a = remsizedist::burnaby(X, 5, 3, remsizedist::Method::isometricBurnaby);
    // The same projection after taking base 10 logarithms; the result stays on the log scale.
    const auto b = remsizedist::burnaby(X, 5, 3, remsizedist::Method::allometricBurnaby);
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= 3; ++j) {
            EXPECT_NEAR(a.values[std::size_t(i)][std::size_t(j)], iso[i - 1][j - 1], 1e-12);
            EXPECT_NEAR(b.values[std::size_t(i)][std::size_t(j)], allo[i - 1][j - 1], 1e-12);
        }
    // Pure size differences: every specimen on the first axis, nothing left.
    const TarrayDD sizes = {{}, {0, 1, 2, 3}, {0, 2, 4, 6}, {0, 3.5, 7, 10.5}};
    // All rows are multiples of (1, 2, 3), so that direction is the first axis. The rows
    // themselves, uncentred, also lie along it, and the projection takes them to 0.
    const auto z = remsizedist::burnaby(sizes, 3, 3, remsizedist::Method::isometricBurnaby);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            EXPECT_NEAR(z.values[std::size_t(i)][std::size_t(j)], 0, 1e-12);
}

TEST(SizeRemoval, AllometricVsStandardAndChecks) {
    // Standard column 2, 4 and a second column 1, 2 (slope 1): 1.5 and 3 in both rows.
    const auto r = remsizedist::burnaby({{}, {0, 2, 1}, {0, 4, 2}}, 2, 2,
                                        remsizedist::Method::allometricStandard);
    ASSERT_TRUE(r.error.isEmpty());
    // The standard column itself becomes constant, at its arithmetic mean (2 + 4) / 2 = 3.
    EXPECT_NEAR(r.values[1][1], 3, 1e-14);
    EXPECT_NEAR(r.values[2][1], 3, 1e-14);
    // Each value is scaled by (mean / standard) to the power of the slope: 1 * 3/2 = 1.5 in row 1
    // and 2 * 3/4 = 1.5 in row 2.
    EXPECT_NEAR(r.values[1][2], 1.5, 1e-14);
    EXPECT_NEAR(r.values[2][2], 1.5, 1e-14);
    // Both methods take logarithms, so the single 0 in the second row must stop them before any
    // value is returned.
    for (auto m :
         {remsizedist::Method::allometricStandard, remsizedist::Method::allometricBurnaby}) {
        const auto e = remsizedist::burnaby({{}, {0, 2, 1}, {0, 4, 0}}, 2, 2, m);
        EXPECT_EQ(e.error, "Can not log-transform zero or negative values");
        EXPECT_TRUE(e.values.empty());
    }
    // A single row has no covariance to take an axis from.
    EXPECT_EQ(
        remsizedist::burnaby({{}, {0, 2, 1}}, 1, 2, remsizedist::Method::isometricBurnaby).error,
        "At least 2 rows required");
}

// ---- Removal of uninformative rows and columns ------------------------------------------

TEST(RemoveUninformative, LinesByTheirCells) {
    struct Case {
        QStringList cells;
        bool allZero, allMissing, singleton;
    };
    // "?" is a missing cell, and empty cells are passed over. A line of only "?" counts as all
    // zero as well as all missing, but a line of only empty cells is neither. A singleton has
    // exactly one cell that is neither zero nor missing, and text such as "word" counts as one.
    // Zero is judged by value, so "0.0" qualifies.
    const Case cases[] = {
        {{"0", "0", "?"}, true, false, false}, {{"0", "0", "1"}, false, false, true},
        {{"?", "?", "?"}, true, true, false},  {{"", "", ""}, false, false, false},
        {{"0", "word"}, false, false, true},   {{"", "0.0", ""}, true, false, false},
        {{"2", "3"}, false, false, false},     {{"", "?"}, true, true, false},
    };
    for (const Case& c : cases) {
        using removenodata::uninformative;
        // Each criterion is switched on alone, in the order zero, missing, singleton, so that one
        // can't hide the answer of another.
        EXPECT_EQ(uninformative(c.cells, {true, false, false}), c.allZero)
            << c.cells.join(",").toStdString();
        EXPECT_EQ(uninformative(c.cells, {false, true, false}), c.allMissing)
            << c.cells.join(",").toStdString();
        EXPECT_EQ(uninformative(c.cells, {false, false, true}), c.singleton)
            << c.cells.join(",").toStdString();
        // With no criterion chosen, no line may be removed, whatever it contains.
        EXPECT_FALSE(uninformative(c.cells, {false, false, false}));
    }
}

// ---- Find -------------------------------------------------------------------------------

TEST(Find, CellTestAndWalk) {
    using findreplace::cellMatches;
    // With default options a search matches any part of a cell and ignores case.
    findreplace::FindOptions plain, whole, exact;
    whole.wholeWord = true;
    exact.caseSensitive = true;
    EXPECT_TRUE(cellMatches("12", "123", plain));
    EXPECT_FALSE(cellMatches("12", "123", whole));
    EXPECT_TRUE(cellMatches("ab", "xAB", plain));
    EXPECT_FALSE(cellMatches("ab", "xAB", exact));
    // The word "empty" finds empty cells, and still finds cells whose text contains it, in any
    // case.
    EXPECT_TRUE(cellMatches("empty", "", plain));
    EXPECT_TRUE(cellMatches("EMPTY", "not empty", plain));
    // An empty search text matches nothing, not even an empty cell.
    EXPECT_FALSE(cellMatches("", "", plain));
    EXPECT_FALSE(cellMatches("", "x", plain));
    // The text is taken literally: these characters would not form a valid regular expression.
    EXPECT_TRUE(cellMatches("[.*", "a[.*b", plain));
    using findreplace::replaceMatches;
    // For replacing, a pair of quotation marks stands for an empty cell and doesn't match a filled
    // one.
    EXPECT_TRUE(replaceMatches("\"\"", "", plain));
    EXPECT_FALSE(replaceMatches("\"\"", "x", plain));
    EXPECT_FALSE(replaceMatches("", "x", plain));
    EXPECT_TRUE(replaceMatches("1", "217", plain));

    // A 3 x 3 area; the walk goes down the columns and wraps.
    findreplace::SearchArea area;
    // cols and rows are ends, not counts: columns 4 to 6 and rows 3 to 5 are searched.
    area.firstCol = 4;
    area.firstRow = 3;
    area.cols = 7;
    area.rows = 6;
    int c = 0, r = 0;
    std::vector<std::pair<int, int>> seen;
    // Notes each cell visited, so that the order of the walk can be checked and not just its
    // outcome. Inside this test the name hides the record() helper.
    auto record = [&](int col, int row) {
        seen.emplace_back(col, row);
        return col == 5 && row == 3;
    };
    // The start cell itself is tested first. (4, 5) is the bottom of its column, so the next cell
    // is the top of column 5.
    ASSERT_TRUE(findreplace::findCell(area, 4, 5, false, record, c, r));
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{4, 5}, {5, 3}}));
    seen.clear();
    // Backwards from the first cell, the walk wraps to the last one and goes up the columns: 1 + 3
    // + 3 = 7 cells.
    ASSERT_TRUE(findreplace::findCell(area, 4, 3, true, record, c, r));
    // (4,3), then from the last cell back: (6,5), (6,4), (6,3), (5,5), (5,4), (5,3).
    EXPECT_EQ(seen.size(), 7u);
    seen.clear();
    // The start lies outside the area, so the walk begins at the first cell. Without a match it
    // must end after one round, having visited each of the nine cells once.
    EXPECT_FALSE(findreplace::findCell(
        area, 40, 40, false,
        [&](int col, int row) {
            seen.emplace_back(col, row);
            return false;
        },
        c, r));
    EXPECT_EQ(seen.size(), 9u);
    EXPECT_EQ(seen.front(), std::make_pair(4, 3));
}
