// Captions shown whole at a window's default size: the option controls that the frame and the
// kit place (check boxes, lists) are at least as wide as their captions in the font in use, and
// the main grid's column headers at least as wide as the column names.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTabWidget>
#include <algorithm>

#include "analyses/geometry/efaPCAUnit.h"
#include "analyses/multivariate/pcaUnit.h"
#include "analyses/stratigraphy/unitaryUnit.h"
#include "analyses/plots/boxplotUnit.h"
#include "main/mainUnit.h"
#include "platform/grid.h"
#include "support/mainkit.h"

namespace {

// Brings forward the page (in every tab set) that holds w, and lets the layouts settle.
void bringForward(QWidget* w) {
    for (QWidget* p = w; p && p->parentWidget(); p = p->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget()))
                tabs->setCurrentWidget(p);
    QCoreApplication::processEvents();
}

// The widest text a control shows: a check box's caption, the longest item of a list.
int captionWidth(const QWidget* w) {
    const QFontMetrics fm(w->font());
    if (const auto* c = qobject_cast<const QCheckBox*>(w)) return fm.horizontalAdvance(c->text());
    int widest = 0;
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i)
            widest = std::max(widest, fm.horizontalAdvance(c->itemText(i)));
    return widest;
}

}  // namespace

class ControlWidthsTest : public MainFormTest {
protected:
    template <class T>
    void expectWhole(const char* control) {
        auto* w = new T(&form());
        w->show();
        QCoreApplication::processEvents();
        QWidget* c = w->template findChild<QWidget*>(control);
        ASSERT_NE(c, nullptr) << control;
        bringForward(c);
        // The caption with the box or the arrow beside it, as the style lays them out.
        EXPECT_GE(c->width(), c->sizeHint().width())
            << w->objectName().toStdString() << " " << control;
        EXPECT_GT(c->width(), captionWidth(c)) << w->objectName().toStdString() << " " << control;
        w->close();
    }
};

TEST_F(ControlWidthsTest, OptionCaptionsAreShownWhole) {
    expectWhole<TboxplotForm>("stdevCheck");   // "Standard devi."
    expectWhole<TpcaForm>("missingCombo");     // "Mean value imputation"
    expectWhole<TunitaryForm>("contraCheck");  // "Contradictory superpos."
    expectWhole<TefaPCAForm>("rotCheck");      // "Invariant to rotation+start"
}

// R's datasets::iris: the names are wider than a column of the default width.
TEST_F(ControlWidthsTest, ColumnHeadersHoldTheColumnNames) {
    QFile f(QStringLiteral(VORN_TEST_DATA) + "/iris.tsv");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    fill(QString::fromUtf8(f.readAll()));
    TGrid& g = grid();
    QFont bold = g.horizontalHeader()->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    for (int c = 4; c <= 8; ++c) {
        const QString name = g.displayText(c, 0);
        ASSERT_FALSE(name.isEmpty()) << c;
        EXPECT_GT(g.columnWidth(g.modelCol(c)), fm.horizontalAdvance(name)) << name.toStdString();
    }
    // A name typed later (into the names row) widens its column at once.
    testkit::typeCell(form(), 4, 2, "A much longer name of sepal length");
    ASSERT_EQ(g.displayText(4, 0), "A much longer name of sepal length");
    EXPECT_GT(g.columnWidth(g.modelCol(4)),
              fm.horizontalAdvance("A much longer name of sepal length"));
}
