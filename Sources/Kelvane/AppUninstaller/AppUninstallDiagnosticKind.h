#pragma once

namespace kelvane {

/// The uninstall outcomes reported to the crash-reporting client.
enum class AppUninstallDiagnosticKind {
    previewPermissionDenied,
    applyPermissionDenied,
    partialSuccess,
    previewFailed,
    applyFailed,
    applyElevatedSucceeded,
    applyElevatedFailed
};

} // namespace kelvane
