#pragma once

#include "Support/Date.h"

#include <optional>
#include <string>

namespace kelvane {

/// When the item at `path` (its bytes, whatever their encoding) was last modified, read without
/// following a final symbolic link; none when nothing can be read there.
std::optional<Date> modificationDateOf(const std::string& path);

} // namespace kelvane
