#include "core/parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

void runTasks(int count, const std::function<void(int)>& task,
              const std::function<void()>& whileWaiting, int maxThreads) {
    if (count <= 0) return;
    const auto wait = [&] {
        if (whileWaiting) whileWaiting();
    };
    const int machine = std::max(1, int(std::thread::hardware_concurrency()));
    const int threads = std::clamp(maxThreads > 0 ? maxThreads : machine, 1, count);
    if (threads == 1) {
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
            for (int k; (k = next.fetch_add(1)) < count;) task(k);
            const std::lock_guard<std::mutex> lock(m);
            --running;
            cv.notify_one();
        });
    {
        std::unique_lock<std::mutex> lock(m);
        while (running > 0) {
            cv.wait_for(lock, std::chrono::milliseconds(100), [&] { return running == 0; });
            if (running == 0) break;
            lock.unlock();
            wait();
            lock.lock();
        }
    }
    for (std::thread& th : pool) th.join();
    wait();
}
