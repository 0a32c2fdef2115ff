// The hierarchical clustering window through its menu command: the dendrogram's display list,
// the cophenetic correlation, the options and their checks, the bootstrap, two-way mode and
// Save Nexus.
// Data: the first twelve states of USArrests (R's datasets::USArrests); the cophenetic
// correlations are R's (cluster_reference.R).
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>

#include "analyses/multivariate/clusterUnit.h"
#include "communitydata.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/openform.h"
#include "platform/paintbox.h"
#include "support/mainkit.h"
#include "support/textboxes.h"

namespace {

const char* const clusterMenuPath = "Multivariate>Clustering>Classical";

const char* const usarrestsTsv =
    "\tMurder\tAssault\tUrbanPop\tRape\n"
    "Alabama\t13.2\t236\t58\t21.2\n"
    "Alaska\t10\t263\t48\t44.5\n"
    "Arizona\t8.1\t294\t80\t31\n"
    "Arkansas\t8.8\t190\t50\t19.5\n"
    "California\t9\t276\t91\t40.6\n"
    "Colorado\t7.9\t204\t78\t38.7\n"
    "Connecticut\t3.3\t110\t77\t11.1\n"
    "Delaware\t5.9\t238\t72\t15.8\n"
    "Florida\t15.4\t335\t80\t31.9\n"
    "Georgia\t17.4\t211\t60\t25.8\n"
    "Hawaii\t5.3\t46\t83\t20.2\n"
    "Idaho\t2.6\t120\t54\t14.2\n";

int countOf(const grcontext* grc, otype kind) {
    int n = 0;
    for (const auto& o : grc->grobjects) n += o->otyp == kind;
    return n;
}

QStringList textsOf(const grcontext* grc, otype kind) {
    QStringList out;
    for (const auto& o : grc->grobjects)
        if (o->otyp == kind) out << o->text;
    return out;
}

class ClusterWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        setseed(-2);
        fill(usarrestsTsv);
    }
    TclusterForm* run(const QString& range = "A1:D12") {
        select(range);
        form().menuAction(clusterMenuPath)->trigger();
        return form().findChild<TclusterForm*>();
    }
};

}  // namespace

TEST_F(ClusterWindow, DendrogramOfTheRows) {
    TclusterForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Hierarchical clustering");
    EXPECT_EQ(w->corrCombo->count(), 25);
    EXPECT_EQ(w->corrCombo->currentText(), "Euclidean");
    EXPECT_EQ(w->algoCombo->currentText(), "Paired group (UPGMA)");
    // cor(cophenetic(hclust(d, "average")), d) = 0.795644733
    EXPECT_EQ(w->cophLabel2->text(), "0.7956");
    EXPECT_TRUE(w->cophLabel1->isVisibleTo(w));
    const grcontext* g = w->graph.grc.get();
    ASSERT_NE(g, nullptr);
    // Three blue lines per join, a top label per leaf, no numbers without a bootstrap.
    EXPECT_EQ(countOf(g, otype::Line), 33);
    EXPECT_EQ(countOf(g, otype::Toplabel), 12);
    EXPECT_EQ(countOf(g, otype::Txt), 0);
    for (const auto& o : g->grobjects) {
        if (o->otyp == otype::Line) {
            EXPECT_EQ(o->Color, 0xFF0000FFu);
        }
    }
    // Leaves on the top edge at 0 (distances), the axis shows absolute distances.
    EXPECT_EQ(g->yscaleend, 0.0);
    EXPECT_EQ(g->xscalestart, 0.0);
    EXPECT_EQ(g->xscaleend, 13.0);
    EXPECT_TRUE(g->absolutey);
    EXPECT_EQ(g->ylabeltext, "Distance");
    EXPECT_FALSE(g->frame);
    EXPECT_TRUE(g->nohorizaxis);
    QStringList leaves = textsOf(g, otype::Toplabel);
    leaves.sort();
    EXPECT_EQ(leaves.first(), "Alabama");
    EXPECT_EQ(leaves.last(), "Idaho");
    EXPECT_EQ(leaves.removeDuplicates(), 0);
    EXPECT_GE(w->paintBox->width(), 9 * 12 + 100);

    // A similarity index: the leaves at 1, "Similarity".
    w->corrCombo->setCurrentText("Bray-Curtis");
    w->recomputeButton->click();
    EXPECT_EQ(g->yscaleend, 1.0);
    EXPECT_FALSE(g->absolutey);
    EXPECT_EQ(g->ylabeltext, "Similarity");

    // Ward's method forces Euclidean and disables the list.
    w->algoCombo->setCurrentIndex(2);
    w->recomputeButton->click();
    EXPECT_EQ(w->corrCombo->currentText(), "Euclidean");
    EXPECT_FALSE(w->corrCombo->isEnabled());
    EXPECT_EQ(w->cophLabel2->text(), "0.7928");  // -d against -sqrt(wgss), see the R script
}

