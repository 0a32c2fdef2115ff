// The texts a graph shows, as the test driver reads them (graphtexts): checked by hand for each
// setting that hides or shows a text, and against the texts the engine writes into its SVG.
#include <QXmlStreamReader>
#include <functional>

#include "graphics/graphslot.h"
#include "graphics/plotform.h"
#include "graphtestkit.h"

namespace {

// The contents of the SVG document's text elements, without the tick labels (numbers) and the
// empty texts of unnamed axes.
QStringList drawnTexts(const QString& svg) {
    QStringList texts;
    QXmlStreamReader r(svg);
    // readNextStartElement also returns false at an element's end tag, so the atEnd test is what
    // carries the loop on to later siblings. A parse error makes atEnd true, so malformed SVG ends
    // the loop with the texts found so far.
    while (r.readNextStartElement() || !r.atEnd()) {
        if (r.isStartElement() && r.name() == QLatin1String("text")) {
            // This reads up to the element's own end tag, so this branch needs no readNext of its
            // own.
            const QString t = r.readElementText();
            bool number = false;
            t.toDouble(&number);
            // Any text that parses as a number counts as a tick label: "0.5" is dropped, "Fit a =
            // 1.5" stays. A case whose title was a bare number would therefore find it missing
            // here.
            if (!number && !t.isEmpty()) texts << t;
        } else {
            r.readNext();
        }
    }
    texts.sort();
    return texts;
}

// The texts of graphtexts without their kinds.
QStringList withoutKinds(const QStringList& entries) {
    QStringList texts;
    // Cuts at the first ": " and keeps the rest, so "x axis: Depth" gives "Depth" and a later ": "
    // inside the text survives.
    for (const QString& e : entries) texts << e.section(": ", 1);
    // Sorted like drawnTexts, because the engine's drawing order need not be the order of the
    // list; duplicates stay in both.
    texts.sort();
    return texts;
}

}  // namespace

class GraphTextsTest : public GraphTest {};

