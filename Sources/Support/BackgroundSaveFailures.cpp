/*
 * Keeps a vector with at most one failure per store, sorted by store name, behind a single mutex.
 * Outcomes enter through record, which runs the observer only when the list changed; readers get
 * copies.
 */
#include "Support/BackgroundSaveFailures.h"

#include <algorithm>

namespace kelvane {

BackgroundSaveFailures::BackgroundSaveFailures(std::function<Date()> clock)
    : clock_(std::move(clock)) {}

void BackgroundSaveFailures::record(std::string_view store, const SaveOutcome& outcome) {
    Observer observer;
    {
        const std::lock_guard lock(mutex_);
        const auto listed = std::find_if(entries_.begin(), entries_.end(),
                                         [&](const Entry& entry) { return entry.store == store; });
        if (!outcome) {
            if (listed == entries_.end())
                return;
            entries_.erase(listed);
        } else if (listed != entries_.end()) {
            // A repeat with the same reason changes nothing: the first failure's time and error
            // stay, and the observer does not run.
            if (listed->reason == outcome->reason)
                return;
            listed->reason = outcome->reason;
            listed->error = outcome->error;
            listed->failedAt = clock_();
        } else {
            // Inserting before the first greater name keeps the list sorted; with none greater,
            // the entry goes last.
            const auto place =
                std::find_if(entries_.begin(), entries_.end(),
                             [&](const Entry& entry) { return entry.store > store; });
            entries_.insert(place,
                            Entry{std::string(store), outcome->reason, clock_(), outcome->error});
        }
        // Copied under the lock but called after its release, so an observer can call entries()
        // without deadlocking on this mutex.
        observer = observer_;
    }
    if (observer)
        observer();
}

std::vector<BackgroundSaveFailures::Entry> BackgroundSaveFailures::entries() const {
    const std::lock_guard lock(mutex_);
    return entries_;
}

SaveOutcome BackgroundSaveFailures::latestFailureOf(std::string_view store) const {
    const std::lock_guard lock(mutex_);
    for (const Entry& entry : entries_)
        if (entry.store == store)
            return entry.failure();
    return std::nullopt;
}

void BackgroundSaveFailures::setObserver(Observer observer) {
    const std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

} // namespace kelvane
