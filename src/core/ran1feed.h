// ran1's stream drawn ahead on a thread of its own.
//
// A computation that knows how many ran1 values its loops take, and in which order, can have
// them drawn by one producer thread while the loops consume them on others: the values are those
// ran1 gives in that order, so every loop sees exactly the deviates of the serial run, and ran1's
// state afterwards is the serial run's. The producer fills a ring; each reader holds a cursor,
// the position it reads next, and the producer never overwrites a value a cursor has not passed.
// A reader waits until the values it needs exist.
#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/progress.h"
#include "core/random.h"

class Ran1Feed {
public:
    // The producer starts at ran1's current state, with nothing yet to draw.
    Ran1Feed();
    // Waits for the producer to draw every value asked for (the loops have read them all), and
    // leaves ran1's state as after them: as after the serial run.
    ~Ran1Feed();
    Ran1Feed(const Ran1Feed&) = delete;
    Ran1Feed& operator=(const Ran1Feed&) = delete;

    // Asks for the next `draws` values of the stream for a loop read by `readers` threads:
    // returns the position of the first and the first of `readers` reader slots, each with its
    // cursor there. Called from one thread at a time.
    long long extend(long long draws, int readers, int& firstSlot);
    // The value at stream position p; p must be produced (waitFor) and not yet released.
    double at(long long p) const { return ring_[std::size_t(p) & mask_]; }
    // Moves slot r's cursor to p: positions before p may be overwritten.
    void release(int r, long long p);
    // Slot r reads nothing more (and may be handed out again).
    void done(int r);
    // Waits until position p exists; returns the number of positions produced.
    long long waitFor(long long p);
    // The number of values drawn so far.
    long long produced() const { return produced_.load(); }

    // Reader readers a feed has; a loop takes one per thread.
    static constexpr int maxSlots = 64;

private:
    void produce();
    long long lowestCursor() const;

    std::vector<double> ring_;
    std::size_t mask_;
    std::atomic<long long> cursors_[maxSlots];
    std::atomic<long long> limit_{0};
    std::atomic<long long> produced_{0};
    std::atomic<bool> stopping_{false};
    std::atomic<int> readersWaiting_{0};
    std::atomic<bool> producerWaiting_{false};
    std::mutex m_;
    std::condition_variable readerCv_, producerCv_;
    std::thread producer_;
};

// One reader of a Ran1Feed as a source of deviates: next() is ran1 at the reader's position. Its
// slot's cursor follows it as it reads; the loop marks the slot done at its end.
class Ran1FeedReader {
public:
    Ran1FeedReader(Ran1Feed& feed, int slot, long long start)
        : feed_(feed), slot_(slot), pos_(start), avail_(start) {}
    Ran1FeedReader(const Ran1FeedReader&) = delete;
    Ran1FeedReader& operator=(const Ran1FeedReader&) = delete;

    double next() {
        if (pos_ >= avail_) refill();
        return feed_.at(pos_++);
    }
    // floor(ran1 m): a position 0..m-1.
    int below(int m) { return int(next() * m); }
    long long position() const { return pos_; }
    // Continues at p (p >= the positions released so far).
    void seek(long long p) {
        pos_ = p;
        if (p < avail_) return;
        feed_.release(slot_, p);
        avail_ = p;
    }

private:
    void refill() {
        feed_.release(slot_, pos_);
        avail_ = feed_.waitFor(pos_);
    }

    Ran1Feed& feed_;
    int slot_;
    long long pos_, avail_;
};

// ---- Loops on a stretch of the feed ----

// The part of a feed one loop reads: `draws` positions from start on, through reader slots
// firstSlot .. firstSlot + readers - 1, one per thread.
struct Ran1Stretch {
    Ran1Feed* feed = nullptr;
    long long start = 0;
    int firstSlot = 0;
    int readers = 1;
    Ran1Stretch(Ran1Feed& f, long long draws, int threads) : feed(&f), readers(threads) {
        start = f.extend(draws, threads, firstSlot);
    }
    // The loop reads nothing more: its slots no longer hold the producer back.
    void finish() const {
        for (int k = 0; k < readers; ++k) feed->done(firstSlot + k);
    }
};

// Threads for the replicates of a bootstrap and the judges of a permutation loop on a feed.
int feedWorkers();

// Replicates j = 1..count of drawsEach ran1 values each, fn(j, source) drawing them from source
// (source.next(), source.below(m)). Without a feed (nullptr) they run in order on this
// thread from ran1 itself, progress called every progressInterval replicates. With a feed,
// blocks of replicates run on feedWorkers() threads, replicate j reading its values from the
// feed's stretch at (j - 1) drawsEach: the same values. fn must write only to replicate j's own
// results.
template <class Fn>
void forEachReplicate(Ran1Feed* feed, int count, long long drawsEach, Fn&& fn,
                      const Progress& progress = {}) {
    if (!feed) {
        Ran1Stream source;
        for (int j = 1; j <= count; ++j) {
            if (j % progressInterval == 0) reportProgress(progress, j, count);
            fn(j, source);
        }
        return;
    }
    if (count <= 0) return;
    const Ran1Stretch s(*feed, count * drawsEach, feedWorkers());
    const Ran1Stretch* stretch = &s;
    // Blocks of about 2^16 values, claimed in order.
    const int block = int(std::max<long long>(1, 65536 / std::max(1LL, drawsEach)));
    std::mutex claim;
    int next = 1;
    std::vector<std::thread> workers;
    for (int w = 0; w < stretch->readers; ++w)
        workers.emplace_back([&, w] {
            Ran1FeedReader source(*stretch->feed, stretch->firstSlot + w, stretch->start);
            for (;;) {
                int from;
                {
                    const std::lock_guard<std::mutex> lock(claim);
                    from = next;
                    next += block;
                    if (from <= count) source.seek(stretch->start + (from - 1) * drawsEach);
                }
                if (from > count) break;
                const int to = std::min(count, from + block - 1);
                for (int j = from; j <= to; ++j) fn(j, source);
            }
            stretch->feed->done(stretch->firstSlot + w);
        });
    for (std::thread& t : workers) t.join();
}

