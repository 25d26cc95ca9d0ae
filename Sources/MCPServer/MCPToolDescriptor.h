#pragma once

#include "MCPServer/JSONValue.h"

#include <string>

namespace kelvane {

/// How one tool announces itself in "tools/list".
struct MCPToolDescriptor {
    /// What "tools/call" expects as the tool's name.
    std::string name;
    /// One sentence for the client.
    std::string description;
    /// A JSON Schema object of the arguments; published, not enforced.
    JSONValue inputSchema;
    bool readOnlyHint = true;

    friend bool operator==(const MCPToolDescriptor&, const MCPToolDescriptor&) = default;
};

} // namespace kelvane
