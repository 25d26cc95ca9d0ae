/*
 * Wraps a fixed map in a lookup function, so a test decides which variables its caller sees.
 */
#pragma once

#include "Support/Environment.h"

#include <functional>
#include <map>
#include <string>

namespace kelvane::testing {

/// An environment holding exactly `variables`.
inline EnvironmentLookup
fakeEnvironment(std::map<std::string, std::string, std::less<>> variables) {
    return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
        // The map's std::less<> lets find take the string_view without building a string.
        const auto found = variables.find(name);
        if (found == variables.end())
            return std::nullopt;
        return found->second;
    };
}

} // namespace kelvane::testing
