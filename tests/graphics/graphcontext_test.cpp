// Life cycle of a graph context: defaults, clearing, freeing, basket copies and merging.
#include <QPointer>

#include "graphics/graphprefUnit.h"
#include "graphtestkit.h"

// Checks what a graph context holds at each stage of its life, by reading its fields directly.
// Most cases work on grc, the context supplied by the fixture. They fill it with settings and
// objects, pass it to cleargraph, freegraph or copygraph, and then compare what was kept with what
// was dropped. The last case frees grc halfway, so it has to build a new one before it ends.
class ContextTest : public GraphTest {};

TEST_F(ContextTest, InitgraphDefaults) {
    grcontext* g = grc.get();
    EXPECT_EQ(g->bitmap, &bitmap);
    EXPECT_EQ(g->xscalestart, 0);
    EXPECT_EQ(g->xscaleend, 1);
    EXPECT_EQ(g->yscalestart, 0);
    EXPECT_EQ(g->yscaleend, 1);
    EXPECT_EQ(g->ellipselevel, 95);
    EXPECT_EQ(g->symbolsize, 1.5);
    EXPECT_EQ(g->vertfontrotation, 90);
    EXPECT_EQ(g->mintick, 11);
    EXPECT_EQ(g->mintick2, 11);
    EXPECT_EQ(g->penwidth, 1);
    EXPECT_EQ(g->colorscheme, 0);
    EXPECT_EQ(g->fontsize, 11.0f);
    EXPECT_EQ(g->font, "Segoe UI");
    EXPECT_EQ(g->framecol, 0xFFADD8E6u);
    EXPECT_TRUE(g->axes && g->colors && g->frame);
    EXPECT_FALSE(g->grid || g->legend || g->xlabels || g->flipaxes || g->svg || g->blue ||
                 g->centerAx || g->filledpoly || g->pointsymbols || g->ternary);
    EXPECT_TRUE(g->grobjects.empty());
    EXPECT_TRUE(g->thumbnail.isNull());
    // ASSERT stops the test here on a null form, because the next two checks dereference it.
    ASSERT_TRUE(g->prefForm);
    EXPECT_EQ(g->prefForm->mygrc, g);
    EXPECT_FALSE(g->prefForm->isVisible());
}

TEST_F(ContextTest, CleargraphKeepsSettings) {
    // These ranges differ from the 0 to 1 defaults, so a clear that also reset the scales would
    // show up below.
    setranges(-1, 2, -3, 4);
    grc->M = 3;
    grc->title = "t";
    grc->grid = true;
    grc->xlabelstringlist = QStringList{"a", "b"};
    grc->legendcolors = TarrayCol{0, 1};
    adddot(grc.get(), 2, 0xFF000000, 1, 1);
    cleargraph(grc.get());
    EXPECT_TRUE(grc->grobjects.empty());
    EXPECT_TRUE(grc->xlabelstringlist.isEmpty());
    EXPECT_TRUE(grc->legendstringlist.isEmpty());
    EXPECT_TRUE(grc->legendcolors.empty());
    EXPECT_EQ(grc->xscalestart, -1);
    EXPECT_EQ(grc->yscaleend, 4);
    EXPECT_EQ(grc->M, 3);
    EXPECT_EQ(grc->title, "t");
    EXPECT_TRUE(grc->grid);
    autoscale(grc.get(), true, true);  // empty list: ranges unchanged
    EXPECT_EQ(grc->xscalestart, -1);
}

TEST_F(ContextTest, FreegraphResetsTheMember) {
    // QPointer becomes null when its QObject is destroyed, so it shows that the form is really
    // gone without owning it.
    QPointer<TgraphprefForm> dialog = grc->prefForm.get();
    freegraph(grc);
    EXPECT_FALSE(grc);
    EXPECT_TRUE(dialog.isNull());
    freegraph(grc);  // a null member is accepted
}

