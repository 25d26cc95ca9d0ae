#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kelvane {

inline constexpr std::size_t compactEntriesBytesPerPart = 2 * 1024 * 1024;

/// The number of rows of an entries file in the one form the reports stores write it:
///
///     [{"bytes":-12,"kind":"directory","path":"\/a"},{"bytes":0,"kind":"directFiles",…}]
///
/// compact, keys in sorted order, every row with its kind; counted without a parse tree.
/// Nullopt for any other text, valid or not, which is left to a full parser. What it counts the
/// general JSON decoder reads as exactly that many rows: the whole text is UTF-8, sizes are
/// integers of at most 18 digits, and strings hold no control character and only escapes that
/// stand for a character (none of the surrogates with which the writer keeps bytes that were
/// not UTF-8). Reads nothing outside `text`.
/// A text of two or more times `bytesPerPart` is cut between rows into up to four parts, which
/// threads of their own count beside the calling one.
std::optional<std::size_t>
countCompactFootprintEntries(std::string_view text,
                             std::size_t bytesPerPart = compactEntriesBytesPerPart);

} // namespace kelvane
