/*
 * Hands numbered tasks to threads that claim the next index from a shared atomic counter, while
 * the calling thread waits and periodically runs a callback. The pool is sized from the CPU
 * affinity mask and capped by the task count. Threads running tasks are counted in a process-wide
 * atomic.
 */
#include "core/parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <sched.h>

namespace {

std::atomic<int> runningWorkers{0};

// Counts its thread among the running workers while it lives.
struct WorkerMark {
    WorkerMark() { ++runningWorkers; }
    ~WorkerMark() { --runningWorkers; }
    WorkerMark(const WorkerMark&) = delete;
    WorkerMark& operator=(const WorkerMark&) = delete;
};

}  // namespace

int usableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0) return n;
    }
    // hardware_concurrency() may return 0 when the count is unknown.
    return std::max(1, int(std::thread::hardware_concurrency()));
}

int taskThreads(int count, int maxThreads) {
    // With count 3 and 8 usable CPUs this gives 3; the inner max keeps clamp's upper bound valid
    // when count is 0.
    return std::clamp(maxThreads > 0 ? maxThreads : usableCpus(), 1, std::max(count, 1));
}

int runningTaskWorkers() {
    return runningWorkers.load();
}

void runTasks(int count, const std::function<void(int)>& task,
              const std::function<void()>& whileWaiting, int maxThreads) {
    if (count <= 0) return;
    const auto wait = [&] {
        if (whileWaiting) whileWaiting();
    };
    const int threads = taskThreads(count, maxThreads);
    if (threads == 1) {
        const WorkerMark mark;
        for (int k = 0; k < count; ++k) {
            task(k);
            wait();
        }
        return;
    }
    std::atomic<int> next{0};
    std::mutex m;
    std::condition_variable cv;
    int running = threads;
    std::vector<std::thread> pool;
    pool.reserve(std::size_t(threads));
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            {
                const WorkerMark mark;
                // Each worker overshoots once, so next ends at count + threads.
                for (int k; (k = next.fetch_add(1)) < count;) task(k);
            }
            const std::lock_guard<std::mutex> lock(m);
            // Changed under m, so the caller cannot miss the last wake-up between testing running
            // and sleeping.
            --running;
            cv.notify_one();
        });
    {
        std::unique_lock<std::mutex> lock(m);
        while (running > 0) {
            cv.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; });
            if (running == 0) break;
            // Unlocked during the callback, so finishing workers need not wait for it.
            lock.unlock();
            wait();
            lock.lock();
        }
    }
    for (std::thread& th : pool) th.join();
    wait();
}
