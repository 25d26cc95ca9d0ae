/*
 * Turns each HTTP request for the MCP endpoint into a response and, where one is due, an audit
 * entry. handle calls decide, which runs the checks in order and passes an admitted body to
 * answerAuthorizedRequest; that decodes it, lets handleJSONRPC choose the method and turns
 * exceptions into JSON-RPC error replies. One mutex guards the configuration, the token digest and
 * the admission queues. It is not recursive, so the getters that lock it must not be called while
 * it is held. Hashing, encoding and tool calls run outside the lock, so a slow request does not
 * hold up the others.
 */
#include "MCPServer/KelvaneMCPRouter.h"

#include "MCPServer/KelvaneMCPToolService.h"
#include "MCPServer/LoopbackOrigin.h"
#include "MCPServer/MCPTokenFactory.h"
#include "MCPServer/MCPToolServiceError.h"
#include "Support/JsonWriter.h"
#include "Support/SaturatingArithmetic.h"
#include "Support/UUID.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace kelvane {
namespace {

constexpr std::string_view jsonContentType = "application/json";
constexpr std::string_view redactedText = "<redacted>";
constexpr std::int64_t defaultPageSize = 50;
constexpr std::int64_t largestPageSize = 200;

// Built on the first call, which C++ makes thread-safe for a local static, and then handed to the
// context of each tool call.
const std::vector<std::string>& toolFeatures() {
    static const std::vector<std::string> features = {
        "read_only",         "scan_sessions",       "largest_query", "snapshots_diff",
        "duplicate_summary", "dev_cleanup_summary", "audit_log"};
    return features;
}

// Gives 32 bytes whatever the input length, so authenticate can compare two digests without first
// comparing token lengths.
std::array<unsigned char, 32> sha256(std::string_view text) {
    std::array<unsigned char, 32> digest{};
    unsigned int length = 0;
    // EVP_Digest returns 1 on success. A failure ends the process, because a digest left unfilled
    // for both the configured and the presented token would compare equal.
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        std::abort();
    return digest;
}

bool isWhiteSpaceOrLineBreak(char character) {
    return character == ' ' || character == '\t' || character == '\n' || character == '\r' ||
           character == '\v' || character == '\f';
}

// The result is a view into the argument and must not outlive it. Text made only of white space
// gives an empty view, which authenticate reports as an empty token.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isWhiteSpaceOrLineBreak(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isWhiteSpaceOrLineBreak(text.back()))
        text.remove_suffix(1);
    return text;
}

// Changes only the ASCII letters, by arithmetic ('A' is 65, 65 + 32 = 97 is 'a'), so the result
// does not depend on the locale and bytes above 127 pass through unchanged.
std::string lowerCased(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char character) {
        return static_cast<char>(character >= 'A' && character <= 'Z' ? character + 32 : character);
    });
    return lower;
}

std::string upperCased(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char character) {
        return static_cast<char>(character >= 'a' && character <= 'z' ? character - 32 : character);
    });
    return upper;
}

// HTTP header names ignore case, so lookups need one spelling. Names that differ only in case fall
// together and the last one visited wins: the source map visits "Host" before "host", since
// capitals sort first, and the value of "host" stays.
std::map<std::string, std::string>
lowerCasedNames(const std::map<std::string, std::string>& headers) {
    std::map<std::string, std::string> lowered;
    for (const auto& [name, value] : headers)
        lowered.insert_or_assign(lowerCased(name), value);
    return lowered;
}

// The name must be given in lower case. The pointer refers into the map and holds only as long as
// the map does; null means the header is absent, which differs from a header with an empty value.
const std::string* header(const std::map<std::string, std::string>& headers,
                          std::string_view name) {
    const auto found = headers.find(std::string(name));
    return found == headers.end() ? nullptr : &found->second;
}

// Matches anywhere in the name, so "accessToken" and "Proxy-Authorization" are masked, and so is a
// harmless "maxTokens".
bool nameIsSecret(std::string_view name) {
    const std::string lower = lowerCased(name);
    return lower.find("token") != std::string::npos ||
           lower.find("authorization") != std::string::npos;
}

