#pragma once

#include "ActionsEngine/CleanupResult.h"
#include "ActionsEngine/ElevatedRemoving.h"
#include "DomainModels/CleanupActionKind.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// Consulted for one item just before it is removed: none lets it go, an error vetoes it and is
/// reported exactly as built. An empty function is no precheck.
using CleanupPrecheck = std::function<std::optional<CleanupItemError>(const std::string& path)>;

/// The one component that removes the user's files on request. Every operation blocks until it
/// is done and never throws: call it from a task, never from the main thread. Calls share
/// nothing but the file system, so any number may run at once.
class ActionsEngineType {
public:
    virtual ~ActionsEngineType() = default;

    /// Moves the items at `paths` to the Trash or deletes them, or with `dryRun` only measures
    /// them.
    virtual CleanupResult perform(CleanupActionKind action, const std::vector<std::string>& paths,
                                  bool dryRun) const = 0;

    /// As perform, consulting `precheck` for each item. This default prechecks every item first
    /// and hands perform the ones it accepts; the precheck is not consulted in a dry run.
    virtual CleanupResult performWithPrecheck(CleanupActionKind action,
                                              const std::vector<std::string>& paths, bool dryRun,
                                              const CleanupPrecheck& precheck) const;

    /// Puts items moved to the Trash back where they were.
    virtual CleanupUndoResult undo(const std::vector<TrashUndoRecord>& records) const = 0;

    virtual const ElevatedRemoving& elevatedRemover() const = 0;
};

} // namespace kelvane
