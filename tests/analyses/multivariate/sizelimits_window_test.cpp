// The windows that compare every row (or column, sample, landmark) with every other one
// refuse, before they allocate anything, a selection whose n x n matrices or n^3 steps an
// ordinary desktop cannot finish, and say where the limit lies.
#include <QAction>

#include "main/mainUnit.h"
#include "platform/grid.h"
#include "support/mainkit.h"

namespace {

class SizeLimits : public MainFormTest {
protected:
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
        int rows;
        const char* message;
    };
    const Case cases[] = {
        {"Multivariate>Ordination>Principal coordinates (PCoA)", "TpcoForm", 1001,
         "Too many rows: 1001. This analysis compares every pair of rows and takes at most 1000."},
        {"Multivariate>Ordination>Non-metric MDS", "TnmdsForm", 1001,
         "Too many rows: 1001. This analysis compares every pair of rows and takes at most 1000."},
        {"Multivariate>Clustering>Neighbour  joining", "TneighjoinForm", 1001,
         "Too many rows: 1001. This analysis compares every pair of rows and takes at most 1000."},
        {"Timeseries>Correlation>Mantel correlogram", "TmantelcorrForm", 1001,
         "Too many rows: 1001. This analysis compares every pair of rows and takes at most 1000."},
        {"Multivariate>Similarity and distance indices", "TsimilarityForm", 2001,
         "Too many rows: 2001. This analysis compares every pair of rows and takes at most 2000."},
        {"Multivariate>Clustering>Classical", "TclusterForm", 5001,
         "Too many rows: 5001. This analysis compares every pair of rows and takes at most 5000."},
    };
    int filled = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.rows != filled) {
            fillRows(c.rows);
            filled = c.rows;
        }
        select(QString("A1:B%1").arg(c.rows));
        dialogs().clear();
        form().menuAction(c.path)->trigger();
        EXPECT_EQ(dialogs().errors(), QStringList({c.message}));
        EXPECT_FALSE(windowShown(c.windowClass));
    }
}

// A few rows and many columns: the tables of every pair of samples (columns), and the spline's
// system of every pair of landmarks (two columns each).
TEST_F(SizeLimits, RefusedOneColumnBeyondTheLimit) {
    struct Case {
        const char* path;
        const char* windowClass;
        int columns;
        const char* message;
    };
    const Case cases[] = {
        {"Univariate>ANOVA etc. (several samples)>Several-sample tests (ANOVA, Kruskal-Wallis)",
         "TANOVAForm", 2001,
         "Too many samples: 2001. This analysis compares every pair of samples and takes at most "
         "2000."},
        {"Univariate>ANOVA etc. (several samples)>Several-sample repeated measures tests",
         "TonewayRepmeasForm", 2001,
         "Too many columns: 2001. This analysis compares every pair of columns and takes at most "
         "2000."},
        {"Univariate>Correlation", "TcorrelationForm", 2001,
         "Too many columns: 2001. This analysis compares every pair of columns and takes at most "
         "2000."},
        {"Multivariate>Tests>Multivariate normality", "TmultinormForm", 1001,
         "Too many columns: 1001. This analysis compares every pair of columns and takes at most "
         "1000."},
        {"Model>Linear>Multivariate (1 independent, n dependent)", "TlinmultivarForm", 1001,
         "Too many columns: 1001. This analysis compares every pair of columns and takes at most "
         "1000."},
        {"Geometry>Landmarks (2D)>Linear regression, 1 indep.", "TlandlinregForm", 1001,
         "Too many columns: 1001. This analysis compares every pair of columns and takes at most "
         "1000."},
        {"Diversity>Beta diversity", "TbetadivForm", 2001,
         "Too many columns: 2001. This analysis compares every pair of columns and takes at most "
         "2000."},
        {"Diversity>Sample rarefaction (Mao's tau)", "TsamprarefactForm", 5001,
         "Too many samples: 5001. This analysis compares every pair of samples and takes at most "
         "5000."},
        {"Geometry>Landmarks (2D)>Thin-plate splines", "TlandTPSForm", 2002,
         "Too many landmarks: 1001. This analysis compares every pair of landmarks and takes at "
         "most 1000."},
    };
    int filled = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        if (c.columns != filled) {
            fillColumns(c.columns);
            filled = c.columns;
        }
        select("all");
        dialogs().clear();
        form().menuAction(c.path)->trigger();
        EXPECT_EQ(dialogs().errors(), QStringList({c.message}));
        EXPECT_FALSE(windowShown(c.windowClass));
    }
}

// One column split by its group column into more samples than the tables take.
TEST_F(SizeLimits, RefusedGroupsBeyondTheLimit) {
    QString tsv = "\tg\tx\n";
    for (int i = 1; i <= 2001; ++i) tsv += QString("r%1\t%1\t%2\n").arg(i).arg(i % 7);
    fill(tsv);
    grid().setCells(4, 1, "Group");
    select("A1:B2001");
    dialogs().clear();
    form()
        .menuAction(
            "Univariate>ANOVA etc. (several samples)>Several-sample tests (ANOVA, Kruskal-Wallis)")
        ->trigger();
    EXPECT_EQ(dialogs().errors(),
              QStringList({"Too many samples: 2001. This analysis compares every pair of samples "
                           "and takes at most 2000."}));
    EXPECT_FALSE(windowShown("TANOVAForm"));
}
