#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// Returns the value of an environment variable, or none when it is not set. Injected wherever
/// the environment matters, so tests never depend on the real one.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

/// Reads the process environment.
std::optional<std::string> processEnvironmentVariable(std::string_view name);

} // namespace kelvane
