#pragma once

#include "ReportsEngine/SnapshotFootprintEntryKind.h"
#include "Support/Hashing.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

/// One row of a snapshot's footprint; its identity is its `path`.
struct SnapshotFootprintEntry {
    std::string path;
    std::int64_t bytes = 0;
    SnapshotFootprintEntryKind kind = SnapshotFootprintEntryKind::directory;

    const std::string& id() const { return path; }

    friend bool operator==(const SnapshotFootprintEntry&, const SnapshotFootprintEntry&) = default;
};

/// One `directory` row per entry of `bytesByPath`, in the table's iteration order, paths taken
/// unchanged and negative sizes raised to 0 (rows of 0 bytes stay).
std::vector<SnapshotFootprintEntry>
makeDirectoryFootprintEntries(const StringKeyedMap<std::int64_t>& bytesByPath);

/// Reading is lenient where older files were: a negative "bytes" reads as 0, and a missing or
/// null "kind" reads as `directory`.
template <>
struct JsonCoding<SnapshotFootprintEntry> {
    static void encode(JsonWriter& writer, const SnapshotFootprintEntry& entry);
    static SnapshotFootprintEntry decode(const JsonValue& value);
};

} // namespace kelvane

template <>
struct std::hash<kelvane::SnapshotFootprintEntry> {
    std::size_t operator()(const kelvane::SnapshotFootprintEntry& entry) const noexcept {
        return kelvane::Hasher::of(entry.path, entry.bytes, entry.kind);
    }
};
