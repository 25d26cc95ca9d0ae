#pragma once

#include "DuplicateEngine/DuplicateFileRecord.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/Concurrency/TaskPool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <stop_token>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace kelvane::duplicateengine {

/// The sliding window both duplicate engines hash in: at most `width` files are read at once,
/// and a hasher takes the next file as soon as it finishes one, so the window stays full without
/// a round trip through the calling thread per file. The calling thread settles the outcomes one
/// at a time, in the order the files finish, taking them in batches: a hasher wakes it only once
/// a batch is waiting (or at an error or a hasher's end), and it looks for fewer on its own
/// every few milliseconds, so that small files cost no thread wake-up each.
template <typename Outcome>
class HashWindow {
public:
    /// Hashes `records` with `hashOne(record, stop)`, or `hashOne(record, index, stop)` with the
    /// record's index in `records` when it takes one, on `width` tasks of `pool` (each record is
    /// handed to it once, so it may move the record away); meanwhile runs
    /// `meanwhile()` on this thread, then hands every outcome to `settle`, calling
    /// `settledBatch()` after `meanwhile` and after each batch. Once `hashOne` or `meanwhile`
    /// throws or `stop` is requested, no further file starts and outcomes still arriving are
    /// dropped; the error (CancellationError for a stop) is rethrown after every hasher has
    /// returned.
    template <typename HashOne, typename Meanwhile, typename Settle, typename SettledBatch>
    static void run(std::vector<DuplicateFileRecord> records, std::size_t width, TaskPool& pool,
                    const std::stop_token& stop, HashOne hashOne, Meanwhile&& meanwhile,
                    Settle&& settle, SettledBatch&& settledBatch) {
        auto queue = std::make_shared<SharedQueue>();
        queue->records = std::move(records);
        std::size_t running = std::min(width, queue->records.size());
        for (std::size_t hasher = 0; hasher < running; ++hasher)
            start(queue, pool, stop, hashOne);
        std::exception_ptr error;
        try {
            meanwhile();
        } catch (...) {
            error = std::current_exception();
            queue->abandoned = true;
        }
        settledBatch();
        std::vector<Item> batch;
        batch.reserve(SharedQueue::roomForItems);
        while (running > 0) {
            queue->popBatch(batch);
            for (Item& item : batch) {
                if (std::holds_alternative<HasherEnded>(item)) {
                    --running;
                    continue;
                }
                if (error)
                    continue;
                if (auto* failure = std::get_if<std::exception_ptr>(&item))
                    error = *failure;
                else if (stop.stop_requested())
                    error = std::make_exception_ptr(CancellationError());
                else
                    settle(std::move(std::get<Outcome>(item)));
                if (error)
                    queue->abandoned = true;
            }
            settledBatch();
        }
        if (error)
            std::rethrow_exception(error);
    }

private:
    struct HasherEnded {};
    using Item = std::variant<Outcome, std::exception_ptr, HasherEnded>;

    /// The files the hashers share and the outcomes they hand back.
    struct SharedQueue {
        std::vector<DuplicateFileRecord> records;
        std::atomic<std::size_t> next = 0;
        /// Set by the calling thread once it has failed: no hasher starts another file.
        std::atomic<bool> abandoned = false;

        static constexpr std::size_t batchSize = 32;
        /// What each of the two item lists holds without growing: a batch and the outcomes that
        /// arrive while the calling thread is being woken.
        static constexpr std::size_t roomForItems = 4 * batchSize;
        static constexpr std::chrono::milliseconds lookInterval{4};

        SharedQueue() { items.reserve(roomForItems); }

        void push(Item item) {
            const bool makesUrgent = !std::holds_alternative<Outcome>(item);
            append([&] { items.push_back(std::move(item)); }, makesUrgent);
        }

        /// Moves every outcome of `held` in at once, in order; `held` is left empty.
        void pushAll(std::vector<Item>& held) {
            if (held.empty())
                return;
            append(
                [&] {
                    for (Item& item : held)
                        items.push_back(std::move(item));
                },
                false);
            held.clear();
        }

        /// Runs `appendItems` under the lock and wakes the calling thread when a batch is ready.
        template <typename AppendItems>
        void append(const AppendItems& appendItems, bool makesUrgent) {
            bool wake = false;
            {
                std::lock_guard lock(mutex);
                urgent = urgent || makesUrgent;
                appendItems();
                wake = waiting && isBatchReady();
            }
            if (wake)
                changed.notify_one();
        }

