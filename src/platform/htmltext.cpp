#include "platform/htmltext.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QDesktopServices>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "core/reporttext.h"

namespace {

struct Tag {
    QString name;  // lower case, without the slash of a closing tag
    bool closing = false;
    std::vector<std::pair<QString, QString>> attributes;  // names in lower case

    bool has(const QString& key) const {
        for (const auto& a : attributes)
            if (a.first == key) return true;
        return false;
    }
    QString attribute(const QString& key) const {
        for (const auto& a : attributes)
            if (a.first == key) return a.second;
        return QString();
    }
};

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

// Reads the inside of a tag (between "<" and ">"): a name and attributes key="value", key='value'
// or key=value. Backslashes before quotes are tolerated, as report builders sometimes leave them.
Tag readTag(QStringView body) {
    Tag tag;
    qsizetype i = 0;
    const qsizetype n = body.size();
    if (i < n && body[i] == u'/') {
        tag.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < n && !isBlank(body[i]) && body[i] != u'/') ++i;
    tag.name = body.mid(nameStart, i - nameStart).toString().toLower();
    while (i < n) {
        while (i < n && (isBlank(body[i]) || body[i] == u'/')) ++i;
        const qsizetype keyStart = i;
        while (i < n && body[i] != u'=' && !isBlank(body[i]) && body[i] != u'/') ++i;
        const QString key = body.mid(keyStart, i - keyStart).toString().toLower();
        QString value;
        if (i < n && body[i] == u'=') {
            ++i;
            while (i < n && body[i] == u'\\') ++i;
            if (i < n && (body[i] == u'"' || body[i] == u'\'')) {
                const QChar quote = body[i++];
                const qsizetype valueStart = i;
                while (i < n && body[i] != quote) ++i;
                value = body.mid(valueStart, i - valueStart).toString();
                if (i < n) ++i;
            } else {
                const qsizetype valueStart = i;
                while (i < n && !isBlank(body[i])) ++i;
                value = body.mid(valueStart, i - valueStart).toString();
            }
            while (value.endsWith(u'\\')) value.chop(1);
        }
        if (!key.isEmpty()) tag.attributes.emplace_back(key, value);
        if (i == keyStart) ++i;  // nothing readable here: step over it
    }
    return tag;
}

// The colour names of the original framework ("cla" + a web colour name, a few of its own) and
// of its predecessor ("cl" + name); plain web names and "#RRGGBB" are accepted too. Anything else,
// and a fully transparent colour, draws black.
QColor colorFromName(const QString& text) {
    const QString name = text.trimmed();
    struct Extra {
        const char* name;
        QRgb rgb;
    };
    static const Extra extras[] = {{"cream", 0xFFFFFBF0},
                                   {"medgray", 0xFFA0A0A4},
                                   {"moneygreen", 0xFFC0DCC0},
                                   {"legacyskyblue", 0xFFA6CAF0}};
    auto lookup = [&](const QString& candidate) -> QColor {
        if (candidate.isEmpty()) return QColor();
        for (const Extra& e : extras)
            if (candidate.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0)
                return QColor::fromRgb(e.rgb);
        if (candidate.startsWith(u'#') || candidate.front().isLetter()) {
            QColor c(candidate.toLower());
            if (c.isValid() && c.alpha() > 0) return c;
        }
        return QColor();
    };
    QColor c;
    if (name.startsWith(QLatin1String("cla"), Qt::CaseInsensitive)) c = lookup(name.mid(3));
    if (!c.isValid() && name.startsWith(QLatin1String("cl"), Qt::CaseInsensitive))
        c = lookup(name.mid(2));
    if (!c.isValid()) c = lookup(name);
    return c.isValid() ? c : QColor(Qt::black);
}

// Where the tab stops of a report stand: a stop N is at N pixels unless a line's text passes
// it, then at the least place a space after every such text.
using StopPlaces = std::map<qreal, qreal>;

class MarkupRenderer {
public:
    MarkupRenderer(QTextDocument& document, const StopPlaces& placed)
        : cursor(&document),
          baseFont(document.defaultFont()),
          defaultTab(document.defaultTextOption().tabStopDistance()),
          placed(placed) {}

