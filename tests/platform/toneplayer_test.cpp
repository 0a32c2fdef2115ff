#include "platform/toneplayer.h"

#include <QEventLoop>
#include <QTimer>
#include <climits>

#include "support/testkit.h"

using TonePlayerTest = VornTest;

// A beep never waits for its sound and never speaks: on a machine without a sound device (CI)
// every call is silent, and a pitch or length that cannot be played is silent everywhere. The
// event loop then runs on past the beeps' end, as the program's would.
TEST_F(TonePlayerTest, ReturnsAtOnceAndShowsNothing) {
    for (const auto& [hz, ms] :
         {std::pair{440, 100}, std::pair{880, 100}, std::pair{0, 100}, std::pair{-5, 100},
          std::pair{INT_MAX, 100}, std::pair{440, 0}, std::pair{440, INT_MIN}})
        playTone(hz, ms);
    QEventLoop loop;
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_TRUE(dialogs().messages.empty());
}
