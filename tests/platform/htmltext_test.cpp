/*
 * Renders small pieces of report markup and checks the QTextDocument that results: its plain text,
 * the character format of each run, the tab stops and where text lands on the laid-out line. Most
 * tests call renderReportMarkup on a bare document; the others go through THTMLText, which also
 * keeps the markup and reports how its lines fit the page. Format tests flatten the document into
 * runs and look these up by their exact text. Tests that measure positions must first have the
 * document laid out, by asking for its size or by showing the control and processing events.
 */
#include "platform/htmltext.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>
#include <memory>

#include "core/reporttext.h"
#include "support/testkit.h"

namespace {

// A stretch of text in one character format. Neighbouring text of the same format comes as a
// single run, so a test finds a piece on its own only where the format changes on both sides.
struct TextRun {
    QString text;
    QTextCharFormat format;
};

// The text runs of a document, in order, without the block separators.
std::vector<TextRun> runsOf(const QTextDocument& doc) {
    std::vector<TextRun> runs;
    // An empty block has no fragments and adds no run, so blank lines and rules leave no trace in
    // the result.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            runs.push_back({it.fragment().text(), it.fragment().charFormat()});
    return runs;
}

// Returns the first run whose whole text matches, blanks included, or nullptr if there is none.
// The pointer refers into the caller's vector, which must outlive it and stay unchanged; a
// temporary vector would leave it dangling.
const TextRun* findRun(const std::vector<TextRun>& runs, const QString& text) {
    for (const TextRun& r : runs)
        if (r.text == text) return &r;
    return nullptr;
}

// Uses a fresh document for each call, so no format or text carries over. Qt's plain text has a
// "\n" between blocks, which is how the expected texts show line breaks.
QString plain(const QString& markup) {
    QTextDocument doc;
    renderReportMarkup(markup, doc);
    return doc.toPlainText();
}

// Adds nothing to the shared fixture and only gives these tests a suite name.
class HtmlTextTest : public VornTest {};

TEST_F(HtmlTextTest, KeepsTheMarkupAsItsText) {
    THTMLText control;
    const QString markup = "<b>t test</b><br><br><i>p</i><ind x=\"100\">0.05&lt;<br>p<";
    control.setText(markup);
    EXPECT_EQ(control.Text(), markup);
    // Two breaks in a row leave an empty line, an ind becomes a tab, and the last "<" stays as
    // text because no ">" follows it.
    EXPECT_EQ(control.document()->toPlainText(), QString("t test\n\np\t0.05<\np<"));
    // The conversion without a document must give the same text, but with "\r\n" between lines
    // where Qt's plain text has "\n".
    EXPECT_EQ(htmltotext(control.Text()), QString("t test\r\n\r\np\t0.05<\r\np<"));
    control.setText("second");
    EXPECT_EQ(control.Text(), QString("second"));
    EXPECT_EQ(control.document()->toPlainText(), QString("second"));
    // A null string must empty both the kept markup and the document, leaving nothing of "second".
    control.setText(QString());
    EXPECT_TRUE(control.Text().isEmpty());
    EXPECT_TRUE(control.document()->toPlainText().isEmpty());
}

TEST_F(HtmlTextTest, PlainTextOfSmallReports) {
    struct Case {
        const char* markup;
        const char* text;
    };
    // All spellings of br break the line, the closing one too, and "\r\n" in the markup counts as
    // one break. Character references work in decimal and hex (65 is A, hex 42 is B), while an
    // unknown entity or a lone "&" stays as typed. An unknown tag vanishes but its content stays.
    const Case cases[] = {
        {"<b>Title</b><br><br>x", "Title\n\nx"},
        {"a<br/>b</br>c<br />d", "a\nb\nc\nd"},
        {"a   b  <b>c</b>", "a   b  c"},  // runs of blanks as typed
        {"&lt;0.05 &LT;1 &gt;0.5 &amp; &quot;q&quot;", "<0.05 <1 >0.5 & \"q\""},
        {"&unknown; & &#65;&#x42;", "&unknown; & AB"},
        {"N:<ind x=\"150\">12<ind>3", "N:\t12\t3"},
        {"line1\r\nline2", "line1\nline2"},
        {"<font color=\"claBrown\">Sign test</font> :", "Sign test :"},
        {"x<sup>2</sup>+y<sub>0</sub>", "x2+y0"},
        {"<unknown attr=\"1\">text</unknown>", "text"},
    };
    for (const Case& c : cases) EXPECT_EQ(plain(c.markup), QString::fromUtf8(c.text)) << c.markup;
}

TEST_F(HtmlTextTest, BoldItalicSuperAndSubscriptRuns) {
    QTextDocument doc;
    renderReportMarkup("<b>Bold <i>both</i></b> plain <i>it</i> x<sup>2</sup> y<sub>0</sub>", doc);
    const auto runs = runsOf(doc);
    const TextRun* bold = findRun(runs, "Bold ");
    const TextRun* both = findRun(runs, "both");
    const TextRun* plainRun = findRun(runs, " plain ");
    const TextRun* it = findRun(runs, "it");
    const TextRun* sup = findRun(runs, "2");
    const TextRun* sub = findRun(runs, "0");
    // The pointers are dereferenced below, so a missing run has to end the test here. The blanks
    // in "Bold " and " plain " belong to the lookup, since a run reaches right up to the next
    // format change.
    ASSERT_TRUE(bold && both && plainRun && it && sup && sub);
    EXPECT_EQ(bold->format.fontWeight(), QFont::Bold);
    EXPECT_FALSE(bold->format.fontItalic());
    EXPECT_EQ(both->format.fontWeight(), QFont::Bold);
    EXPECT_TRUE(both->format.fontItalic());
    EXPECT_EQ(plainRun->format.fontWeight(), QFont::Normal);
    EXPECT_FALSE(plainRun->format.fontItalic());
    EXPECT_TRUE(it->format.fontItalic());
    EXPECT_EQ(it->format.fontWeight(), QFont::Normal);
    EXPECT_EQ(sup->format.verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(sub->format.verticalAlignment(), QTextCharFormat::AlignSubScript);
    // The text after the superscript must be back on the baseline, which shows that the closing
    // tag restores the alignment.
    EXPECT_EQ(findRun(runs, " y")->format.verticalAlignment(), QTextCharFormat::AlignNormal);
}

TEST_F(HtmlTextTest, FontColours) {
    struct Case {
        const char* color;
        QRgb rgb;
    };
    // Web colour values of the framework's colour names.
    const Case cases[] = {
        {"claBrown", 0xFFA52A2A},  {"claBlack", 0xFF000000},        {"claRed", 0xFFFF0000},
        {"claBlue", 0xFF0000FF},   {"claGreen", 0xFF008000},        {"claNavy", 0xFF000080},
        {"claMaroon", 0xFF800000}, {"claPurple", 0xFF800080},       {"claGray", 0xFF808080},
        {"clRed", 0xFFFF0000},     {"clAqua", 0xFF00FFFF},          {"#123456", 0xFF123456},
        {"olive", 0xFF808000},     {"claNoSuchColour", 0xFF000000}, {"", 0xFF000000},
        {"claNull", 0xFF000000},   {"claCream", 0xFFFFFBF0},
    };
    // The coloured letter stands between two plain ones. Even an unknown or empty colour name must
    // set a colour, here opaque black: with no format change the three letters would be one run
    // "abc" and the lookup of "b" would fail.
    for (const Case& c : cases) {
        QTextDocument doc;
        renderReportMarkup(QString("a<font color=\"%1\">b</font>c").arg(c.color), doc);
        const auto runs = runsOf(doc);
        const TextRun* b = findRun(runs, "b");
        ASSERT_TRUE(b) << c.color;
        EXPECT_EQ(b->format.foreground().color().rgba(), c.rgb) << c.color;
        // After the closing tag the brush must be absent, not merely black, so that the text takes
        // the default colour again.
        EXPECT_FALSE(findRun(runs, "c")->format.hasProperty(QTextFormat::ForegroundBrush));
    }
}

TEST_F(HtmlTextTest, NestedFontsInheritAndRestore) {
    QTextDocument doc;
    renderReportMarkup("<font color=\"claRed\" size=\"18\">a<font face=\"Serif\">b</font>c</font>d",
                       doc);
    const auto runs = runsOf(doc);
    const TextRun* a = findRun(runs, "a");
    const TextRun* b = findRun(runs, "b");
    const TextRun* c = findRun(runs, "c");
    const TextRun* d = findRun(runs, "d");
    ASSERT_TRUE(a && b && c && d);
    EXPECT_EQ(a->format.fontPointSize(), 18);
    EXPECT_EQ(b->format.fontPointSize(), 18);
    EXPECT_EQ(b->format.foreground().color(), QColor(Qt::red));
    EXPECT_EQ(b->format.fontFamilies().toStringList(), QStringList{"Serif"});
    // Closing the inner font goes back to the outer one, not to the base format: the face is gone
    // while the red remains.
    EXPECT_TRUE(c->format.fontFamilies().toStringList().isEmpty());
    EXPECT_EQ(c->format.foreground().color(), QColor(Qt::red));
    // With the outer font closed too, size and colour are no longer set at all.
    EXPECT_FALSE(d->format.hasProperty(QTextFormat::FontPointSize));
    EXPECT_FALSE(d->format.hasProperty(QTextFormat::ForegroundBrush));
}

TEST_F(HtmlTextTest, TabStopsAtTheGivenPixels) {
    QTextDocument doc;
    renderReportMarkup(
        "<b>Mean:</b><ind x=\"100\">1.5<ind x=\"250\">2<br>"
        "<b>A label longer than a hundred pixels for sure:</b><ind x=\"350\">3<br>nothing",
        doc);
    doc.setTextWidth(1000);
    doc.documentLayout()->documentSize();  // lays the document out
    ASSERT_EQ(doc.blockCount(), 3);
    const QTextBlock first = doc.firstBlock();
    const QList<QTextOption::Tab> tabs = first.blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs[0].position, 100);
    EXPECT_EQ(tabs[1].position, 250);
    // The text after each tab starts at its stop.
    const QTextLine line = first.layout()->lineAt(0);
    const int one = first.text().indexOf("1.5");
    const int two = first.text().indexOf("2");
    EXPECT_NEAR(line.cursorToX(one), 100, 0.5);
    EXPECT_NEAR(line.cursorToX(two), 250, 0.5);
    // Each line has its own stops.
    const QTextBlock second = first.next();
    ASSERT_EQ(second.blockFormat().tabPositions().size(), 1);
    EXPECT_NEAR(second.layout()->lineAt(0).cursorToX(second.text().indexOf("3")), 350, 0.5);
    EXPECT_TRUE(second.next().blockFormat().tabPositions().isEmpty());
}

// Text that reaches its tab stop or passes it keeps at least a space's gap before the next
// text, which then starts right after that gap; a stop with room keeps its place, and so do
// the stops after a refused one. Measured on the laid-out document.
TEST_F(HtmlTextTest, TextThatPassesATabStopKeepsASpacesGap) {
    // One document serves all cases, so each rendering must replace the previous content. With no
    // text width set, the lines do not wrap.
    QTextDocument doc;
    const QFontMetricsF fm(doc.defaultFont());
    const QString value = "(176.01 180.48)";
    const qreal end = fm.horizontalAdvance(value), space = fm.horizontalAdvance(' ');
    // For example, with the value ending at 92.4 and a space 4 wide, this stop is at 94. Only 1.6
    // pixels are left, so the stop is refused and the label starts at 96.4. In the second case
    // both stops are refused and each tab adds a space, giving 100.4.
    const int justAfter = int(std::ceil(end)) + 1;  // within a space of the value's end
    const int far = justAfter + 200;
    struct Case {
        QString markup;
        qreal labelAt;  // where "95% conf.:" must start
    } cases[] = {
        {value + QString("<ind x=\"%1\">95% conf.:").arg(justAfter), end + space},
        {value + QString("<ind x=\"20\"><ind x=\"%1\">95% conf.:").arg(justAfter), end + 2 * space},
        {value + QString("<ind x=\"20\">95% conf.:"), end + space},
        {value + QString("<ind x=\"%1\">95% conf.:").arg(far), qreal(far)},
    };
    for (const Case& c : cases) {
        // Every case ends with one more stop that has plenty of room, to show that a refused stop
        // does not shift the later ones.
        renderReportMarkup(c.markup + QString("<ind x=\"%1\">x").arg(far + 300), doc);
        doc.documentLayout()->documentSize();
        const QTextBlock b = doc.firstBlock();
        const QTextLine line = b.layout()->lineAt(0);
        SCOPED_TRACE(c.markup.toStdString());
        const qreal valueEnd = line.cursorToX(value.size());
        const qreal label = line.cursorToX(b.text().indexOf("95%"));
        EXPECT_GE(label - valueEnd, space - 0.5);
        EXPECT_NEAR(label, c.labelAt, 1.0);
        EXPECT_NEAR(line.cursorToX(b.text().lastIndexOf('x')), far + 300, 0.5);
    }
}

// A caption wider than its column's stop moves that stop in the whole report: every value of
// the column starts at one place, a space after the widest caption, and the stops that follow
// keep their places while they have room.
TEST_F(HtmlTextTest, ACaptionPastItsStopMovesTheColumn) {
    QTextDocument doc;
    renderReportMarkup(
        "<b><i>r</i>:</b><ind x=\"100\">0.99959<ind x=\"300\">a<br>"
        "<b>Permutation <i>p</i> of the slope:</b><ind x=\"100\">0.0001<br>"
        "<b>MSE:</b><ind x=\"100\">28.61<ind x=\"300\">b",
        doc);
    doc.setTextWidth(1000);
    doc.documentLayout()->documentSize();
    ASSERT_EQ(doc.blockCount(), 3);
    QFont bold = doc.defaultFont();
    bold.setBold(true);
    QFont boldItalic = bold;
    boldItalic.setItalic(true);
    // The caption is measured in three pieces because its middle letter is bold italic and has its
    // own advance width.
    const qreal captionEnd = QFontMetricsF(bold).horizontalAdvance("Permutation ") +
                             QFontMetricsF(boldItalic).horizontalAdvance("p") +
                             QFontMetricsF(bold).horizontalAdvance(" of the slope:");
    // The test says something only if the caption really passes the stop at 100, which depends on
    // the font in use.
    ASSERT_GT(captionEnd, 100);
    const qreal space = QFontMetricsF(doc.defaultFont()).horizontalAdvance(' ');
    std::vector<qreal> valueAt, lastAt;
    for (QTextBlock b = doc.firstBlock(); b.isValid(); b = b.next()) {
        const QTextLine line = b.layout()->lineAt(0);
        valueAt.push_back(line.cursorToX(b.text().indexOf('\t') + 1));
        // The middle line has just one tab, so this gives -1 and the line adds nothing; that is
        // why two positions are expected below.
        const int second = b.text().indexOf('\t', b.text().indexOf('\t') + 1);
        if (second >= 0) lastAt.push_back(line.cursorToX(second + 1));
    }
    for (qreal x : valueAt) {
        EXPECT_NEAR(x, valueAt[0], 0.5);
        EXPECT_GE(x, captionEnd + space - 1.0);
    }
    // Together with the lower bound this pins the column to about one space after the caption: for
    // a caption ending at 180 and a space of 4, between 183 and 186.
    EXPECT_LT(valueAt[0], captionEnd + space + 2.0);
    ASSERT_EQ(lastAt.size(), 2u);
    EXPECT_NEAR(lastAt[0], 300, 0.5);
    EXPECT_NEAR(lastAt[1], 300, 0.5);
}

// A row of columns wider than its page stays one line: the page scrolls sideways to its last
// value, while a line of prose still wraps at the page's width. fit() tells the three apart.
TEST_F(HtmlTextTest, ARowWiderThanThePageKeepsTogetherAndScrolls) {
    const QString row =
        "<b>Between groups:</b><ind x=\"150\">0.0937121<ind x=\"250\">2<ind x=\"300\">"
        "0.0468561<ind x=\"400\">6.288<ind x=\"500\">0.00008873<br>";
    const QString prose =
        "A sentence of prose long enough to need two lines on a page this "
        "narrow, as a note under a table has.";
    THTMLText control;
    control.resize(300, 200);
    control.show();
    control.setText(row + prose);
    QCoreApplication::processEvents();
    auto* view = control.findChild<QTextBrowser*>();
    ASSERT_TRUE(view);
    const int page = view->viewport()->width();
    // The last stop is at 500, so on a narrower page the row cannot fit and has to scroll.
    ASSERT_LT(page, 500);

    const QTextBlock first = control.document()->firstBlock();
    ASSERT_EQ(first.layout()->lineCount(), 1);
    const QTextLine line = first.layout()->lineAt(0);
    const int last = first.text().indexOf("0.00008873");
    EXPECT_NEAR(line.cursorToX(last), 500, 0.5);
    EXPECT_GT(first.next().layout()->lineCount(), 1);  // prose wraps as before

    // Scrolled to its right end the page shows the whole last value.
    QScrollBar* sideways = view->horizontalScrollBar();
    sideways->setValue(sideways->maximum());
    // Cursor positions and text widths count from the block's own left edge; adding the block's x
    // turns them into document positions, which the scroll value can be subtracted from.
    const qreal valueEnd = control.document()->documentLayout()->blockBoundingRect(first).x() +
                           line.naturalTextWidth();
    EXPECT_LE(valueEnd - sideways->value(), page);
    EXPECT_GE(line.cursorToX(last) - sideways->value(), 0);

    const THTMLText::Fit fit = control.fit();
    EXPECT_EQ(fit.pageWidth, page);
    EXPECT_GT(fit.widestLine, page);
    EXPECT_TRUE(fit.brokenRows.isEmpty());
    // Only the row is listed, by its text with the tabs. The prose is long too, but it wraps and
    // so is not wider than the page.
    EXPECT_EQ(fit.widerThanPage, QStringList{first.text()});
    EXPECT_TRUE(fit.outOfReach.isEmpty());

    // The check sees a row that wraps all the same (as every row did before).
    QTextBlockFormat wrapping = first.blockFormat();
    // The format is a copy of the row's own, so the tab stops stay and only the ban on breaking
    // lines is lifted. The row then wraps at the page's width and must turn up among the broken
    // rows.
    wrapping.setNonBreakableLines(false);
    QTextCursor(first).setBlockFormat(wrapping);
    QCoreApplication::processEvents();
    EXPECT_EQ(control.fit().brokenRows, QStringList{first.text()});
}

TEST_F(HtmlTextTest, ParagraphAlignmentAndRule) {
    QTextDocument doc;
    renderReportMarkup(
        "<p align=\"center\"><b>Chi squared</b></p><br><p align=\"left\"><b>Rows:</b>"
        "<ind x=\"110\">2</p><br><hr><br>after",
        doc);
    QTextBlock title = doc.firstBlock();
    EXPECT_EQ(title.text(), QString("Chi squared"));
    // The mask drops any vertical bits, so only the horizontal part is compared.
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    int rules = 0;
    bool sawRows = false;
    for (QTextBlock b = title.next(); b.isValid(); b = b.next()) {
        EXPECT_FALSE(b.blockFormat().alignment() & Qt::AlignHCenter) << b.text().toStdString();
        if (b.text().startsWith("Rows:")) sawRows = true;
        // A rule is an empty block that carries this property, so it is counted by the property
        // and not by its text.
        if (b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            ++rules;
            EXPECT_TRUE(b.text().isEmpty());
        }
    }
    EXPECT_TRUE(sawRows);
    EXPECT_EQ(rules, 1);
    EXPECT_EQ(doc.lastBlock().text(), QString("after"));
}

TEST_F(HtmlTextTest, MalformedMarkupDoesNotCrash) {
    struct Case {
        const char* markup;
        const char* text;  // nullptr: only that it renders
    };
    // A tag runs from "<" to the next ">" that does not directly follow it. So "<<<<>>>>" loses
    // its first five characters and leaves ">>>", and a "<" with no such end stays as text. An ind
    // gives a tab whatever its x holds. References to 0, to a surrogate (55296) or to a value past
    // the last code point (hex 110000) stay as typed.
    const Case cases[] = {
        {"", ""},
        {"<", "<"},
        {"p<", "p<"},
        {"<>", "<>"},
        {"a<>b>c", "ac"},  // "<>" does not close a tag
        {"a>b", "a>b"},
        {"<b>unclosed bold", "unclosed bold"},
        {"</b></i></sup></sub></font></p></a>x", "x"},
        {"<b unclosed tag", "<b unclosed tag"},
        {"<font color=>x</font><font size=\"-5\">y<font size=\"1e999\">z", "xyz"},
        {"<ind x=\"abc\">a<ind x=\"-4\">b<ind x=\"1e308\">c<ind x=>d", "\ta\tb\tc\td"},
        {"<ind x=\\\"100\\\">escaped quotes", "\tescaped quotes"},
        {"&#0;&#x110000;&#55296;&#;&", "&#0;&#x110000;&#55296;&#;&"},
        {"<<<<>>>>", ">>>"},
        {"<p align=\"center\"></p></p><p><hr><hr></br>", nullptr},
        {"<a href=\"http://example.org\">link</a>", "link"},
        {"<font color=\"claRed\"", "<font color=\"claRed\""},
        {"&lt", "&lt"},
    };
    for (const Case& c : cases) {
        THTMLText control;
        control.setText(QString::fromUtf8(c.markup));
        EXPECT_EQ(control.Text(), QString::fromUtf8(c.markup));
        if (c.text) {
            EXPECT_EQ(control.document()->toPlainText(), QString::fromUtf8(c.text)) << c.markup;
        }
    }
    // Every prefix of a report with all kinds of tags.
    const QString report =
        "<b><font color=\"claBrown\">t test</font></b><br><i>p</i> &lt;<sup>2</sup><ind x=\"100\">"
        "<p align=\"center\">c</p><hr><a href=\"x\">l</a>&amp;";
    QTextDocument doc;
    // The cuts go from the empty string to the whole report and fall inside tags, attributes and
    // entities. The last pass renders it whole, which the check below relies on.
    for (int k = 0; k <= report.size(); ++k) renderReportMarkup(report.left(k), doc);
    // The rule shows as the empty line between "c" and the link's text.
    EXPECT_EQ(doc.toPlainText(), QString("t test\np <2\t\nc\n\nl&"));
}

TEST_F(HtmlTextTest, HugeReportRendersEveryLine) {
    QString markup = "<b>Big</b><br>";
    const int lines = 50000;
    for (int i = 0; i < lines; ++i)
        markup += QString("<b>Row %1</b><ind x=\"100\">%2<ind x=\"200\"><i>p</i> =<br>")
                      .arg(i)
                      .arg(i * 0.5);
    // Its speed is measured in bench/htmltext.cpp.
    THTMLText control;
    control.setText(markup);
    // The title and each row end in a break, 50001 in all, which makes 50002 blocks, the last one
    // empty.
    EXPECT_EQ(control.document()->blockCount(), lines + 2);
    // Block 0 is the title, so row i is block i + 1 and block 50000 holds row 49999, whose value
    // is 49999 * 0.5 = 24999.5.
    EXPECT_EQ(control.document()->findBlockByNumber(lines).text(),
              QString("Row 49999\t24999.5\tp ="));
}

}  // namespace
