/*
 * Implements the script language's library: number and text formatting, text editing, conversions,
 * arithmetic, the clock and random numbers. A routine gets its arguments in an Args list and
 * returns a Value; var parameters are written back into that list, and a routine without a result
 * returns an unassigned Value. Number texts pass through two layers: digit routines that round
 * once and write a point, then format routines that add sign, separators and exponent. Text
 * positions count from 1 in 16-bit units, though texts are held as UTF-8. The currency source, the
 * random source, its engine and the last seed are held once for the whole process, so all
 * interpreters share them.
 */
#include "scripting/interp/scriptlibrary.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <random>

#include "scripting/interp/scriptoperators.h"
#include "scripting/interp/scripttext.h"

namespace script::library {

namespace {

// Line and column go in as 0, the value an outcome uses for an unknown position, because a library
// routine doesn't know which statement called it.
ScriptError convertError(const std::string& message) {
    return ScriptError(message, 0, 0, "EConvertError");
}

ScriptError invalidOp() {
    return ScriptError("Invalid floating point operation", 0, 0, "EInvalidOp");
}

// A text, with its 16-bit characters at hand when it is not all ASCII.
struct Text {
    explicit Text(const Value& v) : s(v.toString()), ascii(text::isAscii(s)) {
        if (!ascii) u = text::toUtf16(s);
    }
    // Counts 16-bit units, not bytes: "é" takes two bytes in UTF-8 but has size 1. For ASCII text
    // the two counts agree, which lets the byte string serve without a conversion.
    std::int64_t size() const { return ascii ? std::int64_t(s.size()) : std::int64_t(u.size()); }
    // Units [from, from + count) (from 0, within the text) as a text.
    std::string sub(std::int64_t from, std::int64_t count) const {
        if (ascii) return s.substr(std::size_t(from), std::size_t(count));
        return text::fromUtf16(u.substr(std::size_t(from), std::size_t(count)));
    }
    // Must stay declared before ascii: members are initialised in the order of their declaration,
    // and ascii is worked out from s.
    std::string s;
    bool ascii;
    std::u16string u;
};

// Measures bytes, not characters, and accepts a text of exactly maxStringLength. The text has
// already been built when it gets here, so routines that could build a far larger one test its
// size earlier themselves.
std::string checkedLength(std::string s) {
    if (s.size() > maxStringLength) throw ScriptError("Text too long");
    return s;
}

// ---- Numbers ----

// Decimal digits of a finite |v| >= 0, rounded once from its exact binary value, halves away
// from zero (as the program's own number texts round): 2.25 and 0.125, which a Double holds
// exactly, become 2.3 and 0.13, while 2.675, held as 2.67499999..., becomes 2.67. to_chars gives
// correctly rounded digits in no locale; 20 digits more than are kept decide the rounding unless
// they read 5000...0. Then they are the exact value when it has no more decimals than they show
// (a half, which goes up); else the exact expansion (at most 767 significant digits, 1074
// decimals) decides whether the value lies below or above the half.
constexpr int spareDigits = 20;
// Both this and exactDecimals lie a little above the limits named above, so an expansion printed
// with them is complete and brings in no rounding of its own.
constexpr int exactSignificant = 780;
constexpr int exactDecimals = 1100;

// The largest Double has 309 digits before the point, so 340 characters beyond the precision also
// hold the point or an exponent. That is why the result's error code needs no test; whoever
// shrinks the buffer has to add one.
std::string charsOf(double a, std::chars_format form, int precision) {
    std::string s(std::size_t(precision) + 340, '\0');
    const std::to_chars_result r = std::to_chars(&s[0], &s[0] + s.size(), a, form, precision);
    s.resize(std::size_t(r.ptr - s.data()));
    return s;
}

// The number of decimals of a's exact decimal expansion (0 for a whole number).
int binaryDecimals(double a) {
    // The value is written as an odd number times a power of two: the trailing zero bits of the
    // 53-bit m move into the exponent, and each remaining negative power of two costs one decimal.
    // For 0.125, frexp gives 0.5 and e = -2, m is 2^52, so k = -2 - 53 + 52 = -3 and the answer is
    // 3. Zero leaves early because counting the trailing zeros of 0 is undefined.
    int e = 0;
    const auto m = std::uint64_t(std::ldexp(std::frexp(a, &e), 53));  // a = m * 2^(e - 53)
    if (m == 0) return 0;
    const int k = e - 53 + __builtin_ctzll(m);
    return k < 0 ? -k : 0;
}

// Whether the spare digits read exactly 5 followed by zeros.
bool atHalf(const std::string& s, std::size_t from) {
    // from is the index of the first digit to be dropped. The rest must be digits alone, with no
    // point or exponent, which is why callers strip the exponent or start behind the point.
    if (from >= s.size() || s[from] != '5') return false;
    for (std::size_t i = from + 1; i < s.size(); ++i)
        if (s[i] != '0') return false;
    return true;
}

// One added to the last digit of s (digits and at most one point), carried leftwards; true
// when a new first digit was needed (9.99 became 10.00).
bool carryOne(std::string& s) {
    // Walks from the last digit to the first: "2.39" becomes "2.40" and stops at the 3, while
    // "9.99" turns into zeros throughout and gets a 1 in front.
    for (std::size_t i = s.size(); i-- > 0;) {
        if (s[i] == '.') continue;
        if (s[i] != '9') {
            ++s[i];
            return false;
        }
        s[i] = '0';
    }
    s.insert(0, "1");
    return true;
}

// The first `digits` significant digits of a (no point), and the decimal exponent of the first.
void significantDigits(double a, int digits, std::string& mant, int& exponent) {
    if (a == 0) {
        mant.assign(std::size_t(digits), '0');
        exponent = 0;
        return;
    }
    // Leaves the digits without their point and stores the exponent as a side effect. It runs
    // again when the exact expansion is needed, so digits and exponent come from the same text.
    const auto split = [&](const std::string& s) {
        const auto e = s.find('e');
        std::string d;
        for (std::size_t i = 0; i < e; ++i)
            if (s[i] != '.') d += s[i];
        exponent = std::atoi(s.c_str() + e + 1);
        return d;
    };
    // One digit stands before the point, so this asks for digits + spareDigits in all. An exact
    // expansion that ends within the decimals shown has been printed whole, and its half is a true
    // half. 2.25 at two digits reads 225000..., has 2 decimals where 21 are shown, and rounds up
    // to 2.3 without a second conversion.
    std::string d = split(charsOf(a, std::chars_format::scientific, digits - 1 + spareDigits));
    if (atHalf(d, std::size_t(digits)) && binaryDecimals(a) > digits - 1 + spareDigits - exponent)
        d = split(charsOf(a, std::chars_format::scientific,
                          std::max(exactSignificant, digits + spareDigits)));
    // From here the first dropped digit decides alone, because a value just below the half now
    // reads 4999... and one just above it still starts with 5.
    const bool up = d[std::size_t(digits)] >= '5';
    mant = d.substr(0, std::size_t(digits));
    if (up && carryOne(mant)) {
        // Keeps the count of digits after a carry: 9.96 at two digits gives "99", the carry makes
        // "100", and dropping the last zero while raising the exponent leaves "10" with exponent
        // 1.
        mant.pop_back();
        ++exponent;
    }
}

// a with `decimals` digits after the point ("2.30", "3"), with a point as the separator.
std::string fixedDigits(double a, int decimals) {
    // The spare digits guarantee a point in the text even for decimals = 0, so the search for it
    // succeeds. decimals must not be negative.
    std::string s = charsOf(a, std::chars_format::fixed, decimals + spareDigits);
    auto point = s.find('.');
    if (atHalf(s, point + 1 + std::size_t(decimals)) &&
        binaryDecimals(a) > decimals + spareDigits) {
        s = charsOf(a, std::chars_format::fixed, std::max(exactDecimals, decimals + spareDigits));
        point = s.find('.');
    }
    const std::size_t keep = point + 1 + std::size_t(decimals);
    const bool up = s[keep] >= '5';
    // With no decimals the cut falls before the point, so the result is "3" and not "3.".
    std::string out = s.substr(0, decimals > 0 ? keep : point);
    // A new first digit needs no correction here, unlike in significantDigits: 9.99 at one decimal
    // is cut to "9.9" and becomes "10.0", with the point still in the right place.
    if (up) carryOne(out);
    return out;
}

// The decimal exponent of a > 0 as it is, before any rounding (9.96 has 0, though it rounds to
// 10 at two digits): 17 significant digits never reach the next power of ten.
int exactExponent(double a) {
    const std::string s = charsOf(a, std::chars_format::scientific, 16);
    return std::atoi(s.c_str() + s.find('e') + 1);
}

// d.ddd (digits - 1 after the point) and the decimal exponent of |v|, rounded to digits
// significant digits.
void scientific(double v, int digits, std::string& mantissa, int& exponent) {
    std::string d;
    significantDigits(std::fabs(v), digits, d, exponent);
    mantissa = d.size() > 1 ? d.substr(0, 1) + "." + d.substr(1) : d;
}

// The digit routines look for '.', so the script's own separator is put in once their work is
// done.
std::string withSeparator(std::string s) {
    const char sep = decimalSeparator();
    if (sep != '.')
        for (char& c : s)
            if (c == '.') c = sep;
    return s;
}

// "-" for a negative value whose digits are not all zeros.
std::string signOf(double v, const std::string& digits) {
    // The test runs on the rounded digits: -0.004 at two decimals reads "0.00" and gets no sign. A
    // negative zero isn't below 0 and gets none either.
    if (!(v < 0)) return "";
    for (const char c : digits)
        if (c >= '1' && c <= '9') return "-";
    return "";
}

// minDigits pads but doesn't cut, and plus decides whether a positive exponent shows its sign: 5
// gives "E+005" with 3 digits and a plus, "E5" with 0 digits and none.
std::string exponentText(int e, int minDigits, bool plus) {
    std::string d = std::to_string(std::abs(e));
    while (int(d.size()) < minDigits) d.insert(0, "0");
    return std::string("E") + (e < 0 ? "-" : plus ? "+" : "") + d;
}

// The format routines turn infinities and NaN away through this before asking for digits. to_chars
// writes those as words, in which the searches for a point or an exponent would find nothing to
// work on.
std::string nonFinite(double v) {
    if (std::isnan(v)) return "NAN";
    return v < 0 ? "-INF" : "INF";
}

// ffExponent: d.ddd with precision digits in all, E, a sign and at least expDigits digits.
std::string exponentFormat(double v, int precision, int expDigits) {
    if (!std::isfinite(v)) return nonFinite(v);
    std::string m;
    int e = 0;
    scientific(v, precision, m, e);
    if (v == 0) e = 0;
    // 1234.5 with precision 3 and three exponent digits gives the mantissa "1.23" and exponent 3,
    // written "1.23E+003" when the separator is a point.
    return signOf(v, m) + withSeparator(m) + exponentText(e, expDigits, true);
}

// The digits of a mantissa (no point) placed around a point for decimal exponent e: "12345"
// with e = 1 is "12.345", with e = -2 "0.0012345".
std::string placePoint(const std::string& d, int e) {
    // Three cases: the point lies before the digits, behind them all (zeros fill the gap, "12"
    // with e = 4 is "12000"), or between them. The second gives back the zeros of a whole number
    // that generalFormat has stripped.
    if (e < 0) return "0." + std::string(std::size_t(-e - 1), '0') + d;
    if (std::size_t(e) + 1 >= d.size()) return d + std::string(std::size_t(e) + 1 - d.size(), '0');
    return d.substr(0, std::size_t(e) + 1) + "." + d.substr(std::size_t(e) + 1);
}

// ffGeneral: the shortest of fixed and scientific with precision significant digits, no
// trailing zeros; scientific when the exponent is precision or more or below -4.
std::string generalFormat(double v, int precision, int expDigits) {
    if (!std::isfinite(v)) return nonFinite(v);
    if (v == 0) return "0";
    std::string d;
    int e = 0;
    // The exponent is the one after rounding, and the choice of notation rests on it: 999999.9 at
    // 6 digits rounds to "100000" with exponent 6, so it is written as "1E6" (with expDigits 0)
    // and not in fixed form.
    significantDigits(std::fabs(v), precision, d, e);
    while (d.size() > 1 && d.back() == '0') d.pop_back();
    std::string body;
    if (e >= precision || e < -4)
        body = placePoint(d, 0) + exponentText(e, expDigits, false);
    else
        body = placePoint(d, e);
    return signOf(v, body) + withSeparator(body);
}

// Takes the bare digits of a whole number, since a sign or point would be counted as a digit:
// "1234567" becomes "1,234,567" when the separator is a comma. An empty text stays empty, which
// formatSection relies on.
std::string groupThousands(const std::string& digits) {
    const char sep = thousandsSeparator();
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += sep;
        out += digits[i];
    }
    return out;
}

// ffFixed (and ffNumber with thousands separators): decimals after the point.
std::string fixedFormat(double v, int decimals, bool thousands) {
    if (!std::isfinite(v)) return nonFinite(v);
    // Rounding works on the absolute value, so halves go away from zero on both sides; the sign is
    // decided afterwards from the digits that remain.
    const std::string digits = fixedDigits(std::fabs(v), decimals);
    const auto point = digits.find('.');
    std::string whole = digits.substr(0, point);
    const std::string frac = point == std::string::npos ? "" : digits.substr(point + 1);
    if (thousands) whole = groupThousands(whole);
    std::string out = whole;
    if (!frac.empty()) out += decimalSeparator() + frac;
    return signOf(v, digits) + out;
}

// FloatToStrF's ffFixed and ffNumber: rounded once, at precision significant digits or at
// decimals after the point, whichever comes first, then padded with zeros to decimals.
std::string fixedFormatToPrecision(double v, int precision, int decimals, bool thousands) {
    if (!std::isfinite(v) || v == 0) return fixedFormat(v, decimals, thousands);
    // The number of decimals that precision leaves after the digits before the point. 1234.567 at
    // precision 6 with 4 decimals has exponent 3, so 6 - 1 - 3 = 2 decimals are real: "1234.57",
    // padded to "1234.5700". The caller must make sure that the exponent is below precision, or
    // this turns negative; floatToStrF sends such values to the general format.
    const int significant = precision - 1 - exactExponent(std::fabs(v));
    if (significant >= decimals) return fixedFormat(v, decimals, thousands);
    std::string s = fixedFormat(v, significant, thousands);
    // fixedFormat writes no separator for zero decimals, but padding zeros follow here, so it has
    // to be added first.
    if (significant == 0) s += decimalSeparator();
    return s + std::string(std::size_t(decimals - significant), '0');
}

double numberArg(const Value& v, const char* what) {
    // An unassigned variable counts as 0, as elsewhere in the language, but a text is refused even
    // when it reads as a number.
    if (v.isNumber() || v.isUnassigned()) return v.toReal();
    throw convertError(std::string("Format '%") + what + "' invalid or incompatible with argument");
}

// Whether an integer is written in 64 bits by %x, %u and IntToHex: an Int64 or a UInt64 always,
// any other integer when it leaves Integer's range (within it, in 32).
bool sixtyFourBits(const Value& v) {
    // The upper limit is that of an unsigned 32-bit number: an untyped 4294967295 still counts as
    // 32 bits and reads FFFFFFFF, while 4294967296 needs 64.
    const IntType t = v.intType();
    const std::int64_t i = v.toInteger();
    return t == IntType::Int64 || t == IntType::UInt64 ||
           i < std::numeric_limits<std::int32_t>::min() ||
           i > std::numeric_limits<std::uint32_t>::max();
}

// The hexadecimal digits of an integer: its two's complement in 32 bits, or in 64 (wide).
std::string hexText(std::int64_t v, bool wide) {
    // The work is done unsigned so that the shift brings in zeros and the loop ends for negative
    // values too. The digits are taken before the test, so 0 gives "0" and not an empty text.
    std::uint64_t u = std::uint64_t(v);
    if (!wide) u &= 0xFFFFFFFFu;
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    do {
        s.insert(s.begin(), digits[u & 15]);
        u >>= 4;
    } while (u);
    return s;
}

std::string padLeft(std::string s, std::size_t n, char c) {
    if (s.size() < n) s.insert(0, n - s.size(), c);
    return s;
}

// ---- FormatFloat ----

// The sections of a FormatFloat pattern, split at ; outside quotes.
std::vector<std::string> sections(const std::string& f) {
    // Starts with one section, so the result has a first element even for an empty pattern. The
    // quotes stay in the text because formatSection reads them again, and an unclosed quote keeps
    // later semicolons from splitting.
    std::vector<std::string> out(1);
    char quote = 0;
    for (const char c : f) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            out.emplace_back();
            continue;
        }
        out.back() += c;
    }
    return out;
}

