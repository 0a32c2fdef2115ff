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

// ---- Units of a String value, with its cache --------------------------------------------

namespace {

Value::TextCache& cacheOf(const Value& v) {
    Value::TextCache& c = v.textCache();
    const std::string& s = v.text();
    if (c.bytes != s.size()) {
        std::uint32_t units = 0;
        for (std::size_t i = 0; i < s.size();) {
            const unsigned char b = static_cast<unsigned char>(s[i]);
            if (b < 0x80) {
                ++units;
                ++i;
                continue;
            }
            std::size_t len = 1;
            const char32_t cp = decode(s, i, len);
            units += cp >= 0x10000 ? 2 : 1;
            i += len;
        }
        c.bytes = std::uint32_t(s.size());
        c.units = units;
        c.unit = 0;
        c.byte = 0;
    }
    return c;
}

// The character holding unit u (from 0) of a text that is not all ASCII: its first unit and
// first byte, found from the cached place (or the start) and remembered.
void seek(const std::string& s, Value::TextCache& c, std::uint32_t u) {
    if (u < c.unit) {
        // Backwards one character at a time when near, else from the start.
        if (c.unit - u > 64) {
            c.unit = 0;
            c.byte = 0;
        } else {
            while (c.unit > u) {
                std::size_t b = c.byte;
                // The previous character starts at the nearest byte that is not a continuation
                // byte and decodes to a character ending at c.byte; a simple rescan of up to
                // four bytes finds it.
                std::size_t start = b - 1;
                for (std::size_t k = 1; k <= 4 && k <= b; ++k) {
                    std::size_t len = 1;
                    decode(s, b - k, len);
                    if (b - k + len == b) start = b - k;
                }
                std::size_t len = 1;
                const char32_t cp = decode(s, start, len);
                c.byte = std::uint32_t(start);
                c.unit -= cp >= 0x10000 ? 2 : 1;
            }
            if (c.unit <= u) return;
        }
    }
    while (true) {
        std::size_t len = 1;
        const char32_t cp = decode(s, c.byte, len);
        const std::uint32_t n = cp >= 0x10000 ? 2 : 1;
        if (u < c.unit + n) return;
        c.unit += n;
        c.byte += std::uint32_t(len);
    }
}

}  // namespace

std::int64_t length(const Value& v) {
    return cacheOf(v).units;
}

bool unitAt(const Value& v, std::int64_t i, char16_t& unit) {
    Value::TextCache& c = cacheOf(v);
    if (i < 1 || i > std::int64_t(c.units)) return false;
    const std::string& s = v.text();
    if (c.units == c.bytes) {
        unit = static_cast<unsigned char>(s[std::size_t(i - 1)]);
        return true;
    }
    const auto u = std::uint32_t(i - 1);
    seek(s, c, u);
    std::size_t len = 1;
    const char32_t cp = decode(s, c.byte, len);
    if (cp < 0x10000)
        unit = char16_t(cp);
    else if (u == c.unit)
        unit = char16_t(0xD800 + ((cp - 0x10000) >> 10));
    else
        unit = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
    return true;
}

bool setUnitAt(Value& v, std::int64_t i, char16_t unit) {
    Value::TextCache c = cacheOf(v);
    if (i < 1 || i > std::int64_t(c.units)) return false;
    const bool ascii = c.units == c.bytes;
    if (ascii && unit < 0x80) {
        v.textForWrite()[std::size_t(i - 1)] = char(unit);
        v.textCache() = c;  // still all ASCII, of the same length
        return true;
    }
    const std::string& s = v.text();
    const auto u = std::uint32_t(i - 1);
    std::size_t len = 1;
    char32_t old = 0;
    if (ascii) {
        c.unit = u;
        c.byte = u;
        old = static_cast<unsigned char>(s[u]);
    } else {
        seek(s, c, u);
        old = decode(s, c.byte, len);
    }
    std::string repl;
    if (old >= 0x10000) {
        // One half of a pair replaced: the other half is left alone, which is U+FFFD.
        if (u == c.unit) {
            appendCodePoint(repl, unit);
            appendCodePoint(repl, replacement);
        } else {
            appendCodePoint(repl, replacement);
            appendCodePoint(repl, unit);
        }
    } else {
        appendCodePoint(repl, unit);
    }
    const std::uint32_t at = c.byte;
    v.textForWrite().replace(at, len, repl);
    // The place found stays valid: the characters before it did not change, nor the count.
    Value::TextCache& now = v.textCache();
    now.bytes = std::uint32_t(v.text().size());
    now.units = c.units;
    now.unit = c.unit;
    now.byte = at;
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
