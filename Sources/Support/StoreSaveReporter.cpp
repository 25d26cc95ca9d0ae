/*
 * Turns a store's write into an outcome: save and refuseOverUnreadableFile both end in remember,
 * which keeps it under the mutex, then tells the listener.
 */
#include "Support/StoreSaveReporter.h"

#include "Support/StoreFiles.h"
#include "Support/UnreadableStoreFileError.h"

#include <fmt/format.h>

#include <exception>
#include <utility>

namespace kelvane {

StoreSaveReporter::StoreSaveReporter(std::string store, Log log)
    : store_(std::move(store)), log_(std::move(log)) {}

SaveOutcome StoreSaveReporter::save(const std::function<void()>& write) {
    // Read before the write, because remember replaces the outcome that decides what is logged.
    const bool failedBefore = latestFailure().has_value();
    try {
        write();
    } catch (const std::exception& error) {
        // A disk that stays full fails every save; the first failure tells it.
        if (!failedBefore)
            log_(fmt::format("{} could not be saved: {}", store_, error.what()));
        return remember(SaveFailure{failureDescription(error), std::current_exception()});
    }
    if (failedBefore)
        log_(fmt::format("{} saved again", store_));
    return remember(std::nullopt);
}

// A refusal counts as a failure: a failing save after it logs nothing, a successful one logs
// "saved again".
SaveOutcome StoreSaveReporter::refuseOverUnreadableFile(const std::string& path) {
    const UnreadableStoreFileError error(path);
    return remember(SaveFailure{error.what(), std::make_exception_ptr(error)});
}

SaveOutcome StoreSaveReporter::latestFailure() const {
    const std::lock_guard lock(mutex_);
    return latestFailure_;
}

SaveOutcome StoreSaveReporter::remember(SaveOutcome outcome) {
    {
        const std::lock_guard lock(mutex_);
        latestFailure_ = outcome;
    }
    // Runs after the lock is released; a listener that calls latestFailure() would otherwise
    // deadlock.
    if (listener_)
        listener_(outcome);
    return outcome;
}

} // namespace kelvane
