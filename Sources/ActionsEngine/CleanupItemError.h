#pragma once

#include "ActionsEngine/CleanupErrorDiagnostics.h"
#include "ActionsEngine/CleanupErrorReason.h"
#include "Support/RecordFields.h"

#include <optional>
#include <string>

namespace kelvane {

/// One item an operation failed to complete. `message` is shown to the user unchanged;
/// `diagnostics` is present only when a platform error lay behind the failure.
struct CleanupItemError {
    std::string path;
    CleanupErrorReason reason = CleanupErrorReason::unknown;
    std::string message;
    std::optional<CleanupErrorDiagnostics> diagnostics;

    friend bool operator==(const CleanupItemError&, const CleanupItemError&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"path", &CleanupItemError::path},
            Field{"reason", &CleanupItemError::reason},
            Field{"message", &CleanupItemError::message},
            Field{"diagnostics", &CleanupItemError::diagnostics},
        };
    }
};

} // namespace kelvane
