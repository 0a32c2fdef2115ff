#include "core/numtext.h"

#include <locale.h>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

QChar localeDecimalPoint() {
    const QString dp = QLocale().decimalPoint();
    return dp.isEmpty() ? QChar('.') : dp.at(0);
}

QString floatToStrG(double x, int digits) {
    return floatToStrG(x, digits, localeDecimalPoint());
}

QString floatToStrG(double x, int digits, QChar decimalPoint) {
    char16_t out[maxFloatCharsG];
    const int n = floatToCharsG(x, digits, decimalPoint.unicode(), out);
    return QString(reinterpret_cast<const QChar*>(out), n);
}

namespace {

// The significant digits of |x| (x finite and not 0) into mant, returning their count, and the
// decimal exponent of the first: |x| = m.ant... * 10^exponent. With precision < 0 the shortest
// digits that read back as x; else precision + 1 digits of the exact decimal expansion,
// correctly rounded.
int decimalDigits(double x, int precision, char* mant, int& exponent) {
    char buf[64];
    const std::to_chars_result done =
        precision < 0
            ? std::to_chars(buf, buf + sizeof buf - 1, std::fabs(x), std::chars_format::scientific)
            : std::to_chars(buf, buf + sizeof buf - 1, std::fabs(x), std::chars_format::scientific,
                            precision);
    *done.ptr = 0;
    int nm = 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') mant[nm++] = *p;
    exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    return nm;
}

// The digits of a > 0 (a normal Double) rounded to `digits` significant ones (1..15),
// halves away from zero, by scaling with an exact power of ten: a * 10^k is rounded once (by
// at most half a unit in its last place), and its digits are taken only where that rounding
// cannot have moved it across a half. False where it could, and where the power is not exact.
bool scaledDigits(double a, int digits, char* mant, int& exponent) {
    static constexpr double pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    int e2 = 0;
    std::frexp(a, &e2);
    // floor(log10 a), or one less: a lies in [2^(e2 - 1), 2^e2).
    int e = int(std::floor((e2 - 1) * 0.30102999566398120));
    for (int tries = 0; tries < 2; ++tries) {
        const int k = digits - 1 - e;
        if (k > 22 || k < -22) return false;
        const double y = k >= 0 ? a * pow10[k] : a / pow10[-k];
        if (y >= pow10[digits]) {
            ++e;
            continue;
        }
        if (y < pow10[digits - 1]) return false;
        const double whole = std::floor(y);
        const double fraction = y - whole;
        if (std::fabs(fraction - 0.5) <= y * 0x1p-50) return false;
        unsigned long long m = (unsigned long long)whole + (fraction > 0.5 ? 1 : 0);
        if (m == (unsigned long long)pow10[digits]) {  // 9.99.. became 10.0..
            m /= 10;
            ++e;
        }
        for (int i = digits - 1; i >= 0; --i) {
            mant[i] = char('0' + m % 10);
            m /= 10;
        }
        exponent = e;
        return true;
    }
    return false;
}

}  // namespace

int floatToCharsG(double x, int digits, char16_t decimalPoint, char16_t* out) {
    // A value that could not be computed is shown as the grid shows an unknown cell.
    if (!std::isfinite(x)) {
        out[0] = u'?';
        return 1;
    }
    if (x == 0.0) {
        out[0] = u'0';
        return 1;
    }
    digits = std::clamp(digits, 1, 17);

    // The digits rounded to `digits` significant ones, halves away from zero, from the exact
    // value. Most values are scaled by a power of ten (scaledDigits). Else the shortest digits
    // that read back as x (k of them) decide it without the exact expansion in most cases: for a
    // normal x they lie within half a unit in the last place of x (2^-53 relative), and every
    // number with fewer digits than they have lies outside that interval, x and the shortest digits
    // on its same side. So with k <= digits <= 15 the rounded value is the shortest digits
    // themselves (the interval is far narrower than half a step of `digits` digits); with k >=
    // digits + 1 no step and no midpoint between steps (digits + 1 digits, the last a 5) lies
    // between x and the shortest digits, unless these are the midpoint itself, and rounding them
    // rounds x. Else (a midpoint, a subnormal x, 16 or 17 digits) the decimal expansion with 20
    // digits beyond the ones kept, so that the rounding sees the exact value.
    char mant[40];
    int exponent = 0;
    int nm = 0;
    bool exact = false;
    if (std::fabs(x) >= std::numeric_limits<double>::min()) {
        if (digits <= 15 && scaledDigits(std::fabs(x), digits, mant, exponent)) {
            nm = digits;
            exact = true;
        } else {
            nm = decimalDigits(x, -1, mant, exponent);
            exact = nm <= digits ? digits <= 15 : nm > digits + 1 || mant[digits] != '5';
        }
    }
    if (!exact) nm = decimalDigits(x, digits + 20, mant, exponent);

    if (nm > digits) {
        // Round to `digits` significant digits.
        const bool up = mant[digits] >= '5';
        nm = digits;
        if (up) {
            int i = digits - 1;
            while (i >= 0 && mant[i] == '9') mant[i--] = '0';
            if (i >= 0) {
                ++mant[i];
            } else {  // 9.99.. became 10.0..
                mant[0] = '1';
                std::fill(mant + 1, mant + digits, '0');
                ++exponent;
            }
        }
    }
    while (nm > 1 && mant[nm - 1] == '0') --nm;  // trailing zeros are dropped

    int n = 0;
    const char16_t point = decimalPoint;
    if (x < 0) out[n++] = u'-';
    if (exponent >= -5 && exponent < digits) {
        if (exponent >= 0) {
            for (int i = 0; i <= exponent; ++i) out[n++] = char16_t(i < nm ? mant[i] : '0');
            if (nm > exponent + 1) {
                out[n++] = point;
                for (int i = exponent + 1; i < nm; ++i) out[n++] = char16_t(mant[i]);
            }
        } else {
            out[n++] = u'0';
            out[n++] = point;
            for (int i = 0; i < -exponent - 1; ++i) out[n++] = u'0';
            for (int i = 0; i < nm; ++i) out[n++] = char16_t(mant[i]);
        }
    } else {
        out[n++] = char16_t(mant[0]);
        if (nm > 1) {
            out[n++] = point;
            for (int i = 1; i < nm; ++i) out[n++] = char16_t(mant[i]);
        }
        out[n++] = u'E';
        char e[8];
        const std::to_chars_result ee = std::to_chars(e, e + sizeof e, exponent);
        for (const char* q = e; q < ee.ptr; ++q) out[n++] = char16_t(*q);
    }
    return n;
}

