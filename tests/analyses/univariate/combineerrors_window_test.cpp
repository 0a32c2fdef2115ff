// The combine-errors window through its menu command: the weighted mean and its error, the Copy
// text, the histogram options, and the selections it refuses.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include "analyses/univariate/combineerrorsUnit.h"
#include "main/mainUnit.h"
#include "support/mainkit.h"

namespace combineerrors_window_test {

namespace {

const char* const combineerrorsMenuPath = "Univariate>Combine errors";

class CombineErrorsWindow : public MainFormTest {
protected:
    TcombineerrorsForm* run(const char* tsv, const QString& range) {
        fill(tsv);
        select(range);
        dialogs().clear();
        form().menuAction(combineerrorsMenuPath)->trigger();
        return form().findChild<TcombineerrorsForm*>();
    }
};

}  // namespace

TEST_F(CombineErrorsWindow, WeightedMeanCopyAndOptions) {
    // Row 3 has no error and is skipped.
    TcombineerrorsForm* w = run("\tv\ts\n1\t10\t1\n2\t12\t2\n3\t50\t\n", "A1:B3");
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(dialogs().errors().isEmpty());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->n, 2);
    EXPECT_EQ(w->meanLabel->text(), "10.4");
    EXPECT_EQ(w->stdLabel->text(), "0.89443");
    w->copyButtonClick();
    EXPECT_EQ(QApplication::clipboard()->text(), "Weighted mean: 10.4\tStandard error: 0.89443");
    EXPECT_EQ(w->startEdit->text(), "10");
    EXPECT_EQ(w->endEdit->text(), "12");
    const int objects = int(w->graph.grc->grobjects.size());
    // Text that is no number leaves the plot as it is.
    w->startEdit->setText("abc");
    emit w->startEdit->textEdited("abc");
    EXPECT_EQ(w->startbin, 10);
    w->startEdit->setText("8");
    emit w->startEdit->textEdited("8");
    EXPECT_EQ(w->startbin, 8);
    EXPECT_EQ(int(w->graph.grc->grobjects.size()), objects);

    // "Graph settings" stands in the foot, between Copy and Print.
    auto* settings = w->findChild<QPushButton*>("graphsetButton");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->parentWidget(), w->buttonBar);
    QLayout* foot = w->buttonBar->layout();
    EXPECT_EQ(foot->indexOf(settings), foot->indexOf(w->copyButton) + 1);
    EXPECT_EQ(foot->indexOf(w->printButton), foot->indexOf(settings) + 1);
}

TEST_F(CombineErrorsWindow, RefusedSelections) {
    struct Case {
        const char* tsv;
        const char* range;
        const char* message;
    };
    const Case cases[] = {
        {"\tv\ts\tt\n1\t10\t1\t1\n2\t12\t2\t1\n", "A1:C2", "Two columns required"},
        {"\tv\ts\n1\t10\t1\n2\t12\t\n", "A1:B2", "More than one value must be given"},
        {"\tv\ts\n1\t10\t1\n2\t12\t0\n", "A1:B2", "Standard deviations must be positive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        TcombineerrorsForm* w = run(c.tsv, c.range);
        EXPECT_EQ(dialogs().errors(), QStringList({c.message}));
        if (w) {
            EXPECT_FALSE(w->isVisible());
        }
    }
}

}  // namespace combineerrors_window_test
