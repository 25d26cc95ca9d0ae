#pragma once

#include "Support/Concurrency/AsyncChannel.h"
#include "Support/Concurrency/TaskPool.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace kelvane {

/// Runs `work(index, stopToken)` for the indices 0 to count - 1 in order on `pool`, at most
/// `width` at a time, and hands each result to `take` on the calling thread in the order they
/// finish; the next index starts after `take` returned. Each task's token is a child of `stop`,
/// so a stop requested there reaches the running tasks too; once it is requested no further
/// index starts, and results still arriving are taken. A task that throws, or that the pool drops
/// unstarted, counts as finished without a result. Returns when every started task is done.
template <typename Result>
void runTasksInCompletionOrder(TaskPool& pool, std::size_t count, std::size_t width,
                               const std::stop_token& stop,
                               const std::function<Result(std::size_t, std::stop_token)>& work,
                               const std::function<void(Result)>& take) {
    using Channel = AsyncChannel<std::optional<Result>>;
    // Sends "no result" when its task is destroyed without having sent one (dropped unstarted),
    // so the loop below never waits for a task that will not run.
    struct Delivery {
        explicit Delivery(std::shared_ptr<typename Channel::Producer> into)
            : producer(std::move(into)) {}
        Delivery(const Delivery&) = delete;
        Delivery& operator=(const Delivery&) = delete;
        ~Delivery() {
            if (!delivered)
                producer->send(std::nullopt);
        }
        std::shared_ptr<typename Channel::Producer> producer;
        bool delivered = false;
    };
    auto [producer, results] = Channel::make();
    const auto shared = std::make_shared<typename Channel::Producer>(std::move(producer));
    const auto start = [&](std::size_t index) {
        auto delivery = std::make_shared<Delivery>(shared);
        pool.submit(stop, [delivery, work, index](std::stop_token token) {
            std::optional<Result> result;
            try {
                result = work(index, token);
            } catch (...) {
            }
            delivery->delivered = true;
            delivery->producer->send(std::move(result));
        });
    };
    std::size_t started = 0;
    for (; started < std::min(count, width); ++started)
        start(started);
    for (std::size_t taken = 0; taken < started; ++taken) {
        std::optional<std::optional<Result>> result = results.next();
        if (!result)
            break;
        if (*result)
            take(std::move(**result));
        if (!stop.stop_requested() && started < count)
            start(started++);
    }
}

} // namespace kelvane