// Whether a section writes an exponent (E+, E-, e+ or e- outside quotes).
bool hasExponent(const std::string& f) {
    char quote = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if ((c == 'E' || c == 'e') && i + 1 < f.size() &&
                   (f[i + 1] == '+' || f[i + 1] == '-')) {
            return true;
        }
    }
    return false;
}

// One part of a pattern: a digit placeholder (0 or #), the point, or a literal text.
struct Piece {
    enum Kind { Zero, Hash, Point, Literal, Exponent } kind;
    std::string text;  // Literal; Exponent: "+" or "-"
    // The zeros written behind the sign, which become the least number of exponent digits: two for
    // "E+00".
    int expDigits = 0;
};

// Works in four steps: the pattern is split into pieces, the placeholders are counted, the value
// is rounded to as many digits as there are places for, and the digits are laid over the pieces.
// withSign is false for a section written for negative values, whose pattern carries its own
// marks.
std::string formatSection(const std::string& f, double v, bool withSign) {
    std::vector<Piece> pieces;
    bool thousands = false;
    bool pointSeen = false;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (c == '"' || c == '\'') {
            // An unclosed quote takes the rest of the pattern as literal text and ends the scan.
            const auto end = f.find(c, i + 1);
            pieces.push_back(
                {Piece::Literal,
                 f.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1)});
            if (end == std::string::npos) break;
            i = end;
        } else if (c == '0' || c == '#') {
            pieces.push_back({c == '0' ? Piece::Zero : Piece::Hash, ""});
        } else if (c == '.') {
            if (!pointSeen) pieces.push_back({Piece::Point, ""});
            pointSeen = true;
        } else if (c == ',') {
            // A comma turns grouping on wherever it stands and leaves no piece behind, so its
            // position has no effect on the result.
            thousands = true;
        } else if ((c == 'E' || c == 'e') && i + 1 < f.size() &&
                   (f[i + 1] == '+' || f[i + 1] == '-')) {
            Piece p{Piece::Exponent, std::string(1, f[i + 1])};
            std::size_t k = i + 2;
            while (k < f.size() && f[k] == '0') {
                ++p.expDigits;
                ++k;
            }
            pieces.push_back(p);
            // Steps back by one because the loop moves on by itself; without it the character
            // behind the exponent would be skipped.
            i = k - 1;
        } else {
            pieces.push_back({Piece::Literal, std::string(1, c)});
        }
    }
    // The digit placeholders before and after the point (those of the mantissa when there is
    // an exponent).
    int intZeros = 0, intAll = 0, decZeros = 0, decAll = 0;
    bool afterPoint = false, hasExp = false;
    int firstIntZero = -1;
    for (const Piece& p : pieces) {
        if (p.kind == Piece::Exponent) {
            hasExp = true;
            break;
        }
        if (p.kind == Piece::Point) afterPoint = true;
        if (p.kind != Piece::Zero && p.kind != Piece::Hash) continue;
        if (afterPoint) {
            ++decAll;
            // Holds the place of the last 0, so each # before it is forced to show a digit as
            // well: "0.0#0#" has 4 decimal places, of which at least 3 are written.
            if (p.kind == Piece::Zero) decZeros = decAll;
        } else {
            if (p.kind == Piece::Zero && firstIntZero < 0) firstIntZero = intAll;
            ++intAll;
        }
    }
    // Before the point the places from the first 0 onwards are forced: "#0##" has 4 places and
    // writes at least 3 digits.
    if (firstIntZero >= 0) intZeros = intAll - firstIntZero;
    if (intAll == 0 && decAll == 0 && !hasExp) {
        // No placeholder: the pattern is a literal text.
        std::string out;
        for (const Piece& p : pieces)
            if (p.kind == Piece::Literal) out += p.text;
        return out;
    }
    const double a = std::fabs(v);
    std::string whole, frac, expText;
    if (hasExp) {
        // The mantissa gets as many digits before the point as the pattern has places, and the
        // exponent shrinks to match. 1234 in "00.0E+0" has lead 2 and three digits "123" with
        // exponent 3; shown is 3 - 1 = 2, which gives "12.3E+2".
        const int lead = std::max(1, intAll);
        std::string m;
        int e = 0;
        scientific(a, lead + decAll, m, e);
        std::string digits;
        for (const char c : m)
            if (c != '.') digits += c;
        // For zero this makes the exponent shown 0, which would otherwise come out negative in a
        // pattern with several places before the point.
        if (a == 0) e = lead - 1;
        const int shown = e - (lead - 1);
        whole = digits.substr(0, std::size_t(lead));
        frac = digits.substr(std::size_t(lead));
        if (intAll == 0 && whole == "0") whole.clear();
        for (const Piece& p : pieces)
            if (p.kind == Piece::Exponent)
                expText = (p.text == "+" ? exponentText(shown, p.expDigits, true)
                                         : exponentText(shown, p.expDigits, false));
        // 'e' keeps its case.
        for (std::size_t k = 0; k < f.size(); ++k)
            if ((f[k] == 'e') && k + 1 < f.size() && (f[k + 1] == '+' || f[k + 1] == '-')) {
                expText[0] = 'e';
                break;
            }
    } else {
        const std::string s = fixedDigits(a, decAll);
        const auto point = s.find('.');
        whole = s.substr(0, point);
        frac = point == std::string::npos ? "" : s.substr(point + 1);
        // A lone zero before the point is dropped, and the padding to intZeros below brings it
        // back if the pattern asks for it: 0.5 is ".5" in "#.##" but "0.5" in "0.##".
        if (whole == "0") whole.clear();
    }
    while (int(frac.size()) > decZeros && !frac.empty() && frac.back() == '0') frac.pop_back();
    while (int(whole.size()) < intZeros) whole.insert(0, "0");
    // Grouping comes after the padding so that padded zeros are grouped too: 12 in "0,000" is
    // first "0012" and then "0,012".
    if (thousands && !hasExp) whole = groupThousands(whole);
    bool nonZero = false;
    for (const char c : whole + frac)
        if (c >= '1' && c <= '9') nonZero = true;
    // The digits go to the placeholders: the whole number at the first one (with any digits
    // the pattern has no room for), the decimals after the point; literals stay in place.
    std::string out = withSign && v < 0 && nonZero ? "-" : "";
    // The whole number is written in one go at the first placeholder, so a literal between later
    // ones lands behind all its digits: 1234 in "0-00" gives "1234-".
    bool wholeDone = false, inDec = false;
    std::size_t decUsed = 0;
    for (const Piece& p : pieces) {
        switch (p.kind) {
            case Piece::Literal:
                out += p.text;
                break;
            case Piece::Zero:
            case Piece::Hash:
                if (!inDec) {
                    if (!wholeDone) out += whole;
                    wholeDone = true;
                } else if (decUsed < frac.size()) {
                    out += frac[decUsed++];
                }
                break;
            case Piece::Point:
                // Covers patterns without a placeholder before the point: 12.5 in ".00" still
                // shows its whole number, "12.50".
                if (!wholeDone) out += whole;
                wholeDone = true;
                inDec = true;
                // No separator is written when no decimals are left: 3 in "0.##" is "3".
                if (!frac.empty()) out += decimalSeparator();
                break;
            case Piece::Exponent:
                out += expText;
                break;
        }
    }
    return out;
}