bool tryStrToFloat(const QString& s, double& value) {
    return tryStrToFloat(s, value, localeDecimalPoint());
}

bool tryStrToFloat(const QString& s, double& value, QChar decimalPoint) {
    // Blanks and control characters around the number are ignored, as the run-time library's
    // Trim does.
    int b = 0, e = int(s.size());
    while (b < e && s.at(b).unicode() <= ' ') ++b;
    while (e > b && s.at(e - 1).unicode() <= ' ') --e;
    if (b == e) return false;

    // Check the grammar and build the text in the C form for the conversion (no longer than
    // the text).
    char small[64];
    std::string large;
    char* c = small;
    if (e - b >= int(sizeof small)) {
        large.resize(std::size_t(e - b) + 1);
        c = large.data();
    }
    int n = 0;
    int i = b;
    auto isDigit = [&](int k) {
        return k < e && s.at(k) >= QLatin1Char('0') && s.at(k) <= QLatin1Char('9');
    };
    if (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))
        c[n++] = char(s.at(i++).unicode());
    int mantissaDigits = 0;
    while (isDigit(i)) {
        c[n++] = char(s.at(i++).unicode());
        ++mantissaDigits;
    }
    if (i < e && s.at(i) == decimalPoint) {
        c[n++] = '.';
        ++i;
        while (isDigit(i)) {
            c[n++] = char(s.at(i++).unicode());
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return false;
    if (i < e && (s.at(i) == QLatin1Char('E') || s.at(i) == QLatin1Char('e'))) {
        c[n++] = 'e';
        ++i;
        if (i < e && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
            c[n++] = char(s.at(i++).unicode());
        if (!isDigit(i)) return false;
        while (isDigit(i)) c[n++] = char(s.at(i++).unicode());
    }
    if (i != e) return false;
    c[n] = 0;

    // from_chars rounds correctly, as strtod does, and needs no locale; the values at the ends
    // of the range (an overflow, an underflow, a subnormal) go to strtod, whose rules the
    // reader keeps there.
    const char* first = c[0] == '+' ? c + 1 : c;
    double v = 0;
    const std::from_chars_result done = std::from_chars(first, c + n, v);
    if (done.ec == std::errc() && done.ptr == c + n && (std::isnormal(v) || v == 0)) {
        value = v;
        return true;
    }
    // strtod in the C locale: the program's own locale must not change how a point is read.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    v = strtod_l(c, nullptr, cLocale);
    if (!std::isfinite(v)) return false;  // beyond the range of a Double
    value = v;
    return true;
}

void changecommas(QString& s, QChar decimalPoint) {
    // Blanks and control characters off both ends.
    int a = 0, b = int(s.size());
    while (a < b && s[a].unicode() <= ' ') ++a;
    while (b > a && s[b - 1].unicode() <= ' ') --b;
    const bool comma = decimalPoint == QLatin1Char(',');
    // Most cells (numbers already in the locale's form) need no change: no copy is made.
    if (a == 0 && b == int(s.size()) && b != 1) {
        const QChar wrong = comma ? QLatin1Char('.') : QLatin1Char(',');
        bool same = true;
        for (const QChar ch : std::as_const(s))
            if ((ch >= 'a' && ch <= 'z') || ch == wrong) {
                same = false;
                break;
            }
        if (same) return;
    }
    QString t = s.mid(a, b - a);
    for (QChar& ch : t)
        if (ch >= 'a' && ch <= 'z') ch = QChar(ch.unicode() - 32);
    if (comma)
        t.replace('.', ',');
    else
        t.replace(',', '.');
    if (t.size() == 1) {
        switch (t[0].unicode()) {
            case 'A':
                t = "1";
                break;
            case 'T':
                t = "2";
                break;
            case 'C':
                t = "3";
                break;
            case 'G':
                t = "4";
                break;
            case 'U':
                t = "2";
                break;
            default:
                break;
        }
    }
    s = t;
}