        /// Everything pushed so far into `batch`, once a batch is ready or something waited a
        /// look interval. The two lists trade places, and `batch` is emptied before the lock is
        /// taken: the hashers push into room made before, so that no allocation, nor the
        /// allocator's own locks, lengthens the time they hold this one.
        void popBatch(std::vector<Item>& batch) {
            batch.clear();
            std::unique_lock lock(mutex);
            waiting = true;
            while (!changed.wait_for(lock, lookInterval, [this] { return isBatchReady(); }) &&
                   items.empty()) {
            }
            waiting = false;
            urgent = false;
            batch.swap(items);
        }

        bool isBatchReady() const { return urgent || items.size() >= batchSize; }

        std::mutex mutex;
        std::condition_variable changed;
        std::vector<Item> items;
        /// An error or a hasher's end is pushed: the calling thread must see it now.
        bool urgent = false;
        bool waiting = false;
    };

    /// Reports a hasher's end exactly once, also when the pool drops the task without running
    /// it, so the calling thread never waits for it.
    class HasherEnd {
    public:
        explicit HasherEnd(std::shared_ptr<SharedQueue> queue) : queue_(std::move(queue)) {}
        HasherEnd(HasherEnd&& other) noexcept = default;
        HasherEnd& operator=(HasherEnd&&) = delete;
        ~HasherEnd() {
            if (queue_)
                queue_->push(HasherEnded{});
        }

        SharedQueue& queue() const { return *queue_; }
        void report() { std::exchange(queue_, nullptr)->push(HasherEnded{}); }

    private:
        std::shared_ptr<SharedQueue> queue_;
    };

    /// A hasher's outcomes of small files, handed over a few at a time: four hashers taking the
    /// window's lock for every small file wait on each other for it. Nothing is held longer
    /// than a moment: the held outcomes go before a file large enough to take a while is
    /// started, and once the first of them has waited a millisecond.
    class HeldOutcomes {
    public:
        explicit HeldOutcomes(SharedQueue& queue) : queue_(queue) { held_.reserve(mostHeld); }

        void add(Outcome outcome) {
            const std::chrono::steady_clock::time_point now = std::chrono::steady_clock::now();
            if (held_.empty())
                firstHeldAt_ = now;
            held_.emplace_back(std::move(outcome));
            if (held_.size() >= mostHeld || now - firstHeldAt_ >= longestHold)
                handOver();
        }

        /// Before hashing `record`: its outcome would come late.
        void handOverBefore(const DuplicateFileRecord& record) {
            if (record.sizeInBytes >= largeFileBytes)
                handOver();
        }

        void handOver() { queue_.pushAll(held_); }

    private:
        static constexpr std::size_t mostHeld = 8;
        static constexpr std::chrono::milliseconds longestHold{1};
        static constexpr std::int64_t largeFileBytes = 1 << 20;

        SharedQueue& queue_;
        std::vector<Item> held_;
        std::chrono::steady_clock::time_point firstHeldAt_;
    };

    template <typename HashOne>
    static Outcome hashAt(HashOne& hashOne, std::vector<DuplicateFileRecord>& records,
                          std::size_t index, const std::stop_token& stop) {
        if constexpr (std::is_invocable_v<HashOne&, DuplicateFileRecord&, std::size_t,
                                          const std::stop_token&>)
            return hashOne(records[index], index, stop);
        else
            return hashOne(records[index], stop);
    }

    /// How many files ahead a hasher has the processor fetch a record: the hashers take the
    /// files in turns, each record in memory the walk left it in, so one of them is about to
    /// take that file.
    static constexpr std::size_t recordsAhead = 4;

    static void prefetchRecord(const DuplicateFileRecord& record) {
        const auto* bytes = reinterpret_cast<const char*>(&record);
        for (std::size_t offset = 0; offset < sizeof record; offset += 64)
            __builtin_prefetch(bytes + offset);
    }

    template <typename HashOne>
    static void start(const std::shared_ptr<SharedQueue>& queue, TaskPool& pool,
                      const std::stop_token& stop, const HashOne& hashOne) {
        pool.submit(stop, [end = HasherEnd(queue), hashOne](std::stop_token taskStop) mutable {
            SharedQueue& shared = end.queue();
            HeldOutcomes held(shared);
            while (!shared.abandoned) {
                const std::size_t index = shared.next++;
                if (index >= shared.records.size())
                    break;
                if (index + recordsAhead < shared.records.size())
                    prefetchRecord(shared.records[index + recordsAhead]);
                held.handOverBefore(shared.records[index]);
                try {
                    held.add(hashAt(hashOne, shared.records, index, taskStop));
                } catch (...) {
                    held.handOver();
                    shared.push(std::current_exception());
                    break;
                }
            }
            held.handOver();
            end.report();
        });
    }
};

} // namespace kelvane::duplicateengine