TEST_F(ClusterWindow, BootstrapPercentagesAtTheJoins) {
    TclusterForm* w = run();
    ASSERT_NE(w, nullptr);
    w->bootEdit->setText("100");
    w->recomputeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_FALSE(w->processing);
    const QStringList numbers = textsOf(w->graph.grc.get(), otype::Txt);
    ASSERT_EQ(numbers.size(), 11);
    EXPECT_EQ(numbers.first(), "100");  // the root, drawn first
    for (const QString& s : numbers) {
        bool ok = false;
        const int v = s.toInt(&ok);
        EXPECT_TRUE(ok && v >= 0 && v <= 100) << s.toStdString();
    }
    EXPECT_TRUE(w->recomputeButton->isEnabled());
}

TEST_F(ClusterWindow, OptionErrors) {
    struct Case {
        const char* boot;
        bool twoway;
        int index;  // similarity list position
        QStringList errors;
        const char* bootAfter;
        bool twowayAfter;
        bool computed;
    };
    const Case cases[] = {
        {"abc", false, 0, {"'abc' is not a valid integer value"}, "abc", false, false},
        {"100001", false, 0, {"Invalid bootstrap value"}, "0", false, true},
        {"10", false, 24, {"Can not bootstrap a user-defined distance matrix"}, "0", false, false},
        {"10", true, 0, {"Bootstrapping not supported in two-way mode"}, "0", true, false},
        {"10", false, 22, {"Bootstrapping not supported for mixed data"}, "0", false, false},
        {"0", true, 22, {"Mixed data not supported in two-way mode"}, "0", false, false},
    };
    TclusterForm* w = run();
    ASSERT_NE(w, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boot);
        w->bootEdit->setText(c.boot);
        w->twowayCheck->setChecked(c.twoway);
        w->corrCombo->setCurrentIndex(c.index);
        dialogs().clear();
        w->recomputeButton->click();
        EXPECT_EQ(dialogs().errors(), c.errors);
        EXPECT_EQ(w->bootEdit->text(), c.bootAfter);
        EXPECT_EQ(w->twowayCheck->isChecked(), c.twowayAfter);
        EXPECT_EQ(w->computed(), c.computed);
    }
}

TEST_F(ClusterWindow, FailedClusteringsShowTheirBoxesInOrder) {
    // Rows 1 and 2 share no known value: the measure's box, then the window's.
    fill("\tA\tB\nr1\t1\t\nr2\t\t2\nr3\t3\t4\n");
    TclusterForm* w = run("A1:B3");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dialogs().errors(),
              QStringList({"Matrix contains pairs of rows with no common known values",
                           "Ill conditioned data, cannot cluster"}));
    EXPECT_TRUE(w->failed());
    // Ward's method refuses the missing values before any measure.
    dialogs().clear();
    w->algoCombo->setCurrentIndex(2);
    w->recomputeButton->click();
    EXPECT_EQ(dialogs().errors(), QStringList{"Missing values not supported"});
    EXPECT_TRUE(w->failed());
}

