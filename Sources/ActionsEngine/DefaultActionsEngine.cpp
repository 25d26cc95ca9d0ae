/*
 * Runs a cleanup request through validation, removal and accounting, and passes undo and elevated
 * removal on to the injected dependencies. Each call builds its own Request, which holds all the
 * changing state, so the engine itself is only read. Validation turns every path into either an
 * error or a ValidatedPath; application bundles may then go to the workspace recycler as one
 * batch, and the others are removed one by one. The record functions collect the outcomes, from
 * which the freed bytes are worked out at the end.
 */
#include "ActionsEngine/DefaultActionsEngine.h"

#include "ActionsEngine/CleanupErrorClassification.h"
#include "ActionsEngine/CleanupPaths.h"
#include "ActionsEngine/TrashRestore.h"

namespace kelvane {

/// The counters and lists of one call of performWithPrecheck.
class DefaultActionsEngine::Request {
public:
    // The dependencies are held by reference, so a Request must not outlive its engine; both
    // callers create it and run it within one expression.
    Request(const Dependencies& dependencies, CleanupActionKind action,
            const CleanupPrecheck& precheck)
        : dependencies_(dependencies), action_(action), precheck_(precheck) {}

    // Good for one run, since the result is moved out at the end. A dry run validates and then
    // counts each valid item as a success, without consulting the precheck, touching the item or
    // creating an undo record.
    CleanupResult run(const std::vector<std::string>& paths, bool dryRun) {
        const std::vector<std::string> candidates = normalizedCleanupPaths(paths);
        // Counted after normalisation: "/a", " /a " and an empty string make one attempted item,
        // not three.
        result_.attemptedItemsCount = static_cast<std::int64_t>(candidates.size());
        result_.successfulPaths.reserve(candidates.size());
        result_.itemErrors.reserve(candidates.size());
        result_.undoRecords.reserve(candidates.size());
        std::vector<ValidatedPath> batch;
        std::vector<ValidatedPath> regular;
        for (const std::string& candidate : candidates) {
            auto item = validated(candidate);
            if (!item)
                continue;
            if (dryRun)
                recordSuccess(*item);
            else if (belongsToWorkspaceBatch(item->path))
                batch.push_back(std::move(*item));
            else
                regular.push_back(std::move(*item));
        }
        // The batch goes before the regular items, so outcomes can differ from input order: for a
        // plain file followed by a batched bundle, the bundle is recorded first.
        recycleBatch(batch);
        for (const ValidatedPath& item : regular)
            removeRegular(item);
        // Judged over the whole request: the names of one file may lie in several items.
        result_.estimatedFreedBytes = freedBytes(validatedFootprints_);
        // Vetoed, changed and failed items count in the estimate above but not here, because only
        // recordSuccess adds to the removed footprints.
        result_.successfulFreedBytes = freedBytes(removedFootprints_);
        result_.linkedFilesLeftBehind = linkedFilesLeftBehind(removedFootprints_);
        return std::move(result_);
    }

private:
    std::optional<ValidatedPath> validated(const std::string& candidate) {
        // The two refusals come before any look at the item, so a home folder or a system root is
        // turned down without its whole tree being measured.
        if (isHighRiskCleanupRoot(candidate, dependencies_.home.path())) {
            result_.itemErrors.push_back({candidate, CleanupErrorReason::permissionDenied,
                                          "Refused high-risk root: " + candidate, std::nullopt});
            return std::nullopt;
        }
        if (dependencies_.trash != nullptr && dependencies_.trash->holds(candidate)) {
            result_.itemErrors.push_back(
                {candidate, CleanupErrorReason::permissionDenied,
                 "Already in the Trash: " + candidate + ". Empty the Trash to free its space.",
                 std::nullopt});
            return std::nullopt;
        }
        // The identity is read before the footprint, so if the item is replaced during the
        // measuring, isUnchanged still compares with what was there first.
        const auto identity = itemIdentity(candidate);
        if (!identity) {
            recordMissing(candidate);
            return std::nullopt;
        }
        ItemFootprint footprint = itemFootprint(candidate);
        // A copy goes into the request-wide list, which must happen before the footprint is moved
        // into the returned item.
        validatedFootprints_.push_back(footprint);
        return ValidatedPath{candidate, *identity, std::move(footprint)};
    }

