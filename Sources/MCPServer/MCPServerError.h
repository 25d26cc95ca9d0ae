#pragma once

#include "Support/KelvaneError.h"

#include <string>

namespace kelvane {

/// Why a start of the MCP server did not end with a running endpoint.
class MCPServerError : public KelvaneError {
public:
    enum class Case { failedToBind, startupCancelled, startupTimedOut };

    /// The listening socket failed with the system's `errorNumber`.
    static MCPServerError failedToBind(int errorNumber);
    static MCPServerError startupCancelled();
    static MCPServerError startupTimedOut();

    Case errorCase() const { return case_; }
    /// The system's error behind a failedToBind, 0 for the other cases.
    int errorNumber() const { return errorNumber_; }
    std::string typeName() const override { return "MCPServerError"; }

private:
    MCPServerError(Case errorCase, const std::string& description, int errorNumber = 0);

    Case case_;
    int errorNumber_;
};

} // namespace kelvane
