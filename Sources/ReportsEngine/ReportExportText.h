#pragma once

#include "Support/JsonWriter.h"

#include <string>
#include <string_view>
#include <vector>

// What the report exporters share: the JSON form of every export and the text helpers of their
// Markdown and CSV forms.
namespace kelvane::reportexport {

/// Pretty-printed with sorted keys, "/" escaped, dates in ISO 8601.
inline constexpr JsonEncoderOptions jsonEncoding{.keyOrder = JsonKeyOrder::sorted,
                                                 .prettyPrinted = true,
                                                 .escapeSlashes = true,
                                                 .dateForm = JsonDateForm::iso8601};

/// The lines joined by line feeds, none after the last.
std::string joinedLines(const std::vector<std::string>& lines);

/// `text` with every `character` replaced by `replacement`.
std::string replacingAll(std::string_view text, char character, std::string_view replacement);

} // namespace kelvane::reportexport