// Works in turn with redactedParameters: objects go back there to have their names checked, arrays
// are walked here, and other values are kept. In {"list":[{"token":"a"}]} the walk goes through
// the array to reach and mask the inner member.
JSONValue redactedElement(const JSONValue& value) {
    if (value.objectValue() != nullptr)
        return KelvaneMCPRouter::redactedParameters(value);
    if (const JSONValue::Array* array = value.arrayValue()) {
        JSONValue::Array copy;
        copy.reserve(array->size());
        for (const JSONValue& element : *array)
            copy.push_back(redactedElement(element));
        return copy;
    }
    return value;
}

// The clock is supplied from outside and may step back between two readings; such a negative span
// is reported as 0. A span of 0.25 s gives 250.
double millisecondsSince(Date start, Date end) {
    return std::max(0.0, end.secondsSince(start) * 1000.0);
}

// A response without a body, such as the 204 for a notification, counts as 0 bytes.
std::int64_t bodySize(const MCPHTTPResponse& response) {
    return response.body ? static_cast<std::int64_t>(response.body->size()) : 0;
}

JSONValue textContent(std::string text) {
    return JSONValue::Array{
        JSONValue(JSONValue::Object{{"type", "text"}, {"text", std::move(text)}})};
}

// Success and failure share this shape: a tool that fails still yields a JSON-RPC result, and
// isError tells the client which it is.
JSONValue toolResult(std::string text, JSONValue structuredContent, bool isError) {
    // Emplaced rather than listed: a braced list would copy the whole structured content.
    JSONValue::Object result;
    result.emplace("content", textContent(std::move(text)));
    result.emplace("structuredContent", std::move(structuredContent));
    result.emplace("isError", isError);
    return result;
}

JsonEncoderOptions responseEncoderOptions() {
    return {.keyOrder = JsonKeyOrder::sorted, .escapeSlashes = false};
}

// Nothing here depends on the configuration, so the strings made in the constructor stay valid
// when updateConfiguration runs.
std::vector<std::string> encodedDescriptors(const std::vector<MCPToolDescriptor>& descriptors) {
    std::vector<std::string> encoded;
    for (const MCPToolDescriptor& descriptor : descriptors)
        encoded.push_back(encodeJson(
            JSONValue(JSONValue::Object{
                {"name", descriptor.name},
                {"description", descriptor.description},
                {"inputSchema", descriptor.inputSchema},
                {"annotations", JSONValue::Object{{"readOnlyHint", descriptor.readOnlyHint}}}}),
            responseEncoderOptions()));
    return encoded;
}

JSONRPCError invalidRequest(std::string dataMessage) {
    return JSONRPCError::withData(-32600, "Invalid Request", "INVALID_REQUEST",
                                  std::move(dataMessage));
}

} // namespace

// Members are initialised in the order the header declares them, not the order written here.
// tokenDigest_ comes after configuration_ and must read the member, because the parameter has been
// moved from by then.
KelvaneMCPRouter::KelvaneMCPRouter(MCPServerConfiguration configuration,
                                   std::shared_ptr<const KelvaneMCPToolService> toolService,
                                   std::shared_ptr<MCPAuditLogStoring> auditStore, Clock now)
    : toolService_(std::move(toolService)), auditStore_(std::move(auditStore)),
      now_(std::move(now)),
      encodedDescriptors_(encodedDescriptors(KelvaneMCPToolService::toolDescriptors())),
      configuration_(std::move(configuration)), tokenDigest_(sha256(configuration_.token)) {}

KelvaneMCPRouter::~KelvaneMCPRouter() = default;

void KelvaneMCPRouter::updateConfiguration(const MCPServerConfiguration& configuration) {
    // Hashed before the lock is taken, so requests wait only for the two assignments.
    const auto digest = sha256(configuration.token);
    const std::lock_guard lock(mutex_);
    // Configuration and digest change under one lock, so no check sees a new configuration with an
    // old digest. The admission queues are kept: if the limit drops from 10 to 3 while 5
    // admissions are in the window, that token is refused until fewer than 3 remain.
    configuration_ = configuration;
    tokenDigest_ = digest;
}

// Returns a copy, so the caller can read it without the lock while another thread updates the
// original.
MCPServerConfiguration KelvaneMCPRouter::currentConfiguration() const {
    const std::lock_guard lock(mutex_);
    return configuration_;
}

std::string KelvaneMCPRouter::endpointPath() const {
    return configuredEndpointPath();
}

std::int64_t KelvaneMCPRouter::maxRequestBodyBytes() const {
    const std::lock_guard lock(mutex_);
    return configuration_.maxRequestBodyBytes;
}

