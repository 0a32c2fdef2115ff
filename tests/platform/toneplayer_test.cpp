#include "platform/toneplayer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <climits>

#include "support/testkit.h"

using TonePlayerTest = VornTest;

namespace {

// Runs the event loop, deleting what was left for deletion, until done() holds or a minute
// has passed; whether done() holds then.
template <class Done>
bool runUntil(Done done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 60000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(1);
    }
    return done();
}

}  // namespace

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

// The sound output plays what it holds only while its sink lives: a beep keeps its output after
// the output has read the last sample (and gone idle), and lets it go later. Without a sound device
// (CI) there is no output to watch.
TEST_F(TonePlayerTest, KeepsItsOutputUntilTheToneHasPlayed) {
    ASSERT_TRUE(runUntil([] { return tonesHeld().held == 0; }));
    playTone(440, 100);
    if (tonesHeld().held == 0) GTEST_SKIP() << "no sound device";
    ASSERT_TRUE(runUntil([] { return tonesHeld().allTaken == 1 || tonesHeld().held == 0; }));
    // Time for the output to go idle, as it does once it has read the samples.
    QEventLoop settle;
    QTimer::singleShot(50, &settle, &QEventLoop::quit);
    settle.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tonesHeld().held, 1) << "the output went as soon as it had the samples";
    EXPECT_TRUE(runUntil([] { return tonesHeld().held == 0; }));
}
