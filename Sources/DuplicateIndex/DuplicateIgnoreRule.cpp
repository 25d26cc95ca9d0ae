/*
 * Builds an ignore rule, passing only the path prefix through standardizedFilePath; the id, date
 * and note are stored as given.
 */
#include "DuplicateIndex/DuplicateIgnoreRule.h"

#include "Support/Paths.h"

namespace kelvane::duplicateindex {

DuplicateIgnoreRule DuplicateIgnoreRule::make(UUID id, std::string_view pathPrefix, Date createdAt,
                                              std::optional<std::string> note) {
    return {id, standardizedFilePath(pathPrefix), createdAt, std::move(note)};
}

} // namespace kelvane::duplicateindex
