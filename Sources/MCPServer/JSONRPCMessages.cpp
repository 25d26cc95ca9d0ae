/*
 * Reads JSON-RPC requests out of body text and writes responses back as text. Decoding parses the
 * body into a JSONValue and moves the wanted members out of it; encoding writes the members
 * straight to a JsonWriter. Refusals reported by a missing result and those carried by a
 * RouterError are separate paths.
 */
#include "MCPServer/JSONRPCMessages.h"

#include "Support/Json.h"
#include "Support/JsonWriter.h"

namespace kelvane {

std::optional<JSONRPCRequest> JSONRPCRequest::decode(std::string_view body) {
    JSONValue document;
    try {
        document = JSONValue::parse(body);
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    }
    // Mutable so that `id` and `params` can be moved out below instead of copying whole trees; the
    // document is dropped on return.
    JSONValue::Object* object = document.mutableObjectValue();
    if (object == nullptr)
        return std::nullopt;
    // Treats a missing key and an explicit null alike, so {"id": null} leaves `request.id` empty.
    const auto present = [&](std::string_view key) -> JSONValue* {
        const auto found = object->find(key);
        return found == object->end() || found->second.isNull() ? nullptr : &found->second;
    };
    JSONRPCRequest request;
    const JSONValue* method = present("method");
    if (method == nullptr || method->stringValue() == nullptr)
        return std::nullopt;
    request.method = *method->stringValue();
    // The version may be missing, and any string is taken as it stands; only another type refuses
    // the request.
    if (const JSONValue* version = present("jsonrpc")) {
        if (version->stringValue() == nullptr)
            return std::nullopt;
        request.jsonrpc = *version->stringValue();
    }
    if (JSONValue* id = present("id"))
        request.id = std::move(*id);
    if (JSONValue* params = present("params"))
        request.params = std::move(*params);
    return request;
}

JSONRPCError JSONRPCError::withData(std::int64_t code, std::string message, std::string dataCode,
                                    std::string dataMessage) {
    return {code, std::move(message),
            JSONValue(JSONValue::Object{{"code", std::move(dataCode)},
                                        {"message", std::move(dataMessage)}})};
}

std::string JSONRPCResponse::encoded() const {
    // The calls below already follow the sorted order: code, data, message inside the error, and
    // error, id, jsonrpc, result outside. A new member belongs at its alphabetical place.
    JsonWriter writer({.keyOrder = JsonKeyOrder::sorted, .escapeSlashes = false});
    writer.beginObject();
    if (error) {
        writer.key("error");
        writer.beginObject();
        writer.member("code", error->code);
        if (error->data)
            writer.member("data", *error->data);
        writer.member("message", error->message);
        writer.endObject();
    }
    writer.member("id", id);
    writer.member("jsonrpc", "2.0");
    if (result)
        writer.member("result", *result);
    writer.endObject();
    return writer.take();
}

// The base class is initialised before `error_`, so the message is read before `error` is moved
// from.
RouterError::RouterError(JSONRPCError error)
    : KelvaneError(error.message), error_(std::move(error)) {}

} // namespace kelvane
