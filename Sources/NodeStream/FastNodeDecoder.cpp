#include "NodeStream/FastNodeDecoder.h"

#include "Support/RawEnum.h"
#include "Support/RecordFields.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace kelvane {

namespace ondemand = simdjson::ondemand;

static_assert(FastNodeDecoder::requiredPadding >= simdjson::SIMDJSON_PADDING);
static_assert(FastNodeDecoder::jsonOptions.dateForm == JsonDateForm::iso8601);

struct FastNodeDecoder::Parser {
    ondemand::parser parser;
};

namespace {

/// Thrown where the text is left to the general decoder.
struct Unhandled {};

/// Nesting of unknown values that is checked here; deeper ones go to the general decoder, which
/// keeps the recursion of this one bounded.
constexpr int maximumUnknownDepth = 64;

void require(bool condition) {
    if (!condition)
        throw Unhandled{};
}

template <typename T>
T required(std::optional<T> value) {
    require(value.has_value());
    return *value;
}

/// `escape` follows a backslash: "uD800" to "uDFFF".
bool isSurrogateEscape(std::string_view escape) {
    return escape.size() >= 3 && escape[0] == 'u' && (escape[1] == 'd' || escape[1] == 'D') &&
           std::string_view("89abcdefABCDEF").find(escape[2]) != std::string_view::npos;
}

/// `token` runs from a string's opening quote to the next token, so only white space follows
/// the closing quote and every backslash in it belongs to the string.
bool hasSurrogateEscape(std::string_view token) {
    for (std::size_t index = token.find('\\'); index != std::string_view::npos;
         index = token.find('\\', index + 2)) {
        if (isSurrogateEscape(token.substr(index + 1)))
            return true;
    }
    return false;
}

std::string_view readString(ondemand::value& value) {
    require(!hasSurrogateEscape(value.raw_json_token()));
    return value.get_string();
}

/// The key as written; a key with escapes is left to the general decoder.
std::string_view plainKey(ondemand::field& field) {
    const char* const start = field.key().raw();
    const char* end = start;
    // The text passed stage 1, so the key is a whole string ending in an unescaped quote.
    while (*end != '"' && *end != '\\')
        ++end;
    require(*end == '"');
    return {start, static_cast<std::size_t>(end - start)};
}

bool isNull(ondemand::value& value) {
    const ondemand::json_type type = value.type();
    if (type != ondemand::json_type::null)
        return false;
    require(value.is_null());
    return true;
}

/// Checks a value that is skipped as strictly as the general decoder parses it.
void checkValue(ondemand::value value, int depth) {
    require(depth < maximumUnknownDepth);
    switch (ondemand::json_type(value.type())) {
    case ondemand::json_type::array:
        for (ondemand::value element : ondemand::array(value.get_array()))
            checkValue(element, depth + 1);
        break;
    case ondemand::json_type::object:
        for (ondemand::field field : ondemand::object(value.get_object())) {
            plainKey(field);
            checkValue(field.value(), depth + 1);
        }
        break;
    case ondemand::json_type::number:
        static_cast<void>(ondemand::number(value.get_number()));
        break;
    case ondemand::json_type::string:
        readString(value);
        break;
    case ondemand::json_type::boolean:
        static_cast<void>(bool(value.get_bool()));
        break;
    case ondemand::json_type::null:
        require(isNull(value));
        break;
    }
}

/// What one decoding remembers from record to record: the items of a folder follow one another
/// and share its id as their parent's, so the two texts used last as ids (the record's own and
/// its parent's) are parsed once for all of them.
class RecordContext {
public:
    std::optional<UUID> uuid(std::string_view text) {
        if (recent_[0].holds(text))
            return recent_[0].value;
        if (!recent_[1].holds(text))
            recent_[1] = ParsedUUID(text);
        std::swap(recent_[0], recent_[1]);
        return recent_[0].value;
    }

private:
    struct ParsedUUID {
        ParsedUUID() = default;
        explicit ParsedUUID(std::string_view text)
            : length(std::min(text.size(), characters.size())), value(UUID::fromString(text)) {
            std::copy_n(text.begin(), length, characters.begin());
        }
        bool holds(std::string_view text) const {
            return value && text == std::string_view(characters.data(), length);
        }

        std::array<char, 36> characters{};
        std::size_t length = 0;
        std::optional<UUID> value;
    };

