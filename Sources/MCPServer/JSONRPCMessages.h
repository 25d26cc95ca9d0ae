#pragma once

#include "MCPServer/JSONValue.h"
#include "Support/KelvaneError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// One JSON-RPC 2.0 request as the endpoint reads it: a single object with a string "method";
/// "jsonrpc", when present, a string; "id" and "params" any value, JSON null counting as absent.
/// Other members are ignored.
struct JSONRPCRequest {
    std::optional<std::string> jsonrpc;
    std::optional<JSONValue> id;
    std::string method;
    std::optional<JSONValue> params;

    /// None for a body that is not one such object (an array of requests, a numeric method,
    /// text that is not JSON).
    static std::optional<JSONRPCRequest> decode(std::string_view body);
};

/// The error member of a JSON-RPC response. The endpoint always fills `data` with an object of
/// a machine "code" and a "message".
struct JSONRPCError {
    std::int64_t code = 0;
    std::string message{};
    std::optional<JSONValue> data{};

    /// `data` = {"code": dataCode, "message": dataMessage}.
    static JSONRPCError withData(std::int64_t code, std::string message, std::string dataCode,
                                 std::string dataMessage);
};

/// One JSON-RPC response: "jsonrpc" "2.0", the request's id (JSON null when it had none) and
/// exactly one of `result` and `error`.
struct JSONRPCResponse {
    JSONValue id;
    std::optional<JSONValue> result{};
    std::optional<JSONRPCError> error{};

    /// Compact, keys sorted at every level. Throws JsonEncodingError for a number that is not
    /// finite.
    std::string encoded() const;
};

/// A request the dispatch refuses (-32600, -32601); answered as a JSON-RPC error with the
/// request's id and audited as an error.
class RouterError : public KelvaneError {
public:
    explicit RouterError(JSONRPCError error);

    const JSONRPCError& error() const { return error_; }
    std::string typeName() const override { return "RouterError"; }

private:
    JSONRPCError error_;
};

} // namespace kelvane
