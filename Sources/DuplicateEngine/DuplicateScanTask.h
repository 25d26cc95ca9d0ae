#pragma once

#include "ScannerEngine/ScanTaskGroup.h"
#include "Support/Concurrency/AsyncChannel.h"
#include "Support/Concurrency/TaskPool.h"

#include <exception>
#include <stop_token>
#include <utility>

namespace kelvane::duplicateengine {

/// Starts one scan of a duplicate engine: `run(events, stop)` on a task of `pool` counted in
/// `tasks`, its stream finished normally when it returns and with its error when it throws. A
/// reader that stops reading requests the stop. Returns the reading end at once.
template <typename Event, typename Run>
typename AsyncChannel<Event>::Consumer startScanTask(TaskPool& pool, ScanTaskGroup& tasks,
                                                     Run run) {
    auto [producer, consumer] = AsyncChannel<Event>::make();
    const std::stop_token readerGone = producer.stopToken();
    pool.submit(readerGone, [membership = ScanTaskGroup::Membership(tasks), run = std::move(run),
                             events = std::move(producer)](std::stop_token stop) mutable {
        try {
            run(events, std::move(stop));
            events.finish();
        } catch (...) {
            events.finish(std::current_exception());
        }
    });
    return std::move(consumer);
}

} // namespace kelvane::duplicateengine
