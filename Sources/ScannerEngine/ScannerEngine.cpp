#include "ScannerEngine/ScannerEngine.h"

namespace kelvane {

std::optional<ScanEventStream>
ScannerEngine::scanWithFileSink(const std::string&, std::shared_ptr<FileNodeSink>) const {
    return std::nullopt;
}

ScanEventStream startScanTask(TaskPool& pool, ScanTaskGroup& group,
                              std::function<void(ScanEventProducer&, std::stop_token)> scan) {
    auto [producer, consumer] = AsyncChannel<ScanEvent>::make();
    const std::stop_token readerGone = producer.stopToken();
    // The membership ends only when the task's closure goes, after `scan` has returned: a
    // reader that has seen the stream's end may destroy the engine, which then waits for it.
    pool.submit(readerGone, [membership = ScanTaskGroup::Membership(group), scan = std::move(scan),
                             events = std::move(producer)](std::stop_token stopToken) mutable {
        try {
            scan(events, std::move(stopToken));
        } catch (...) {
            events.finish(std::current_exception());
        }
    });
    return std::move(consumer);
}

} // namespace kelvane
