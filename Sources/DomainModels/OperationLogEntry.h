#pragma once

#include "DomainModels/CleanupActionKind.h"
#include "Support/Date.h"
#include "Support/UUID.h"

#include <cstdint>

namespace kelvane {

/// One cleanup in the operation log. Its `id` is its identity.
struct OperationLogEntry {
    UUID id;
    Date timestamp;
    CleanupActionKind action;
    std::int64_t targetsCount;
    std::int64_t bytesFreed;

    friend bool operator==(const OperationLogEntry&, const OperationLogEntry&) = default;
};

template <>
struct JsonCoding<OperationLogEntry> {
    static void encode(JsonWriter& writer, const OperationLogEntry& entry);
    static OperationLogEntry decode(const JsonValue& value);
};

} // namespace kelvane

template <>
struct std::hash<kelvane::OperationLogEntry> {
    std::size_t operator()(const kelvane::OperationLogEntry& entry) const noexcept;
};
