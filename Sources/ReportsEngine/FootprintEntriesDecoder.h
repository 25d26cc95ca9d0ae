#pragma once

#include "ReportsEngine/SnapshotFootprintEntry.h"

#include <string>
#include <string_view>
#include <vector>

namespace kelvane::FootprintEntriesDecoder {

/// Room past the end of the text that the fast path reads (simdjson's padding).
inline constexpr std::size_t spareCapacity = 64;

/// The rows of an entries file's text, exactly as the general JSON decoder reads them, but
/// several times faster: text the fast path does not take as it is (an unusual number, a
/// repeated key, a surrogate escape standing for a byte that was not UTF-8, anything invalid)
/// goes to the general decoder, which then gives the rows or the error with its key path.
/// `text` is given more capacity unless it has `spareCapacity` to spare already.
/// Throws JsonDecodingError.
std::vector<SnapshotFootprintEntry> decode(std::string& text);

/// The number of rows `decode` would give, or its error, without making the rows. Text in the
/// form the stores write is counted in place; other text is copied to be parsed.
std::size_t count(std::string_view text);

} // namespace kelvane::FootprintEntriesDecoder
