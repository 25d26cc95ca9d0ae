#pragma once

#include "MCPServer/JSONValue.h"
#include "Support/KelvaneError.h"

#include <optional>
#include <string>

namespace kelvane {

/// The error of an MCP tool: an upper-case machine code with an English message, and for a bad
/// argument the name of the field in `details`. The router answers it as a tool result marked as
/// an error; it never carries a path or the token.
class MCPToolServiceError : public KelvaneError {
public:
    enum class Case { invalidArgument, notFound, internalFailure };

    MCPToolServiceError(Case errorCase, std::string code, std::string message,
                        std::optional<JSONValue> details = std::nullopt);

    /// "INVALID_ARG" with details {"field": field}.
    static MCPToolServiceError invalidArgument(std::string message, std::string_view field);
    /// "NOT_FOUND", no details.
    static MCPToolServiceError notFound(std::string message);

    Case errorCase() const { return case_; }
    const std::string& code() const { return code_; }
    const std::string& message() const { return message_; }
    const std::optional<JSONValue>& details() const { return details_; }
    std::string typeName() const override { return "MCPToolServiceError"; }

    friend bool operator==(const MCPToolServiceError& lhs, const MCPToolServiceError& rhs) {
        return lhs.case_ == rhs.case_ && lhs.code_ == rhs.code_ && lhs.message_ == rhs.message_ &&
               lhs.details_ == rhs.details_;
    }

private:
    Case case_;
    std::string code_;
    std::string message_;
    std::optional<JSONValue> details_;
};

} // namespace kelvane
