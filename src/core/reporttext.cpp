#include "core/reporttext.h"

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
        const QStringView tag = QStringView(text).mid(p, close - p + 1);
        if (tag == lineBreak)
            result += QStringLiteral("\r\n");
        else if (tag.startsWith(tabStop))
            result += u'\t';
        p = close + 1;
    }
    result.replace(QStringLiteral("&lt;"), QStringLiteral("<"), Qt::CaseInsensitive);
    return result;
}
