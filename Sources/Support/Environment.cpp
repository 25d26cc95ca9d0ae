/*
 * Reads one process variable, keeping a variable set to empty text apart from one not set.
 */
#include "Support/Environment.h"

#include <cstdlib>

namespace kelvane {

std::optional<std::string> processEnvironmentVariable(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr)
        return std::nullopt;
    return std::string(value);
}

} // namespace kelvane
