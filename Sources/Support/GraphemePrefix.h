#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelvane::unicode {

/// The first `count` user-perceived characters of `text` (all of it when it has fewer), with
/// ill-formed UTF-8 replaced as graphemeCount (Unicode.h) counts it.
std::string graphemePrefix(std::string_view text, std::size_t count);

} // namespace kelvane::unicode
