#pragma once

#include <optional>
#include <string>

namespace kelvane::CurrentUserHomeDirectory {

/// The first candidate that, trimmed of white space and line breaks, is an absolute path,
/// standardised; "/" when none qualifies. Candidates come in priority order; absent ones are
/// skipped.
std::string resolvePath(const std::optional<std::string>& first,
                        const std::optional<std::string>& second,
                        const std::optional<std::string>& third);

} // namespace kelvane::CurrentUserHomeDirectory