    // The places the stops a line's text passed in this rendering would need.
    const StopPlaces& overrun() const { return needs; }

    void render(const QString& markup) {
        cursor.beginEditBlock();
        const qsizetype n = markup.size();
        qsizetype p = 0;
        while (p < n) {
            const qsizetype open = markup.indexOf(u'<', p);
            if (open < 0) {
                appendText(QStringView(markup).mid(p));
                break;
            }
            appendText(QStringView(markup).mid(p, open - p));
            // A tag ends at the first ">" at least two characters after its "<" (as in the
            // clipboard text); an unclosed one is shown as text.
            const qsizetype close = open + 2 <= n ? markup.indexOf(u'>', open + 2) : -1;
            if (close < 0) {
                appendText(QStringView(markup).mid(open));
                break;
            }
            flush();
            applyTag(readTag(QStringView(markup).mid(open + 1, close - open - 1)));
            p = close + 1;
        }
        flush();
        applyBlockFormat();
        cursor.endEditBlock();
    }

private:
    struct FontState {
        QColor color;  // invalid: the control's text colour
        qreal pointSize = 0;
        QString family;
    };

    void appendText(QStringView text) {
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = text[i];
            if (c == u'&') {
                const int used = readEntity(text.mid(i), pending);
                if (used > 0) {
                    i += used - 1;
                    continue;
                }
                pending += c;
            } else if (c == u'\n') {
                flush();
                endBlock();
            } else if (c != u'\r') {
                pending += c;
            }
        }
    }

    QTextCharFormat charFormat() const {
        QTextCharFormat f;
        f.setFontWeight(bold > 0 ? QFont::Bold : QFont::Normal);
        f.setFontItalic(italic > 0);
        if (!vertical.empty()) f.setVerticalAlignment(vertical.back());
        if (!links.empty()) {
            f.setAnchor(true);
            f.setAnchorHref(links.back());
            f.setFontUnderline(true);
            f.setForeground(QColor(Qt::blue));
        }
        if (!fonts.empty()) {
            const FontState& s = fonts.back();
            if (s.color.isValid()) f.setForeground(s.color);
            if (s.pointSize > 0) f.setFontPointSize(s.pointSize);
            if (!s.family.isEmpty()) f.setFontFamilies(QStringList{s.family});
        }
        return f;
    }

