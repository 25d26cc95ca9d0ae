#pragma once

#include "ActionsEngine/ActionsEngineType.h"
#include "ActionsEngine/AdministratorRemoval.h"
#include "ActionsEngine/ItemFileOperations.h"
#include "ActionsEngine/ItemFootprint.h"
#include "ActionsEngine/TrashRecycler.h"
#include "Platform/HomeDirectory.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kelvane {

/// Moves items to the Trash or deletes them permanently, one item after another, and answers
/// with one outcome per item. Holds only what it was given, so one engine serves any number of
/// threads at once.
///
/// Beyond taking what it is given: a high-risk root (isHighRiskCleanupRoot) is refused as
/// `permissionDenied`; existence is tested without following a final link, so a dangling link
/// is an item of its own; and each item is checked again just before it is moved or deleted
/// (the device and inode measured in validation), else it is reported missing and left alone.
class DefaultActionsEngine final : public ActionsEngineType, public ElevatedRemoving {
public:
    struct Dependencies {
        HomeDirectory home;
        /// The engine's own move to the Trash; the undo also finds the items' descriptions
        /// through it.
        std::shared_ptr<TrashRecycler> trash;
        /// Takes application bundles in the Applications folders, and items that `trash` was
        /// refused permission for.
        std::shared_ptr<WorkspaceRecycler> workspace;
        std::shared_ptr<const AdministratorRemoval> administratorRemoval;
    };

    /// One item that passed validation and waits for its removal.
    struct ValidatedPath {
        std::string path;
        ItemIdentity identity;
        ItemFootprint footprint;
    };

    using AdminExecutionResult = AdministratorRemoval::ExecutionResult;

    explicit DefaultActionsEngine(Dependencies dependencies);

    CleanupResult perform(CleanupActionKind action, const std::vector<std::string>& paths,
                          bool dryRun) const override;
    CleanupResult performWithPrecheck(CleanupActionKind action,
                                      const std::vector<std::string>& paths, bool dryRun,
                                      const CleanupPrecheck& precheck) const override;
    CleanupUndoResult undo(const std::vector<TrashUndoRecord>& records) const override;
    const ElevatedRemoving& elevatedRemover() const override { return *this; }

    CleanupResult
    removeWithAdministratorPrivileges(const std::vector<std::string>& paths) const override;

    bool isApplicationBundleInApplicationsFolder(std::string_view path) const;

private:
    class Request;

    Dependencies dependencies_;
};

} // namespace kelvane
