#include "core/resampling.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/parallel.h"

bool readIntegerCount(const QString& text, int& n, QString& error) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok) {
        error = QStringLiteral("'%1' is not a valid integer value").arg(text);
        return false;
    }
    n = v;
    return true;
}

bool readWholeCount(const QString& text, int lo, int hi, const QString& what, int& n,
                    QString& error, const QString& refusal) {
    int v = 0;
    if (!readIntegerCount(text, v, error)) return false;
    if (v < lo || v > hi) {
        error = !refusal.isEmpty() ? refusal
                                   : QStringLiteral("%1 must be a whole number from %2 to %3")
                                         .arg(what)
                                         .arg(lo)
                                         .arg(hi);
        return false;
    }
    n = v;
    return true;
}

bool readBootCount(const QString& text, int& n, QString& error) {
    return readWholeCount(text, minBootN, maxBootN, QStringLiteral("Bootstrap N"), n, error);
}

bool readPermutationCount(const QString& text, int& n, QString& error) {
    return readWholeCount(text, minPermutationN, maxPermutationN, QStringLiteral("Permutation N"),
                          n, error);
}

bool readPermutationCountFromZero(const QString& text, int& n, QString& error) {
    return readWholeCount(text, 0, maxPermutationN, QStringLiteral("Permutation N"), n, error);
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
    // Progress at every multiple of progressInterval passed, in order, as a serial loop gives it.
    long long reported = 0;
    const auto report = [&] {
        const long long now = done.load();
        while (reported + progressInterval <= now) {
            reported += progressInterval;
            reportProgress(progress, offset + reported, progressTotal);
        }
    };
    runTasks(
        resamplingChunks,
        [&](int c) {
            const auto [first, last] = chunkRange(total, c);
            ChunkGenerator g(seeds[std::size_t(c)]);
            body(c, first, last, g, done);
        },
        report, taskThreads(total));
}
