#pragma once

#include "Support/Date.h"
#include "Support/UUID.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// How an uninstall removed the application.
enum class AppUninstallCompletionOutcome { movedToTrash, deletedPermanently, elevatedRemoved };

/// The result banner of a finished uninstall.
struct AppUninstallCompletionState {
    UUID id;
    std::string appName;
    std::string bundlePath;
    std::int64_t freedBytes = 0;
    std::int64_t removedItemsCount = 0;
    AppUninstallCompletionOutcome outcome = AppUninstallCompletionOutcome::movedToTrash;
    std::int64_t leftoverBytes = 0;
    std::int64_t leftoverCount = 0;
    std::optional<std::string> leftoverAppID;
    std::optional<UUID> undoToastID;
    Date completedAt;

    friend bool operator==(const AppUninstallCompletionState&,
                           const AppUninstallCompletionState&) = default;
};

/// What an uninstall that removed only part of its plan left behind.
struct AppUninstallPartialSuccessState {
    std::string appName;
    std::int64_t remainingCount = 0;
    std::int64_t remainingBytes = 0;

    friend bool operator==(const AppUninstallPartialSuccessState&,
                           const AppUninstallPartialSuccessState&) = default;
};

} // namespace kelvane
