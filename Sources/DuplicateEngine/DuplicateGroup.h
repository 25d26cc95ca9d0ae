#pragma once

#include "DuplicateEngine/DuplicateContentHash.h"
#include "DuplicateEngine/DuplicateFileRecord.h"
#include "Support/RecordFields.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// Why the members of a group are duplicates: the size and full hash every member shares.
struct DuplicateGroupProof {
    std::int64_t sizeInBytes = 0;
    DuplicateContentHash fullHash;

    static constexpr auto fields() {
        return std::tuple{Field{"sizeInBytes", &DuplicateGroupProof::sizeInBytes},
                          Field{"fullHash", &DuplicateGroupProof::fullHash}};
    }

    friend bool operator==(const DuplicateGroupProof&, const DuplicateGroupProof&) = default;
};

/// One distinct file of a group; `isReclaimableDuplicate` is false for the keeper only.
struct DuplicateGroupMember {
    DuplicateFileRecord record;
    /// The other paths of the same file, in path order, without `record`'s own.
    std::vector<DuplicateFileRecord> sameFileIdentityAliases;
    bool isReclaimableDuplicate = false;

    const SharedText& id() const { return record.path; }

    static constexpr auto fields() {
        using M = DuplicateGroupMember;
        return std::tuple{Field{"record", &M::record},
                          Field{"sameFileIdentityAliases", &M::sameFileIdentityAliases},
                          Field{"isReclaimableDuplicate", &M::isReclaimableDuplicate}};
    }

    friend bool operator==(const DuplicateGroupMember&, const DuplicateGroupMember&) = default;
};

/// One confirmed group of identical files. The producer forms `id` (size, "-", full digest) and
/// `logicalReclaimableBytes` ((members − 1) × size); the record stores them as given.
struct DuplicateGroup {
    std::string id;
    DuplicateGroupProof proof;
    std::vector<DuplicateGroupMember> members;
    std::int64_t logicalReclaimableBytes = 0;

    static constexpr auto fields() {
        using G = DuplicateGroup;
        return std::tuple{Field{"id", &G::id}, Field{"proof", &G::proof},
                          Field{"members", &G::members},
                          Field{"logicalReclaimableBytes", &G::logicalReclaimableBytes}};
    }

    friend bool operator==(const DuplicateGroup&, const DuplicateGroup&) = default;
};

/// The paths of a scan that are one and the same file, in path order.
struct DuplicateSameFileIdentityGroup {
    DuplicateFileIdentity identity;
    std::vector<DuplicateFileRecord> records;

    static constexpr auto fields() {
        using G = DuplicateSameFileIdentityGroup;
        return std::tuple{Field{"identity", &G::identity}, Field{"records", &G::records}};
    }

    friend bool operator==(const DuplicateSameFileIdentityGroup&,
                           const DuplicateSameFileIdentityGroup&) = default;
};

/// The path order of the duplicate engines: canonical (NFC) order, and texts that are canonically
/// equivalent but differ in bytes by their bytes, so the order never depends on listing order.
std::strong_ordering compareDuplicatePaths(std::string_view lhs, std::string_view rhs);

/// The delivery order of a scan's groups: size descending, then full digest ascending, then the
/// first member's path (an empty text without members).
bool duplicateGroupPrecedes(const DuplicateGroup& lhs, const DuplicateGroup& rhs);

/// The order of same-file groups: the first record's path (empty without records), then identity.
bool sameFileIdentityGroupPrecedes(const DuplicateSameFileIdentityGroup& lhs,
                                   const DuplicateSameFileIdentityGroup& rhs);

} // namespace kelvane
