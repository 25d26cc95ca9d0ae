#pragma once

#include "DomainModels/GrantedRootAccessSource.h"
#include "Support/Date.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// One folder the user granted. Its identity is `rootPath`.
struct GrantedRootAccess {
    /// The granted folder as a standardised absolute path.
    std::string rootPath;
    /// The folder's bookmark, as SecurityScopedBookmark::create made it.
    std::vector<std::uint8_t> bookmarkData;
    /// The features that asked for the folder: no duplicates, ordered by raw text.
    std::vector<GrantedRootAccessSource> sources;
    Date grantedAt;
    /// Absent before the bookmark was first resolved.
    std::optional<Date> lastResolvedAt;
    /// The last resolution reported the bookmark as stale.
    bool isStale = false;

    /// For decoding, which stores what it reads as it is.
    GrantedRootAccess() = default;
    /// Standardises `rootPath` (relative to the current folder) and orders `sources` by raw
    /// text without duplicates.
    GrantedRootAccess(std::string_view rootPath, std::vector<std::uint8_t> bookmarkData,
                      std::vector<GrantedRootAccessSource> sources, Date grantedAt,
                      std::optional<Date> lastResolvedAt, bool isStale);

    friend bool operator==(const GrantedRootAccess&, const GrantedRootAccess&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"rootPath", &GrantedRootAccess::rootPath},
            Field{"bookmarkData", &GrantedRootAccess::bookmarkData},
            Field{"sources", &GrantedRootAccess::sources},
            Field{"grantedAt", &GrantedRootAccess::grantedAt},
            Field{"lastResolvedAt", &GrantedRootAccess::lastResolvedAt},
            Field{"isStale", &GrantedRootAccess::isStale},
        };
    }
};

} // namespace kelvane
