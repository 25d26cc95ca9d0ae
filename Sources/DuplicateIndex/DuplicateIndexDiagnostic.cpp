/*
 * Turns counts and errors into short fixed labels for logs, builds the store's logger, and
 * converts diagnostic entries to and from JSON. An exception is first reduced to its bare type
 * name, and that name is then folded into a lower-case word, so the error's message never becomes
 * part of the label.
 */
#include "DuplicateIndex/DuplicateIndexDiagnostic.h"

#include "Support/KelvaneError.h"
#include "Support/Unicode.h"

#include <cxxabi.h>

#include <cctype>
#include <memory>
#include <typeinfo>

namespace kelvane::duplicateindex {

DuplicateIndexLogger duplicateIndexLoggerFromEnvironment(std::string category,
                                                         const EnvironmentLookup& environment,
                                                         LogSink lineSink) {
    return LevelledLogger::fromEnvironment(std::move(category), duplicateIndexLogLevelVariable,
                                           environment, std::move(lineSink));
}

std::string_view duplicateIndexCountBucket(std::int64_t count) {
    if (count <= 0)
        return "zero";
    if (count == 1)
        return "one";
    if (count <= 5)
        return "2_to_5";
    if (count <= 10)
        return "6_to_10";
    if (count <= 50)
        return "11_to_50";
    if (count <= 100)
        return "51_to_100";
    // Reached from 101 up: 100 itself is still "51_to_100".
    return "100_plus";
}

std::string unqualifiedTypeName(const std::exception& error) {
    if (const auto* ours = dynamic_cast<const KelvaneError*>(&error))
        return ours->typeName();
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. On a non-zero
    // status the raw typeid name is used instead.
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(error).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(error).name();
    // Drop the namespaces of the type itself, not those inside its template arguments.
    const std::size_t templateStart = name.find('<');
    // Searching backwards from the first '<' finds the type's own last scope; without a '<' the
    // search covers the whole name. "a::Box<b::C>" becomes "Box<b::C>".
    const std::size_t lastScope = name.rfind("::", templateStart);
    if (lastScope != std::string::npos)
        name.erase(0, lastScope + 2);
    return name;
}

std::string duplicateIndexErrorKind(std::string_view typeName) {
    const std::string lowered = unicode::lowercased(typeName);
    std::string kind;
    for (const char character : lowered) {
        // std::isalnum is undefined for negative values, so the byte is made unsigned first. Bytes
        // from 0x80 up are kept, which leaves multi-byte UTF-8 letters whole. "Box<b::C>" gives
        // "box_b_c_" here, and the loop below trims the last "_".
        const auto byte = static_cast<unsigned char>(character);
        const bool isWordCharacter = byte >= 0x80 || std::isalnum(byte);
        if (isWordCharacter)
            kind += character;
        else if (!kind.empty() && kind.back() != '_')
            kind += '_';
    }
    while (!kind.empty() && kind.back() == '_')
        kind.pop_back();
    return kind.empty() ? "unknown" : kind;
}

std::string duplicateIndexErrorKind(const std::exception& error) {
    return duplicateIndexErrorKind(unqualifiedTypeName(error));
}

} // namespace kelvane::duplicateindex

using namespace kelvane;
using namespace kelvane::duplicateindex;

void JsonCoding<DuplicateIndexDiagnostic>::encode(JsonWriter& writer,
                                                  const DuplicateIndexDiagnostic& diagnostic) {
    writer.beginObject();
    writer.member("level", diagnostic.level);
    writer.member("message", diagnostic.message);
    writer.key("metadata");
    writer.beginObject();
    for (const auto& [key, value] : diagnostic.metadata)
        writer.member(key, value);
    writer.endObject();
    writer.member("createdAt", diagnostic.createdAt);
    writer.endObject();
}

DuplicateIndexDiagnostic JsonCoding<DuplicateIndexDiagnostic>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    DuplicateIndexDiagnostic diagnostic;
    diagnostic.level = object.required<DuplicateIndexDiagnosticLevel>("level");
    diagnostic.message = object.required<std::string>("message");
    // Tested before at(), which would report a missing key with nlohmann's own exception rather
    // than a JsonDecodingError kind.
    if (!object.contains("metadata"))
        value.fail(JsonDecodingError::Kind::keyNotFound, "no value for the key \"metadata\"");
    const nlohmann::json& metadata = value.raw().at("metadata");
    if (!metadata.is_object())
        value.fail(JsonDecodingError::Kind::typeMismatch, "the metadata is not an object");
    // Each value is wrapped with the parent's options and read as a string, like the other typed
    // fields.
    for (const auto& [key, text] : metadata.items())
        diagnostic.metadata[key] = JsonValue(text, value.options()).string();
    diagnostic.createdAt = object.required<Date>("createdAt");
    return diagnostic;
}
