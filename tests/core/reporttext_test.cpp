/*
 * Checks how htmltotext turns report markup into plain text. Two tables pair a piece of markup
 * with the text expected from it, and one parameterized test body runs over both, so a new rule
 * needs a new row rather than a new test. Two further tests cover what a row does not show:
 * non-ASCII input with its argument left unchanged, and a very long report. The cases share no
 * state and can run in any order.
 */
#include "core/reporttext.h"

#include "support/testkit.h"

namespace {

// Rows hold bare pointers to string literals, so copying a case is cheap and nothing needs
// freeing. A NUL inside a literal would cut the row short there.
struct HtmlCase {
    const char* what;
    const char* markup;
    // Line breaks are expected as CR LF, tab stops as one tab.
    const char* text;
};

// Expected texts written out by hand from the tag rules.
const HtmlCase htmlCases[] = {
    {"empty text", "", ""},
    {"plain text passes through", "p = 0.05 & more", "p = 0.05 & more"},
    {"line break", "one<br>two", "one\r\ntwo"},
    {"line break in capitals is no break", "one<BR>two", "onetwo"},
    {"line break with a slash is no break", "one<br/>two", "onetwo"},
    {"line break with a blank is no break", "one<br >two", "onetwo"},
    {"closing line break is dropped", "one</br>two", "onetwo"},
    {"bold title and two breaks", "<b>Title</b><br><br>", "Title\r\n\r\n"},
    {"tab stop", "N:<ind x=\"150\">12", "N:\t12"},
    {"any tag beginning <ind", "a<ind>b<indent y=1>c<ind x=\"7\">", "a\tb\tc\t"},
    {"<ind in capitals is dropped", "a<IND x=\"100\">b", "ab"},
    {"other tags vanish without a blank",
     "<i>p</i><sup>2</sup><sub>0</sub><hr><font color=\"claBrown\">x</font>"
     "<p align=\"center\">y</p>",
     "p20xy"},
    {"&lt; in any case", "&lt;0.05 &LT;1 &Lt;2", "<0.05 <1 <2"},
    {"&lt; replaced in one pass", "&&lt;lt;", "&<lt;"},
    {"&lt; split by a tag is joined after the tags go", "&l<b>t;", "<"},
    {"\"<>\" does not close the tag", "a<>b>c", "ac"},
    {"\"<>>\" is one tag", "a<>>b", "ab"},
    {"stray \">\" is text", "a>b", "a>b"},
    {"a \"<\" inside a tag is part of the tag", "x<font color=\"a<b\">z", "xz"},
    {"unclosed \"<\" at the end is kept", "p<", "p<"},
    {"\"<>\" at the end is kept", "p<>", "p<>"},
    {"unclosed tag is kept with the rest", "a<br>b<b c", "a\r\nb<b c"},
    {"report line", "<b><i>p</i> (same mean):</b><ind x=\"200\">0.0123<br>",
     "p (same mean):\t0.0123\r\n"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HtmlCase. Without it a failure would show the raw bytes of the struct instead of the
// description.
void PrintTo(const HtmlCase& c, std::ostream* os) {
    *os << c.what;
}

class HtmlToText : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlToText, Converts) {
    const HtmlCase& c = GetParam();
    // toStdString encodes as UTF-8 and the comparison is by content, so a no-break space must
    // match as its two bytes C2 A0.
    EXPECT_EQ(htmltotext(QString::fromUtf8(c.markup)).toStdString(), c.text);
}

// Cases are numbered by their place in the table, so a row inserted in the middle renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(Cases, HtmlToText, ::testing::ValuesIn(htmlCases));

// The entities the reports write, and the numeric ones, become their characters; the text after
// the tags go is decoded in one pass, so a decoded "&" or "<" starts nothing.
const HtmlCase entityCases[] = {
    {"greater than, as the p of a test", "<i>p</i><ind x=\"100\">&gt;0.5", "p\t>0.5"},
    {"ampersand and quotes", "A&amp;B &quot;q&quot; it&apos;s", "A&B \"q\" it's"},
    {"non-breaking space", "a&nbsp;b", "a\u00A0b"},
    {"decimal and hexadecimal", "&#60;&#x3E;&#X3e;&#178;&#x1F600;", "<>>\u00B2\U0001F600"},
    {"escaped markup stays text", "&lt;b&gt;x&lt;/b&gt;<br>", "<b>x</b>\r\n"},
    {"an escaped entity decodes once", "&amp;lt; &amp;amp;", "&lt; &amp;"},
    {"named entities other than &lt; keep their case", "&GT; &Amp;", "&GT; &Amp;"},
    {"no entity: unknown, unclosed, empty, too long", "&foo; &gt &; &#; &#x; &#1234567890123;",
     "&foo; &gt &; &#; &#x; &#1234567890123;"},
    {"no character: NUL, surrogate, beyond Unicode", "&#0;&#xD800;&#x110000;",
     "&#0;&#xD800;&#x110000;"},
    {"an entity at the very end", "x&amp;", "x&"},
    {"a bare & at the end", "x&", "x&"},
};

// The prefix must differ from the one above, as both tables feed the same suite.
INSTANTIATE_TEST_SUITE_P(Entities, HtmlToText, ::testing::ValuesIn(entityCases));

TEST(HtmlToTextMore, LeavesArgumentAndNonAsciiAlone) {
    const QString markup = QString::fromUtf8("<b>Fisher´s exact</b><br>χ²");
    const QString copy = markup;
    EXPECT_EQ(htmltotext(markup), QString::fromUtf8("Fisher´s exact\r\nχ²"));
    EXPECT_EQ(markup, copy);
}

TEST(HtmlToTextMore, LongReportKeepsEveryLine) {
    QString markup;
    for (int i = 0; i < 20000; ++i) markup += "<b>x</b><ind x=\"100\">1<br>";
    const QString text = htmltotext(markup);
    // Each repeat of 26 characters leaves five: x, tab, 1, CR and LF, so 100000 in all. A lost or
    // doubled piece anywhere changes the total.
    EXPECT_EQ(text.size(), 20000 * 5);
    EXPECT_EQ(text.left(5), QString("x\t1\r\n"));
}

}  // namespace
