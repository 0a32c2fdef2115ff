// The species packing window through its menu command: the table of optima, tolerances and
// maxima, the graph of all curves with a legend or of one taxon with its data, and the
// selections it refuses.
// Data: humus depth and six species of vegan's varespec (tests/data/varespec_humdepth.tsv; the
// numbers are checked against nls.lm in speciespack_calc_test.cpp).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <cmath>

#include "analyses/fitting/speciespackUnit.h"
#include "main/mainUnit.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"

// File-local names live in a namespace of their own: the tests are compiled in unity
// batches with their neighbours.
namespace speciespack_window_test {

namespace {

const char* const speciespackMenuPath = "Model>Species packing (Gaussian)";

QString dataFile() {
    QFile f(VORN_TEST_DATA "/varespec_humdepth.tsv");
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class SpeciespackWindow : public MainFormTest {
protected:
    TspeciespackForm* run(const QString& range) {
        select(range);
        dialogs().clear();
        form().menuAction(speciespackMenuPath)->trigger();
        return form().findChild<TspeciespackForm*>();
    }
    static int countOf(const TspeciespackForm* w, otype kind) {
        int n = 0;
        for (const grobjectP& o : w->graph.grc->grobjects) n += o->otyp == kind;
        return n;
    }
};

}  // namespace

TEST_F(SpeciespackWindow, TableAndCurves) {
    fill(dataFile());
    TspeciespackForm* w = run("A1:G24");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Species packing (Gaussian)");
    const TResultGrid* g = w->numbersGrid;
    EXPECT_EQ(g->Cells(0, 0), "");
    EXPECT_EQ(g->Cells(0, 1), "Optimum");
    EXPECT_EQ(g->Cells(0, 2), "Tolerance");
    EXPECT_EQ(g->Cells(0, 3), "Maximum");
    EXPECT_EQ(g->Cells(4, 0), "Pleuschr");
    EXPECT_EQ(g->Cells(4, 1), "3.2138");
    EXPECT_EQ(g->Cells(4, 2), "0.57779");
    EXPECT_EQ(g->Cells(4, 3), "43.433");
    EXPECT_EQ(g->Cells(6, 1), "1.4094");

    QStringList items;
    for (int i = 0; i < w->taxaCombo->count(); ++i) items << w->taxaCombo->itemText(i);
    EXPECT_EQ(items, QStringList({"All", "Callvulg", "Empenigr", "Vaccviti", "Pleuschr", "Cladarbu",
                                  "Cladstel"}));
    // All: six curves with a legend, the gradient's name on the x axis.
    const grcontext* c = w->graph.grc.get();
    EXPECT_TRUE(c->legend);
    EXPECT_EQ(c->legendstringlist, items.mid(1));
    EXPECT_EQ(countOf(w, otype::Polyline), 6);
    EXPECT_EQ(int(c->grobjects.size()), 6);
    EXPECT_EQ(c->xlabeltext, "Humdepth");
    EXPECT_EQ(c->ylabeltext, "Abundance");
    EXPECT_EQ(c->legendcolors[2], 0xFFFF0000u);  // the palette's second colour
    // One taxon: its curve in red with its 24 points, titled, no legend.
    w->taxaCombo->setCurrentIndex(4);
    EXPECT_FALSE(c->legend);
    EXPECT_EQ(c->title, "Pleuschr");
    EXPECT_EQ(countOf(w, otype::Polyline), 1);
    EXPECT_EQ(int(c->grobjects.size()), 25);
    EXPECT_DOUBLE_EQ(c->xscalestart, 1.0);  // the gradient's range, not rounded
    EXPECT_DOUBLE_EQ(c->xscaleend, 3.8);
    w->flipCheck->setChecked(true);
    EXPECT_TRUE(c->flipaxes);
    EXPECT_DOUBLE_EQ(c->yscalestart, 1.0);
    EXPECT_DOUBLE_EQ(c->yscaleend, 3.8);
}

// More than 16 taxa: legend colours repeat from the 17th. A taxon without a positive value has
// "?" in the table and no curve.
TEST_F(SpeciespackWindow, ManyTaxaAndATaxonWithoutAFit) {
    QString tsv = "\tg";
    for (int s = 1; s <= 18; ++s) tsv += "\ts" + QString::number(s);
    tsv += "\n";
    for (int i = 1; i <= 6; ++i) {
        tsv += QString::number(i) + "\t" + QString::number(i);
        for (int s = 1; s <= 18; ++s) {
            const double v = s == 18 ? 0 : 10 * std::exp(-(i - 1 - s % 5) * (i - 1 - s % 5) / 4.0);
            tsv += "\t" + QString::number(v);
        }
        tsv += "\n";
    }
    fill(tsv);
    TspeciespackForm* w = run("A1:S6");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    const grcontext* c = w->graph.grc.get();
    ASSERT_EQ(c->legendcolors.size(), 19u);
    EXPECT_EQ(c->legendcolors[17], c->legendcolors[1]);
    EXPECT_EQ(c->legendcolors[18], c->legendcolors[2]);
    EXPECT_EQ(countOf(w, otype::Polyline), 17);
    EXPECT_EQ(w->numbersGrid->Cells(18, 0), "s18");
    EXPECT_EQ(w->numbersGrid->Cells(18, 1), "?");
}

// Callvulg along Al (vegan's varechem and varespec) ends at a negative c
// (speciespack_calc_test.cpp): the Numbers page shows the tolerance without its sign, the graph
// draws the curve of the fit.
TEST_F(SpeciespackWindow, NegativeToleranceShownPositive) {
    QFile f(VORN_TEST_DATA "/varechem_varespec.tsv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    const QStringList head = lines[0].split('\t');
    const int al = int(head.indexOf("Al")), callvulg = int(head.indexOf("Callvulg"));
    ASSERT_GT(al, 0);
    ASSERT_GT(callvulg, 0);
    QString tsv;
    for (const QString& line : lines) {
        const QStringList cells = line.split('\t');
        tsv += cells[0] + '\t' + cells[al] + '\t' + cells[callvulg] + '\n';
    }
    fill(tsv);
    TspeciespackForm* w = run("A1:B24");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    const double c = w->result.cvec[1];
    ASSERT_LT(c, 0);
    const QString shown = w->numbersGrid->Cells(1, 2);
    EXPECT_FALSE(shown.startsWith('-')) << shown.toStdString();
    EXPECT_NEAR(shown.toDouble(), -c, 1e-4 * -c);
    w->taxaCombo->setCurrentIndex(1);
    const grobject* curve = nullptr;
    for (const grobjectP& o : w->graph.grc->grobjects)
        if (o->otyp == otype::Polyline) curve = o.get();
    ASSERT_NE(curve, nullptr);
    ASSERT_EQ(curve->pointlistx.size(), 200u);
    const double a = w->result.avec[1], b = w->result.bvec[1];
    for (std::size_t i = 0; i < 200; ++i) {
        const double x = curve->pointlistx[i];
        EXPECT_NEAR(curve->pointlisty[i], a * std::exp(-(x - b) * (x - b) / (2 * c * c)),
                    1e-12 * a);
    }
}

TEST_F(SpeciespackWindow, OneColumnRefused) {
    fill(dataFile());
    TspeciespackForm* w = run("A1:A24");
    EXPECT_EQ(dialogs().errors(), QStringList({"At least two columns required"}));
    EXPECT_TRUE(w == nullptr || !w->isVisible());
    // A good selection, then a refused one on the open window: the options draw nothing.
    w = run("A1:C24");
    ASSERT_TRUE(w->isVisible());
    // A new selection titles the gradient axis anew.
    w = run("B1:C24");
    EXPECT_EQ(w->graph.grc->xlabeltext, "Callvulg");
    run("B1:B24");
    EXPECT_EQ(dialogs().errors(), QStringList({"At least two columns required"}));
    w->taxaCombo->setCurrentIndex(1);
    w->flipCheck->setChecked(true);
    EXPECT_FALSE(w->graph.grc->flipaxes);
}

// Selections in which no taxon has a curve are refused with the reason, rather than shown as an
// empty graph with a legend entry per taxon: one row, a taxon never present, all of a taxon's
// presences at one gradient value.
TEST_F(SpeciespackWindow, NothingToFitRefused) {
    const char* const why =
        "No taxon can be fitted: a Gaussian curve needs positive abundances at two or more "
        "different gradient values";
    struct Case {
        const char* tsv;
        const char* range;
    };
    const Case cases[] = {
        {"\tg\ta\tb\tc\nr1\t1\t5\t3\t2\n", "A1:D1"},
        {"\tg\ta\nr1\t1\t0\nr2\t2\t0\nr3\t3\t0\nr4\t4\t0\n", "A1:B4"},
        {"\tg\ta\tb\nr1\t1\t0\t4\nr2\t2\t7\t0\nr3\t3\t0\t0\nr4\t2\t3\t0\n", "A1:C4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tsv);
        form().initializeGrid();
        fill(c.tsv);
        const TspeciespackForm* w = run(c.range);
        EXPECT_EQ(dialogs().errors(), QStringList({why}));
        EXPECT_TRUE(w == nullptr || !w->isVisible());
    }
    // One taxon with a curve is enough: the others are shown without one.
    form().initializeGrid();
    fill("\tg\ta\tb\nr1\t1\t0\t1\nr2\t2\t7\t4\nr3\t3\t0\t1\nr4\t2\t3\t0\n");
    const TspeciespackForm* w = run("A1:C4");
    EXPECT_TRUE(dialogs().errors().isEmpty());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(countOf(w, otype::Polyline), 1);
    EXPECT_EQ(w->numbersGrid->Cells(1, 1), "?");
}

}  // namespace speciespack_window_test