    // The font a run is drawn in; super- and subscripts at two thirds of the size, as the text
    // engine draws them.
    QFont runFont(const QTextCharFormat& f) const {
        QFont font = f.font().resolve(baseFont);
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript ||
            f.verticalAlignment() == QTextCharFormat::AlignSubScript) {
            if (font.pointSize() > 0)
                font.setPointSize(font.pointSize() * 2 / 3);
            else if (font.pixelSize() > 0)
                font.setPixelSize(font.pixelSize() * 2 / 3);
        }
        return font;
    }

    // The metrics of a run's font; a report uses few formats, so the last ones are kept.
    const QFontMetricsF& metrics(const QTextCharFormat& f) {
        for (const auto& m : metricsCache)
            if (m.first == f) return m.second;
        if (metricsCache.size() >= 8) metricsCache.erase(metricsCache.begin());
        metricsCache.emplace_back(f, QFontMetricsF(runFont(f)));
        return metricsCache.back().second;
    }

    void flush() {
        if (pending.isEmpty()) return;
        const QTextCharFormat f = charFormat();
        penX += metrics(f).horizontalAdvance(pending);
        cursor.insertText(pending, f);
        pending.clear();
        blockHasContent = true;
    }

    void applyBlockFormat() {
        QTextBlockFormat f;
        f.setAlignment(align);
        // A row laid out in columns reads as a row only on one line: it never wraps, and a row
        // wider than the page takes the page wider (the view scrolls sideways).
        if (tabbed) f.setNonBreakableLines(true);
        if (!stops.empty()) {
            std::sort(stops.begin(), stops.end());
            stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
            QList<QTextOption::Tab> tabs;
            for (qreal x : stops) tabs << QTextOption::Tab(x, QTextOption::LeftTab);
            f.setTabPositions(tabs);
        }
        cursor.setBlockFormat(f);
    }

    // Closes the current line; the next one keeps the paragraph's alignment.
    void endBlock() {
        applyBlockFormat();
        cursor.insertBlock(QTextBlockFormat(), charFormat());
        stops.clear();
        tabbed = false;
        blockHasContent = false;
        penX = 0;
    }

    void horizontalRule() {
        if (blockHasContent) endBlock();
        QTextBlockFormat f;
        f.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                      QTextLength(QTextLength::PercentageLength, 100));
        cursor.setBlockFormat(f);
        cursor.insertBlock(QTextBlockFormat(), charFormat());
        stops.clear();
        tabbed = false;
        blockHasContent = false;
        penX = 0;
    }

    static Qt::Alignment alignmentOf(const QString& value) {
        const QString v = value.trimmed().toLower();
        if (v == u"center") return Qt::AlignHCenter;
        if (v == u"right") return Qt::AlignRight;
        if (v == u"justify") return Qt::AlignJustify;
        return Qt::AlignLeft;
    }

    // Text continues at the stop, but never closer than a space to the text before it: where
    // that text reaches the stop or passes it, a space stands in for the tab (the stops after
    // it stay where they are) and the place the stop would need is noted, for the report to be
    // rendered again with the stop moved there.
    void tabStop(const Tag& tag) {
        flush();
        tabbed = true;
        bool ok = false;
        const double x = tag.attribute(QStringLiteral("x")).trimmed().toDouble(&ok);
        const QTextCharFormat f = charFormat();
        if (ok && std::isfinite(x) && x >= 0 && x <= 100000) {
            const auto moved = placed.find(x);
            const qreal at = moved == placed.end() ? x : moved->second;
            const qreal space = metrics(f).horizontalAdvance(u' ');
            if (penX + space > at) {
                qreal& need = needs.try_emplace(x, at).first->second;
                need = std::max(need, penX + space);
                pending += u' ';
                flush();
                return;
            }
            stops.push_back(at);
            penX = at;
        } else if (defaultTab > 0) {
            penX = (std::floor(penX / defaultTab) + 1) * defaultTab;
        }
        cursor.insertText(QStringLiteral("\t"), f);
        blockHasContent = true;
    }

    void openFont(const Tag& tag) {
        FontState s = fonts.empty() ? FontState() : fonts.back();
        if (tag.has(QStringLiteral("color")))
            s.color = colorFromName(tag.attribute(QStringLiteral("color")));
        bool ok = false;
        const double size = tag.attribute(QStringLiteral("size")).trimmed().toDouble(&ok);
        if (ok && size >= 1 && size <= 200) s.pointSize = size;
        const QString face = tag.attribute(QStringLiteral("face")).trimmed();
        if (!face.isEmpty()) s.family = face;
        fonts.push_back(s);
    }

    void applyTag(const Tag& tag) {
        const QString& name = tag.name;
        if (name == u"br") {
            endBlock();  // "<br>", "<br/>" and "</br>" alike
        } else if (name.startsWith(QLatin1String("ind"))) {
            if (!tag.closing) tabStop(tag);
        } else if (name == u"b") {
            bold = tag.closing ? std::max(0, bold - 1) : bold + 1;
        } else if (name == u"i") {
            italic = tag.closing ? std::max(0, italic - 1) : italic + 1;
        } else if (name == u"sup" || name == u"sub") {
            if (!tag.closing)
                vertical.push_back(name == u"sup" ? QTextCharFormat::AlignSuperScript
                                                  : QTextCharFormat::AlignSubScript);
            else if (!vertical.empty())
                vertical.pop_back();
        } else if (name == u"font") {
            if (!tag.closing)
                openFont(tag);
            else if (!fonts.empty())
                fonts.pop_back();
        } else if (name == u"p") {
            if (blockHasContent) endBlock();
            align = tag.closing ? Qt::AlignLeft : alignmentOf(tag.attribute("align"));
        } else if (name == u"hr") {
            if (!tag.closing) horizontalRule();
        } else if (name == u"a") {
            if (!tag.closing)
                links.push_back(tag.attribute(QStringLiteral("href")));
            else if (!links.empty())
                links.pop_back();
        }
    }

    QTextCursor cursor;
    QFont baseFont;
    qreal defaultTab;
    qreal penX = 0;  // where the next text of the line starts, in pixels
    std::vector<std::pair<QTextCharFormat, QFontMetricsF>> metricsCache;
    QString pending;
    bool blockHasContent = false;
    Qt::Alignment align = Qt::AlignLeft;
    std::vector<qreal> stops;
    bool tabbed = false;  // the line holds a tab stop
    const StopPlaces& placed;
    StopPlaces needs;
    int bold = 0;
    int italic = 0;
    std::vector<QTextCharFormat::VerticalAlignment> vertical;
    std::vector<FontState> fonts;
    std::vector<QString> links;
};

}  // namespace