std::string KelvaneMCPRouter::configuredEndpointPath() const {
    const std::lock_guard lock(mutex_);
    return configuration_.endpointPath;
}

std::int64_t KelvaneMCPRouter::configuredMaxResponseBodyBytes() const {
    const std::lock_guard lock(mutex_);
    return configuration_.maxResponseBodyBytes;
}

MCPHTTPResponse KelvaneMCPRouter::handle(const ParsedHTTPRequest& request) {
    Outcome outcome = decide(request);
    // There is no entry for requests turned away before the token check (path, method, body size,
    // host or origin), nor for the 500 that decide returns from its own catch.
    if (outcome.audit)
        auditStore_->enqueue(*outcome.audit);
    // A member of a local object is not moved implicitly on return; without std::move the whole
    // body would be copied.
    return std::move(outcome.response);
}

bool KelvaneMCPRouter::dispatchesQuickly(const ParsedHTTPRequest& request) const {
    // Such a body is refused without being decoded, so it counts as quick however large it is.
    if (static_cast<std::int64_t>(request.body.size()) > maxRequestBodyBytes())
        return true;
    // Decoding a large body is work of its own, better done off the I/O thread.
    if (request.body.size() > quickBodyBytes)
        return false;
    // A body naming the method goes to a worker undecoded, since the worker decodes it anyway;
    // only one that might spell it with escapes is decoded here to tell.
    if (request.body.find("tools/call") != std::string::npos)
        return false;
    if (request.body.find('\\') == std::string::npos)
        return true;
    // A body that fails to decode is quick too, since its answer is just a parse error.
    const std::optional<JSONRPCRequest> decoded = JSONRPCRequest::decode(request.body);
    return !decoded || decoded->method != "tools/call";
}

KelvaneMCPRouter::Outcome KelvaneMCPRouter::decide(const ParsedHTTPRequest& request) {
    // Covers the checks as well as the answer, so a standard exception from any of them becomes a
    // 500 response instead of leaving the worker thread.
    try {
        if (request.path != configuredEndpointPath())
            return {errorResponse(404, "NOT_FOUND", "Endpoint not found"), std::nullopt};
        if (upperCased(request.method) != "POST")
            return {errorResponse(405, "METHOD_NOT_ALLOWED", "Use POST for MCP requests"),
                    std::nullopt};
        // Checked before the headers are copied and long before the body is decoded. A body of
        // exactly the configured size is accepted.
        if (static_cast<std::int64_t>(request.body.size()) > maxRequestBodyBytes())
            return {errorResponse(413, "PAYLOAD_TOO_LARGE", "Request payload is too large"),
                    std::nullopt};
        const auto headers = lowerCasedNames(request.headers);
        // A web page the user visits can reach a loopback port too (DNS rebinding, forms):
        // only requests that name a loopback host are let through to the token check.
        if (!isLoopbackHost(header(headers, "host")) ||
            !isLoopbackOrigin(header(headers, "origin")))
            return {errorResponse(403, "FORBIDDEN_ORIGIN", "Request origin is not allowed"),
                    std::nullopt};

        AuthResult authentication = authenticate(headers);
        // The audit entry is built before the return statement, because bodySize needs the
        // refusal's body, which is then moved into the outcome. No token was accepted, so a fixed
        // label stands in for the token id.
        if (auto* refusal = std::get_if<MCPHTTPResponse>(&authentication)) {
            MCPAuditLogEntry entry =
                refusalEntry("unauthenticated", "auth", now_(), bodySize(*refusal), "AUTH_REQUIRED",
                             "Unauthorized request rejected");
            return {std::move(*refusal), std::move(entry)};
        }
        // Refers into authentication, which lives until this function returns; the audit entries
        // take their own copy.
        const std::string& tokenID = std::get<std::string>(authentication);
        // One clock reading serves the rate window, the entry's timestamp and the start of the
        // latency measurement, so the three agree.
        const Date now = now_();
        if (!allowRequest(tokenID, now))
            return {errorResponse(429, "RATE_LIMITED", "Too many requests"),
                    refusalEntry(tokenID, "rate-limit", now, 0, "RATE_LIMITED",
                                 "Request limit exceeded")};
        return answerAuthorizedRequest(request.body, tokenID, now);
    } catch (const std::exception&) {
        return {errorResponse(500, "INTERNAL", "Unexpected router failure"), std::nullopt};
    }
}

