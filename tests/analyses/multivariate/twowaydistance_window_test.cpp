// The crossed "Two-way ANOSIM" and "Two-way PERMANOVA" windows through their menu commands: the
// dune meadows by Management x odd/even site (twowayanosim_reference.R), R's ToothGrowth by
// supp x dose (twowaypermanova_reference.R), and the selections they refuse.
#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <map>

#include "analyses/multivariate/twowayanosimUnit.h"
#include "analyses/multivariate/twowaypermanovaUnit.h"
#include "core/random.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "platform/htmltext.h"
#include "support/mainkit.h"
#include "support/numkit.h"
#include "support/reportvalues.h"

namespace {

const char* const anosimPath = "Multivariate>Tests>Two-way ANOSIM";
const char* const permanovaPath = "Multivariate>Tests>Two-way PERMANOVA";

QStringList dataLines(const char* file) {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/" + file);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

// The dune table with Management (column AE) and odd (1) or even (2) site number (column AF).
QString duneTwowayTsv() {
    const QStringList lines = dataLines("dune_management.tsv");
    QString tsv = lines[0] + "\tUse\n";
    for (int i = 1; i < lines.size(); ++i)
        tsv += lines[i] + '\t' + QString::number(i % 2 == 1 ? 1 : 2) + '\n';
    return tsv;
}

// ToothGrowth: supp (column A), dose (B) and len (C).
QString toothGrowthTsv() {
    const QStringList lines = dataLines("toothgrowth.dat").mid(2);
    QString tsv = "\tsupp\tdose\tlen\n";
    int i = 0;
    for (const QString& line : lines) {
        const QStringList c = line.split('\t');
        tsv += "r" + QString::number(++i) + '\t' + c[3] + '\t' + c[4] + '\t' + c[5] + '\n';
    }
    return tsv;
}

class TwowayDistanceWindow : public MainFormTest {
protected:
    void SetUp() override {
        MainFormTest::SetUp();
        setseed(-2);
    }
    void groups(const char* first, const char* second) {
        grid().setCells(testkit::gridColumn(first), 1, "Group");
        grid().setCells(testkit::gridColumn(second), 1, "Group");
    }
    // ToothGrowth's length by supp x dose.
    TtwowaypermanovaForm* permanovaOfToothGrowth() {
        fill(toothGrowthTsv());
        groups("A", "B");
        select("A1:C60");
        form().menuAction(permanovaPath)->trigger();
        return form().findChild<TtwowaypermanovaForm*>();
    }
};

}  // namespace

TEST_F(TwowayDistanceWindow, AnosimOnDune) {
    fill(duneTwowayTsv());
    groups("AE", "AF");
    select("A1:AF20");
    form().menuAction(anosimPath)->trigger();
    auto* w = form().findChild<TtwowayanosimForm*>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    w->corrCombo->setCurrentIndex(4);  // Bray-Curtis
    w->NEdit->setText("999");
    w->recomputeButton->click();
    const testkit::ReportValues v(w->testText->Text());
    EXPECT_EQ(v.text("Permutation N"), "999");
    EXPECT_EQ(v.text("R", 0), "0.26228");
    EXPECT_EQ(v.text("R", 1), "0.26157");
    EXPECT_GT(v.value("p (same)", 0), 0.0);
    EXPECT_LE(v.value("p (same)", 1), 1.0);
}

TEST_F(TwowayDistanceWindow, PermanovaOnToothGrowth) {
    auto* w = permanovaOfToothGrowth();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty()) << dialogs().errors().join("; ").toStdString();
    // Euclidean on the one column: the F of the two-way analysis of variance.
    const QString text = w->testText->Text();
    EXPECT_TRUE(text.contains("<ind x=\"300\">15.572<ind")) << text.toStdString();
    EXPECT_TRUE(text.contains("<ind x=\"300\">92<ind")) << text.toStdString();
    EXPECT_TRUE(text.contains("<ind x=\"300\">4.107<ind")) << text.toStdString();
}