void renderReportMarkup(const QString& markup, QTextDocument& document) {
    // A stop moved for one line may push the text after it past the next stop: a few renderings
    // settle every column; a stop still passed after them keeps the space.
    StopPlaces placed;
    for (int pass = 0;; ++pass) {
        document.clear();
        MarkupRenderer renderer(document, placed);
        renderer.render(markup);
        if (renderer.overrun().empty() || pass == 3) break;
        for (const auto& [x, need] : renderer.overrun()) {
            qreal& at = placed.try_emplace(x, x).first->second;
            at = std::max(at, need);
        }
    }
}

THTMLText::THTMLText(QWidget* parent) : QWidget(parent), view(new QTextBrowser(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    view->setOpenLinks(false);
    view->document()->setUndoRedoEnabled(false);
    setFocusProxy(view);
    connect(view, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
        // Only web addresses leave the program; report text never starts anything else.
        if (url.scheme() == u"http" || url.scheme() == u"https") QDesktopServices::openUrl(url);
    });
}

THTMLText::~THTMLText() = default;

void THTMLText::setText(const QString& text) {
    markup = text;
    renderReportMarkup(markup, *view->document());
    // A new report is read from its top.
    view->moveCursor(QTextCursor::Start);
    view->verticalScrollBar()->setValue(0);
    view->horizontalScrollBar()->setValue(0);
}

QTextDocument* THTMLText::document() const {
    return view->document();
}

THTMLText::Fit THTMLText::fit() const {
    Fit f;
    QTextDocument* doc = view->document();
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    f.pageWidth = view->viewport()->width();
    const qreal reachX = f.pageWidth + view->horizontalScrollBar()->maximum();
    const qreal reachY = view->viewport()->height() + view->verticalScrollBar()->maximum();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* lines = b.layout();
        if (!lines || !b.isVisible()) continue;
        const QRectF box = layout->blockBoundingRect(b);
        const bool row = b.text().contains(u'\t') || !b.blockFormat().tabPositions().isEmpty();
        if (row && lines->lineCount() > 1) f.brokenRows << b.text();
        qreal right = 0, bottom = 0;
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            right = std::max(right, box.x() + line.x() + line.naturalTextWidth());
            bottom = std::max(bottom, box.y() + line.y() + line.height());
        }
        f.widestLine = std::max(f.widestLine, int(std::ceil(right)));
        // Half a pixel for the rounding of the layout's fixed-point places.
        if (right > f.pageWidth + 0.5) f.widerThanPage << b.text();
        if (right > reachX + 0.5 || bottom > reachY + 0.5) f.outOfReach << b.text();
    }
    return f;
}
