#include "core/reporttext.h"

#include "support/testkit.h"

namespace {

struct HtmlCase {
    const char* what;
    const char* markup;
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
    {"&gt; and &amp; pass through", "&gt;0.5 &amp;", "&gt;0.5 &amp;"},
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

void PrintTo(const HtmlCase& c, std::ostream* os) {
    *os << c.what;
}

class HtmlToText : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlToText, Converts) {
    const HtmlCase& c = GetParam();
    EXPECT_EQ(htmltotext(QString::fromUtf8(c.markup)).toStdString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, HtmlToText, ::testing::ValuesIn(htmlCases));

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
    EXPECT_EQ(text.size(), 20000 * 5);
    EXPECT_EQ(text.left(5), QString("x\t1\r\n"));
}

}  // namespace
