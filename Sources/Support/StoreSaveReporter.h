#pragma once

#include "Support/SaveFailure.h"

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

namespace kelvane {

/// The failure path every file-backed store shares: runs the store's saves, hands a failed one
/// back for the store to give its caller and keeps the latest outcome for the store's
/// diagnostics. The first failure after a success is logged as "<store> could not be saved:
/// <reason>", the success that ends a run of failures as "<store> saved again". May be used from
/// any thread.
class StoreSaveReporter {
public:
    /// Receives one message per call, without a line break.
    using Log = std::function<void(std::string_view message)>;

    /// `store` names the store in its log lines ("operation log").
    StoreSaveReporter(std::string store, Log log);

    /// Runs `write`, which replaces the store's file or throws; answers none when it returned,
    /// else the failure, logged.
    SaveOutcome save(const std::function<void()>& write);
    /// A save the store did not try because writing would destroy a file it cannot read nor set
    /// aside (the store logged why); answers the failure.
    SaveOutcome refuseOverUnreadableFile(const std::string& path);
    /// The failure of the latest save; none before the first save and after a successful one.
    SaveOutcome latestFailure() const;
    /// Tells `listener` the outcome of every later save; set before the store's first save.
    void setListener(SaveListener listener) { listener_ = std::move(listener); }

private:
    SaveOutcome remember(SaveOutcome outcome);

    std::string store_;
    Log log_;
    SaveListener listener_;
    mutable std::mutex mutex_;
    SaveOutcome latestFailure_;
};

} // namespace kelvane
