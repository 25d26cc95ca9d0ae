/*
 * Builds nodes, footprint rows and sessions from the few values a test cares about, filling in the
 * rest.
 */
#pragma once

#include "DomainModels/FileNode.h"
#include "ReportsEngine/SnapshotFootprintEntry.h"
#include "ReportsEngine/SnapshotSession.h"

#include <ostream>
#include <string>
#include <vector>

namespace kelvane {

// GoogleTest finds PrintTo through the argument's namespace, so it must stay in kelvane, not
// kelvane::testing.
inline void PrintTo(const SnapshotFootprintEntry& entry, std::ostream* out) {
    *out << "(" << entry.path << ", " << entry.bytes << ", " << rawValue(entry.kind) << ")";
}

} // namespace kelvane

namespace kelvane::testing {

// The name is the text after the last slash; with no slash, npos + 1 wraps to 0 and the whole path
// is used. Ids are random, so equal calls give unequal ids.
inline FileNode node(const std::string& path, std::int64_t size,
                     FileNodeKind kind = FileNodeKind::file) {
    return FileNode{UUID::random(), std::nullopt, path,    path.substr(path.rfind('/') + 1),
                    size,           kind,         Date(0), FileNodeFlags{true, false}};
}

inline FileNode directory(const std::string& path, std::int64_t size) {
    return node(path, size, FileNodeKind::directory);
}

inline SnapshotFootprintEntry
row(const std::string& path, std::int64_t bytes,
    SnapshotFootprintEntryKind kind = SnapshotFootprintEntryKind::directory) {
    return {path, bytes, kind};
}

// The path is used as given, so callers must add the pseudo name themselves.
inline SnapshotFootprintEntry directFilesRow(const std::string& path, std::int64_t bytes) {
    return {path, bytes, SnapshotFootprintEntryKind::directFiles};
}

inline SnapshotSession snapshot(const std::string& rootPath, double capturedAt,
                                const std::string& label = "snapshot") {
    return SnapshotSession{
        UUID::random(), UUID::random(), rootPath, label, Date(capturedAt), 10, 1000, 0};
}

} // namespace kelvane::testing
