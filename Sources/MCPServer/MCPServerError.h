#pragma once

#include "Support/KelvaneError.h"

#include <string>

namespace kelvane {

/// Why a start of the MCP server did not end with a running endpoint.
class MCPServerError : public KelvaneError {
public:
    enum class Case { failedToBind, startupCancelled, startupTimedOut };

    static MCPServerError failedToBind(const std::string& message);
    static MCPServerError startupCancelled();
    static MCPServerError startupTimedOut();

    Case errorCase() const { return case_; }
    std::string typeName() const override { return "MCPServerError"; }

private:
    MCPServerError(Case errorCase, const std::string& description);

    Case case_;
};

} // namespace kelvane
