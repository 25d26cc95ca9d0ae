/*
 * Builds footprint rows from a table of byte totals and carries single rows to and from JSON.
 * Sizes are clamped at 0 when rows are built and when they are read, but encoding writes the size
 * as it stands, so a row set to -5 elsewhere is written as -5 and read back as 0.
 */
#include "ReportsEngine/SnapshotFootprintEntry.h"

#include <algorithm>

namespace kelvane {

std::vector<SnapshotFootprintEntry>
makeDirectoryFootprintEntries(const StringKeyedMap<std::int64_t>& bytesByPath) {
    std::vector<SnapshotFootprintEntry> entries;
    entries.reserve(bytesByPath.size());
    for (const auto& [path, bytes] : bytesByPath)
        entries.push_back(
            {path, std::max<std::int64_t>(bytes, 0), SnapshotFootprintEntryKind::directory});
    return entries;
}

void JsonCoding<SnapshotFootprintEntry>::encode(JsonWriter& writer,
                                                const SnapshotFootprintEntry& entry) {
    writer.beginObject();
    // Written in key order when the writer sorts, so that it need not reorder the members.
    if (writer.options().keyOrder == JsonKeyOrder::sorted) {
        // A member added to the row belongs in both branches, here at its alphabetical place.
        writer.member("bytes", entry.bytes);
        writer.member("kind", entry.kind);
        writer.member("path", entry.path);
    } else {
        writer.member("path", entry.path);
        writer.member("bytes", entry.bytes);
        writer.member("kind", entry.kind);
    }
    writer.endObject();
}

SnapshotFootprintEntry JsonCoding<SnapshotFootprintEntry>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    // The braces fill the struct by position, so these values must keep its field order.
    return {object.required<std::string>("path"),
            std::max<std::int64_t>(object.required<std::int64_t>("bytes"), 0),
            object.optional<SnapshotFootprintEntryKind>("kind").value_or(
                SnapshotFootprintEntryKind::directory)};
}

} // namespace kelvane
