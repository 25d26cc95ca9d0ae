#pragma once

#include "DomainModels/FileNode.h"
#include "QueryEngine/DiskMapNode.h"
#include "Support/RecordFields.h"
#include "Support/UUID.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

/// The content of one disk-map cache file: the finished map of a session with what the Overview
/// shows beside it.
struct DiskMapRestoreCachePayload {
    std::int64_t schemaVersion = 0;
    UUID sessionID;
    std::string rootPath;
    DiskMapNode tree;
    std::vector<FileNode> preview;
    std::vector<FileNode> topFound;

    friend bool operator==(const DiskMapRestoreCachePayload&,
                           const DiskMapRestoreCachePayload&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"schemaVersion", &DiskMapRestoreCachePayload::schemaVersion},
            Field{"sessionID", &DiskMapRestoreCachePayload::sessionID},
            Field{"rootPath", &DiskMapRestoreCachePayload::rootPath},
            Field{"tree", &DiskMapRestoreCachePayload::tree},
            Field{"preview", &DiskMapRestoreCachePayload::preview},
            Field{"topFound", &DiskMapRestoreCachePayload::topFound},
        };
    }
};

} // namespace kelvane
