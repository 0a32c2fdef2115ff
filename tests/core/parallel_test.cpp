// Pieces of one computation on the machine's threads: as many threads as the process may use,
// never more than the pieces, and the serial run's results.
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <sched.h>

#include "core/parallel.h"
#include "core/random.h"
#include "support/testkit.h"

class Parallel : public VornTest {};

namespace {

// Restricts the calling thread (and so the threads it starts) to the first `cpus` CPUs of its
// affinity mask while it lives; ok() is false when the mask has fewer.
class CpuSubset {
public:
    explicit CpuSubset(int cpus) {
        CPU_ZERO(&saved_);
        if (sched_getaffinity(0, sizeof saved_, &saved_) != 0 || CPU_COUNT(&saved_) < cpus) return;
        cpu_set_t subset;
        CPU_ZERO(&subset);
        for (int c = 0, taken = 0; c < CPU_SETSIZE && taken < cpus; ++c)
            if (CPU_ISSET(c, &saved_)) {
                CPU_SET(c, &subset);
                ++taken;
            }
        ok_ = sched_setaffinity(0, sizeof subset, &subset) == 0;
    }
    ~CpuSubset() {
        if (ok_) sched_setaffinity(0, sizeof saved_, &saved_);
    }
    CpuSubset(const CpuSubset&) = delete;
    CpuSubset& operator=(const CpuSubset&) = delete;
    bool ok() const { return ok_; }

private:
    cpu_set_t saved_;
    bool ok_ = false;
};

struct TaskRun {
    std::vector<double> values;
    int peakWorkers = 0;
};

// 64 tasks, each summing a few draws of a generator of its own; the first two wait (at most a
// second) until `expected` workers run, so that the peak shows the threads.
TaskRun runPieces(int expected) {
    const int tasks = 64;
    TaskRun run;
    run.values.assign(tasks, 0.0);
    std::atomic<int> peak{0};
    runTasks(tasks, [&](int t) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (t < 2 && runningTaskWorkers() < expected &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        const int seen = runningTaskWorkers();
        for (int now = peak.load(); seen > now && !peak.compare_exchange_weak(now, seen);) {
        }
        Mt19937 g(1000u + 7u * unsigned(t));
        double s = 0.0;
        for (int k = 0; k < 5; ++k) s = s * 1000.0 + rtlBelow(g, 1000);
        run.values[std::size_t(t)] = s;
    });
    run.peakWorkers = peak.load();
    return run;
}

}  // namespace

// runTasks starts one thread per CPU the process may use (here a set of two), never more than
// its tasks, and gives the serial run's results.
TEST_F(Parallel, ThreadsFollowTheUsableCpus) {
    TaskRun serial;
    {
        const CpuSubset one(1);
        ASSERT_TRUE(one.ok());
        EXPECT_EQ(usableCpus(), 1);
        serial = runPieces(1);
        EXPECT_EQ(serial.peakWorkers, 1);
    }
    {
        const CpuSubset two(2);
        if (!two.ok()) GTEST_SKIP() << "fewer than two CPUs";
        EXPECT_EQ(usableCpus(), 2);
        EXPECT_EQ(taskThreads(64), 2);
        EXPECT_EQ(taskThreads(1), 1);
        const TaskRun run = runPieces(2);
        EXPECT_EQ(run.peakWorkers, 2);
        EXPECT_EQ(run.values, serial.values);
    }
    EXPECT_EQ(runningTaskWorkers(), 0);
}
