/*
 * Turns a permission recovery step into a call on one of the supplied handlers. The step's
 * mechanism decides first; for choosing a folder and for re-checking, the workflow then selects
 * the handler. A handler that is reached must be set, since calling an empty std::function throws.
 */
#include "Kelvane/App/PermissionRecoveryAction.h"

#include "DomainModels/FileSystemAccessScope.h"

namespace kelvane {

namespace {

using Workflow = PermissionWorkflowContext;

// Void handlers count as having done something, so their branches answer true; the scan branches
// pass on the handler's own answer, which can be false.
bool chooseFolder(const PermissionRecoveryHandlers& handlers, const PermissionActionStep& step,
                  Workflow workflow) {
    const std::optional<std::string>& root = step.recommendedRootPath;
    switch (workflow) {
    case Workflow::scan:
        // The whole-home grant needs a recommended root that passes this check against the home
        // folder. Any other root, or none, goes to the custom picker.
        if (root && FileSystemAccessScope::contains(*root, handlers.home))
            return handlers.requestHomeFolderAccess();
        return handlers.chooseCustomScanFolder(root);
    case Workflow::appInventory:
    case Workflow::appUninstallApply:
    case Workflow::removedLeftovers:
        handlers.chooseUninstallerFolder(workflow, root);
        return true;
    case Workflow::devCleanup:
        handlers.requestDevCleanupFolderAccess(root);
        return true;
    // A review belongs to no single feature, so it leaves the switch for the general diagnostics
    // picker.
    case Workflow::permissionsReview:
        break;
    }
    handlers.chooseFolderForAccessDiagnostics(root);
    return true;
}

bool recheck(const PermissionRecoveryHandlers& handlers, Workflow workflow) {
    switch (workflow) {
    case Workflow::appInventory:
        handlers.refreshInstalledAppInventory();
        return true;
    case Workflow::appUninstallApply:
        handlers.refreshAppUninstaller();
        return true;
    case Workflow::removedLeftovers:
        handlers.refreshAppUninstallAccess();
        return true;
    case Workflow::devCleanup:
        handlers.refreshDevCleanupAccessAndProfiles();
        return true;
    // These two have no refresh of their own and share the general diagnostics one.
    case Workflow::scan:
    case Workflow::permissionsReview:
        break;
    }
    handlers.refreshPermissionDiagnostics();
    return true;
}

} // namespace

bool performPermissionRecoveryAction(const PermissionRecoveryHandlers& handlers,
                                     const PermissionActionStep& step,
                                     PermissionWorkflowContext workflow) {
    switch (step.mechanism) {
    case PermissionGrantMechanism::chooseFolder:
        return chooseFolder(handlers, step, workflow);
    case PermissionGrantMechanism::appManagement:
        return handlers.openAppManagement();
    case PermissionGrantMechanism::fullDiskAccess:
        return handlers.openPrivacySecurity();
    case PermissionGrantMechanism::recheck:
        return recheck(handlers, workflow);
    case PermissionGrantMechanism::manualFallback:
        break;
    }
    // Without a recommended root the answer is false and the file manager is not called.
    return step.recommendedRootPath && handlers.revealInFileManager(*step.recommendedRootPath);
}

} // namespace kelvane
