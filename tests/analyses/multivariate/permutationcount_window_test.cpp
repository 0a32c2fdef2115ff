// The permutation count of the distance tests (one-way and two-way ANOSIM and PERMANOVA, ANOSIM
// without replication, Mantel): 0 runs no permutation and every p is (0 + 1)/(0 + 1) = 1; a text
// that is no integer is refused with the conversion's message in the error box, and the report
// keeps what it showed.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "analyses/multivariate/anosimUnit.h"
#include "analyses/multivariate/mantelUnit.h"
#include "analyses/multivariate/twowayanosimNorepUnit.h"
#include "analyses/multivariate/twowayanosimUnit.h"
#include "analyses/multivariate/twowaypermanovaUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "platform/resultgrid.h"
#include "support/mainkit.h"
#include "support/reportvalues.h"

namespace permutationcount_window_test {

namespace {

// First column: row names; A the variable, then the group columns.
const char* const oneway = "\ta\tg\nr1\t1\t1\nr2\t2\t1\nr3\t5\t2\nr4\t6\t2\nr5\t9\t2\nr6\t3\t1\n";
// Two factors of two levels, two rows per cell.
const char* const crossed =
    "\ta\tg\th\nr1\t1\t1\t1\nr2\t2\t1\t1\nr3\t5\t1\t2\nr4\t7\t1\t2\nr5\t3\t2\t1\nr6\t4\t2\t1\n"
    "r7\t8\t2\t2\nr8\t9\t2\t2\n";
// Three by three, one row per cell.
const char* const norep =
    "\ta\tg\th\nr1\t1\t1\t1\nr2\t2\t2\t1\nr3\t4\t3\t1\nr4\t3\t1\t2\nr5\t7\t2\t2\nr6\t5\t3\t2\n"
    "r7\t9\t1\t3\nr8\t6\t2\t3\nr9\t8\t3\t3\n";
// Two blocks of three objects: two variables each.
const char* const blocks =
    "\ta\tb\tg\nr1\t1\t2\t1\nr2\t4\t1\t1\nr3\t6\t5\t1\nr4\t2\t2\t2\nr5\t3\t3\t2\nr6\t7\t4\t2\n";

struct Window {
    const char* path;
    const char* tsv;
    const char* range;
    const char* groupColumns;
    // The window's count box, its Recompute button and its report.
    std::function<QLineEdit*(QWidget*)> countEdit;
    std::function<QPushButton*(QWidget*)> recompute;
    std::function<THTMLText*(QWidget*)> report;
    // Every p of the report (and table) as its text.
    std::function<QStringList(QWidget*)> pValues;
};

template <class Form>
QLineEdit* nEdit(QWidget* w) {
    return static_cast<Form*>(w)->NEdit;
}
template <class Form>
QPushButton* button(QWidget* w) {
    return static_cast<Form*>(w)->recomputeButton;
}

QStringList reportValues(const THTMLText* text, const QString& label) {
    const testkit::ReportValues v(text->Text());
    QStringList p;
    for (int k = 0; k < v.count(label); ++k) p << v.text(label, k);
    return p;
}

// The uncorrected and the Bonferroni p of the one pair of groups, both ways round.
QStringList pairPValues(TonewayDistanceForm* w) {
    QStringList p;
    for (int display : {0, 2}) {
        w->pairwiseCombo->setCurrentIndex(display);
        p << w->pairGrid->Cells(1, 2) << w->pairGrid->Cells(2, 1);
    }
    return p;
}

// The p column (the last cell) of the three effect lines of the two-way PERMANOVA table.
QStringList tablePValues(const THTMLText* text) {
    const QStringList lines = testkit::ReportValues(text->Text()).plain().split('\n');
    QStringList p;
    for (const QString& line : lines)
        if (line.startsWith("g\t") || line.startsWith("h\t") || line.startsWith("Interaction\t"))
            p << line.split('\t').last().trimmed();
    return p;
}

const Window windows[] = {
    {"Multivariate>Tests>One-way ANOSIM", oneway, "A1:B6", "B", nEdit<TanosimForm>,
     button<TanosimForm>, [](QWidget* w) { return static_cast<TanosimForm*>(w)->summaryText; },
     [](QWidget* w) {
         auto* f = static_cast<TanosimForm*>(w);
         return reportValues(f->summaryText, "p (same)") + pairPValues(f);
     }},
    {"Multivariate>Tests>One-way PERMANOVA", oneway, "A1:B6", "B", nEdit<TpermanovaForm>,
     button<TpermanovaForm>,
     [](QWidget* w) { return static_cast<TpermanovaForm*>(w)->summaryText; },
     [](QWidget* w) {
         auto* f = static_cast<TpermanovaForm*>(w);
         return reportValues(f->summaryText, "p (same)") + pairPValues(f);
     }},
    {"Multivariate>Tests>Two-way ANOSIM", crossed, "A1:C8", "BC", nEdit<TtwowayanosimForm>,
     button<TtwowayanosimForm>,
     [](QWidget* w) { return static_cast<TtwowayanosimForm*>(w)->testText; },
     [](QWidget* w) {
         return reportValues(static_cast<TtwowayanosimForm*>(w)->testText, "p (same)");
     }},
    {"Multivariate>Tests>Two-way PERMANOVA", crossed, "A1:C8", "BC", nEdit<TtwowaypermanovaForm>,
     button<TtwowaypermanovaForm>,
     [](QWidget* w) { return static_cast<TtwowaypermanovaForm*>(w)->testText; },
     [](QWidget* w) { return tablePValues(static_cast<TtwowaypermanovaForm*>(w)->testText); }},
    {"Multivariate>Tests>Two-way ANOSIM without replication", norep, "A1:C9", "BC",
     nEdit<TtwowayanosimNorepForm>, button<TtwowayanosimNorepForm>,
     [](QWidget* w) { return static_cast<TtwowayanosimNorepForm*>(w)->testText; },
     [](QWidget* w) {
         return reportValues(static_cast<TtwowayanosimNorepForm*>(w)->testText, "p (same)");
     }},
    {"Multivariate>Tests>Mantel test", blocks, "A1:C6", "C", nEdit<TmantelForm>,
     button<TmantelForm>, [](QWidget* w) { return static_cast<TmantelForm*>(w)->mantelText; },
     [](QWidget* w) {
         return reportValues(static_cast<TmantelForm*>(w)->mantelText, "p (uncorr; onetailed)");
     }},
};

class PermutationCountWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        setseed(-2);
    }
    QWidget* open(const Window& c) {
        fill(c.tsv);
        // The column types stay from the last case.
        setColumnTypes("ABC", c.groupColumns);
        select(c.range);
        dialogs().clear();
        form().menuAction(c.path)->trigger();
        QWidget* w = nullptr;
        for (QWidget* top : form().findChildren<QWidget*>())
            if (top->isWindow() && top->windowTitle() == QString(c.path).section('>', -1)) w = top;
        return w;
    }
};

}  // namespace