TEST_F(ClusterWindow, FailedReplicateKeepsTheTreeAndFailedColumnsClearIt) {
    // Rows 1 and 2 share column C only: a replicate that draws no C fails (8/27 of them).
    fill("\tA\tB\tC\nr1\t1\t\t3\nr2\t\t2\t4\nr3\t5\t6\t7\nr4\t2\t3\t1\n");
    TclusterForm* w = run("A1:C4");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    dialogs().clear();
    w->bootEdit->setText("100");
    w->recomputeButton->click();
    EXPECT_EQ(dialogs().errors(),
              QStringList({"Matrix contains pairs of rows with no common known values",
                           "Ill conditioned data, cannot cluster"}));
    EXPECT_TRUE(w->failed());
    // The tree of the data stands: three lines per join, a label per leaf.
    EXPECT_EQ(countOf(w->graph.grc.get(), otype::Line), 9);
    EXPECT_EQ(countOf(w->graph.grc.get(), otype::Toplabel), 4);

    // Two-way: the rows cluster (column C), columns A and B share no row; nothing is drawn.
    delete w;
    fill("\tA\tB\tC\nr1\t1\t\t5\nr2\t\t2\t6\nr3\t3\t\t7\n");
    w = run("A1:C3");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->computed());
    w->twowayCheck->setChecked(true);
    dialogs().clear();
    w->recomputeButton->click();
    EXPECT_EQ(dialogs().errors(),
              QStringList({"Matrix contains pairs of rows with no common known values",
                           "Ill conditioned data, cannot cluster"}));
    EXPECT_TRUE(w->failed());
    EXPECT_EQ(countOf(w->graph.grc.get(), otype::Line), 0);
}

TEST_F(ClusterWindow, SelectionErrors) {
    TclusterForm* w = run("A1:D1");
    EXPECT_EQ(dialogs().errors(), QStringList{"At least 2 rows required"});
    EXPECT_TRUE(w == nullptr || !w->isVisible());
    // Two-way needs two columns: the first computation stops, the window stays hidden.
    dialogs().clear();
    select("A1:A12");
    TclusterForm* f = openform<TclusterForm>(&form());
    f->twowayCheck->setChecked(true);
    f->execute();
    EXPECT_EQ(dialogs().errors(), QStringList{"At least 2 columns required in two-way mode"});
    EXPECT_FALSE(f->isVisible());
    // One column: the index list is disabled but keeps its item.
    f->twowayCheck->setChecked(false);
    dialogs().clear();
    f->execute();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_FALSE(f->corrCombo->isEnabled());
    EXPECT_EQ(f->corrCombo->currentText(), "Euclidean");
}

TEST_F(ClusterWindow, TwoWayPicture) {
    select("A1:D12");
    TclusterForm* w = openform<TclusterForm>(&form());
    w->twowayCheck->setChecked(true);
    w->execute();
    ASSERT_TRUE(w->isVisible());
    EXPECT_FALSE(w->cophLabel1->isVisibleTo(w));
    EXPECT_FALSE(w->cophLabel2->isVisibleTo(w));
    const grcontext* g = w->graph.grc.get();
    EXPECT_FALSE(g->axes);
    // Row joins 11 x 3 and column joins 3 x 3 lines; rotated row names; column names and the
    // 12 x 4 matrix as texts.
    EXPECT_EQ(countOf(g, otype::Line), 33 + 9);
    EXPECT_EQ(countOf(g, otype::TxtRot), 12);
    EXPECT_EQ(countOf(g, otype::Txt), 4 + 48);
    // The matrix holds the data values with 4 significant digits.
    const QStringList texts = textsOf(g, otype::Txt);
    EXPECT_TRUE(texts.contains("13.2"));
    EXPECT_EQ(g->yscalestart, -1.0);
    EXPECT_GE(w->paintBox->height(), 24 * 4 + 100);
    EXPECT_GT(w->matrixwidth, 0.0);
    EXPECT_GT(w->maxrlabelwidth, 0.0);
}

