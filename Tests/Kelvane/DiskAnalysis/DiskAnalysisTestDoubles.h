#pragma once

#include "DomainModels/ScanSession.h"
#include "Kelvane/ScanPipeline/LiveScanRuntime.h"
#include "ScannerEngine/ScannerEngine.h"
#include "Support/Concurrency/AsyncChannel.h"
#include "Support/Date.h"
#include "Support/UUID.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kelvane::testing {

/// A scanner that records the roots it was asked for and never ends a scan.
class RecordingScanner final : public ScannerEngine {
public:
    ScanEventStream scan(const std::string& rootPath) const override {
        auto [producer, consumer] = AsyncChannel<ScanEvent>::make();
        const std::lock_guard lock(mutex_);
        roots_.push_back(rootPath);
        producers_.push_back(std::make_shared<ScanEventProducer>(std::move(producer)));
        return std::move(consumer);
    }

    std::vector<std::string> roots() const {
        const std::lock_guard lock(mutex_);
        return roots_;
    }

private:
    mutable std::mutex mutex_;
    mutable std::vector<std::string> roots_;
    mutable std::vector<std::shared_ptr<ScanEventProducer>> producers_;
};

/// A finished session of `rootPath`: 48,213 items, 12 GB, nothing inaccessible, 95 s long.
inline ScanSession sessionOf(std::string rootPath) {
    ScanSession session;
    session.id = UUID::random();
    session.rootPath = std::move(rootPath);
    session.startedAt = Date(763'637'400);
    session.finishedAt = Date(763'637'495);
    session.stats = {.scannedItemsCount = 48'213,
                     .inaccessibleItemsCount = 0,
                     .discoveredBytes = 12'000'000'000};
    return session;
}

/// A live scan that has counted `scanned` items of the `estimated` ones.
inline LiveScanRuntime countingRuntime(std::int64_t scanned,
                                       std::optional<std::int64_t> estimated) {
    LiveScanRuntime runtime;
    runtime.scannedItemsCount = scanned;
    runtime.estimatedItemsCount = estimated;
    return runtime;
}

} // namespace kelvane::testing
