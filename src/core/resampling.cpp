#include "core/resampling.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "core/numtext.h"

namespace {

bool readWholeNumber(const QString& text, int lo, int hi, const QString& what, int& n,
                     QString& error) {
    double v = 0.0;
    if (tryStrToFloat(text, v) && v == std::floor(v) && v >= lo && v <= hi) {
        n = int(v);
        return true;
    }
    error = QStringLiteral("%1 must be a whole number from %2 to %3").arg(what).arg(lo).arg(hi);
    return false;
}

}  // namespace

bool readBootCount(const QString& text, int& n, QString& error) {
    return readWholeNumber(text, minBootN, maxBootN, QStringLiteral("Bootstrap N"), n, error);
}

bool readPermutationCount(const QString& text, int& n, QString& error) {
    return readWholeNumber(text, minPermutationN, maxPermutationN, QStringLiteral("Permutation N"),
                           n, error);
}

PercentilePositions bootPositions(int nboot) {
    const long double b1 = (long double)nboot + 1.0L;
    return {int(std::floor(b1 * 0.025L)), int(std::floor(b1 * 0.975L))};
}

ChunkSeeds chunkSeedsFromRan1() {
    ChunkSeeds seeds{};
    Ran1Stream rng;
    for (std::uint32_t& s : seeds) s = std::uint32_t(rng.next() * 4294967296.0);
    return seeds;
}

ChunkSeeds chunkSeedsFromRtl() {
    ChunkSeeds seeds{};
    Mt19937& g = rtlEngine();
    for (std::uint32_t& s : seeds) s = g();
    return seeds;
}

void runChunks(int total, const ChunkSeeds& seeds, const ChunkBody& body, const Progress& progress,
               long long offset, long long progressTotal) {
    if (total <= 0) return;
    std::atomic<long long> done{0};
    std::atomic<int> next{0};
    // Progress at every multiple of progressInterval passed, in order, as a serial loop gives it.
    long long reported = 0;
    const auto report = [&] {
        const long long now = done.load();
        while (reported + progressInterval <= now) {
            reported += progressInterval;
            reportProgress(progress, offset + reported, progressTotal);
        }
    };
    const auto work = [&] {
        for (int c; (c = next.fetch_add(1)) < resamplingChunks;) {
            const auto [first, last] = chunkRange(total, c);
            ChunkGenerator g(seeds[std::size_t(c)]);
            body(c, first, last, g, done);
        }
    };
    const int threads =
        std::clamp(int(std::thread::hardware_concurrency()), 1, std::min(resamplingChunks, total));
    if (threads == 1) {
        // One block at a time in this thread, progress between blocks.
        for (int c = 0; c < resamplingChunks; ++c) {
            const auto [first, last] = chunkRange(total, c);
            ChunkGenerator g(seeds[std::size_t(c)]);
            body(c, first, last, g, done);
            report();
        }
        return;
    }
    std::mutex m;
    std::condition_variable cv;
    int running = threads;
    std::vector<std::thread> pool;
    pool.reserve(std::size_t(threads));
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            work();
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
            report();
            lock.lock();
        }
    }
    for (std::thread& th : pool) th.join();
    report();
}