    // The batch is handed over in a single call that never asks the precheck. With a precheck set,
    // bundles therefore take the regular way, where each one is asked about. Permanent deletion
    // does not use the batch either.
    bool belongsToWorkspaceBatch(const std::string& path) const {
        return action_ == CleanupActionKind::moveToTrash && !precheck_ &&
               kelvane::isApplicationBundleInApplicationsFolder(path, dependencies_.home.path());
    }

    /// The last check before an item is acted on: still there, and still the same item.
    bool isUnchanged(const ValidatedPath& item) {
        // A missing item yields an empty optional, which never equals a stored identity, so
        // disappearance and replacement both end as a missing path.
        if (itemIdentity(item.path) == item.identity)
            return true;
        recordMissing(item.path);
        return false;
    }

    void recycleBatch(const std::vector<ValidatedPath>& batch) {
        std::vector<const ValidatedPath*> unchanged;
        std::vector<std::string> paths;
        for (const ValidatedPath& item : batch) {
            if (isUnchanged(item)) {
                unchanged.push_back(&item);
                paths.push_back(item.path);
            }
        }
        if (paths.empty())
            return;
        // One call covers the whole batch, so its single error has to be spread over the items:
        // those listed as trashed succeeded whatever the error says, and the others failed with
        // it.
        const WorkspaceRecycler::Report report = dependencies_.workspace->recycle(paths);
        for (const ValidatedPath* item : unchanged) {
            // Suppose two bundles are sent, one is listed and an error is set: the first gets a
            // success with an undo record, the second a failure. Without an error, an unlisted
            // bundle still counts as a success but gets no undo record, as its place in the Trash
            // is unknown.
            const auto moved = report.trashedPaths.find(item->path);
            if (moved != report.trashedPaths.end())
                recordSuccess(*item, moved->second);
            else if (report.error)
                recordFailure(*item, *report.error, CleanupRemovalStrategy::nsWorkspaceRecycle);
            else
                recordSuccess(*item);
        }
    }

    void removeRegular(const ValidatedPath& item) {
        // The precheck runs first so that the identity is compared after it, directly before the
        // removal. A vetoed item skips the comparison and so gets one error, not two.
        if (vetoed(item) || !isUnchanged(item))
            return;
        if (action_ == CleanupActionKind::deletePermanently) {
            // A result of zero means success; any other value is the errno of the failure.
            if (const int error = removeItemPermanently(item.path))
                recordFailure(item, PlatformError::fromErrno(error, item.path),
                              CleanupRemovalStrategy::fileManagerRemoveItem);
            else
                recordSuccess(item);
            return;
        }
        const TrashRecycleOutcome outcome = dependencies_.trash->moveToTrash(item.path);
        if (!outcome.error) {
            recordSuccess(item, outcome.trashedPath);
            return;
        }
        // Only a refused permission is worth a second try through the workspace recycler. Any
        // other failure is final and is recorded under the first strategy alone.
        if (classifyCleanupError(*outcome.error) != CleanupErrorReason::permissionDenied) {
            recordFailure(item, *outcome.error, CleanupRemovalStrategy::fileManagerTrash);
            return;
        }
        // The precheck is asked again because its answer may have changed during the failed move.
        if (vetoed(item))
            return;
        recycleAlone(item);
    }

