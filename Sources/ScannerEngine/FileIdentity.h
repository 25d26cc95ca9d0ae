#pragma once

#include "Support/Hashing.h"

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// Which file an item is: its full 64-bit device number and its inode, from a status call that
/// does not follow a final symbolic link. The one way every engine tells files apart.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    static FileIdentity of(const struct stat& status) {
        return {static_cast<std::uint64_t>(status.st_dev),
                static_cast<std::uint64_t>(status.st_ino)};
    }
    /// None when the item's status cannot be read.
    static std::optional<FileIdentity> ofPath(const std::string& path);

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

} // namespace kelvane

template <>
struct std::hash<kelvane::FileIdentity> {
    std::size_t operator()(const kelvane::FileIdentity& identity) const noexcept {
        return kelvane::Hasher::of(identity.device, identity.inode);
    }
};
