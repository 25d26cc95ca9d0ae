#pragma once

#include "DomainModels/OperationLogEntry.h"
#include "Support/SaveFailure.h"

#include <vector>

namespace kelvane {

/// The persisted record of finished cleanups. No operation throws: a change that cannot be
/// written is kept in memory, answered as a SaveFailure, and written by the next change that
/// can be. Every operation may be called from any thread, never the main thread (they may write
/// a file).
class OperationLogStoring {
public:
    virtual ~OperationLogStoring() = default;

    /// Every entry, newest first. Never reads the file.
    virtual std::vector<OperationLogEntry> entries() const = 0;
    /// Puts `entry` first, whatever its timestamp, and drops the oldest by position beyond the
    /// retention limit.
    virtual SaveOutcome append(const OperationLogEntry& entry) = 0;
    /// Puts `entry` in the place of the entry with its id, as an undo leaves a cleanup freeing
    /// less; nothing happens when no entry has that id.
    virtual SaveOutcome replace(const OperationLogEntry& entry) = 0;
    /// Removes the entry with `id`, as a cleanup undone whole frees nothing; nothing happens when
    /// no entry has it.
    virtual SaveOutcome remove(const UUID& id) = 0;
    /// Removes every entry.
    virtual SaveOutcome clear() = 0;
};

} // namespace kelvane
