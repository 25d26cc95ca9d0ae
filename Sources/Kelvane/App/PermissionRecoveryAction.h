#pragma once

#include <functional>
#include <optional>
#include <string>

#ifndef Q_MOC_RUN
#include "DomainModels/PermissionActionStep.h"
#include "DomainModels/PermissionWorkflowContext.h"
#endif

namespace kelvane {

/// What a permission recovery step can do, each answering whether it did something. The view
/// model fills it from its slices; tests give their own.
struct PermissionRecoveryHandlers {
    /// The real home folder, standardised.
    std::string home;
    /// The scan's grant of the whole home folder.
    std::function<bool()> requestHomeFolderAccess;
    /// The custom scan folder picker, starting at the folder when there is one.
    std::function<bool(const std::optional<std::string>& initialPath)> chooseCustomScanFolder;
    /// The uninstaller's folder steps (inventory, removal, leftovers).
    std::function<void(PermissionWorkflowContext, const std::optional<std::string>& folder)>
        chooseUninstallerFolder;
    std::function<void(const std::optional<std::string>& folder)> requestDevCleanupFolderAccess;
    std::function<void(const std::optional<std::string>& folder)> chooseFolderForAccessDiagnostics;
    std::function<bool()> openAppManagement;
    std::function<bool()> openPrivacySecurity;
    std::function<void()> refreshInstalledAppInventory;
    std::function<void()> refreshAppUninstaller;
    std::function<void()> refreshAppUninstallAccess;
    std::function<void()> refreshDevCleanupAccessAndProfiles;
    std::function<void()> refreshPermissionDiagnostics;
    /// Shows the path in the file manager; false when it does not exist.
    std::function<bool(const std::string& path)> revealInFileManager;
};

/// Carries out the step's mechanism for the workflow and answers whether it did something:
/// pickers and re-checks answer true, the settings openers whether they opened, a manual step
/// whether its folder could be shown.
bool performPermissionRecoveryAction(const PermissionRecoveryHandlers& handlers,
                                     const PermissionActionStep& step,
                                     PermissionWorkflowContext workflow);

} // namespace kelvane
