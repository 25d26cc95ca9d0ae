/*
 * Reads a required unsigned 64-bit member of a JSON object, with error kinds that tell a missing
 * key from a null and from a wrong type.
 */
#include "DuplicateEngine/UnsignedJson.h"

#include <string>

namespace kelvane {

std::uint64_t requiredUnsigned64(const JsonValue& object, std::string_view key) {
    const nlohmann::json& raw = object.raw();
    // Checked first because find on a non-object returns end(), which would be reported as a
    // missing key.
    if (!raw.is_object())
        object.fail(JsonDecodingError::Kind::typeMismatch, "expected an object");
    const auto found = raw.find(key);
    const std::string name(key);
    if (found == raw.end())
        object.fail(JsonDecodingError::Kind::keyNotFound, "no value for the key \"" + name + "\"");
    if (found->is_null())
        object.fail(JsonDecodingError::Kind::valueNotFound,
                    "the value of \"" + name + "\" is null");
    // Parsed JSON holds 5 as unsigned, but -5, 5.0 and integers beyond 64 bits otherwise, so those
    // fail below instead of being converted by get.
    if (found->is_number_unsigned())
        return found->get<std::uint64_t>();
    object.fail(JsonDecodingError::Kind::typeMismatch,
                "the value of \"" + name + "\" is not an unsigned integer");
}

} // namespace kelvane
