// The windows that compare every row with every other one refuse, before they allocate
// anything, a selection whose n x n matrices or n^3 steps an ordinary desktop cannot finish,
// and say where the limit lies.
#include <QAction>

#include "main/mainUnit.h"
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
