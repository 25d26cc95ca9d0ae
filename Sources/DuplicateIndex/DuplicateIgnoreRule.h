#pragma once

#include "Support/Date.h"
#include "Support/RecordFields.h"
#include "Support/UUID.h"

#include <optional>
#include <string>

namespace kelvane::duplicateindex {

/// A path prefix the user asked to ignore. The index only keeps and serves rules; nothing
/// applies them.
struct DuplicateIgnoreRule {
    UUID id;
    std::string normalizedPathPrefix;
    Date createdAt;
    std::optional<std::string> note;

    /// Standardises the prefix; decoding keeps it as stored.
    static DuplicateIgnoreRule make(UUID id, std::string_view pathPrefix, Date createdAt,
                                    std::optional<std::string> note);

    static constexpr auto fields() {
        using R = DuplicateIgnoreRule;
        return std::tuple{Field{"id", &R::id},
                          Field{"normalizedPathPrefix", &R::normalizedPathPrefix},
                          Field{"createdAt", &R::createdAt}, Field{"note", &R::note}};
    }

    friend bool operator==(const DuplicateIgnoreRule&, const DuplicateIgnoreRule&) = default;
};

} // namespace kelvane::duplicateindex
