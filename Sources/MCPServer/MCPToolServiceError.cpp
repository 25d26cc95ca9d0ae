/*
 * Joins an error's code and message into the text of its base class and also keeps the parts
 * separately.
 */
#include "MCPServer/MCPToolServiceError.h"

namespace kelvane {

// The base is initialised before the members, so its text, such as "NOT_FOUND: no session", copies
// both strings before they are moved from.
MCPToolServiceError::MCPToolServiceError(Case errorCase, std::string code, std::string message,
                                         std::optional<JSONValue> details)
    : KelvaneError(code + ": " + message), case_(errorCase), code_(std::move(code)),
      message_(std::move(message)), details_(std::move(details)) {}

MCPToolServiceError MCPToolServiceError::invalidArgument(std::string message,
                                                         std::string_view field) {
    return {Case::invalidArgument, "INVALID_ARG", std::move(message),
            JSONValue(JSONValue::Object{{"field", JSONValue(field)}})};
}

MCPToolServiceError MCPToolServiceError::notFound(std::string message) {
    return {Case::notFound, "NOT_FOUND", std::move(message)};
}

} // namespace kelvane