// ---- Random numbers ----

std::mt19937& ownEngine() {
    // The seed is fixed, so a program that neither randomizes nor sets a seed draws the same
    // numbers each time it starts.
    static std::mt19937 engine(0);
    return engine;
}

RandomSource ownSource() {
    RandomSource s;
    s.uniform = [] {
        // Joins 27 and 26 random bits into a 53-bit whole number and divides by 2^53, which gives
        // an evenly spaced value from 0 up to but not including 1. The high part is drawn first;
        // changing the order would change the sequence a given seed produces.
        const std::uint32_t hi = ownEngine()() >> 5, lo = ownEngine()() >> 6;
        return (double(hi) * 67108864.0 + double(lo)) / 9007199254740992.0;
    };
    s.below = [](int n) {
        // The distribution requires its lower bound not to exceed its upper one, so a count of
        // zero or less is answered with 0 and draws nothing.
        return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(ownEngine());
    };
    s.seed = [](int seed) { ownEngine().seed(std::uint32_t(seed)); };
    return s;
}

// The source in use, the built-in one until setRandomSource puts in another. It is created at the
// first call, so it is ready whenever that call comes.
RandomSource& source() {
    static RandomSource s = ownSource();
    return s;
}

// Kept apart from the engine, which can't tell its seed once numbers have been drawn.
std::int64_t& lastSeed() {
    static std::int64_t seed = 0;
    return seed;
}

