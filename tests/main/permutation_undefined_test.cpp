// The permutation and Monte Carlo windows on data that do not vary, and on data whose variation
// is rounding residue: a statistic that is undefined there shows "?" and so does its p, which
// is never the smallest p the permutations allow (no permuted value is counted against an
// undefined one); a sum of squares or a difference that is rounding residue counts as 0.
//
// The expected values are worked by hand:
// - Two-way PERMANOVA on additive data with identical replicates, wool 0.8/3.6 plus tension
//   0.8/3.2/1.5 (cells 1.6, 4.0, 2.3 and 4.4, 6.8, 5.1, two rows each), Euclidean on one
//   column: the two-way analysis of variance, SS_wool = 6 (2 x 1.4^2) = 23.52, SS_tension =
//   4 ((3 - 4.0333)^2 + (5.4 - 4.0333)^2 + (3.7 - 4.0333)^2) = 12.187, SS_interaction = 0 (the
//   program's subtraction leaves 7.1E-15), SS_residual = 0: F of wool and tension infinite, of
//   the interaction 0/0.
// - Mantel: a block of identical rows, or of three rows at distances 0.5 sqrt 2 from each other
//   (equal up to the last bits), has no standardised distances; a third block at distances
//   3, 1, 2 where the second has 1, 3, 2 correlates -1 with it, which leaves the partial
//   correlation 0/0.
// - Point events at one time: the span T is 0, and U = 0/0.
// - Two samples whose counts are one another's in another order of the taxa have equal
//   diversities, so every random table differs at least as much: every p is 1.
// - ANOSIM on data that do not vary: every distance ties, R is 0 (1 without replication) and
//   every permuted R equals it: p = 1.
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace permutation_undefined_test {

namespace {

// Each report line "name<tab>cells..." of the two-way PERMANOVA table, its cells at the
// positions asked (1 sum of squares, 4 F, 5 p).
QStringList tableCells(const QString& markup, const QString& name, std::initializer_list<int> at) {
    for (const QString& line : testkit::ReportValues(markup).plain().split('\n')) {
        const QStringList cells = line.split('\t');
        if (cells.value(0).trimmed() != name) continue;
        QStringList picked;
        for (int k : at) picked << cells.value(k).trimmed();
        return picked;
    }
    return {"(no line " + name + ")"};
}

QStringList reportTexts(const QString& markup, std::initializer_list<const char*> labels) {
    const testkit::ReportValues v(markup);
    QStringList texts;
    for (const char* label : labels) texts << v.text(label);
    return texts;
}

struct Case {
    const char* what;
    const char* path;
    const char* tsv;  // first column row names
    const char* range;
    const char* groupColumns;
    // What the window shows of its statistics and p-values.
    std::function<QStringList(QWidget*)> shown;
    QStringList expected;  // "*" stands for any number
};

QString report(QWidget* w) {
    return w->findChild<THTMLText*>()->Text();
}

// Wool (1, 2) by tension (1, 2, 3), two rows a cell.
#define TWOWAY_ROWS(c11, c12, c13, c21, c22, c23)                                                  \
    "\tx\twool\ttension\nr1\t" c11 "\t1\t1\nr2\t" c11 "\t1\t1\nr3\t" c12 "\t1\t2\nr4\t" c12        \
    "\t1\t2\nr5\t" c13 "\t1\t3\nr6\t" c13 "\t1\t3\nr7\t" c21 "\t2\t1\nr8\t" c21 "\t2\t1\nr9\t" c22 \
    "\t2\t2\nr10\t" c22 "\t2\t2\nr11\t" c23 "\t2\t3\nr12\t" c23 "\t2\t3\n"

const Case cases[] = {
    {"two-way PERMANOVA, constant",
     "Multivariate>Tests>Two-way PERMANOVA",
     TWOWAY_ROWS("7", "7", "7", "7", "7", "7"),
     "A1:C12",
     "BC",
     [](QWidget* w) {
         return tableCells(report(w), "wool", {1, 4, 5}) +
                tableCells(report(w), "tension", {1, 4, 5}) +
                tableCells(report(w), "Interaction", {1, 4, 5});
     },
     {"0", "?", "?", "0", "?", "?", "0", "?", "?"}},
    {"two-way PERMANOVA, additive",
     "Multivariate>Tests>Two-way PERMANOVA",
     TWOWAY_ROWS("1.6", "4.0", "2.3", "4.4", "6.8", "5.1"),
     "A1:C12",
     "BC",
     [](QWidget* w) {
         return tableCells(report(w), "wool", {1, 4, 5}) +
                tableCells(report(w), "tension", {1, 4, 5}) +
                tableCells(report(w), "Interaction", {1, 4, 5}) +
                tableCells(report(w), "Residual", {1});
     },
     {"23.52", "Infinite", "*", "12.187", "Infinite", "*", "0", "?", "?", "0"}},
    {"Mantel, constant block",
     "Multivariate>Tests>Mantel test",
     "\tx\ty\tg\nr1\t5\t5\t1\nr2\t5\t5\t1\nr3\t5\t5\t1\nr4\t1\t2\t2\nr5\t4\t1\t2\nr6\t6\t5\t2\n",
     "A1:C6",
     "C",
     [](QWidget* w) {
         return reportTexts(report(w), {"Correlation R", "p (uncorr; onetailed)"});
     },
     {"?", "?"}},
    {"Mantel, distances equal up to rounding",
     "Multivariate>Tests>Mantel test",
     "\tx\ty\tz\tg\nr1\t8.2\t0.1\t6.0\t1\nr2\t7.7\t0.6\t6.0\t1\nr3\t7.7\t0.1\t6.5\t1\n"
     "r4\t1\t2\t0\t2\nr5\t4\t1\t0\t2\nr6\t6\t5\t0\t2\n",
     "A1:D6",
     "D",
     [](QWidget* w) {
         return reportTexts(report(w), {"Correlation R", "p (uncorr; onetailed)"});
     },
     {"?", "?"}},
    {"partial Mantel, third matrix correlating -1",
     "Multivariate>Tests>Mantel test",
     "\tx\tg\nr1\t0\t1\nr2\t2\t1\nr3\t7\t1\nr4\t0\t2\nr5\t1\t2\nr6\t3\t2\nr7\t0\t3\nr8\t3\t3\n"
     "r9\t1\t3\n",
     "A1:B9",
     "B",
     [](QWidget* w) {
         return reportTexts(report(w), {"Partial correlation R", "p (uncorr; onetailed)"});
     },
     {"?", "?"}},
    {"point events at one time",
     "Timeseries>Point events",
     "\tt\nr1\t5\nr2\t5\nr3\t5\nr4\t5\n",
     "A1:A4",
     "",
     [](QWidget* w) {
         return reportTexts(report(w), {"U", "p Monte Carlo"});
     },
     {"?", "?"}},
    {"diversity, equal counts in another order",
     "Diversity>Diversity permutation test",
     "\ta\tb\nt1\t30\t30\nt2\t27\t27\nt3\t30\t27\nt4\t27\t1\nt5\t1\t30\n",
     "A1:B5",
     "",
     [](QWidget* w) {
         QStringList p;
         auto* g = w->findChild<TResultGrid*>("divpermGrid");
         for (int row = 1; row <= 11; ++row) p << g->Cells(3, row);
         return p;
     },
     {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1", "1"}},
    {"one-way ANOSIM, constant",
     "Multivariate>Tests>One-way ANOSIM",
     "\tx\tg\nr1\t7\t1\nr2\t7\t1\nr3\t7\t2\nr4\t7\t2\nr5\t7\t2\n",
     "A1:B5",
     "B",
     [](QWidget* w) {
         return reportTexts(report(w), {"R", "p (same)"});
     },
     {"0", "1"}},
    {"two-way ANOSIM, constant",
     "Multivariate>Tests>Two-way ANOSIM",
     TWOWAY_ROWS("7", "7", "7", "7", "7", "7"),
     "A1:C12",
     "BC",
     [](QWidget* w) {
         const testkit::ReportValues v(report(w));
         return QStringList{v.text("R", 0), v.text("p (same)", 0), v.text("R", 1),
                            v.text("p (same)", 1)};
     },
     {"0", "1", "0", "1"}},
    {"ANOSIM without replication, constant",
     "Multivariate>Tests>Two-way ANOSIM without replication",
     "\tx\ta\tb\nr1\t7\t1\t1\nr2\t7\t2\t1\nr3\t7\t3\t1\nr4\t7\t1\t2\nr5\t7\t2\t2\nr6\t7\t3\t2\n"
     "r7\t7\t1\t3\nr8\t7\t2\t3\nr9\t7\t3\t3\n",
     "A1:C9",
     "BC",
     [](QWidget* w) {
         const testkit::ReportValues v(report(w));
         return QStringList{v.text("R", 0), v.text("p (same)", 0), v.text("R", 1),
                            v.text("p (same)", 1)};
     },
     {"1", "1", "1", "1"}},
};

#undef TWOWAY_ROWS

bool matches(const QStringList& shown, const QStringList& expected) {
    if (shown.size() != expected.size()) return false;
    for (int k = 0; k < shown.size(); ++k) {
        bool number = false;
        shown[k].toDouble(&number);
        if (expected[k] == "*" ? !number : shown[k] != expected[k]) return false;
    }
    return true;
}

class PermutationUndefined : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        setseed(-2);
    }
};

}  // namespace

TEST_F(PermutationUndefined, UndefinedStatisticsHaveNoPAndResidueCountsAsZero) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fill(c.tsv);
        setColumnTypes("ABCD", c.groupColumns);
        select(c.range);
        dialogs().clear();
        form().menuAction(c.path)->trigger();
        QWidget* w = commandWindow(c.path);
        ASSERT_NE(w, nullptr);
        // The distance tests run 99 permutations; Mantel computes only on its button.
        if (auto* count = w->findChild<QLineEdit*>("NEdit")) {
            count->setText("99");
            w->findChild<QPushButton*>("recomputeButton")->click();
        }
        EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
        const QStringList shown = c.shown(w);
        EXPECT_TRUE(matches(shown, c.expected))
            << "shown: " << shown.join(" ").toStdString()
            << "\nexpected: " << c.expected.join(" ").toStdString();
        w->close();
    }
}

}  // namespace permutation_undefined_test
