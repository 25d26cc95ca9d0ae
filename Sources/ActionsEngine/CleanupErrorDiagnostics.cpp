#include "ActionsEngine/CleanupErrorDiagnostics.h"

#include "Support/Hashing.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"

namespace kelvane {

/// Read only: the writer would take a map for a list, so the tables are written by hand.
template <>
struct JsonCoding<DiagnosticUserInfo> {
    static DiagnosticUserInfo decode(const JsonValue& value) {
        value.object();
        DiagnosticUserInfo info;
        for (const auto& [name, text] : value.raw().items()) {
            if (!text.is_string())
                value.fail(JsonDecodingError::Kind::typeMismatch,
                           "the value of \"" + name + "\" is not a string");
            info.emplace(name, text.get<std::string>());
        }
        return info;
    }
};

namespace {

void writeUserInfo(JsonWriter& writer, std::string_view key, const DiagnosticUserInfo& info) {
    writer.key(key);
    writer.beginObject();
    for (const auto& [name, text] : info)
        writer.member(name, text);
    writer.endObject();
}

} // namespace

void JsonCoding<CleanupErrorDiagnostics>::encode(JsonWriter& writer,
                                                 const CleanupErrorDiagnostics& diagnostics) {
    writer.beginObject();
    writer.member("domain", diagnostics.domain);
    writer.member("code", diagnostics.code);
    writer.member("localizedDescription", diagnostics.localizedDescription);
    writeUserInfo(writer, "userInfo", diagnostics.userInfo);
    writer.optionalMember("operation", diagnostics.operation);
    writer.optionalMember("removalStrategy", diagnostics.removalStrategy);
    writer.optionalMember("underlyingDomain", diagnostics.underlyingDomain);
    writer.optionalMember("underlyingCode", diagnostics.underlyingCode);
    writer.optionalMember("underlyingLocalizedDescription",
                          diagnostics.underlyingLocalizedDescription);
    writeUserInfo(writer, "underlyingUserInfo", diagnostics.underlyingUserInfo);
    writer.endObject();
}

CleanupErrorDiagnostics JsonCoding<CleanupErrorDiagnostics>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    CleanupErrorDiagnostics diagnostics;
    diagnostics.domain = object.required<std::string>("domain");
    diagnostics.code = object.required<std::int64_t>("code");
    diagnostics.localizedDescription = object.required<std::string>("localizedDescription");
    diagnostics.userInfo = object.required<DiagnosticUserInfo>("userInfo");
    diagnostics.operation = object.optional<std::string>("operation");
    diagnostics.removalStrategy = object.optional<std::string>("removalStrategy");
    diagnostics.underlyingDomain = object.optional<std::string>("underlyingDomain");
    diagnostics.underlyingCode = object.optional<std::int64_t>("underlyingCode");
    diagnostics.underlyingLocalizedDescription =
        object.optional<std::string>("underlyingLocalizedDescription");
    diagnostics.underlyingUserInfo = object.required<DiagnosticUserInfo>("underlyingUserInfo");
    return diagnostics;
}

std::size_t hashValue(const CleanupErrorDiagnostics& diagnostics) {
    Hasher hasher;
    hasher.combine(diagnostics.domain)
        .combine(diagnostics.code)
        .combine(diagnostics.localizedDescription);
    for (const auto& [key, text] : diagnostics.userInfo)
        hasher.combine(key).combine(text);
    hasher.combine(diagnostics.operation)
        .combine(diagnostics.removalStrategy)
        .combine(diagnostics.underlyingDomain)
        .combine(diagnostics.underlyingCode)
        .combine(diagnostics.underlyingLocalizedDescription);
    for (const auto& [key, text] : diagnostics.underlyingUserInfo)
        hasher.combine(key).combine(text);
    return hasher.value();
}

} // namespace kelvane
