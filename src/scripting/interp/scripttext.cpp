#include "scripting/interp/scripttext.h"

#include <locale.h>
#include <wctype.h>
#include <cctype>

namespace script::text {

namespace {

constexpr char32_t replacement = 0xFFFD;

// The code point at s[i] and the bytes it takes (1 for an invalid byte, read as U+FFFD).
char32_t decode(const std::string& s, std::size_t i, std::size_t& len) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    len = 1;
    if (c < 0x80) return c;
    int n = 0;
    char32_t cp = 0;
    if (c >= 0xC2 && c <= 0xDF) {
        n = 1;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 2;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 3;
        cp = c & 0x07;
    } else {
        return replacement;
    }
    if (i + std::size_t(n) >= s.size()) return replacement;
    for (int k = 1; k <= n; ++k) {
        const unsigned char t = b(i + std::size_t(k));
        if ((t & 0xC0) != 0x80) return replacement;
        cp = (cp << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and codes beyond U+10FFFF are invalid.
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return replacement;
    len = std::size_t(n) + 1;
    return cp;
}

}  // namespace

void appendCodePoint(std::string& out, char32_t c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = replacement;
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

bool isAscii(const std::string& s) {
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

std::u16string toUtf16(const std::string& s) {
    std::u16string u;
    u.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t len = 1;
        const char32_t c = decode(s, i, len);
        i += len;
        if (c >= 0x10000) {
            u += char16_t(0xD800 + ((c - 0x10000) >> 10));
            u += char16_t(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            u += char16_t(c);
        }
    }
    return u;
}

std::string fromUtf16(const std::u16string& u) {
    std::string s;
    s.reserve(u.size());
    for (std::size_t i = 0; i < u.size(); ++i) {
        const char16_t c = u[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < u.size() && u[i + 1] >= 0xDC00 &&
            u[i + 1] <= 0xDFFF) {
            appendCodePoint(s, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (u[i + 1] - 0xDC00));
            ++i;
        } else {
            appendCodePoint(s, c);  // a lone half becomes U+FFFD
        }
    }
    return s;
}

namespace {

// The units of a text, and whether every byte of it is UTF-8.
std::int64_t countUnits(const std::string& s, bool& valid) {
    std::int64_t units = 0;
    valid = true;
    for (std::size_t i = 0; i < s.size();) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++units;
            ++i;
            continue;
        }
        std::size_t len = 1;
        const char32_t cp = decode(s, i, len);
        if (len == 1) valid = false;
        units += cp >= 0x10000 ? 2 : 1;
        i += len;
    }
    return units;
}

}  // namespace

bool isUtf8(const std::string& s) {
    bool valid = true;
    countUnits(s, valid);
    return valid;
}

std::int64_t unitCount(const std::string& s) {
    bool valid = true;
    return countUnits(s, valid);
}

// ---- Units of a String value ----------------------------------------------------------------

namespace {

// The UTF-16 units of a String value's text, made once and kept while the text stays as it is.
std::u16string& unitsOf(TextRep& r) {
    if (!r.hasUnits()) {
        const std::string& s = r.joined();
        TextRep::More& m = r.more();
        m.units = toUtf16(s);
        m.hasUnits = true;
        m.badBytes = !isUtf8(s);
        r.length = std::int64_t(m.units.size());
        r.recharge();
    }
    return r.more().units;
}

// True when unit i of the text is its byte i, known without a scan: a text of as many units as
// bytes is all ASCII, or has only bytes that are not UTF-8 besides (read as codes 128 to 255).
bool asciiBytes(TextRep& r, std::int64_t length) {
    return !r.hasUnits() && length == std::int64_t(r.joined().size());
}

// s[i] := c on a text with bytes that are not UTF-8: the bytes of the character holding unit u
// (from 0) replaced, every other byte left as it is. A scan from the start.
void replaceBytes(TextRep& r, std::int64_t u, char16_t unit) {
    const std::string& s = r.joined();
    std::int64_t at = 0;
    std::size_t i = 0, len = 1;
    char32_t cp = 0;
    while (true) {
        cp = decode(s, i, len);
        const std::int64_t n = cp >= 0x10000 ? 2 : 1;
        if (u < at + n) break;
        at += n;
        i += len;
    }
    std::string repl;
    if (cp >= 0x10000) {
        // One half of a pair replaced: the other half is left alone, which is U+FFFD.
        appendCodePoint(repl, u == at ? unit : replacement);
        appendCodePoint(repl, u == at ? replacement : unit);
    } else {
        appendCodePoint(repl, unit);
    }
    r.utf8.replace(i, len, repl);
    r.recharge();
}

}  // namespace

std::int64_t length(const Value& v) {
    if (!v.isString()) return 0;
    TextRep& r = v.textRep();
    if (r.length < 0) r.length = unitCount(r.joined());
    return r.length;
}

bool unitAt(const Value& v, std::int64_t i, char16_t& unit) {
    const std::int64_t n = length(v);
    if (i < 1 || i > n) return false;
    TextRep& r = v.textRep();
    if (asciiBytes(r, n))
        unit = static_cast<unsigned char>(r.utf8[std::size_t(i - 1)]);
    else
        unit = unitsOf(r)[std::size_t(i - 1)];
    return true;
}

bool setUnitAt(Value& v, std::int64_t i, char16_t unit) {
    const std::int64_t n = length(v);
    if (i < 1 || i > n) return false;
    TextRep& r = v.textRepForWrite();
    const auto u = std::size_t(i - 1);
    if (asciiBytes(r, n) && unit < 0x80) {
        r.utf8[u] = char(unit);  // still all ASCII, of the same length
        return true;
    }
    std::u16string& units = unitsOf(r);
    if (r.more().badBytes) {
        // The bytes that are not UTF-8 stay as they are; the units follow the change.
        replaceBytes(r, std::int64_t(u), unit);
    } else {
        r.more().utf8Stale = true;
    }
    // One half of a pair replaced: the other half alone is U+FFFD.
    if (units[u] >= 0xD800 && units[u] <= 0xDBFF && u + 1 < units.size())
        units[u + 1] = char16_t(replacement);
    else if (units[u] >= 0xDC00 && units[u] <= 0xDFFF && u > 0)
        units[u - 1] = char16_t(replacement);
    units[u] = unit;
    return true;
}

bool singleUnit(const std::string& s, char16_t& unit) {
    if (s.size() == 1) {
        unit = static_cast<unsigned char>(s[0]);
        if (unit >= 0x80) unit = char16_t(replacement);
        return true;
    }
    if (s.empty() || s.size() > 3) return false;
    std::size_t len = 1;
    const char32_t cp = decode(s, 0, len);
    if (len != s.size() || cp >= 0x10000) return false;
    unit = char16_t(cp);
    return true;
}

// ---- Numbers in texts ----

char decimalSeparator() {
    const std::string half = Value::formatReal(0.5);
    return half.size() == 3 ? half[1] : '.';
}

bool readNumber(const std::string& s, double& v, bool& isInteger, std::int64_t& iv) {
    // A whole number (the common case) is read without asking for the separator.
    if (s.find_first_not_of("0123456789+-eE \t") == std::string::npos)
        return Value::parseNumber(s, v, isInteger, iv);
    const char sep = decimalSeparator();
    if (sep == '.') return Value::parseNumber(s, v, isInteger, iv);
    // The user's separator stands where the language's point would; a point is then none.
    if (s.find('.') != std::string::npos) return false;
    std::string t = s;
    const auto first = t.find(sep);
    if (first != std::string::npos) t[first] = '.';
    return Value::parseNumber(t, v, isInteger, iv);
}

// ---- Letter case ----------------------------------------------------------------------------

namespace {

// The C library's case mapping of every Unicode letter (the C.UTF-8 locale); ASCII and
// Latin-1 letters alone when that locale is missing.
locale_t unicodeLocale() {
    static const locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
        if (!l) l = newlocale(LC_CTYPE_MASK, "C.utf8", locale_t(nullptr));
        return l;
    }();
    return loc;
}

char16_t mapCase(char16_t c, bool up) {
    if (c < 0x80) {
        if (up && c >= 'a' && c <= 'z') return char16_t(c - 32);
        if (!up && c >= 'A' && c <= 'Z') return char16_t(c + 32);
        return c;
    }
    if (c >= 0xD800 && c <= 0xDFFF) return c;
    if (const locale_t l = unicodeLocale()) {
        const wint_t r = up ? towupper_l(wint_t(c), l) : towlower_l(wint_t(c), l);
        return r < 0x10000 ? char16_t(r) : c;
    }
    if (up && c >= 0xE0 && c <= 0xFE && c != 0xF7) return char16_t(c - 32);
    if (!up && c >= 0xC0 && c <= 0xDE && c != 0xD7) return char16_t(c + 32);
    return c;
}

std::u16string mapText(std::u16string s, bool up) {
    for (char16_t& c : s) c = mapCase(c, up);
    return s;
}

}  // namespace

std::u16string upper(const std::u16string& s) {
    return mapText(s, true);
}

std::u16string lower(const std::u16string& s) {
    return mapText(s, false);
}

std::string lowerText(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace script::text