bool parseFloat(const std::string& s, double& v) {
    bool isInt = false;
    std::int64_t iv = 0;
    return text::readNumber(s, v, isInt, iv);
}

// A whole number in hexadecimal, written with $ or 0x after an optional sign ("$1F", "-0x1f"),
// up to $7FFFFFFFFFFFFFFF as the language's own $ literals; blanks around it are ignored.
bool parseHex(const std::string& s, std::int64_t& v) {
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    bool negative = false;
    // The index moves past either sign, while the comparison notes whether it was a minus.
    if (b < e && (s[b] == '+' || s[b] == '-')) negative = s[b++] == '-';
    // A lone $ passes this test and is turned away by the check for an empty rest, whereas 0x must
    // have at least one character behind it here. Digits without a prefix are refused, so "1F" is
    // not a number.
    if (b < e && s[b] == '$')
        ++b;
    else if (e - b > 2 && s[b] == '0' && (s[b + 1] == 'x' || s[b + 1] == 'X'))
        b += 2;
    else
        return false;
    if (b == e) return false;
    std::uint64_t u = 0;
    for (; b < e; ++b) {
        const int c = std::tolower(static_cast<unsigned char>(s[b]));
        if (!std::isxdigit(c)) return false;
        u = u * 16 + std::uint64_t(c <= '9' ? c - '0' : c - 'a' + 10);
        if (u > std::uint64_t(std::numeric_limits<std::int64_t>::max())) return false;
    }
    v = negative ? -std::int64_t(u) : std::int64_t(u);
    return true;
}

bool parseInt(const std::string& s, std::int64_t& v) {
    // A decimal reading counts only when parseNumber marks it as whole. Anything else is tried as
    // hexadecimal, which needs its $ or 0x and so refuses a fraction such as "1.5".
    double d = 0;
    bool isInt = false;
    return (Value::parseNumber(s, d, isInt, v) && isInt) || parseHex(s, v);
}

}  // namespace

char decimalSeparator() {
    return text::decimalSeparator();
}

char thousandsSeparator() {
    // Derived from the decimal separator so that the two can't be the same character, which would
    // make grouped numbers ambiguous.
    return decimalSeparator() == ',' ? '.' : ',';
}

namespace {

CurrencyStyle plainCurrency() {
    return {};
}
// Holds a function rather than a style, so each %m asks for the style anew and a change in the
// currency settings shows in the next text.
CurrencySource& currencySource() {
    static CurrencySource s = &plainCurrency;
    return s;
}

// %m: the amount with thousands separators, rounded as %n rounds, in the currency's pattern.
std::string moneyFormat(double v, int decimals, const CurrencyStyle& c) {
    if (!std::isfinite(v)) return nonFinite(v);
    std::string digits = fixedFormat(v, decimals, true);
    const bool negative = !digits.empty() && digits[0] == '-';  // not once rounded to zero
    // The minus sign is cut off because the negative pattern supplies its own marks. An amount
    // that rounds to zero has no sign left and takes the positive pattern.
    if (negative) return c.negativePrefix + digits.substr(1) + c.negativeSuffix;
    return c.positivePrefix + digits + c.positiveSuffix;
}

}  // namespace

