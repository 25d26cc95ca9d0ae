#pragma once

#include "Support/Date.h"
#include "Support/SaveFailure.h"

#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// The names under which the stores that write in the background report, as the diagnostics
/// write them.
namespace backgroundStore {
inline constexpr std::string_view diskMapCache = "diskMapCache";
inline constexpr std::string_view mcpAuditLog = "mcpAuditLog";
inline constexpr std::string_view uninstallerFootprintHints = "uninstallerFootprintHints";
inline constexpr std::string_view uninstallerPathSizes = "uninstallerPathSizes";
} // namespace backgroundStore

/// The latest failed save of each store that writes in the background, where no user action
/// waits for the outcome (the disk-map cache, the uninstaller's caches, the MCP audit log): the
/// stores' callers hand every outcome here, and the diagnostics show what is listed. A store's
/// later successful save takes it off the list. The stores log their failures themselves.
/// Every member may be called from any thread.
class BackgroundSaveFailures {
public:
    struct Entry {
        /// The store's name as the diagnostics write it ("diskMapCache").
        std::string store;
        std::string reason;
        Date failedAt;
        /// The error, worded where it is shown; none for a failure no error tells.
        std::exception_ptr error{};

        SaveFailure failure() const { return {reason, error}; }

        friend bool operator==(const Entry& lhs, const Entry& rhs) {
            return lhs.store == rhs.store && lhs.reason == rhs.reason &&
                   lhs.failedAt == rhs.failedAt;
        }
    };
    /// Runs after every change of the list, on the thread that recorded it, with no lock held.
    using Observer = std::function<void()>;

    explicit BackgroundSaveFailures(std::function<Date()> clock = Date::now);

    /// What a save of `store` answered: a failure lists it (with the time now), a success takes
    /// it off the list.
    void record(std::string_view store, const SaveOutcome& outcome);
    /// The stores whose latest save failed, by name.
    std::vector<Entry> entries() const;
    /// The latest failure of `store`, none while its latest save succeeded.
    SaveOutcome latestFailureOf(std::string_view store) const;
    /// Replaces the observer; none stops observing.
    void setObserver(Observer observer);

private:
    std::function<Date()> clock_;
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    Observer observer_;
};

} // namespace kelvane
