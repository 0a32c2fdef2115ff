#include "core/numtext.h"

#include <locale.h>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

QChar localeDecimalPoint() {
    const QString dp = QLocale().decimalPoint();
    return dp.isEmpty() ? QChar('.') : dp.at(0);
}

QString floatToStrG(double x, int digits) {
    return floatToStrG(x, digits, localeDecimalPoint());
}

QString floatToStrG(double x, int digits, QChar decimalPoint) {
    // A value that could not be computed is shown as the grid shows an unknown cell.
    if (!std::isfinite(x)) return QStringLiteral("?");
    if (x == 0.0) return QStringLiteral("0");
    digits = std::clamp(digits, 1, 17);

    // The decimal expansion with 20 digits beyond the ones kept, so that the rounding below
    // (halves away from zero, as the run-time library does) sees the exact value. to_chars
    // writes the same correctly rounded digits as printf's "%.*e", several times faster.
    char buf[64];
    const std::to_chars_result done = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(x),
                                                    std::chars_format::scientific, digits + 20);
    *done.ptr = 0;
    char mant[40];
    int nm = 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') mant[nm++] = *p;
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;

    // Round to `digits` significant digits.
    bool up = mant[digits] >= '5';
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
    while (nm > 1 && mant[nm - 1] == '0') --nm;  // trailing zeros are dropped

    // The text in a buffer first, the string made once.
    char16_t out[48];
    int n = 0;
    const char16_t point = decimalPoint.unicode();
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
    return QString(reinterpret_cast<const QChar*>(out), n);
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

    // Check the grammar and build the text in the C form for the conversion.
    std::string c;
    c.reserve(std::size_t(e - b));
    int i = b;
    auto isDigit = [&](int k) {
        return k < e && s.at(k) >= QLatin1Char('0') && s.at(k) <= QLatin1Char('9');
    };
    if (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')) c += char(s.at(i++).unicode());
    int mantissaDigits = 0;
    while (isDigit(i)) {
        c += char(s.at(i++).unicode());
        ++mantissaDigits;
    }
    if (i < e && s.at(i) == decimalPoint) {
        c += '.';
        ++i;
        while (isDigit(i)) {
            c += char(s.at(i++).unicode());
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return false;
    if (i < e && (s.at(i) == QLatin1Char('E') || s.at(i) == QLatin1Char('e'))) {
        c += 'e';
        ++i;
        if (i < e && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')))
            c += char(s.at(i++).unicode());
        if (!isDigit(i)) return false;
        while (isDigit(i)) c += char(s.at(i++).unicode());
    }
    if (i != e) return false;

    // strtod in the C locale: the program's own locale must not change how a point is read.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const double v = strtod_l(c.c_str(), nullptr, cLocale);
    if (!std::isfinite(v)) return false;  // beyond the range of a Double
    value = v;
    return true;
}
