// The windows that compare every row (or column, sample, landmark) with every other one
// refuse, before they allocate anything, one more than their own limit (the count their work
// finishes in about a minute), and say where the limit lies.
#include <QAction>
#include <QRadioButton>
#include <algorithm>

#include "main/mainUnit.h"
#include "platform/grid.h"
#include "support/mainkit.h"

namespace {

class SizeLimits : public MainFormTest {
protected:
    static QString refusal(const QString& what, int n, int limit) {
        return QString(
                   "Too many %1: %2. This analysis compares every pair of %1 and takes at most "
                   "%3.")
            .arg(what)
            .arg(n)
            .arg(limit);
    }
    // A table of n rows and two columns of small whole numbers.
    void fillRows(int n) {
        QString tsv = "\ta\tb\n";
        for (int i = 1; i <= n; ++i)
            tsv += QString("r%1\t%2\t%3\n").arg(i).arg(i % 7 + 1).arg(i % 11 + 1);
        fill(tsv);
    }
    // Four rows of n columns of small positive whole numbers.
    void fillColumns(int n) {
        form().initializeGrid();
        QString tsv;
        for (int j = 1; j <= n; ++j) tsv += QString("\tc%1").arg(j);
        for (int i = 1; i <= 4; ++i) {
            tsv += QString("\nr%1").arg(i);
            for (int j = 1; j <= n; ++j) tsv += QString("\t%1").arg(j * i % 97 + i);
        }
        fill(tsv + "\n");
    }
};

}  // namespace

TEST_F(SizeLimits, RefusedOneRowBeyondTheLimit) {
    struct Case {
        const char* path;
        const char* windowClass;
        int limit;
    };
    const Case cases[] = {
        {"Multivariate>Ordination>Principal coordinates (PCoA)", "TpcoForm", 5000},
        {"Multivariate>Ordination>Non-metric MDS", "TnmdsForm", 1000},
        {"Multivariate>Clustering>Neighbour  joining", "TneighjoinForm", 4000},
        {"Timeseries>Correlation>Mantel correlogram", "TmantelcorrForm", 4000},
        {"Multivariate>Similarity and distance indices", "TsimilarityForm", 2000},
        {"Multivariate>Clustering>Classical", "TclusterForm", 10000},
    };
    int most = 0;
    for (const Case& c : cases) most = std::max(most, c.limit + 1);
    fillRows(most);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const int rows = c.limit + 1;
        select(QString("A1:B%1").arg(rows));
        dialogs().clear();
        form().menuAction(c.path)->trigger();
        EXPECT_EQ(dialogs().errors(), QStringList({refusal("rows", rows, c.limit)}));
        EXPECT_FALSE(windowShown(c.windowClass));
    }
}

// A few rows and many columns: the tables of every pair of samples (columns), and the spline's
// system of every pair of landmarks (two columns each).
TEST_F(SizeLimits, RefusedOneColumnBeyondTheLimit) {
    struct Case {
        const char* path;
        const char* windowClass;
        const char* what;
        int limit;
        int columnsEach;  // two per landmark
    };
    const Case cases[] = {
        {"Univariate>ANOVA etc. (several samples)>Several-sample tests (ANOVA, Kruskal-Wallis)",
         "TANOVAForm", "samples", 1500, 1},
        {"Univariate>ANOVA etc. (several samples)>Several-sample repeated measures tests",
         "TonewayRepmeasForm", "columns", 1500, 1},
        {"Univariate>Correlation", "TcorrelationForm", "columns", 2000, 1},
        {"Diversity>Beta diversity", "TbetadivForm", "columns", 2000, 1},
        {"Multivariate>Tests>Multivariate normality", "TmultinormForm", "columns", 1000, 1},
        {"Model>Linear>Multivariate (1 independent, n dependent)", "TlinmultivarForm", "columns",
         1200, 1},
        {"Geometry>Landmarks (2D)>Linear regression, 1 indep.", "TlandlinregForm", "columns", 2000,
         1},
        {"Diversity>Sample rarefaction (Mao's tau)", "TsamprarefactForm", "samples", 20000, 1},
        {"Geometry>Landmarks (2D)>Thin-plate splines", "TlandTPSForm", "landmarks", 2000, 2},
    };
    int filled = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const int columns = (c.limit + 1) * c.columnsEach;
        if (columns != filled) {
            fillColumns(columns);
            filled = columns;
        }
        select("all");
        dialogs().clear();
        form().menuAction(c.path)->trigger();
        EXPECT_EQ(dialogs().errors(), QStringList({refusal(c.what, c.limit + 1, c.limit)}));
        EXPECT_FALSE(windowShown(c.windowClass));
    }
}

// One column split by its group column into more samples than the tests take.
TEST_F(SizeLimits, RefusedGroupsBeyondTheLimit) {
    QString tsv = "\tg\tx\n";
    for (int i = 1; i <= 1501; ++i) tsv += QString("r%1\t%1\t%2\n").arg(i).arg(i % 7);
    fill(tsv);
    grid().setCells(4, 1, "Group");
    select("A1:B1501");
    dialogs().clear();
    form()
        .menuAction(
            "Univariate>ANOVA etc. (several samples)>Several-sample tests (ANOVA, Kruskal-Wallis)")
        ->trigger();
    EXPECT_EQ(dialogs().errors(), QStringList({refusal("samples", 1501, 1500)}));
    EXPECT_FALSE(windowShown("TANOVAForm"));
}

// The partial correlation regresses each pair on every other column: the table of 101 columns
// opens with Pearson's r, and choosing "Partial linear" is refused with its own limit.
TEST_F(SizeLimits, PartialCorrelationRefusedBeyondItsColumns) {
    fillColumns(101);
    select("all");
    form().menuAction("Univariate>Correlation")->trigger();
    EXPECT_EQ(dialogs().errors(), QStringList());
    QWidget* w = nullptr;
    for (QWidget* c : form().findChildren<QWidget*>())
        if (c->inherits("TcorrelationForm")) w = c;
    ASSERT_NE(w, nullptr);
    auto* partial = w->findChild<QRadioButton*>("partialRadio");
    ASSERT_NE(partial, nullptr);
    partial->setChecked(true);
    EXPECT_EQ(dialogs().errors(), QStringList({refusal("columns", 101, 100)}));
    EXPECT_TRUE(windowShown("TcorrelationForm"));
}
