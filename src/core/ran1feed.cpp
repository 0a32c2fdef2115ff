#include "core/ran1feed.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "core/parallel.h"

namespace {

// 2^21 values (16 MB): readers that fall behind by less than this keep the producer going.
constexpr int ringBits = 21;
// Values drawn between two publications of the produced count.
constexpr long long feedBatch = 4096;
// The cursor of a free slot.
constexpr long long freeSlot = LLONG_MAX;
// Looks a waiting reader takes before it sleeps until woken (a tenth of a second or more).
constexpr int lookLimit = 5000;
// Checks the producer makes, when the readers hold it back, before it sleeps until woken.
constexpr int spinLimit = 2000;

// A short pause of a spinning thread; now and then it lets another thread run.
void pauseBriefly(int spin) {
    if (spin % 64 == 63) {
        std::this_thread::yield();
    } else {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
}

}  // namespace

int feedWorkers() {
    // The producer and the thread that shuffles or waits take two; the Mann-Whitney loop may
    // run beside them.
    return std::clamp(usableCpus() - 3, 1, 4);
}

Ran1Feed::Ran1Feed() : ring_(std::size_t(1) << ringBits), mask_((std::size_t(1) << ringBits) - 1) {
    for (auto& c : cursors_) c.store(freeSlot);
    producer_ = std::thread([this] { produce(); });
}

Ran1Feed::~Ran1Feed() {
    stopping_.store(true);
    for (auto& c : cursors_) c.store(freeSlot);
    {
        const std::lock_guard<std::mutex> lock(m_);
        producerCv_.notify_all();
    }
    producer_.join();
}

long long Ran1Feed::extend(long long draws, int readers, int& firstSlot) {
    const long long start = limit_.load();
    // The first run of free slots long enough (one loop runs at a time: slots 0.. are free).
    readers = std::clamp(readers, 1, maxSlots);
    firstSlot = 0;
    for (int k = 0, run = 0; k < maxSlots; ++k) {
        run = cursors_[k].load() == freeSlot ? run + 1 : 0;
        if (run == readers) {
            firstSlot = k - readers + 1;
            break;
        }
    }
    for (int k = 0; k < readers; ++k) cursors_[firstSlot + k].store(start);
    limit_.store(start + std::max(0LL, draws));
    const std::lock_guard<std::mutex> lock(m_);
    producerCv_.notify_all();
    return start;
}

long long Ran1Feed::lowestCursor() const {
    long long low = freeSlot;
    for (const auto& c : cursors_) low = std::min(low, c.load());
    return low;
}

void Ran1Feed::release(int r, long long p) {
    cursors_[r].store(p);
    if (producerWaiting_.load()) {
        const std::lock_guard<std::mutex> lock(m_);
        producerCv_.notify_all();
    }
}

void Ran1Feed::done(int r) {
    release(r, freeSlot);
}

long long Ran1Feed::waitFor(long long p) {
    long long have = produced_.load(std::memory_order_acquire);
    if (have > p) return have;
    // A reader waits by looking now and then, spinning briefly and then napping, so that the
    // producer never has to wake it: a wake-up costs the producer more than a batch of values.
    for (int look = 0; look < lookLimit; ++look) {
        if (look < 64) {
#if defined(__x86_64__) || defined(__i386__)
            __builtin_ia32_pause();
#endif
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        if ((have = produced_.load(std::memory_order_acquire)) > p) return have;
    }
    std::unique_lock<std::mutex> lock(m_);
    ++readersWaiting_;
    while ((have = produced_.load(std::memory_order_acquire)) <= p)
        readerCv_.wait_for(lock, std::chrono::milliseconds(10));
    --readersWaiting_;
    return have;
}

void Ran1Feed::produce() {
    Ran1Stream random;  // ran1's state, written back when the producer ends
    const long long ring = (long long)(mask_) + 1;
    // The end of what may be drawn now: what was asked for, and a ring's length past the lowest
    // cursor.
    const auto limitNow = [&] {
        const long long low = lowestCursor();
        const long long asked = limit_.load();
        return low == freeSlot ? asked : std::min(asked, low + ring);
    };
    for (long long p = 0;;) {
        long long limit = limitNow();
        for (int spin = 0; p >= limit && spin < spinLimit && !stopping_.load(); ++spin) {
            pauseBriefly(spin);
            limit = limitNow();
        }
        if (p >= limit) {
            std::unique_lock<std::mutex> lock(m_);
            producerWaiting_.store(true);
            if (p >= limitNow()) {
                if (stopping_.load() && p >= limit_.load()) break;
                producerCv_.wait_for(lock, std::chrono::milliseconds(10));
            }
            producerWaiting_.store(false);
            continue;
        }
        const long long end = std::min(limit, p + feedBatch);
        for (; p < end; ++p) ring_[std::size_t(p) & mask_] = random.next();
        produced_.store(p, std::memory_order_release);
        if (readersWaiting_.load() > 0) {
            const std::lock_guard<std::mutex> lock(m_);
            readerCv_.notify_all();
        }
    }
}
