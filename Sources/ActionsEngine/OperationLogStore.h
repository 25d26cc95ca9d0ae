#pragma once

#include "DomainModels/OperationLogEntry.h"

#include <vector>

namespace kelvane {

/// The persisted record of finished cleanups. No operation fails or throws: a store that cannot
/// write keeps its changes in memory. Every operation may be called from any thread, never the
/// main thread (they may write a file).
class OperationLogStoring {
public:
    virtual ~OperationLogStoring() = default;

    /// Every entry, newest first. Never reads the file.
    virtual std::vector<OperationLogEntry> entries() const = 0;
    /// Puts `entry` first, whatever its timestamp, and drops the oldest by position beyond the
    /// retention limit.
    virtual void append(const OperationLogEntry& entry) = 0;
    /// Puts `entry` in the place of the entry with its id, as an undo leaves a cleanup freeing
    /// less; nothing happens when no entry has that id.
    virtual void replace(const OperationLogEntry& entry) = 0;
    /// Removes the entry with `id`, as a cleanup undone whole frees nothing; nothing happens when
    /// no entry has it.
    virtual void remove(const UUID& id) = 0;
    /// Removes every entry.
    virtual void clear() = 0;
};

} // namespace kelvane