    // Here an error decides the outcome by itself, and the recorded strategy names both
    // mechanisms, since the engine's own move was tried first.
    void recycleAlone(const ValidatedPath& item) {
        const WorkspaceRecycler::Report report = dependencies_.workspace->recycle({item.path});
        if (report.error) {
            recordFailure(item, *report.error,
                          CleanupRemovalStrategy::fileManagerTrashThenNSWorkspaceRecycle);
            return;
        }
        std::optional<std::string> trashedPath;
        // Only one item was sent, so an entry under a differently written path can only be this
        // one, and its location is used for the undo record. An empty report gives a success that
        // cannot be undone.
        if (const auto moved = report.trashedPaths.find(item.path);
            moved != report.trashedPaths.end())
            trashedPath = moved->second;
        else if (!report.trashedPaths.empty())
            trashedPath = report.trashedPaths.begin()->second;
        recordSuccess(item, trashedPath);
    }

    // A veto is recorded exactly as the precheck returned it, path and reason included. An empty
    // precheck, which perform passes, vetoes nothing.
    bool vetoed(const ValidatedPath& item) {
        if (!precheck_)
            return false;
        auto error = precheck_(item.path);
        if (!error)
            return false;
        result_.itemErrors.push_back(std::move(*error));
        return true;
    }

    // Successes must all pass through here, which keeps the counter, the paths and the removed
    // footprints in step. An undo record is added only when the place in the Trash is known.
    void recordSuccess(const ValidatedPath& item,
                       const std::optional<std::string>& trashedPath = std::nullopt) {
        ++result_.successfulItemsCount;
        removedFootprints_.push_back(item.footprint);
        result_.successfulPaths.push_back(item.path);
        if (trashedPath)
            result_.undoRecords.push_back({item.path, *trashedPath});
    }

    void recordMissing(const std::string& path) {
        result_.itemErrors.push_back(
            {path, CleanupErrorReason::missingPath, "Missing path: " + path, std::nullopt});
    }

    // The reason is classified from the platform error, while the diagnostics keep that error
    // together with the action's raw text and the strategy that met it.
    void recordFailure(const ValidatedPath& item, const PlatformError& error,
                       CleanupRemovalStrategy strategy) {
        result_.itemErrors.push_back(
            {item.path, classifyCleanupError(error), item.path + ": " + error.localizedDescription,
             makeCleanupErrorDiagnostics(error, std::string(rawValue(action_)), strategy)});
    }

    const Dependencies& dependencies_;
    CleanupActionKind action_;
    CleanupPrecheck precheck_;
    CleanupResult result_;
    // Both lists are kept until the end of the run, because the bytes freed by files with several
    // names cannot be summed item by item.
    std::vector<ItemFootprint> validatedFootprints_;
    std::vector<ItemFootprint> removedFootprints_;
};

DefaultActionsEngine::DefaultActionsEngine(Dependencies dependencies)
    : dependencies_(std::move(dependencies)) {}

CleanupResult DefaultActionsEngine::perform(CleanupActionKind action,
                                            const std::vector<std::string>& paths,
                                            bool dryRun) const {
    // The empty precheck does more than skip the vetoes: it is also what allows bundles into the
    // workspace batch.
    return Request(dependencies_, action, {}).run(paths, dryRun);
}

CleanupResult DefaultActionsEngine::performWithPrecheck(CleanupActionKind action,
                                                        const std::vector<std::string>& paths,
                                                        bool dryRun,
                                                        const CleanupPrecheck& precheck) const {
    return Request(dependencies_, action, precheck).run(paths, dryRun);
}

CleanupUndoResult DefaultActionsEngine::undo(const std::vector<TrashUndoRecord>& records) const {
    return restoreFromTrash(records, *dependencies_.trash);
}

CleanupResult DefaultActionsEngine::removeWithAdministratorPrivileges(
    const std::vector<std::string>& paths) const {
    return dependencies_.administratorRemoval->remove(paths);
}

bool DefaultActionsEngine::isApplicationBundleInApplicationsFolder(std::string_view path) const {
    return kelvane::isApplicationBundleInApplicationsFolder(path, dependencies_.home.path());
}

} // namespace kelvane