// Counts of a permutation loop: the permutations that were valid and those that counted.
struct ShuffleCounts {
    long long valid = 0, count = 0;
};

// nperm shuffles of items[0..n-1], each going on from the order the last one left: for the
// 1-based positions i = n down to 3, position i is exchanged with position floor(ran1 i) + 1
// (positions 1 and 2 stay in the first group). After each, code = stat(items, scratch) judges
// the permutation from items[0..keep-1]: 0 not valid, 1 valid, 2 valid and counted; scratch is a
// work vector of the thread. Without a feed everything runs here from ran1 itself (its state
// written back every progressInterval shuffles, before progress is called). With one, this
// thread shuffles with the feed's values while feedWorkers() threads judge copies of
// items[0..keep-1]; the counts are the same.
template <class T, class Stat>
ShuffleCounts forEachShuffle(Ran1Feed* feed, T* items, int n, int nperm, int keep, const Stat& stat,
                             const Progress& progress = {}) {
    ShuffleCounts c;
    std::vector<double> scratch;
    auto tally = [](ShuffleCounts& to, int code) {
        to.valid += code != 0;
        to.count += code == 2;
    };
    if (!feed) {
        for (int done = 0; done < nperm;) {
            const int last = std::min(nperm, done + progressInterval);
            {
                Ran1Stream random;
                for (; done < last; ++done) {
                    ran1Shuffle(items, n, 3, random);
                    tally(c, stat(items, scratch));
                }
            }
            if (done % progressInterval == 0) reportProgress(progress, done, nperm);
        }
        return c;
    }
    if (nperm <= 0) return c;
    const Ran1Stretch s(*feed, permutationDraws(n, nperm), 1);
    const Ran1Stretch* stretch = &s;
    // Copies of the judged part pass from this thread to the judges through a few buffers, each
    // holding the copies of several permutations when they are short.
    const int judges = feedWorkers();
    const int nbuf = 2 * judges + 2;
    const int per = std::max(1, 65536 / std::max(1, keep));
    std::vector<std::vector<T>> buffers(static_cast<std::size_t>(nbuf),
                                        std::vector<T>(static_cast<std::size_t>(keep) * per));
    std::vector<int> sizes(static_cast<std::size_t>(nbuf), 0);
    std::vector<int> filled, empty;
    for (int b = 0; b < nbuf; ++b) empty.push_back(b);
    std::size_t head = 0;  // filled[head..] wait to be judged, in order
    bool closed = false;
    std::mutex m;
    std::condition_variable hasFilled, hasEmpty;
    std::vector<ShuffleCounts> counts(static_cast<std::size_t>(judges));
    std::vector<std::thread> threads;
    for (int w = 0; w < judges; ++w)
        threads.emplace_back([&, w] {
            std::vector<double> work;
            for (;;) {
                int b;
                {
                    std::unique_lock<std::mutex> lock(m);
                    hasFilled.wait(lock, [&] { return head < filled.size() || closed; });
                    if (head == filled.size()) return;
                    b = filled[head++];
                }
                const T* copies = buffers[std::size_t(b)].data();
                for (int j = 0; j < sizes[std::size_t(b)]; ++j)
                    tally(counts[std::size_t(w)], stat(copies + std::size_t(j) * keep, work));
                {
                    const std::lock_guard<std::mutex> lock(m);
                    empty.push_back(b);
                }
                hasEmpty.notify_one();
            }
        });
    {
        Ran1FeedReader random(*stretch->feed, stretch->firstSlot, stretch->start);
        for (int k = 0; k < nperm;) {
            int b;
            {
                std::unique_lock<std::mutex> lock(m);
                hasEmpty.wait(lock, [&] { return !empty.empty(); });
                b = empty.back();
                empty.pop_back();
            }
            const int take = std::min(per, nperm - k);
            for (int j = 0; j < take; ++j, ++k) {
                ran1Shuffle(items, n, 3, random);
                std::copy(items, items + keep,
                          buffers[std::size_t(b)].begin() + std::ptrdiff_t(j) * keep);
            }
            sizes[std::size_t(b)] = take;
            {
                const std::lock_guard<std::mutex> lock(m);
                if (head == filled.size()) {
                    filled.clear();
                    head = 0;
                }
                filled.push_back(b);
            }
            hasFilled.notify_one();
        }
    }
    stretch->finish();
    {
        const std::lock_guard<std::mutex> lock(m);
        closed = true;
    }
    hasFilled.notify_all();
    for (std::thread& t : threads) t.join();
    for (const ShuffleCounts& w : counts) {
        c.valid += w.valid;
        c.count += w.count;
    }
    return c;
}