void setCurrencySource(CurrencySource source) {
    // A null source brings back the default style, so currencySource() can be called without a
    // test.
    currencySource() = source ? source : &plainCurrency;
}

// ---- Format ----

Value format(Args& a) {
    const std::string f = a[0].toString();
    // The second argument becomes a list: an array gives its elements, another assigned value is a
    // list of one, and an unassigned one is an empty list.
    std::vector<Value> args;
    if (a[1].isArray()) {
        for (std::int64_t i = a[1].low(0); i <= a[1].high(0); ++i) args.push_back(a[1].at(i));
    } else if (!a[1].isUnassigned()) {
        args.push_back(a[1]);
    }
    std::string out;
    // The argument the next specifier takes. A specifier, a * and an explicit index all move it,
    // and counting goes on from an index: in "%1:s %s" the second specifier takes argument 2.
    std::size_t next = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') {
            out += f[i];
            continue;
        }
        const std::size_t start = i++;
        if (i < f.size() && f[i] == '%') {
            out += '%';
            continue;
        }
        // Reads i when it is called, so the message quotes the specifier up to the character
        // reached; the min keeps that within the text when the pattern ends early.
        const auto bad = [&](const char* why) -> ScriptError {
            const std::string spec = f.substr(start, std::min(f.size(), i + 1) - start);
            return convertError(std::string("Format '") + spec + "' " + why);
        };
        // A number, or * for the next argument.
        const auto number = [&](int& n) {
            // -1 stands for "not given" and sends each type to its default. A negative number from
            // a * ends up as the same -1.
            n = -1;
            if (i < f.size() && f[i] == '*') {
                if (next >= args.size()) throw bad("has no argument");
                // A width or precision from an argument has the same ceiling as a written one.
                n = int(std::clamp<std::int64_t>(args[next++].toInteger(), -1, 1 << 20));
                ++i;
                return;
            }
            if (i < f.size() && f[i] >= '0' && f[i] <= '9') {
                n = 0;
                while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
                    // The ceiling is applied at each digit, so n * 10 stays far within int however
                    // many digits are written.
                    n = std::min(n * 10 + (f[i] - '0'), 1 << 20);
                    ++i;
                }
            }
        };
        int width = -1, prec = -1;
        bool left = false;
        if (i < f.size() && f[i] >= '0' && f[i] <= '9') {
            // Leading digits may be an argument index or a width, and only the character behind
            // them tells which. In "%10d" no colon follows, so the scan goes back and reads 10
            // again as the width.
            const std::size_t save = i;
            int index = 0;
            number(index);
            if (i < f.size() && f[i] == ':') {
                // The index isn't checked here; one beyond the list is caught by the test before
                // the argument is taken.
                next = std::size_t(index);
                ++i;
            } else {
                i = save;
            }
        }
        if (i < f.size() && f[i] == '-') {
            left = true;
            ++i;
        }
        number(width);
        if (i < f.size() && f[i] == '.') {
            ++i;
            number(prec);
            // A point with no number behind it means precision 0, not the default: "%.f" writes no
            // decimals.
            if (prec < 0) prec = 0;
        }
        if (i >= f.size()) throw bad("invalid or incompatible with argument");
        const char type = char(std::tolower(static_cast<unsigned char>(f[i])));
        if (next >= args.size()) {
            throw convertError("No argument for format '" + f.substr(start, i + 1 - start) + "'");
        }
        const Value& arg = args[next++];
        std::string piece;
        switch (type) {
            case 'd':
            case 'u':
            case 'x': {
                if (!intLike(arg)) throw bad("invalid or incompatible with argument");
                std::int64_t v = arg.toInteger();
                std::string digits;
                bool negative = false;
                // The argument's type matters as well as its value: -1 as an Integer is FFFFFFFF
                // with %x and 4294967295 with %u, while as an Int64 it fills 64 bits.
                const bool wide = sixtyFourBits(arg);
                if (type == 'x') {
                    digits = hexText(v, wide);
                } else if (type == 'u' && v < 0) {
                    // The two's complement, in 32 or 64 bits.
                    const std::uint64_t u = wide ? std::uint64_t(v) : std::uint32_t(v);
                    digits = std::to_string(u);
                } else {
                    negative = v < 0;
                    digits = std::to_string(v);
                    // The sign is taken off the text so that the precision counts digits alone:
                    // -42 with "%.5d" is "-00042". Removing it from the text also works for the
                    // lowest Int64, which has no positive counterpart.
                    if (negative) digits.erase(0, 1);
                }
                if (prec > 0) digits = padLeft(digits, std::size_t(prec), '0');
                piece = (negative ? "-" : "") + digits;
                break;
            }
            case 'e':
                piece =
                    exponentFormat(numberArg(arg, "e"), prec < 0 ? 15 : std::clamp(prec, 1, 18), 3);
                break;
            case 'f':
                piece = fixedFormat(numberArg(arg, "f"), prec < 0 ? 2 : std::min(prec, 18), false);
                break;
            case 'n':
                piece = fixedFormat(numberArg(arg, "n"), prec < 0 ? 2 : std::min(prec, 18), true);
                break;
            case 'g':
                piece =
                    generalFormat(numberArg(arg, "g"), prec < 0 ? 15 : std::clamp(prec, 1, 18), 3);
                break;
            case 's': {
                if (arg.isArray() || arg.isObject() || arg.isSet() || arg.isRoutine())
                    throw bad("invalid or incompatible with argument");
                const Text t(arg);
                // The precision of %s cuts the text to that many 16-bit units; a shorter text
                // stays as it is.
                piece = prec >= 0 && prec < t.size() ? t.sub(0, prec) : t.s;
                break;
            }
            case 'm': {
                const CurrencyStyle c = currencySource()();
                piece =
                    moneyFormat(numberArg(arg, "m"),
                                prec < 0 ? std::clamp(c.decimals, 0, 18) : std::min(prec, 18), c);
                break;
            }
            case 'p':
                throw bad("is not supported");
            default:
                throw bad("invalid or incompatible with argument");
        }
        if (width > 0) {
            // The width counts characters rather than bytes, so columns with accented letters line
            // up. A piece longer than the width is not cut.
            const std::int64_t n = text::length(Value::string(piece));
            if (n < width) {
                const std::string pad(std::size_t(width - n), ' ');
                piece = left ? piece + pad : pad + piece;
            }
        }
        out += piece;
        // Tested after each formatted piece, so a pattern with many wide fields ends near the
        // limit and not after all of them have been built.
        if (out.size() > maxStringLength) throw ScriptError("Text too long");
    }
    return Value::string(out);
}