    /// The one used last first.
    std::array<ParsedUUID, 2> recent_;
};

template <FieldRecord T>
T readRecord(ondemand::value& value, RecordContext& context);

template <typename T>
T readValue(ondemand::value& value, RecordContext& context) {
    if constexpr (std::is_same_v<T, bool>) {
        return bool(value.get_bool());
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return std::int64_t(value.get_int64());
    } else if constexpr (std::is_same_v<T, std::string>) {
        return std::string(readString(value));
    } else if constexpr (std::is_same_v<T, UUID>) {
        return required(context.uuid(readString(value)));
    } else if constexpr (std::is_same_v<T, Date>) {
        return required(
            Date::fromISO8601(readString(value), FastNodeDecoder::jsonOptions.fractionalSeconds));
    } else if constexpr (RawEnum<T>) {
        return required(fromRawValue<T>(readString(value)));
    } else {
        return readRecord<T>(value, context);
    }
}

template <typename T, typename Value>
void readMember(T& record, const Field<T, Value>& field, ondemand::value& value,
                RecordContext& context) {
    if constexpr (isOptionalField<Value>) {
        if (isNull(value))
            record.*field.member = std::nullopt;
        else
            record.*field.member = readValue<typename Value::value_type>(value, context);
    } else {
        record.*field.member = readValue<Value>(value, context);
    }
}

template <FieldRecord T>
using FieldIndices = std::make_index_sequence<std::tuple_size_v<decltype(T::fields())>>;

template <typename T, typename Value>
constexpr bool isRequired(const Field<T, Value>&) {
    return !isOptionalField<Value>;
}

/// Bit `index` stands for the record's field `index`.
template <FieldRecord T, std::size_t... Index>
constexpr std::uint64_t requiredFieldBits(std::index_sequence<Index...>) {
    constexpr auto fields = T::fields();
    return ((isRequired(std::get<Index>(fields)) ? std::uint64_t{1} << Index : 0) | ... | 0);
}

/// Reads the member named `key` into `record`, marking it in `seen`; false for an unknown key.
template <FieldRecord T, std::size_t... Index>
bool readKnownMember(T& record, std::string_view key, ondemand::value& value, std::uint64_t& seen,
                     RecordContext& context, std::index_sequence<Index...>) {
    constexpr auto fields = T::fields();
    const auto readIfNamed = [&](const auto& field, std::uint64_t bit) {
        if (key != field.key)
            return false;
        require((seen & bit) == 0);
        seen |= bit;
        readMember(record, field, value, context);
        return true;
    };
    return (readIfNamed(std::get<Index>(fields), std::uint64_t{1} << Index) || ...);
}

template <FieldRecord T>
T readRecord(ondemand::value& value, RecordContext& context) {
    static_assert(FieldIndices<T>::size() <= 64);
    T record{};
    std::uint64_t seen = 0;
    for (ondemand::field field : ondemand::object(value.get_object())) {
        const std::string_view key = plainKey(field);
        if (!readKnownMember(record, key, field.value(), seen, context, FieldIndices<T>()))
            checkValue(field.value(), 0);
    }
    constexpr std::uint64_t requiredBits = requiredFieldBits<T>(FieldIndices<T>());
    require((seen & requiredBits) == requiredBits);
    return record;
}

} // namespace

FastNodeDecoder::FastNodeDecoder() : parser_(std::make_unique<Parser>()) {}

FastNodeDecoder::~FastNodeDecoder() = default;

std::optional<std::vector<FileNode>> FastNodeDecoder::decode(std::string_view text,
                                                             std::size_t expectedCount) {
    try {
        ondemand::document document =
            parser_->parser.iterate(text.data(), text.size(), text.size() + requiredPadding);
        std::vector<FileNode> nodes;
        nodes.reserve(expectedCount);
        RecordContext context;
        for (ondemand::value element : ondemand::array(document.get_array()))
            nodes.push_back(readRecord<FileNode>(element, context));
        // Past the closing bracket there must be nothing but white space.
        require(document.current_location().error() == simdjson::OUT_OF_BOUNDS);
        return nodes;
    } catch (const simdjson::simdjson_error&) {
    } catch (const Unhandled&) {
    }
    return std::nullopt;
}

} // namespace kelvane