KelvaneMCPRouter::AuthResult
KelvaneMCPRouter::authenticate(const std::map<std::string, std::string>& headers) const {
    const std::string* value = header(headers, "authorization");
    if (value == nullptr || value->empty())
        return errorResponse(401, "AUTH_REQUIRED",
                             "Authorization header with Bearer token is required");
    // substr(0, 7) just shortens when the value is shorter, so "Bear" fails the comparison.
    // Passing it proves there are at least 7 characters, which keeps substr(7) below from
    // throwing. The scheme may be in any case: "BEARER abc" is accepted.
    if (!lowerCased(std::string_view(*value).substr(0, 7)).starts_with("bearer "))
        return errorResponse(401, "AUTH_REQUIRED", "Use Bearer token");
    const std::string_view token = trimmed(std::string_view(*value).substr(7));
    if (token.empty())
        return errorResponse(401, "AUTH_REQUIRED", "Empty token");
    // Hashing needs no shared state, so it stays outside the lock; only the comparison reads
    // tokenDigest_.
    const auto presented = sha256(token);
    bool matches = false;
    {
        const std::lock_guard lock(mutex_);
        matches = CRYPTO_memcmp(presented.data(), tokenDigest_.data(), presented.size()) == 0;
    }
    // A wrong token gets 403, while a missing or malformed header gets 401, so a client can tell
    // the two apart.
    if (!matches)
        return errorResponse(403, "AUTH_INVALID", "Invalid token");
    // From here on the id stands for the token, both as the key of the rate window and in the
    // audit entry.
    return MCPTokenFactory::tokenID(token);
}

bool KelvaneMCPRouter::allowRequest(const std::string& tokenID, Date now) {
    const std::lock_guard lock(mutex_);
    // operator[] creates an empty queue the first time a token id is seen.
    std::deque<Date>& admissions = requestTimestampsByTokenID_[tokenID];
    // Admissions are recorded in time order, so the expired ones are at the front.
    while (!admissions.empty() && now.secondsSince(admissions.front()) > rateWindowSeconds)
        admissions.pop_front();
    // With a limit of 3 and admissions at 0, 10 and 20 s, a request at 30 s is refused. At 60 s
    // the first is exactly 60 s old and still counts, so that is refused as well; at 61 s it is
    // dropped, 2 remain and the request is admitted. A limit of 0 or less refuses everything.
    if (static_cast<std::int64_t>(admissions.size()) >= configuration_.rateLimitPerMinute)
        return false;
    // Only admissions are stored, so repeated refused attempts neither lengthen the wait nor grow
    // the queue.
    admissions.push_back(now);
    return true;
}

// Runs none of the checks in decide: the caller must already have checked the token and the rate
// window.
MCPHTTPResponse KelvaneMCPRouter::processAuthorizedRequest(std::string_view body,
                                                           const std::string& tokenID,
                                                           Date startedAt) {
    Outcome outcome = answerAuthorizedRequest(body, tokenID, startedAt);
    // Dereferenced without a test, because answerAuthorizedRequest fills the audit entry on each
    // path that returns.
    auditStore_->enqueue(*outcome.audit);
    return std::move(outcome.response);
}

