#pragma once

#include <optional>
#include <string>

namespace kelvane {

/// Posts `body` as JSON to `url` (http or https only) with one further `header` line
/// ("Name: value"), waiting at most a few seconds. Returns the failure's text, none when the
/// request went through; the response is not read.
std::optional<std::string> postJson(const std::string& url, const std::string& header,
                                    const std::string& body);

} // namespace kelvane