TEST_F(ContextTest, DialogOwnedByContextAndWindow) {
    // The dialog is a child window of the owner; the context frees it first.
    auto owner = std::make_unique<QWidget>();
    QImage b(400, 300, QImage::Format_ARGB32_Premultiplied);
    grcontextP g = initgraph(&b, nullptr, owner.get());
    EXPECT_EQ(g->prefForm->parentWidget(), owner.get());
    freegraph(g);
    // A form still listed as a child here would be deleted a second time by the owner's
    // destructor.
    EXPECT_TRUE(owner->findChildren<TgraphprefForm*>().isEmpty());
}

TEST_F(ContextTest, CopygraphAndMergegraph) {
    setranges(0, 10, 0, 10);
    grc->name = "basket";
    grc->title = "T";
    // M, colorscalemax, framecol and legendcolors get non-default values, so finding defaults in
    // the copy proves they were not carried over.
    grc->M = 4;
    grc->colorscalemax = 9;
    grc->framecol = 0xFF000000;
    grc->legendcolors = TarrayCol{0, 1};
    addtext(grc.get(), 2, 0xFF0000FF, 5, 5, "label", true);
    // Element 0 of each array is a placeholder: {0, 1, 2} and {0, 3, 4} give the points (1, 3) and
    // (2, 4), stored without it.
    addpolyline(grc.get(), TarrayD{0, 1, 2}, TarrayD{0, 3, 4}, 1, 0xFF000000, TStrokeDash::Dash,
                false);
    adddot(grc.get(), 4, 0xFF000000, 1, 1);
    drawgraph(grc.get());

    grcontextP copy;
    copygraph(grc.get(), copy);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name, "basket");
    EXPECT_EQ(copy->title, "T");
    EXPECT_EQ(copy->xscaleend, 10);
    EXPECT_EQ(copy->M, 0);
    EXPECT_EQ(copy->colorscalemax, 0);
    EXPECT_EQ(copy->scalex, 0);
    EXPECT_EQ(copy->framecol, 0xFFADD8E6u);
    EXPECT_TRUE(copy->legendcolors.empty());
    EXPECT_EQ(copy->bitmap, nullptr);
    EXPECT_FALSE(copy->prefForm);
    EXPECT_EQ(copy->thumbnail.size(), QSize(80, 80));
    // Objects keep the order they were added in, so index 1 is the polyline.
    ASSERT_EQ(copy->grobjects.size(), 3u);
    EXPECT_EQ(copy->grobjects[1]->pointlisty, (std::vector<double>{3, 4}));
    EXPECT_EQ(copy->grobjects[1]->style, TStrokeDash::Dash);

    // The source goes; a merged copy still draws the same objects.
    freegraph(grc);
    QImage b2(520, 440, QImage::Format_ARGB32_Premultiplied);
    grcontextP merged = initgraph(&b2, nullptr, nullptr);
    merged->xscaleend = merged->yscaleend = 10;
    updatescale(merged.get());
    mergegraph(merged.get(), copy->grobjects);
    mergegraph(merged.get(), grobjectlist{});  // an empty list changes nothing
    ASSERT_EQ(merged->grobjects.size(), 3u);
    EXPECT_EQ(merged->grobjects[0]->text, "label");
    QString doc;
    merged->svg = true;
    // The SVG text goes into doc, which must outlive the drawing and is read only after close.
    merged->svgfile.openString(&doc);
    drawgraph(merged.get());
    merged->svgfile.close();
    EXPECT_TRUE(doc.contains(">label</text>"));
    // With 10 units over a 400 x 300 plot area whose lower left corner is (60, 370), point (1, 3)
    // lands at x = 60 + 40 = 100, y = 370 - 90 = 280, and (2, 4) at (140, 250).
    EXPECT_TRUE(doc.contains("<path d=\"M 100 280 L 140 250\""));
    EXPECT_FALSE(doc.contains("rgb(0,0,0)\" stroke=\"none\""));  // the tag-4 dot
    freegraph(merged);
    grc = initgraph(&bitmap, nullptr, nullptr);  // for TearDown
}