Value formatFloat(Args& a) {
    const std::string f = a[0].toString();
    const double v = a[1].toReal();
    if (!std::isfinite(v)) return Value::string(nonFinite(v));
    const std::vector<std::string> s = sections(f);
    // Positive; negative; zero, an empty or missing section being the first one.
    std::size_t k = 0;
    // The section is chosen by the value before rounding, so 0.001 in a pattern of two decimals
    // uses the first section, not the one for zero. With "0;(0)", -5 gives "(5)"; with "0" alone
    // it stays in the first section, which writes the sign itself, "-5".
    if (v < 0 && s.size() > 1 && !s[1].empty()) k = 1;
    if (v == 0 && s.size() > 2 && !s[2].empty()) k = 2;
    // No pattern at all, or a value of 19 digits or more before the point in a pattern without
    // an exponent: the general format with 15 digits, sign included, as FloatToStr writes it.
    if (s[k].empty() || (std::fabs(v) >= 1e18 && !hasExponent(s[k])))
        return Value::string(generalFormat(v, 15, 0));
    return Value::string(formatSection(s[k], v, k == 0));
}

Value floatToStrF(Args& a) {
    const double v = a[0].toReal();
    const std::int64_t kind = a[1].toInteger();
    // At least one significant digit is needed by the digit routines below, so a precision of 0 or
    // less is raised to 1.
    const int precision = int(std::clamp<std::int64_t>(a[2].toInteger(), 1, 18));
    const int digits = int(std::clamp<std::int64_t>(a[3].toInteger(), 0, 18));
    switch (kind) {
        case 0:  // ffGeneral
            // For the general and exponent formats the last argument is the least number of
            // exponent digits, not a count of decimals.
            return Value::string(generalFormat(v, precision, std::min(digits, 4)));
        case 1:  // ffExponent
            return Value::string(exponentFormat(v, precision, std::min(digits, 4)));
        case 2:    // ffFixed
        case 3: {  // ffNumber
            // When the precision can't cover all digits before the point, the general format takes
            // over: 12345 at precision 3 has exponent 4 and is written "1.23E4". This also keeps
            // the count of decimals in fixedFormatToPrecision from going below zero.
            if (std::isfinite(v) && v != 0 && exactExponent(std::fabs(v)) >= precision)
                return Value::string(generalFormat(v, precision, 0));
            return Value::string(fixedFormatToPrecision(v, precision, digits, kind == 3));
        }
        default:
            throw convertError("FloatToStrF: unknown format " + std::to_string(kind));
    }
}

// ---- Texts ----

Value length(Args& a) {
    const Value& v = a[0];
    // Widened to 64 bits before the subtraction, so no pair of bounds overflows. An array whose
    // high bound is one below its low bound has length 0.
    if (v.isArray()) return Value::integer(std::int64_t(v.high(0)) - v.low(0) + 1);
    if (v.isString()) return Value::integer(text::length(v));
    return Value::integer(Text(v).size());
}

Value high(Args& a) {
    const Value& v = a[0];
    if (v.isArray()) return Value::integer(v.high(0));
    // Texts count from 1, so their last index equals their length. For an unassigned value this
    // routine gives -1 and low gives 0, so a loop from Low to High doesn't run.
    if (v.isString()) return Value::integer(text::length(v));
    if (v.isUnassigned()) return Value::integer(-1);  // an empty dynamic array
    throw ScriptError("Array expected");
}

Value low(Args& a) {
    const Value& v = a[0];
    if (v.isArray()) return Value::integer(v.low(0));
    if (v.isString()) return Value::integer(1);
    if (v.isUnassigned()) return Value::integer(0);
    throw ScriptError("Array expected");
}

Value copy(Args& a) {
    if (a[0].isArray()) throw ScriptError("Copy of an array is not supported by this language");
    const Text t(a[0]);
    std::int64_t from = a[1].toInteger();
    std::int64_t count = a.size() > 2 ? a[2].toInteger() : std::numeric_limits<std::int64_t>::max();
    // A start before the text moves to 1 while the count stays as given: Copy('abcdef', -1, 3) is
    // 'abc'.
    if (from < 1) from = 1;
    if (count <= 0 || from > t.size()) return Value::string("");
    // The start is known to lie within the text here, so at least one unit remains and the
    // subtraction can't wrap. Copy('hello', 4, 10) keeps min(10, 5 - 4 + 1) = 2 characters, 'lo'.
    count = std::min(count, t.size() - from + 1);
    return Value::string(t.sub(from - 1, count));
}

Value pos(Args& a) {
    const Text sub(a[0]), s(a[1]);
    const std::int64_t offset = a.size() > 2 ? a[2].toInteger() : 1;
    if (sub.size() == 0 || offset < 1 || offset > s.size()) return Value::integer(0);
    std::size_t p = 0;
    // Byte positions equal character positions only while both texts are ASCII; otherwise both are
    // searched as 16-bit units so that the index fits Copy and Delete.
    if (sub.ascii && s.ascii) {
        p = s.s.find(sub.s, std::size_t(offset - 1));
    } else {
        const std::u16string x = text::toUtf16(sub.s), y = text::toUtf16(s.s);
        p = y.find(x, std::size_t(offset - 1));
    }
    // The position counts from the start of the text, not from the offset: Pos('a', 'banana', 3)
    // is 4.
    return Value::integer(p == std::string::npos ? 0 : std::int64_t(p) + 1);
}

Value chr(Args& a) {
    const std::int64_t c = a[0].toInteger();
    // The upper end is the last code that fits one 16-bit unit, the measure in which this library
    // counts characters.
    if (c < 0 || c > 65535) throw ScriptError("Character code out of range", 0, 0, "ERangeError");
    std::string s;
    text::appendCodePoint(s, char32_t(c));
    return Value::string(s);
}

Value ord(Args& a) {
    if (a[0].kind() == Value::Kind::Boolean) return Value::integer(a[0].toBoolean() ? 1 : 0);
    if (a[0].isString()) {
        char16_t u = 0;
        if (!text::singleUnit(a[0].text(), u)) throw ScriptError("Ord needs one character");
        return Value::integer(u, IntType::Word);  // a Char's code is a Word
    }
    return Value::integer(a[0].toInteger());
}

Value upperCase(Args& a) {
    std::string s = a[0].toString();
    // Working on bytes leaves other letters whole, because the bytes of a multi-byte UTF-8
    // character lie outside the ASCII range and so match neither bound.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return Value::string(s);
}

Value lowerCase(Args& a) {
    std::string s = a[0].toString();
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return Value::string(s);
}

Value ansiUpperCase(Args& a) {
    const Text t(a[0]);
    if (t.ascii) return upperCase(a);
    return Value::string(text::fromUtf16(text::upper(t.u)));
}

Value ansiLowerCase(Args& a) {
    const Text t(a[0]);
    if (t.ascii) return lowerCase(a);
    return Value::string(text::fromUtf16(text::lower(t.u)));
}