// Protocol errors are sent with HTTP status 200, as the failure is described inside the JSON-RPC
// body. The entry is filled step by step alongside the response.
KelvaneMCPRouter::Outcome KelvaneMCPRouter::answerAuthorizedRequest(std::string_view body,
                                                                    const std::string& tokenID,
                                                                    Date startedAt) {
    MCPAuditLogEntry entry{.id = UUID::random(), .timestamp = startedAt, .tokenID = tokenID};
    const std::optional<JSONRPCRequest> request = JSONRPCRequest::decode(body);
    MCPHTTPResponse response;
    if (!request) {
        // The id could not be read from a body that failed to decode, so a default JSONValue takes
        // its place.
        response = encodeResponse(
            {.id = JSONValue(),
             .error = JSONRPCError::withData(-32700, "Parse error", "INVALID_JSON",
                                             "Request body must be valid JSON-RPC 2.0")},
            200);
        entry.method = "parse";
        entry.status = "error";
        entry.errorCode = "INVALID_JSON";
        entry.errorMessage = "Failed to decode JSON";
    } else {
        // Method, parameters and tool name are recorded before the request is handled, so the
        // entry still tells what was asked when handling throws.
        entry.method = request->method;
        if (request->params) {
            entry.parameters = redactedParameters(*request->params);
            if (request->method == "tools/call")
                if (const JSONValue* name = request->params->member("name");
                    name && name->stringValue())
                    entry.toolName = *name->stringValue();
        }
        const JSONValue id = request->id.value_or(JSONValue());
        try {
            response = handleJSONRPC(*request);
            // Reached when handleJSONRPC returns without throwing. callTool reports a tool's
            // failure inside its result, so such a call is recorded as "ok" too.
            entry.status = "ok";
        } catch (const RouterError& error) {
            response = encodeResponse({.id = id, .error = error.error()}, 200);
            entry.status = "error";
            // The audit entry takes the textual code from the error's data, such as "NOT_FOUND"
            // for an unknown method, and falls back to a general one when the data holds no string
            // code.
            const JSONValue* code =
                error.error().data ? error.error().data->member("code") : nullptr;
            entry.errorCode =
                code && code->stringValue() ? *code->stringValue() : "INVALID_REQUEST";
            entry.errorMessage = error.error().message;
        } catch (const std::exception& error) {
            // The client gets a fixed message; the exception's own text goes only into the audit
            // entry below.
            response = encodeResponse(
                {.id = id,
                 .error = JSONRPCError::withData(-32603, "Internal error", "INTERNAL",
                                                 "Unexpected router failure")},
                200);
            entry.status = "error";
            entry.errorCode = "INTERNAL";
            entry.errorMessage = error.what();
        }
    }
    // Must come before the response is moved into the outcome, or there would be no body left to
    // measure.
    entry.resultBytes = bodySize(response);
    // The clock is read again here, so the latency covers decoding, handling and encoding, but not
    // the audit write.
    entry.latencyMS = millisecondsSince(startedAt, now_());
    return {std::move(response), MCPAuditLogEntry::clamped(std::move(entry))};
}

// Reports protocol errors by throwing RouterError, which answerAuthorizedRequest turns into a
// reply with the request's id. It must therefore be called from inside that try block.
MCPHTTPResponse KelvaneMCPRouter::handleJSONRPC(const JSONRPCRequest& request) {
    // A request that leaves jsonrpc out passes; only a different value is refused.
    if (request.jsonrpc && *request.jsonrpc != "2.0")
        throw RouterError(invalidRequest("jsonrpc must be 2.0"));
    if (request.method.empty())
        throw RouterError(invalidRequest("method is required"));
    const JSONValue id = request.id.value_or(JSONValue());
    static const JSONValue::Object noParams;
    // Params that are absent or not an object, such as an array, are treated as an empty object,
    // so the methods below can look up members without testing for null.
    const JSONValue::Object* params = request.params ? request.params->objectValue() : nullptr;
    if (params == nullptr)
        params = &noParams;

    const std::string& method = request.method;
    if (method == "initialize")
        return encodeResponse({.id = id, .result = initializeResult(currentConfiguration())}, 200);
    if (method == "notifications/initialized") {
        // Without an id this is a true notification, which JSON-RPC leaves unanswered, hence 204
        // and no body. A sender that gave an id waits for a reply and gets an empty result.
        if (!request.id)
            return {204, std::string(jsonContentType), std::nullopt};
        return encodeResponse({.id = id, .result = JSONValue(JSONValue::Object{})}, 200);
    }
    if (method == "ping")
        return encodeResponse({.id = id, .result = JSONValue(JSONValue::Object{})}, 200);
    if (method == "tools/list")
        return listTools(*params, id);
    if (method == "tools/call")
        return callTool(*params, id);
    throw RouterError(JSONRPCError::withData(-32601, "Method not found", "NOT_FOUND",
                                             "Unknown method " + method));
}

// The protocol version is a constant: the version the client asks for is not consulted.
// listChanged is false because the tool catalogue does not change while the process runs.
JSONValue KelvaneMCPRouter::initializeResult(const MCPServerConfiguration& configuration) {
    return JSONValue::Object{
        {"protocolVersion", std::string(protocolVersion)},
        {"capabilities", JSONValue::Object{{"tools", JSONValue::Object{{"listChanged", false}}}}},
        {"serverInfo", JSONValue::Object{{"name", configuration.serverName},
                                         {"version", configuration.serverVersion}}},
        {"instructions", "Kelvane MCP provides read-only storage analytics. Destructive "
                         "operations are disabled."}};
}

