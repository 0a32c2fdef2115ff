#include "core/messages.h"

#include <QStringList>

#include "support/testkit.h"

// An error capture holds back the errors shown while it lives, keeps the first, lets the other
// kinds through and gives the hook back.
TEST(ErrorCapture, HoldsBackErrorsAndRestoresTheHook) {
    QStringList shown;
    const MessageHook previous = setMessageHook([&](MessageKind kind, const QString& text) {
        shown << (kind == MessageKind::Error ? "error: " : "other: ") + text;
    });
    QString first;
    {
        const ErrorCapture capture;
        EXPECT_TRUE(capture.first().isEmpty());
        showError("SVD did not converge");
        showWarning("a warning");
        showError("a second error");
        first = capture.first();
    }
    EXPECT_EQ(first, "SVD did not converge");
    EXPECT_EQ(shown, QStringList({"other: a warning"}));
    showError("after");
    EXPECT_EQ(shown, QStringList({"other: a warning", "error: after"}));
    setMessageHook(previous);
}