namespace {

int compareIgnoringAsciiCase(const Value& x, const Value& y) {
    const std::u16string a = text::toUtf16(x.toString()), b = text::toUtf16(y.toString());
    // Folding to capitals affects the order as well as equality: 'a' is compared as 65 and so
    // sorts before '_' (95), where folding to small letters would put it after.
    const auto up = [](char16_t c) { return c >= 'a' && c <= 'z' ? int(c) - 32 : int(c); };
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (up(a[i]) != up(b[i])) return up(a[i]) - up(b[i]);
    // When one text begins the other, the shorter comes first. Callers may rely on the sign of the
    // result only, since its size is a difference of codes or of lengths.
    return int(a.size()) - int(b.size());
}

}  // namespace

Value compareText(Args& a) {
    return Value::integer(compareIgnoringAsciiCase(a[0], a[1]));
}

Value sameText(Args& a) {
    return Value::boolean(compareIgnoringAsciiCase(a[0], a[1]) == 0);
}

std::int64_t charCode(const Value& v, const std::string& tooLong) {
    std::int64_t code = 0;
    switch (v.kind()) {
        case Value::Kind::String: {
            char16_t u = 0;
            if (!text::singleUnit(v.text(), u)) throw ScriptError(tooLong, 0, 0, "EConvertError");
            code = u;
            break;
        }
        case Value::Kind::Integer:
            code = v.toInteger();
            break;
        case Value::Kind::Real:
            // A whole number held as a Double is still a whole number.
            if (v.toReal() == std::floor(v.toReal()) && std::fabs(v.toReal()) < 1e9) {
                // Reached for 65.0 but not for 65.5, which ends in the cast error below. The limit
                // of 1e9 keeps the conversion in range and shuts out infinities; NaN already fails
                // the comparison with its floor.
                code = std::int64_t(v.toReal());
                break;
            }
            [[fallthrough]];
        default:
            throw ScriptError(std::string("Could not convert variant of type (") + v.typeName() +
                                  ") into type (Char)",
                              0, 0, "EVariantTypeCastError");
    }
    // Numbers are checked here rather than in their cases, so 70000 raises the same error whether
    // it came as an integer or as a Double.
    if (code < 0 || code > 65535)
        throw ScriptError("Character code out of range", 0, 0, "ERangeError");
    return code;
}

std::string charText(const Value& v, const std::string& member) {
    std::string s;
    text::appendCodePoint(s, char32_t(charCode(v, member + " takes one character")));
    return s;
}

Value stringOfChar(Args& a) {
    const std::string c = charText(a[0], "StringOfChar");
    const std::int64_t n = a[1].toInteger();
    if (n <= 0) return Value::string("");
    // Divided, not multiplied: n times the bytes of a character can wrap around.
    if (std::uint64_t(n) > maxStringLength / c.size()) throw ScriptError("Text too long");
    std::string s;
    s.reserve(std::size_t(n) * c.size());
    for (std::int64_t i = 0; i < n; ++i) s += c;
    return Value::string(s);
}

Value deleteText(Args& a) {
    const Text t(a[0]);
    const std::int64_t index = a[1].toInteger();
    std::int64_t count = a[2].toInteger();
    if (index < 1 || index > t.size() || count <= 0) {
        // Even when nothing is deleted, the variable is written back as a text, so it holds a text
        // afterwards whatever it held before.
        a[0] = Value::string(t.s);
        return Value();
    }
    count = std::min(count, t.size() - index + 1);
    // Joins what lies before the deleted part to what lies after it: Delete on 'abcdef' with index
    // 3 and count 2 joins 'ab' and the 6 - 3 + 1 - 2 = 2 units from offset 4, 'ef'.
    a[0] =
        Value::string(t.sub(0, index - 1) + t.sub(index - 1 + count, t.size() - index + 1 - count));
    return Value();
}

Value insertText(Args& a) {
    const std::string source = a[0].toString();
    const Text t(a[1]);
    std::int64_t index = a[2].toInteger();
    if (index < 1) index = 1;
    // An index beyond the end appends. With size + 1 the second part below has length 0, so both
    // cuts stay within the text. Insert('X', 'abc', 2) gives 'aXbc'.
    if (index > t.size()) index = t.size() + 1;
    a[1] = Value::string(
        checkedLength(t.sub(0, index - 1) + source + t.sub(index - 1, t.size() - index + 1)));
    return Value();
}

Value stringReplace(Args& a) {
    const std::u16string s = text::toUtf16(a[0].toString());
    const std::u16string old = text::toUtf16(a[1].toString());
    const std::u16string by = text::toUtf16(a[2].toString());
    bool all = false, ignoreCase = false;
    if (a[3].isSet()) {
        all = a[3].setBits().has(0);
        ignoreCase = a[3].setBits().has(1);
    } else if (!a[3].isUnassigned()) {
        throw ScriptError("StringReplace: flags [rfReplaceAll, rfIgnoreCase] expected");
    }
    // An empty search text would be found at every position without the search moving on, so the
    // text is returned as it is.
    if (old.empty()) return Value::string(text::fromUtf16(s));
    // Matches are looked for in the folded copy, but the text is cut from the original at the same
    // positions. That holds as long as text::upper returns as many units as it was given.
    const std::u16string hay = ignoreCase ? text::upper(s) : s;
    const std::u16string needle = ignoreCase ? text::upper(old) : old;
    std::u16string out;
    std::size_t from = 0;
    while (true) {
        const std::size_t p = hay.find(needle, from);
        if (p == std::u16string::npos) break;
        out.append(s, from, p - from);
        out += by;
        // Goes on behind the match in the original, so inserted text isn't searched again:
        // replacing every 'a' by 'aa' in 'aaa' ends with six letters.
        from = p + needle.size();
        if (out.size() > maxStringLength) throw ScriptError("Text too long");
        if (!all) break;
    }
    out.append(s, from, std::u16string::npos);
    return Value::string(checkedLength(text::fromUtf16(out)));
}

Value quotedStr(Args& a) {
    const std::string s = a[0].toString();
    std::string out = "'";
    for (const char c : s) {
        out += c;
        // Doubles each quote inside the text, as a literal of the language needs: it's becomes
        // 'it''s'.
        if (c == '\'') out += '\'';
    }
    return Value::string(checkedLength(out + "'"));
}

Value intToHex(Args& a) {
    const std::int64_t v = a[0].toInteger();
    const bool wide = sixtyFourBits(a[0]);
    // Without a count: 16 digits for an Int64, a UInt64 and an untyped integer beyond Integer's
    // range; 8 for any other (a Cardinal's too).
    const bool eight = !wide && (a[0].intType() == IntType::Cardinal ||
                                 v <= std::numeric_limits<std::int32_t>::max());
    // An untyped 3000000000 fits 32 bits but not Integer, so it is padded to 16 digits,
    // 00000000B2D05E00, while a Cardinal of that value gives B2D05E00. A given count pads and
    // doesn't cut.
    const std::int64_t digits =
        a.size() > 1 ? std::clamp<std::int64_t>(a[1].toInteger(), 0, 32) : (eight ? 8 : 16);
    return Value::string(padLeft(hexText(v, wide), std::size_t(digits), '0'));
}

// ---- Conversions ----

Value strToInt(Args& a) {
    const std::string s = a[0].toString();
    std::int64_t v = 0;
    if (!parseInt(s, v)) throw convertError("'" + s + "' is not a valid integer value");
    return Value::integer(v);
}