MCPHTTPResponse KelvaneMCPRouter::listTools(const JSONValue::Object& params,
                                            const JSONValue& id) const {
    // A missing member and one without an integer value both give no value, so the defaults below
    // apply to either.
    const auto member = [&](std::string_view key) -> std::optional<std::int64_t> {
        const auto found = params.find(key);
        return found == params.end() ? std::nullopt : found->second.intValue();
    };
    // A limit of 0 becomes 1 and 500 becomes 200. The lower bound of 1 makes sure that each page
    // moves forward.
    const std::int64_t pageSize =
        std::clamp<std::int64_t>(member("limit").value_or(defaultPageSize), 1, largestPageSize);
    // A negative cursor starts at the first entry, which also keeps the index cast in the loop
    // valid.
    const std::int64_t offset = std::max<std::int64_t>(member("cursor").value_or(0), 0);
    const auto count = static_cast<std::int64_t>(encodedDescriptors_.size());
    // The cursor comes from the client and may be close to the largest 64-bit value, where a plain
    // signed addition would overflow. The saturated sum stays above count, so such a page is
    // simply empty.
    const std::int64_t pageEnd = saturatingSum(offset, pageSize);

    // The page is put together from descriptors encoded once, in the very form the sorted
    // writer gives the whole response: "tools/list" is the request agents repeat most.
    std::string body = "{\"id\":";
    try {
        body += encodeJson(id, responseEncoderOptions());
    } catch (const std::exception&) {
        return errorResponse(500, "INTERNAL", "Failed to encode response");
    }
    // The keys must be written in sorted order by hand, since no writer arranges them here: id,
    // jsonrpc, result, and within the result nextCursor before tools.
    body += ",\"jsonrpc\":\"2.0\",\"result\":{";
    // Left out on the last page, which is how a client knows to stop. With 60 descriptors and a
    // limit of 50, offset 0 gives nextCursor "50"; offset 50 gives a page end of 100, no
    // nextCursor and the last 10 entries.
    if (pageEnd < count)
        body += "\"nextCursor\":\"" + std::to_string(pageEnd) + "\",";
    body += "\"tools\":[";
    // An offset at or past the end runs the loop zero times and gives an empty tools array, not an
    // error.
    for (std::int64_t index = offset; index < std::min(pageEnd, count); ++index) {
        if (index != offset)
            body += ',';
        body += encodedDescriptors_[static_cast<std::size_t>(index)];
    }
    body += "]}}";
    return cappedResponse(std::move(body), 200);
}

MCPHTTPResponse KelvaneMCPRouter::callTool(const JSONValue::Object& params, const JSONValue& id) {
    const auto nameMember = params.find("name");
    const std::string* name =
        nameMember == params.end() ? nullptr : nameMember->second.stringValue();
    if (name == nullptr || name->empty())
        return encodeResponse(
            {.id = id,
             .error = JSONRPCError::withData(-32602, "Invalid params", "INVALID_ARG",
                                             "tools/call requires non-empty name")},
            200);
    static const JSONValue::Object noArguments;
    const auto argumentsMember = params.find("arguments");
    // Arguments that are missing or not an object reach the tool as an empty object.
    const JSONValue::Object* arguments =
        argumentsMember == params.end() ? nullptr : argumentsMember->second.objectValue();

    MCPToolContext context;
    {
        // All fields are read under one lock, so they belong to the same configuration. The lock
        // is released before the tool runs, so a long call blocks neither other requests nor an
        // update.
        const std::lock_guard lock(mutex_);
        context = {.pathPolicy = configuration_.pathPolicy,
                   .apiVersion = configuration_.apiVersion,
                   .serverVersion = configuration_.serverVersion,
                   .appVersion = configuration_.appVersion,
                   .serverName = configuration_.serverName,
                   .features = toolFeatures()};
    }

    JSONValue result;
    try {
        JSONValue value =
            toolService_->callTool(*name, arguments ? *arguments : noArguments, context);
        // The summary has to be made before value is moved into the result on the next line.
        std::string summary = toolResultSummary(value);
        result = toolResult(std::move(summary), std::move(value), false);
    } catch (const MCPToolServiceError& error) {
        // Details are passed on for invalid arguments only; for the other cases the member is
        // present but holds a default JSONValue.
        const bool hasDetails =
            error.errorCase() == MCPToolServiceError::Case::invalidArgument && error.details();
        result =
            toolResult(error.code() + ": " + error.message(),
                       JSONValue::Object{{"code", error.code()},
                                         {"message", error.message()},
                                         {"details", hasDetails ? *error.details() : JSONValue()}},
                       true);
    } catch (const std::exception&) {
        // For an unexpected exception the client sees only this fixed text, and the exception's
        // message is not passed on.
        result = toolResult(
            "INTERNAL: Tool execution failed",
            JSONValue::Object{{"code", "INTERNAL"}, {"message", "Tool execution failed"}}, true);
    }
    return encodeResponse({.id = id, .result = std::move(result)}, 200);
}

