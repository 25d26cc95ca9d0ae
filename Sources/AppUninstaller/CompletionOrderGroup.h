#pragma once

#include "Support/Concurrency/TaskPool.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>

namespace kelvane {

/// Runs `work(index)` for the indices 0 to count - 1 in order on `pool`, at most `width` at a
/// time, and hands each result to `take` on the calling thread in the order they finish. The next
/// index starts only after `take` returned. Once a stop is requested on `stop`, no further index
/// starts; those already started are still taken. A `work` that throws, or that the pool drops
/// unstarted, is counted as finished without a result. Returns when every started index is done.
template <typename Result>
void runInCompletionOrder(TaskPool& pool, std::size_t count, std::size_t width,
                          const std::stop_token& stop, std::function<Result(std::size_t)> work,
                          const std::function<void(Result)>& take) {
    struct Finished {
        std::mutex mutex;
        std::condition_variable changed;
        std::deque<std::optional<Result>> results;

        void deliver(std::optional<Result> result) {
            {
                const std::lock_guard lock(mutex);
                results.push_back(std::move(result));
            }
            changed.notify_one();
        }
    };
    // Delivers "no result" if its task is destroyed without having delivered one.
    struct Delivery {
        explicit Delivery(std::shared_ptr<Finished> into) : finished(std::move(into)) {}
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;
        ~Delivery() {
            if (!delivered)
                finished->deliver(std::nullopt);
        }
        std::shared_ptr<Finished> finished;
        bool delivered = false;
    };
    const auto finished = std::make_shared<Finished>();
    const auto start = [&](std::size_t index) {
        auto delivery = std::make_shared<Delivery>(finished);
        pool.submit([delivery, work, index](std::stop_token) {
            std::optional<Result> result;
            try {
                result = work(index);
            } catch (...) {
            }
            delivery->delivered = true;
            delivery->finished->deliver(std::move(result));
        });
    };
    std::size_t started = 0;
    for (; started < std::min(count, width); ++started)
        start(started);
    for (std::size_t taken = 0; taken < started; ++taken) {
        std::unique_lock lock(finished->mutex);
        finished->changed.wait(lock, [&] { return !finished->results.empty(); });
        std::optional<Result> result = std::move(finished->results.front());
        finished->results.pop_front();
        lock.unlock();
        if (result)
            take(std::move(*result));
        if (!stop.stop_requested() && started < count)
            start(started++);
    }
}

} // namespace kelvane