Value strToFloat(Args& a) {
    const std::string s = a[0].toString();
    double v = 0;
    if (!parseFloat(s, v)) throw convertError("'" + s + "' is not a valid floating point value");
    return Value::real(v);
}

Value tryStrToInt(Args& a) {
    std::int64_t v = 0;
    // On failure the variable keeps the value it had, so a script can set a default before the
    // call.
    if (!parseInt(a[0].toString(), v)) return Value::boolean(false);
    a[1] = Value::integer(v);
    return Value::boolean(true);
}

Value tryStrToFloat(Args& a) {
    double v = 0;
    if (!parseFloat(a[0].toString(), v)) return Value::boolean(false);
    a[1] = Value::real(v);
    return Value::boolean(true);
}

Value strToIntDef(Args& a) {
    std::int64_t v = 0;
    // The default is converted only when the text can't be read, so an unsuitable one has no
    // effect on a valid text.
    if (!parseInt(a[0].toString(), v)) return Value::integer(a[1].toInteger());
    return Value::integer(v);
}

Value strToFloatDef(Args& a) {
    double v = 0;
    if (!parseFloat(a[0].toString(), v)) return Value::real(a[1].toReal());
    return Value::real(v);
}

// ---- Arithmetic ----

Value max(Args& a) {
    // Integers are compared as integers because a Double holds whole numbers exactly only up to
    // 2^53; 9007199254740993 would come back one lower. If either argument is not integer-like,
    // the result is a Real even when the integer wins.
    if (intLike(a[0]) && intLike(a[1]))
        return Value::integer(std::max(a[0].toInteger(), a[1].toInteger()));
    const double x = a[0].toReal(), y = a[1].toReal();
    return Value::real(x >= y ? x : y);
}

Value min(Args& a) {
    if (intLike(a[0]) && intLike(a[1]))
        return Value::integer(std::min(a[0].toInteger(), a[1].toInteger()));
    const double x = a[0].toReal(), y = a[1].toReal();
    return Value::real(x <= y ? x : y);
}

Value floor(Args& a) {
    // Rounds towards minus infinity, so -2.5 gives -3, while ceil gives -2.
    return Value::integer(realToInt64(std::floor(a[0].toReal())));
}

Value ceil(Args& a) {
    return Value::integer(realToInt64(std::ceil(a[0].toReal())));
}

Value log10(Args& a) {
    const double x = a[0].toReal();
    // Tested beforehand because std::log10 would return NaN or minus infinity instead of raising
    // an error the script can handle.
    if (x < 0) throw invalidOp();
    if (x == 0) throw ScriptError("Floating point division by zero", 0, 0, "EZeroDivide");
    return Value::real(std::log10(x));
}

Value assigned(Args& a) {
    const Value& v = a[0];
    if (v.isUnassigned()) return Value::boolean(false);
    if (v.isObject()) return Value::boolean(v.objectRef() != nullptr);
    // An array without elements counts as not assigned, like nil. The other kinds count as
    // assigned once they hold a value, even 0, false or the empty text.
    if (v.isArray()) return Value::boolean(std::int64_t(v.high(0)) >= v.low(0));
    return Value::boolean(true);
}

Value setLength(Args& a) {
    const std::int64_t n = a[1].toInteger();
    a[0].setLength(n);
    return Value();
}

Value openArray(Args& a) {
    // The array has one dimension running from 0 to the number of arguments less 1; without
    // arguments the upper bound is -1, which makes it empty.
    const int lo[2] = {0, 0};
    const int hi[2] = {int(a.size()) - 1, 0};
    Value r = Value::array(1, lo, hi, Value());
    for (std::size_t i = 0; i < a.size(); ++i) r.atForWrite(std::int64_t(i)) = a[i];
    return r;
}

// ---- The clock ----

namespace {

// The local time now as a day number from 30 December 1899, to the millisecond: the local
// date and time read as if they were UTC (timegm), in days, plus the 25569 days from 30 December
// 1899 to 1 January 1970.
double localDayNumber() {
    using namespace std::chrono;
    const auto t = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&secs, &local);
    // Taken from the same instant as the seconds, because a second look at the clock could fall
    // into the next second and make the time jump.
    const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count() % 1000;
    // Whole days come before the point and the time of day after it: 6 o'clock on 1 January 1970,
    // local time, is 25569.25.
    return (double(timegm(&local)) + double(ms) / 1000.0) / 86400.0 + 25569.0;
}

}  // namespace

Value now(Args&) {
    return Value::real(localDayNumber());
}

Value date(Args&) {
    return Value::real(std::floor(localDayNumber()));
}

Value time(Args&) {
    const double d = localDayNumber();
    return Value::real(d - std::floor(d));
}

Value getTickCount(Args&) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count();
    // Keeps the low 32 bits, so the count starts again at 0 after about 49.7 days and a later
    // reading can be the smaller one. The steady clock isn't moved when the system time is set.
    return Value::integer(std::int64_t(std::uint64_t(ms) & 0xFFFFFFFFu));
}

// ---- Random numbers ----

void setRandomSource(const RandomSource& s) {
    // A source counts only when all three of its functions are given, since the routines below
    // call them without a test. Otherwise the built-in source comes back, with its engine in the
    // state it was left in.
    source() = s.uniform && s.below && s.seed ? s : ownSource();
}

Value random(Args& a) {
    if (a.empty()) return Value::real(source().uniform());
    const std::int64_t n = a[0].toInteger();
    if (n <= 0) return Value::integer(0);
    // Ranges within int go to below, which takes an int. Larger ones are scaled from uniform, and
    // the min keeps the result under n, because the product with a rounded n could reach it.
    if (n <= std::numeric_limits<int>::max()) return Value::integer(source().below(int(n)));
    return Value::integer(std::min(n - 1, std::int64_t(source().uniform() * double(n))));
}

Value randomize(Args&) {
    const auto t = std::chrono::steady_clock::now().time_since_epoch().count() ^
                   std::chrono::system_clock::now().time_since_epoch().count();
    // The product is formed in unsigned 64 bits, where wrapping is well defined, and the shift
    // follows it, so higher bits of the mixed clocks reach the 32 bits kept as the seed.
    const auto seed = std::int32_t(std::uint32_t(std::uint64_t(t) * 2654435761u >> 7));
    // Recording the seed lets a script read RandSeed after Randomize and repeat the same sequence
    // later by setting it again.
    lastSeed() = seed;
    source().seed(seed);
    return Value();
}

Value randSeed(Args&) {
    // Gives the last seed set, not how far the sequence has moved on; before any seeding it is 0,
    // the seed of the built-in engine.
    return Value::integer(lastSeed());
}

Value setRandSeed(Args& a) {
    // Keeps the low 32 bits, so seeds that differ by a multiple of 2^32 give the same sequence,
    // and RandSeed reports the shortened value: 4294967301 becomes 5.
    const auto seed = std::int32_t(std::uint32_t(std::uint64_t(a[0].toInteger())));
    lastSeed() = seed;
    source().seed(seed);
    return Value();
}

}  // namespace script::library
