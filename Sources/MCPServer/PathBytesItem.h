#pragma once

#include "DomainModels/FileNodeKind.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// One path-bearing row an MCP tool groups: a scanned node or a snapshot entry.
struct PathBytesItem {
    /// As stored (standardised by the tool that made the row).
    std::string path;
    std::int64_t bytes = 0;
    /// How many entries the row stands for.
    std::int64_t items = 1;
    /// Absent for rows whose source does not know it (snapshot entries).
    std::optional<FileNodeKind> kind;

    friend bool operator==(const PathBytesItem&, const PathBytesItem&) = default;
};

} // namespace kelvane
