#pragma once

#include <string>

namespace kelvane::duplicateindex {

/// Decodes a session's groups artifact (a JSON array of DuplicateGroupSummary) as
/// `decodeObjectArray<DuplicateGroupSummary>` does, with the same failures, but keeps no summary:
/// it tells whether the artifact is readable without holding it. A file in the form the store
/// writes is checked with simdjson alone, many times faster than the generic decoder; any other
/// is left to the generic decoder. Throws JsonDecodingError, or FileSystemError when the file
/// cannot be read.
void checkDuplicateGroupSummariesFile(const std::string& path);

} // namespace kelvane::duplicateindex
