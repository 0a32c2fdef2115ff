// The neighbour joining window through its menu command: the drawn tree, rooting, bootstrap,
// the checks and Save Nexus.
// Data: the first twelve states of USArrests (R's datasets::USArrests).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

#include "analyses/multivariate/neighjoinUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/paintbox.h"
#include "support/mainkit.h"

namespace {

const char* const neighjoinMenuPath = "Multivariate>Clustering>Neighbour  joining";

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

class NeighjoinWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        setseed(-2);
        fill(usarrestsTsv);
    }
    TneighjoinForm* run(const QString& range = "A1:D12") {
        select(range);
        form().menuAction(neighjoinMenuPath)->trigger();
        return form().findChild<TneighjoinForm*>();
    }
};

}  // namespace

TEST_F(NeighjoinWindow, TreeBootstrapAndRooting) {
    TneighjoinForm* w = run();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Neighbour joining clustering");
    const grcontext* g = w->graph.grc.get();
    // Names rotated at the leaves, three lines per inner node (root included).
    EXPECT_EQ(countOf(g, otype::TxtRot), 12);
    EXPECT_EQ(countOf(g, otype::Line), 33);
    EXPECT_EQ(countOf(g, otype::Txt), 0);
    EXPECT_EQ(g->yscalestart, -0.2);
    EXPECT_FALSE(g->axes);
    EXPECT_FALSE(g->frame);
    EXPECT_GE(w->paintBox->width(), 9 * 12 + 100);
    // No line points downward from its node: negative lengths are never drawn.
    for (const auto& o : g->grobjects)
        if (o->otyp == otype::Line) {
            EXPECT_GE(o->y2, o->y1);
        }

    // Boot N of -5 computes without a bootstrap and without a message.
    w->bootEdit->setText("-5");
    w->recomputeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(countOf(w->graph.grc.get(), otype::Txt), 0);
    // A bootstrap: a percentage at each of the 11 inner nodes.
    w->bootEdit->setText("50");
    w->rootCombo->setCurrentIndex(1);
    w->recomputeButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_EQ(countOf(w->graph.grc.get(), otype::Txt), 11);
    // Outgroup: Alabama hangs right below the root.
    const neighjoin::NjNode& root = w->root[w->root.root];
    EXPECT_EQ(w->root[root.left].index, 1);
    EXPECT_DOUBLE_EQ(root.lbranchlength, root.rbranchlength);
}

TEST_F(NeighjoinWindow, ChecksAndErrors) {
    TneighjoinForm* w = run("A1:D1");
    EXPECT_EQ(dialogs().errors(), QStringList{"At least 2 rows required"});
    EXPECT_TRUE(w == nullptr || !w->isVisible());
    w = run();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* boot;
        int index;
        QStringList errors;
        const char* bootAfter;
    };
    const Case cases[] = {
        {"x", 0, {"'x' is not a valid integer value"}, "x"},
        {"5", 23, {"Can not bootstrap a user-defined distance matrix"}, "0"},
        {"5", 22, {"Can not bootstrap in mixed-distance mode"}, "0"},
    };
    for (const Case& c : cases) {
        w->bootEdit->setText(c.boot);
        w->corrCombo->setCurrentIndex(c.index);
        dialogs().clear();
        w->recomputeButton->click();
        EXPECT_EQ(dialogs().errors(), c.errors);
        EXPECT_EQ(w->bootEdit->text(), c.bootAfter);
    }
}

TEST_F(NeighjoinWindow, FailedReplicateKeepsTheTree) {
    // Rows 1 and 2 share column C only: a replicate that draws no C fails (8/27 of them).
    fill("\tA\tB\tC\nr1\t1\t\t3\nr2\t\t2\t4\nr3\t5\t6\t7\nr4\t2\t3\t1\n");
    TneighjoinForm* w = run("A1:C4");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    w->bootEdit->setText("100");
    w->recomputeButton->click();
    EXPECT_EQ(dialogs().errors(),
              QStringList({"Matrix contains pairs of rows with no common known values",
                           "Ill conditioned replicate, cannot cluster"}));
    EXPECT_TRUE(w->failed());
    // The tree of the data is drawn: its four names at the leaves.
    EXPECT_FALSE(w->root.empty());
    EXPECT_EQ(countOf(w->graph.grc.get(), otype::TxtRot), 4);
}

TEST_F(NeighjoinWindow, SaveNexus) {
    TneighjoinForm* w = run();
    ASSERT_NE(w, nullptr);
    QTemporaryDir dir;
    const QString path = dir.filePath("nj.nex");
    dialogs().answer(path);
    w->saveButton->click();
    EXPECT_TRUE(dialogs().errors().isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n");
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[3], "utree VORN_cluster=");
    // ape::nj: Hawaii's terminal branch 63.41, Florida's 40.35 (neighjoin_reference.R).
    EXPECT_TRUE(lines[4].contains("Hawaii:63.41"));
    EXPECT_TRUE(lines[4].contains("Florida:40.35"));
    EXPECT_TRUE(lines[4].endsWith("):0;"));
    EXPECT_FALSE(lines[4].contains(")100"));  // no bootstrap labels

    dialogs().answer(dir.filePath("nope/x.nex"));
    w->saveButton->click();
    ASSERT_EQ(dialogs().errors().size(), 1);
    EXPECT_TRUE(dialogs().errors()[0].startsWith("Cannot create file"));
}

TEST_F(NeighjoinWindow, BootstrapKeepsTheWindowPainting) {
    // The replicates run busy: events are processed at their progress steps, Compute and Save
    // Nexus wait, and a second computation can't start inside the first.
    TneighjoinForm* w = run();
    ASSERT_NE(w, nullptr);
    bool busyChecked = false;
    QTimer::singleShot(0, w, [w, &busyChecked] {
        busyChecked =
            w->processing && !w->recomputeButton->isEnabled() && !w->saveButton->isEnabled();
        w->rerun();  // refused while busy
    });
    w->bootEdit->setText("200");
    w->recomputeButton->click();
    EXPECT_TRUE(busyChecked);
    EXPECT_FALSE(w->processing);
    EXPECT_TRUE(w->saveButton->isEnabled());
    EXPECT_EQ(countOf(w->graph.grc.get(), otype::Txt), 11);
}

// The tree is drawn at the size of the box that shows it, at its first paint and after every
// resize.
TEST_F(NeighjoinWindow, TreeIsDrawnAtTheSizeOfItsBox) {
    TneighjoinForm* w = run();
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    const QWidget* box = w->scrollArea->viewport();
    EXPECT_EQ(w->paintBox->bitmap.size(), box->size());
    for (const QSize size : {QSize(900, 600), QSize(700, 500)}) {
        w->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(w->paintBox->bitmap.size(), box->size())
            << size.width() << " x " << size.height();
    }
}
