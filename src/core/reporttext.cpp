/*
 * Works in two passes: tags are dropped or replaced first, and entities are decoded only in what
 * is left. The order matters, because a "<" that comes from "&lt;" must not open a tag:
 * "&lt;br&gt;" ends as the text "<br>". The entity reader appends to the caller's string itself
 * and returns how far to advance.
 */
#include "core/reporttext.h"

namespace {

// Every entity of text as its character, in one pass: a decoded "&" starts no further entity.
QString decodeEntities(const QString& text) {
    if (!text.contains(u'&')) return text;
    QString result;
    result.reserve(text.size());
    const QStringView view(text);
    for (qsizetype p = 0; p < view.size();) {
        const int used = view[p] == u'&' ? readEntity(view.mid(p), result) : 0;
        if (used > 0) {
            p += used;
        } else {
            result += view[p];
            ++p;
        }
    }
    return result;
}

}  // namespace

QString htmltotext(const QString& text) {
    static const QString lineBreak = QStringLiteral("<br>");
    static const QString tabStop = QStringLiteral("<ind");
    const qsizetype n = text.size();
    QString result;
    result.reserve(n);
    qsizetype p = 0;
    while (p < n) {
        if (text[p] != u'<') {
            result += text[p];
            ++p;
            continue;
        }
        // The character after "<" always belongs to the tag, even a ">".
        const qsizetype close = p + 2 <= n ? text.indexOf(u'>', p + 2) : -1;
        if (close < 0) {
            // Unclosed: keep the rest as it stands rather than lose it.
            result += QStringView(text).mid(p);
            break;
        }
        // In "<>a>" the search for the end starts at the "a", so all four characters form one tag.
        const QStringView tag = QStringView(text).mid(p, close - p + 1);
        if (tag == lineBreak)
            result += QStringLiteral("\r\n");
        else if (tag.startsWith(tabStop))
            result += u'\t';
        p = close + 1;
    }
    return decodeEntities(result);
}

int readEntity(QStringView text, QString& out) {
    if (!text.startsWith(u'&')) return 0;
    // Ten characters hold the longest decimal form without leading zeros, "&#1114111;", and keep a
    // lone "&" from searching the whole text. A result below 2 means no semicolon (-1) or an empty
    // name, "&;" (1).
    const qsizetype semicolon = text.left(10).indexOf(u';');
    if (semicolon < 2) return 0;
    const QStringView name = text.mid(1, semicolon - 1);
    if (name.compare(u"lt", Qt::CaseInsensitive) == 0)
        out += u'<';
    else if (name == u"gt")
        out += u'>';
    else if (name == u"amp")
        out += u'&';
    else if (name == u"quot")
        out += u'"';
    else if (name == u"apos")
        out += u'\'';
    else if (name == u"nbsp")
        out += QChar::Nbsp;
    else if (name.startsWith(u'#')) {
        bool ok = false;
        const uint code = name.startsWith(u"#x", Qt::CaseInsensitive)
                              ? name.mid(2).toString().toUInt(&ok, 16)
                              : name.mid(1).toString().toUInt(&ok, 10);
        const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
        // Refused before anything is appended, which keeps out unchanged.
        if (!ok || code == 0 || code > 0x10FFFF || surrogate) return 0;
        // A code above 0xFFFF is appended as two UTF-16 units, a surrogate pair.
        const char32_t c = code;
        out += QString::fromUcs4(&c, 1);
    } else
        return 0;
    return int(semicolon + 1);
}