// The table as it shows: the stops 100, 180, 220, 300 and 380, each cell beginning at its stop or,
// where a text before it in some line reaches the stop ("Mean square"), a space after that text,
// the column's cells starting at one place in every line (measured on the laid-out report).
TEST_F(TwowayDistanceWindow, PermanovaTableColumnsStandApart) {
    auto* w = permanovaOfToothGrowth();
    ASSERT_NE(w, nullptr);
    const QStringList markupLines = w->testText->Text().split("<br>");
    EXPECT_TRUE(
        markupLines.contains("<b>Source<ind x=\"100\">Sum of sqrs<ind x=\"180\">df<ind "
                             "x=\"220\">Mean square<ind x=\"300\"><i>F</i><ind "
                             "x=\"380\"><i>p</i></b>"));
    QTextDocument* doc = w->testText->document();
    doc->documentLayout()->documentSize();  // lays the document out
    const QRegularExpression stopTag("<ind x=\"(\\d+)\">");
    const QRegularExpression tag("<[^>]*>");
    int lines = 0;
    std::map<int, QList<qreal>> columnStarts;
    for (int l = 0; l < markupLines.size(); ++l) {
        if (!markupLines[l].contains("<ind x=\"180\">")) continue;  // not a table line
        ++lines;
        const QTextBlock b = doc->findBlockByNumber(l);
        SCOPED_TRACE(b.text().toStdString());
        QStringList cells;
        QList<int> stops{0};
        int from = 0;
        for (auto m = stopTag.globalMatch(markupLines[l]); m.hasNext();) {
            const auto match = m.next();
            cells << markupLines[l].mid(from, match.capturedStart() - from).remove(tag);
            stops << match.captured(1).toInt();
            from = int(match.capturedEnd());
        }
        cells << markupLines[l].mid(from).remove(tag);
        const QTextLine line = b.layout()->lineAt(0);
        const qreal space = QFontMetricsF(b.charFormat().font()).horizontalAdvance(' ');
        int at = 0;
        qreal previousEnd = 0;
        for (int i = 0; i < cells.size(); ++i) {
            at = int(b.text().indexOf(cells[i], at));
            ASSERT_GE(at, 0) << cells[i].toStdString();
            const qreal start = line.cursorToX(at);
            EXPECT_GE(start, stops[i] - 0.5) << cells[i].toStdString();
            if (i > 0) {
                EXPECT_GE(start - previousEnd, space - 0.5) << cells[i].toStdString();
            }
            columnStarts[i] << start;
            at += int(cells[i].size());
            previousEnd = line.cursorToX(at);
        }
    }
    EXPECT_EQ(lines, 6);  // the headings, three effects, the residual and the total
    for (const auto& [column, starts] : columnStarts)
        for (qreal start : starts) EXPECT_NEAR(start, starts.first(), 0.5) << column;
}

TEST_F(TwowayDistanceWindow, Refusals) {
    struct Case {
        const char* tsv;
        const char* range;
        const char* path;
        const char* message;
    };
    // First column: row names; A the variable, B and C the group columns.
    const Case cases[] = {
        {"\ta\tg\th\nr1\t1\t1\t1\nr2\t2\t2\t2\n", "A1:C2", anosimPath, "At least 2 rows required"},
        // Two rows: the message names two.
        {"\ta\tg\th\nr1\t1\t1\t1\nr2\t2\t2\t2\n", "A1:C2", permanovaPath,
         "At least 2 rows required"},
        {"\ta\tg\th\nr1\t1\t1\t1\nr2\t2\t1\t2\nr3\t3\t1\t1\nr4\t4\t1\t2\n", "A1:C4", permanovaPath,
         "At least 2 levels required for each factor"},
        {"\ta\tg\th\nr1\t1\t1\t1\nr2\t2\t2\t?\nr3\t3\t1\t2\nr4\t4\t2\t1\n", "A1:C4", anosimPath,
         "Group column can not contain unknown values"},
        {"\ta\tg\th\nr1\t1\t1\t1\nr2\t2\t2\t2\nr3\t3\t1\t2\nr4\t4\t2\t1\n", "A1:C4", permanovaPath,
         "No replication, not supported"},
        {"\ta\tg\th\nr1\t1\t1\t1\nr2\t2\t1\t1\nr3\t3\t1\t2\nr4\t4\t1\t2\nr5\t5\t2\t1\nr6\t6\t2\t1\n"
         "r7\t7\t2\t2\n",
         "A1:C7", permanovaPath, "Unequal cell sizes (unbalanced design), not supported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        dialogs().clear();
        fill(c.tsv);
        groups("B", "C");
        select(c.range);
        form().menuAction(c.path)->trigger();
        EXPECT_EQ(dialogs().errors(), QStringList{c.message})
            << dialogs().errors().join("; ").toStdString();
    }
    // One group column only, in both windows.
    for (const char* path : {anosimPath, permanovaPath}) {
        dialogs().clear();
        fill("\ta\tg\nr1\t1\t1\nr2\t2\t2\nr3\t3\t1\nr4\t4\t2\n");
        grid().setCells(testkit::gridColumn("B"), 1, "Group");
        select("A1:B4");
        form().menuAction(path)->trigger();
        EXPECT_EQ(dialogs().errors(), QStringList{"Two group columns required"}) << path;
    }
}
