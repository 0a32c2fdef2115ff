#include "platform/dialogs.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QTimer>

#include "support/testkit.h"

namespace {

// Answers the input box that the real dialog handler shows next: types answer and presses OK
// (or Cancel when answer is empty); width is the box's width as it was shown.
struct InputBoxAnswer {
    QString answer;
    int width = 0;
    QString title, prompt;
    bool seen = false;
};

bool askReal(const QString& caption, const QString& prompt, QString& value, InputBoxAnswer& a) {
    QtDialogHandler real;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&a] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || a.seen) return;
        a.seen = true;
        a.width = box->width();
        a.title = box->windowTitle();
        a.prompt = box->labelText();
        if (a.answer.isEmpty()) {
            box->reject();
            return;
        }
        box->setTextValue(a.answer);
        box->accept();
    });
    poll.start(10);
    const bool ok = real.inputQuery(caption, prompt, value);
    poll.stop();
    return ok;
}

}  // namespace

// Every input box of the program is wide enough for its caption to show whole in a window
// manager's title bar: the caption in the bold application font with room for the title
// bar's icon and its three buttons (at least 100 pixels besides the text).
TEST(InputBox, WideEnoughForItsCaption) {
    const struct {
        const char* caption;
        const char* prompt;
    } boxes[] = {
        {"Linear regression", "Number of dep. vars:"},
        {"Canonical correspondence", "No. of environ. vars"},
        {"K-means clustering", "Number of clusters"},
        {"Partial Least Squares", "Variables in first block:"},
        {"Insert more rows", "Number of rows:"},
        {"Insert more columns", "Number of columns:"},
        {"Enter number of columns per group", "Cols/group:"},
        {"Enter number of rows per group", "Rows/group:"},
        {"Add to basket", "Name of graphic:"},
    };
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.caption);
        InputBoxAnswer a;
        a.answer = "7";
        QString value = "1";
        EXPECT_TRUE(askReal(b.caption, b.prompt, value, a));
        ASSERT_TRUE(a.seen);
        EXPECT_EQ(value, "7");
        EXPECT_EQ(a.title, b.caption);
        EXPECT_EQ(a.prompt, b.prompt);
        EXPECT_GE(a.width, fm.horizontalAdvance(b.caption) + 100);
    }
    // Cancel keeps the value.
    InputBoxAnswer cancel;
    QString value = "3";
    EXPECT_FALSE(askReal("Linear regression", "Number of dep. vars:", value, cancel));
    EXPECT_TRUE(cancel.seen);
    EXPECT_EQ(value, "3");
}
