#pragma once

#include "MCPServer/JSONRPCMessages.h"
#include "MCPServer/JSONValue.h"
#include "MCPServer/MCPAuditLogStoring.h"
#include "MCPServer/MCPHTTPResponse.h"
#include "MCPServer/MCPRequestHandling.h"
#include "MCPServer/MCPServerConfiguration.h"
#include "MCPServer/MCPToolDescriptor.h"
#include "MCPServer/ParsedHTTPRequest.h"
#include "Support/Date.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelvane {

class KelvaneMCPToolService;

/// Decides what every HTTP request to the MCP endpoint receives. The gate runs in this order:
/// endpoint path, POST, body size, loopback Host and Origin, bearer token, the per-token rate
/// window; an admitted body is then answered as one JSON-RPC 2.0 request ("initialize",
/// "notifications/initialized", "ping", "tools/list", "tools/call"), its response capped at the
/// configured size. Refused authentications, rate-limited requests and every admitted request
/// are audited: the entry is queued before the response is returned, and written by the audit
/// log in the background, so no answer waits for the disk. The audit log sees the token id, never
/// the token, and parameters with secrets masked.
///
/// Thread-safe: the server calls `handle` from several worker threads at once. The rate
/// decision (read, prune, compare, record) happens under one lock, so two requests never both
/// take the last place of a window.
class KelvaneMCPRouter : public MCPRequestHandling {
public:
    using Clock = std::function<Date()>;

    /// The outcome of the bearer check: the accepted token's id, or the refusal to send.
    using AuthResult = std::variant<std::string, MCPHTTPResponse>;

    static constexpr std::string_view protocolVersion = "2025-11-25";
    static constexpr double rateWindowSeconds = 60.0;
    /// The largest body `dispatchesQuickly` decodes to find out what it asks.
    static constexpr std::size_t quickBodyBytes = 16 * 1024;

    KelvaneMCPRouter(MCPServerConfiguration configuration,
                     std::shared_ptr<const KelvaneMCPToolService> toolService,
                     std::shared_ptr<MCPAuditLogStoring> auditStore, Clock now = Date::now);
    ~KelvaneMCPRouter() override;

    void updateConfiguration(const MCPServerConfiguration& configuration) override;
    MCPServerConfiguration currentConfiguration() const;
    std::string endpointPath() const override;
    std::int64_t maxRequestBodyBytes() const override;

    /// Queues the request's audit entry, if any, and answers without waiting for its write.
    MCPHTTPResponse handle(const ParsedHTTPRequest& request) override;
    /// Everything but a tool call: the gate, the handshake, pings and the fixed catalogue are
    /// answered from memory, and the audit write happens on the audit log's own thread.
    bool dispatchesQuickly(const ParsedHTTPRequest& request) const override;

    /// The bearer check; `headers` names are lower-case already.
    AuthResult authenticate(const std::map<std::string, std::string>& headers) const;
    /// Admits when fewer than the limit of the token's admissions lie within 60 s of `now`
    /// (one exactly 60 s old still counts), and then records `now`; a refusal records nothing.
    bool allowRequest(const std::string& tokenID, Date now);

    /// Answers an admitted body, queues its audit entry and returns the response.
    MCPHTTPResponse processAuthorizedRequest(std::string_view body, const std::string& tokenID,
                                             Date startedAt);

    /// {"code","message"} with `statusCode`, as "application/json".
    static MCPHTTPResponse errorResponse(int statusCode, std::string_view code,
                                         std::string_view message);
    /// The copy of params kept in the audit log: members whose name holds "token" or
    /// "authorization" (any case) masked as "<redacted>", at any depth.
    static JSONValue redactedParameters(const JSONValue& value);
    /// The text content of a successful tool call.
    static std::string toolResultSummary(const JSONValue& value);
    /// The "initialize" result for `configuration`.
    static JSONValue initializeResult(const MCPServerConfiguration& configuration);

private:
    /// A response and its audit entry, if any.
    struct Outcome {
        MCPHTTPResponse response;
        std::optional<MCPAuditLogEntry> audit;
    };

    Outcome decide(const ParsedHTTPRequest& request);
    Outcome answerAuthorizedRequest(std::string_view body, const std::string& tokenID,
                                    Date startedAt);
    MCPHTTPResponse handleJSONRPC(const JSONRPCRequest& request);
    MCPHTTPResponse listTools(const JSONValue::Object& params, const JSONValue& id) const;
    MCPHTTPResponse callTool(const JSONValue::Object& params, const JSONValue& id);
    MCPHTTPResponse encodeResponse(const JSONRPCResponse& response, int statusCode) const;
    MCPHTTPResponse cappedResponse(std::string body, int statusCode) const;

    static MCPAuditLogEntry refusalEntry(std::string tokenID, std::string method, Date timestamp,
                                         std::int64_t resultBytes, std::string errorCode,
                                         std::string errorMessage);
    std::string configuredEndpointPath() const;
    std::int64_t configuredMaxResponseBodyBytes() const;

    std::shared_ptr<const KelvaneMCPToolService> toolService_;
    std::shared_ptr<MCPAuditLogStoring> auditStore_;
    Clock now_;
    /// The catalogue is fixed for the life of the process: each entry of "tools/list" is
    /// encoded once.
    const std::vector<std::string> encodedDescriptors_;

    mutable std::mutex mutex_;
    MCPServerConfiguration configuration_;
    /// SHA-256 of the configured token: presented tokens are compared digest to digest in
    /// constant time, whatever their length.
    std::array<unsigned char, 32> tokenDigest_{};
    std::map<std::string, std::deque<Date>, std::less<>> requestTimestampsByTokenID_;
};

} // namespace kelvane
