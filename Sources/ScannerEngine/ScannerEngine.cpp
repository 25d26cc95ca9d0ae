#include "ScannerEngine/ScannerEngine.h"

namespace kelvane {

ScanEventStream startScanTask(TaskPool& pool,
                              std::function<void(ScanEventProducer&, std::stop_token)> scan) {
    auto [producer, consumer] = AsyncChannel<ScanEvent>::make();
    const std::stop_token readerGone = producer.stopToken();
    pool.submit(readerGone, [scan = std::move(scan),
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
