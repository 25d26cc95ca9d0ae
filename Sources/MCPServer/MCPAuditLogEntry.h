#pragma once

#include "MCPServer/JSONValue.h"
#include "Support/Date.h"
#include "Support/RecordFields.h"
#include "Support/UUID.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

namespace kelvane {

/// One request to the MCP endpoint as the audit log keeps it: who asked (by token id, never the
/// token), what, how it ended, how large the answer was and how long it took. The JSON keys are
/// the field names; absent optional fields have no key. `id` is written in upper case,
/// `timestamp` as ISO 8601 in UTC with whole seconds.
struct MCPAuditLogEntry {
    UUID id{};
    Date timestamp{};
    std::string tokenID{};
    /// The JSON-RPC method, or "auth", "rate-limit" or "parse" for the refusals.
    std::string method{};
    std::optional<std::string> toolName{};
    /// The request's params, redacted.
    std::optional<JSONValue> parameters{};
    /// "ok" or "error".
    std::string status{};
    std::int64_t resultBytes = 0;
    double latencyMS = 0;
    std::optional<std::string> errorCode{};
    std::optional<std::string> errorMessage{};

    /// `values` with a negative byte count, and a negative or not-a-number latency, made 0.
    /// Entries the router writes are made through it; decoding keeps what the file says.
    static MCPAuditLogEntry clamped(MCPAuditLogEntry values);

    static constexpr auto fields() {
        return std::tuple{
            Field{"id", &MCPAuditLogEntry::id},
            Field{"timestamp", &MCPAuditLogEntry::timestamp},
            Field{"tokenID", &MCPAuditLogEntry::tokenID},
            Field{"method", &MCPAuditLogEntry::method},
            Field{"toolName", &MCPAuditLogEntry::toolName},
            Field{"parameters", &MCPAuditLogEntry::parameters},
            Field{"status", &MCPAuditLogEntry::status},
            Field{"resultBytes", &MCPAuditLogEntry::resultBytes},
            Field{"latencyMS", &MCPAuditLogEntry::latencyMS},
            Field{"errorCode", &MCPAuditLogEntry::errorCode},
            Field{"errorMessage", &MCPAuditLogEntry::errorMessage},
        };
    }

    friend bool operator==(const MCPAuditLogEntry&, const MCPAuditLogEntry&) = default;
};

} // namespace kelvane