TEST_F(PermutationCountWindow, NoPermutationGivesPOne) {
    for (const Window& c : windows) {
        SCOPED_TRACE(c.path);
        QWidget* w = open(c);
        ASSERT_NE(w, nullptr);
        c.countEdit(w)->setText("0");
        c.recompute(w)->click();
        EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
        EXPECT_EQ(testkit::ReportValues(c.report(w)->Text()).text("Permutation N"), "0");
        const QStringList p = c.pValues(w);
        EXPECT_FALSE(p.isEmpty());
        for (const QString& v : p) EXPECT_EQ(v, "1") << p.join(" ").toStdString();
        w->close();
    }
}

TEST_F(PermutationCountWindow, ACountThatIsNoIntegerIsRefusedAndNothingWritten) {
    for (const Window& c : windows) {
        SCOPED_TRACE(c.path);
        QWidget* w = open(c);
        ASSERT_NE(w, nullptr);
        c.countEdit(w)->setText("99");
        c.recompute(w)->click();
        const QString before = c.report(w)->Text();
        ASSERT_TRUE(before.contains("Permutation")) << before.toStdString();
        for (const char* text : {"abc", "1.5"}) {
            dialogs().clear();
            c.countEdit(w)->setText(text);
            c.recompute(w)->click();
            EXPECT_EQ(dialogs().errors(),
                      QStringList{QString("'%1' is not a valid integer value").arg(text)});
            EXPECT_EQ(c.report(w)->Text(), before);
        }
        dialogs().clear();
        c.countEdit(w)->setText("-1");
        c.recompute(w)->click();
        EXPECT_EQ(dialogs().errors(),
                  QStringList{"Permutation N must be a whole number from 0 to 10000000"});
        EXPECT_EQ(c.report(w)->Text(), before);
        w->close();
    }
}

}  // namespace permutationcount_window_test
