#pragma once

#include "MCPServer/MCPAuditLogEntry.h"
#include "Support/SaveFailure.h"

#include <cstdint>
#include <vector>

namespace kelvane {

/// The audit log of the MCP endpoint, newest entry first. No operation throws: a log that
/// cannot be written never fails a request. Every operation may be called from any thread,
/// several at once.
class MCPAuditLogStoring {
public:
    virtual ~MCPAuditLogStoring() = default;

    /// The newest entries, at most `limit` clamped to 1…2000.
    virtual std::vector<MCPAuditLogEntry> recentEntries(std::int64_t limit) const = 0;
    /// Puts `entry` first and returns once it is persisted, or answers why persisting it failed
    /// (the entry stays in memory and a later write stores it).
    virtual SaveOutcome append(const MCPAuditLogEntry& entry) = 0;
    /// Puts `entry` first and returns at once; a write that holds it follows. The default
    /// waits for `append`; a store the endpoint uses returns at once, as the router calls this
    /// before every answer.
    virtual void enqueue(const MCPAuditLogEntry& entry) { append(entry); }
    virtual SaveOutcome clear() = 0;
};

} // namespace kelvane