TEST_F(GraphTextsTest, EachTextOnlyWhereTheEngineDrawsIt) {
    struct Case {
        const char* what;
        // Runs after the reset and setranges(0, 10, 0, 10), so a case states just what differs
        // from a plain graph with axes.
        std::function<void(grcontext*)> set;
        QStringList expected;
    };
    const Case cases[] = {
        {"title and axis titles",
         [](grcontext* g) {
             g->title = "Fit a = 1.5";
             g->xlabeltext = "Depth";
             g->ylabeltext = "Ozone";
         },
         {"x axis: Depth", "y axis: Ozone", "title: Fit a = 1.5"}},
        {"a legend hides the title",
         [](grcontext* g) {
             g->title = "hidden title";
             g->legend = true;
             g->legendstringlist = QStringList{"Mean", "Median"};
             g->legendcolors.assign(3, 0xFF000000);
         },
         {"legend: Mean", "legend: Median"}},
        {"flipped axes swap the axis titles",
         [](grcontext* g) {
             g->flipaxes = true;
             g->xlabeltext = "Depth";
             g->ylabeltext = "Ozone";
         },
         {"x axis: Ozone", "y axis: Depth"}},
        {"category labels replace the horizontal axis",
         [](grcontext* g) {
             g->xlabels = true;
             // Three labels are given but M is 2, so "Autumn" is not expected. The second label is
             // cut to its first 20 characters, and "Season" gives way to the categories.
             g->M = 2;
             g->xlabelstringlist = QStringList{"Spring", "A rather long category name", "Autumn"};
             g->xlabeltext = "Season";
             g->ylabeltext = "Count";
         },
         {"category: Spring", "category: A rather long catego", "y axis: Count"}},
        {"no axes, no axis texts",
         [](grcontext* g) {
             g->axes = false;
             g->xlabeltext = "Depth";
             g->title = "Cores";
         },
         {"title: Cores"}},
        {"ternary corners",
         [](grcontext* g) {
             g->ternary = true;
             g->ternarylabel1 = "Sand";
             g->ternarylabel2 = "Silt";
             g->ternarylabel3 = "Clay";
             g->xlabeltext = "Depth";
         },
         {"ternary label: Sand", "ternary label: Silt", "ternary label: Clay"}},
        {"text objects: visible, inside the ranges, by layer; top labels last",
         [](grcontext* g) {
             // The second argument decides the order: layer 1 is added before layer 0 but listed
             // after it. The text at x = 40 falls outside 0..10, and the one in layer 7 is not
             // listed.
             addtext(g, 1, 0xFF000000, 2, 2, "second layer", true);
             addtext(g, 0, 0xFF000000, 3, 3, "first layer", true);
             addtext(g, 0, 0xFF000000, 4, 4, "hidden", false);
             addtext(g, 0, 0xFF000000, 40, 4, "outside", true);
             addtextright(g, 2, 0xFF000000, 5, 5, "right", true);
             addtextrot(g, 3, 0xFF000000, 6, 6, "rotated");
             addtext(g, 7, 0xFF000000, 6, 6, "no layer", true);
             // The 19 characters of the name are cut to 18, which loses the closing bracket.
             addtoplabel(g, 1, 2, 10, 0xFF000000, "Quercus robur (oak)");
         },
         {"text: first layer", "text: second layer", "text: right", "text: rotated",
          "top label: Quercus robur (oak"}},
    };
    for (const Case& c : cases) {
        // All cases share one context, so the switches and titles an earlier case set must be
        // undone here. Lists such as legendstringlist stay filled; the expected texts show that
        // they have no effect once their switch is off.
        cleargraph(grc.get());
        grc->title.clear();
        grc->xlabeltext.clear();
        grc->ylabeltext.clear();
        grc->legend = grc->flipaxes = grc->xlabels = grc->ternary = false;
        grc->axes = true;
        setranges(0, 10, 0, 10);
        c.set(grc.get());
        const QStringList texts = graphtexts(grc.get());
        // Compared as one string, kinds and order included, so a failure prints both whole lists.
        EXPECT_EQ(texts.join(" | ").toStdString(), c.expected.join(" | ").toStdString()) << c.what;
        // A label too long for its margin is drawn shortened, with an ellipsis after it.
        const QStringList listed = withoutKinds(texts), drawn = drawnTexts(svg());
        QStringList shown = listed;
        // Pairs the two sorted lists by position. Both sizes bound the loop since a missing text
        // makes them differ in length; the comparison below then reports it. A drawn text ending
        // in an ellipsis is accepted if what precedes the ellipsis begins the listed text.
        for (int i = 0; i < shown.size() && i < drawn.size(); ++i)
            if (drawn[i].endsWith(QChar(0x2026)) && listed[i].startsWith(drawn[i].chopped(1)))
                shown[i] = drawn[i];
        EXPECT_EQ(shown.join(" | ").toStdString(), drawn.join(" | ").toStdString()) << c.what;
    }
    EXPECT_TRUE(graphtexts(nullptr).isEmpty());
}

// An analysis window's graph page (through its slot) hands its texts to the driver.
TEST_F(GraphTextsTest, AGraphPageSlotRegistersItsTexts) {
    TbaseForm form(nullptr, "Slot");
    GraphSlot slot;
    slot.attach(form, form.addGraphPage("Plot", "PaintBox1"));
    EXPECT_TRUE(form.graphTexts(slot.page.page).isEmpty());  // nothing before the first plot
    slot.start();
    // The context exists only from start() on, so the title cannot be set earlier.
    slot.grc->title = "Stress 0.12";
    adddot(slot.grc.get(), 1, 0xFF000000, 1, 2);
    autoscale(slot.grc.get(), true, true);
    slot.show();
    // The dot carries no text and the axes are unnamed, which leaves the title as the single
    // entry.
    EXPECT_EQ(form.graphTexts(slot.page.page), QStringList{"title: Stress 0.12"});
}