TEST_F(ClusterWindow, SaveNexus) {
    TclusterForm* w = run();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("states.nex");
    dialogs().answer(path);
    w->saveButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n");
    ASSERT_EQ(lines.size(), 8);  // seven lines, each ended by CR LF
    EXPECT_EQ(lines[0], "#NEXUS");
    EXPECT_EQ(lines[1], "begin trees;");
    EXPECT_EQ(lines[3], "utree VORN_cluster=");
    EXPECT_TRUE(lines[4].endsWith("):0;"));
    for (const char* state : {"Alabama", "Idaho", "Delaware"})
        EXPECT_TRUE(lines[4].contains(state));
    // hclust: Alabama and Delaware join at 16.806; they are leaves at level 0. Delaware, the
    // cluster that found its partner, stands left.
    EXPECT_TRUE(lines[4].contains("(Delaware:16.81,Alabama:16.81)"));
    EXPECT_EQ(lines[6], "end;");

    // A file that can't be created: an error box naming it.
    const QString bad = dir.filePath("missing/folder/t.nex");
    dialogs().answer(bad);
    w->saveButton->click();
    ASSERT_EQ(dialogs().errors().size(), 1);
    EXPECT_TRUE(dialogs().errors()[0].contains(bad));

    // After a failed computation Save Nexus does nothing: the dialog is not even shown.
    w->twowayCheck->setChecked(true);
    w->corrCombo->setCurrentIndex(22);
    w->recomputeButton->click();
    dialogs().clear();
    dialogs().answer(dir.filePath("never.nex"));
    w->saveButton->click();
    EXPECT_EQ(dialogs().answers.size(), 1u);
    EXPECT_FALSE(QFile::exists(dir.filePath("never.nex")));
}

TEST_F(ClusterWindow, FiftyRowsScroll) {
    QString tsv = "\tx\ty\n";
    for (int i = 1; i <= 50; ++i) tsv += QString("r%1\t%2\t%3\n").arg(i).arg(i % 7).arg(i * i % 11);
    fill(tsv);
    TclusterForm* w = run("A1:B50");
    ASSERT_NE(w, nullptr);
    EXPECT_GE(w->paintBox->width(), 550);
    EXPECT_EQ(w->paintBox->bitmap.width(), w->paintBox->width());
    EXPECT_EQ(countOf(w->graph.grc.get(), otype::Toplabel), 50);
}

// The dendrogram is drawn at the size of the box that shows it, at its first paint and after
// every resize (never at the size before); it is wider only where the names of the leaves need
// the room, and they stand apart. Dune: 20 sites (vegan's dune, tests/data/dune.tsv).
TEST_F(ClusterWindow, TreeIsDrawnAtTheSizeOfItsBox) {
    fill(communityTsv("dune.tsv"));
    TclusterForm* w = run("A1:AD20");
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    const QWidget* box = w->scrollArea->viewport();
    EXPECT_EQ(w->paintBox->bitmap.size(), w->paintBox->size());
    EXPECT_EQ(w->paintBox->height(), box->height());
    EXPECT_GE(w->paintBox->width(), box->width());
    QTemporaryDir dir;
    const QString path = dir.filePath("tree.svg");
    ASSERT_TRUE(w->saveGraphSvg(w->graph.page.page, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(f.readAll());
    EXPECT_EQ(testkit::textCollisions(svg), QStringList());

    for (const QSize size : {QSize(1000, 600), QSize(800, 700), QSize(900, 450)}) {
        w->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(w->paintBox->bitmap.size(), box->size())
            << size.width() << " x " << size.height();
    }
}
