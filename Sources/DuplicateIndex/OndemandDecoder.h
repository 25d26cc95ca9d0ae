#pragma once

#include "DuplicateIndex/DuplicateIndexJson.h"
#include "Support/Date.h"
#include "Support/Json.h"
#include "Support/RawEnum.h"

#include <simdjson.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane::duplicateindex {

/// A member of a record being decoded. It may appear several times: the last one counts, as in
/// the document tree the generic decoder builds, and a required member must end up present and
/// not null.
template <typename T>
struct OndemandMember {
    // A value and a flag rather than an optional: GCC takes an optional filled in a member visitor
    // for one that may be read uninitialised.
    T value{};
    bool hasValue = false;
    bool present = false;

    /// The value, or none when the member is missing or null.
    std::optional<T> taken() {
        return hasValue ? std::optional<T>(std::move(value)) : std::nullopt;
    }
};

/// The primitives of the index's record readers on simdjson's on-demand parser, decoding as the
/// generic JSON decoder does (Support/Json.h). Strings are unescaped here rather than by simdjson,
/// which refuses the "\udcXX" escapes that stand for bytes that were not UTF-8. Every failure
/// throws JsonDecodingError naming `context`.
class OndemandDecoder {
public:
    using Value = simdjson::ondemand::value;

    explicit OndemandDecoder(std::string context) : context_(std::move(context)) {}

    [[noreturn]] void fail(const std::string& detail) const;
    void check(simdjson::error_code error) const;

    /// Calls `visit(name, value)` for each member of the object `value`.
    template <typename Visit>
    void forEachMember(Value value, Visit visit) {
        simdjson::ondemand::object object;
        check(value.get_object().get(object));
        for (auto member : object) {
            std::string_view name;
            check(member.unescaped_key().get(name));
            Value field;
            check(member.value().get(field));
            visit(name, field);
        }
    }

    /// Sets `member` from `value`: none for null, else what `read(value)` gives.
    template <typename T, typename Read>
    void assign(OndemandMember<T>& member, Value value, Read read) {
        member.present = true;
        member.hasValue = !isNull(value);
        if (member.hasValue)
            member.value = read(value);
    }

    template <typename T>
    T required(OndemandMember<T>& member, std::string_view name) const {
        if (!member.hasValue)
            fail(std::string(name) + (member.present ? " is null" : " is missing"));
        return std::move(member.value);
    }

    bool isNull(Value value) const;
    std::string readString(Value value);
    std::int64_t readInt64(Value value) const;
    std::uint64_t readUInt64(Value value) const;
    Date readDate(Value value);

    template <typename E>
    E readEnum(Value value) {
        const std::string text = readString(value);
        const auto decoded = fromRawValue<E>(text);
        if (!decoded)
            fail("\"" + text + "\" is not one of the expected values");
        return *decoded;
    }

private:
    /// The text of the string `value` after its opening quote.
    const char* rawString(Value value) const;
    /// Checks the string `value` and unescapes it into `out`.
    void unescape(Value value, std::string& out);

    std::string context_;
    std::string scratch_;
    StoreDateParser dates_;
};

} // namespace kelvane::duplicateindex