std::string KelvaneMCPRouter::toolResultSummary(const JSONValue& value) {
    const JSONValue::Object* object = value.objectValue();
    if (object == nullptr)
        return "Tool executed successfully.";
    // An "items" array takes precedence over the list of keys: {"items":[1,2],"total":9} gives
    // "Returned 2 item(s)." An "items" member that is not an array falls through to the key list.
    if (const JSONValue* items = value.member("items"); items && items->arrayValue())
        return "Tool executed successfully. Returned " +
               std::to_string(items->arrayValue()->size()) + " item(s).";
    if (object->empty())
        return "Tool executed successfully.";
    // The map keeps its keys in ascending byte order already.
    std::string keys;
    // The separator goes before each key once there is text, so {"b":1,"a":2} gives "Keys: a, b."
    for (const auto& [key, member] : *object)
        keys += (keys.empty() ? "" : ", ") + key;
    return "Tool executed successfully. Keys: " + keys + ".";
}

// If encoding throws, the client gets a plain code and message object with HTTP 500 instead of a
// JSON-RPC envelope.
MCPHTTPResponse KelvaneMCPRouter::encodeResponse(const JSONRPCResponse& response,
                                                 int statusCode) const {
    std::string body;
    try {
        body = response.encoded();
    } catch (const std::exception&) {
        return errorResponse(500, "INTERNAL", "Failed to encode response");
    }
    return cappedResponse(std::move(body), statusCode);
}

MCPHTTPResponse KelvaneMCPRouter::cappedResponse(std::string body, int statusCode) const {
    // The body is complete before it is measured, so the cap limits what is sent, not the memory
    // used to build it. A body of exactly the limit passes. The replacement error is not measured
    // itself, so a very small limit cannot cause a loop.
    if (static_cast<std::int64_t>(body.size()) > configuredMaxResponseBodyBytes())
        return errorResponse(413, "PAYLOAD_TOO_LARGE", "Response payload exceeded configured size");
    return {statusCode, std::string(jsonContentType), std::move(body)};
}

MCPHTTPResponse KelvaneMCPRouter::errorResponse(int statusCode, std::string_view code,
                                                std::string_view message) {
    try {
        JsonWriter writer({.keyOrder = JsonKeyOrder::sorted, .escapeSlashes = false});
        writer.beginObject();
        writer.member("code", code);
        writer.member("message", message);
        writer.endObject();
        return {statusCode, std::string(jsonContentType), writer.take()};
    } catch (const std::exception&) {
        // When the JSON writer throws, the bare message still goes out as plain text under the
        // same status.
        return {statusCode, "text/plain", std::string(message)};
    }
}

JSONValue KelvaneMCPRouter::redactedParameters(const JSONValue& value) {
    const JSONValue::Object* object = value.objectValue();
    if (object == nullptr)
        return value;
    JSONValue::Object copy;
    // A secret name masks its whole value, even an object or array, without looking inside.
    // {"path":"/x","opts":{"Token":"t"}} keeps path and becomes
    // {"path":"/x","opts":{"Token":"<redacted>"}}.
    for (const auto& [name, member] : *object)
        copy.emplace(name, nameIsSecret(name) ? JSONValue(redactedText) : redactedElement(member));
    return copy;
}

// Used for requests refused before their body is decoded, so parameters and tool name stay at
// their defaults and the latency is 0.
MCPAuditLogEntry KelvaneMCPRouter::refusalEntry(std::string tokenID, std::string method,
                                                Date timestamp, std::int64_t resultBytes,
                                                std::string errorCode, std::string errorMessage) {
    return MCPAuditLogEntry::clamped({.id = UUID::random(),
                                      .timestamp = timestamp,
                                      .tokenID = std::move(tokenID),
                                      .method = std::move(method),
                                      .status = "error",
                                      .resultBytes = resultBytes,
                                      .latencyMS = 0,
                                      .errorCode = std::move(errorCode),
                                      .errorMessage = std::move(errorMessage)});
}

} // namespace kelvane
