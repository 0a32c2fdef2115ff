#include "analyses/univariate/twosamplePagesCalc.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "core/descriptive.h"
#include "core/parallel.h"
#include "core/ran1feed.h"

namespace twosample {

namespace {

// The pages drawing from ran1, in the order the window computes them; feed nullptr draws
// serially. The Mann-Whitney and Mood pages are not among them.
void ran1Pages(const TarrayD& x1, const TarrayD& x2, const PageRequest& q, PagesResult& r,
               const Progress& progress, Ran1Feed* feed) {
    if (q.t) r.t = ttests(x1, x2, q.bootN, q.permN, progress, feed);
    if (q.F) r.F = Ftests(x1, x2, q.FpermN, progress, feed);
    if (q.ks) r.ks = kstests(x1, x2, q.ksPermN, progress, feed);
    if (q.cv) {
        if (q.ks) {
            TarrayD s1 = x1, s2 = x2;
            heapsort(sizeOf(s1), s1);
            heapsort(sizeOf(s2), s2);
            r.cv = cvartests(s1, s2, q.cvBootN, progress, feed);
        } else {
            r.cv = cvartests(x1, x2, q.cvBootN, progress, feed);
        }
    }
}

}  // namespace

PagesResult computePages(const TarrayD& x1, const TarrayD& x2, const PageRequest& q,
                         const Progress& progress, int threads) {
    PagesResult r;
    const int n1 = sizeOf(x1), n2 = sizeOf(x2);
    if (q.mood) r.mood = moodmedian(x1, x2);
    if ((threads > 0 ? threads : usableCpus()) <= 1) {
        // The window's own order: t, F, Mann-Whitney, Mood, Kolmogorov-Smirnov, CV.
        PageRequest first = q, second = q;
        first.ks = first.cv = false;
        second.t = second.F = false;
        ran1Pages(x1, x2, first, r, progress, nullptr);
        if (q.mann) r.mann = mannwhit(x1, x2, n1, n2, q.mannPermN, true, progress);
        ran1Pages(x1, x2, second, r, progress, nullptr);
        return r;
    }
    // ran1's stream is drawn ahead from its present state; the feed, when it ends, leaves the
    // state as the serial run does.
    Ran1Feed feed;
    int running = 0;
    std::mutex m;
    std::condition_variable finished;
    const auto launch = [&](std::function<void()> job) {
        ++running;
        return std::thread([&, job] {
            job();
            const std::lock_guard<std::mutex> lock(m);
            --running;
            finished.notify_all();
        });
    };
    std::vector<std::thread> work;
    if (q.mann)
        work.push_back(
            launch([&] { r.mann = mannwhit(x1, x2, n1, n2, q.mannPermN, true, {}, true); }));
    work.push_back(launch([&] { ran1Pages(x1, x2, q, r, {}, &feed); }));
    {
        std::unique_lock<std::mutex> lock(m);
        while (!finished.wait_for(lock, std::chrono::milliseconds(100),
                                  [&] { return running == 0; })) {
            lock.unlock();
            reportProgress(progress, feed.produced(), 0);
            lock.lock();
        }
    }
    for (std::thread& t : work) t.join();
    return r;
}

}  // namespace twosample
