/*
 * Holds one log entry as an aggregate; giving it a constructor would stop decode from filling it
 * by field name.
 */
#pragma once

#include "DomainModels/CleanupActionKind.h"
#include "Support/Date.h"
#include "Support/RecordFields.h"
#include "Support/UUID.h"

#include <cstdint>

namespace kelvane {

/// One cleanup in the operation log. Its `id` is its identity.
struct OperationLogEntry {
    UUID id;
    Date timestamp;
    CleanupActionKind action = CleanupActionKind::moveToTrash;
    std::int64_t targetsCount = 0;
    std::int64_t bytesFreed = 0;

    // Compares every field, not just the id: entries that share an id but freed 10 and 20 bytes
    // are unequal.
    friend bool operator==(const OperationLogEntry&, const OperationLogEntry&) = default;

    // A new field needs a row here and its own lines in encode, decode and the hash.
    static constexpr auto fields() {
        return std::tuple{
            Field{"id", &OperationLogEntry::id},
            Field{"timestamp", &OperationLogEntry::timestamp},
            Field{"action", &OperationLogEntry::action},
            Field{"targetsCount", &OperationLogEntry::targetsCount},
            Field{"bytesFreed", &OperationLogEntry::bytesFreed},
        };
    }
};

} // namespace kelvane
