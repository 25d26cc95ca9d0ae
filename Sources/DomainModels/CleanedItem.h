#pragma once

#include "DomainModels/FileNodeKind.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <string>

namespace kelvane {

/// An item a cleanup took off the disk (moved to the Trash or deleted), with the size its scan
/// gave it: what the folders above it and the totals of that scan lose.
struct CleanedItem {
    std::string path;
    std::int64_t sizeInBytes = 0;
    FileNodeKind kind = FileNodeKind::file;

    friend bool operator==(const CleanedItem&, const CleanedItem&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"path", &CleanedItem::path},
            Field{"sizeInBytes", &CleanedItem::sizeInBytes},
            Field{"kind", &CleanedItem::kind},
        };
    }
};

} // namespace kelvane
