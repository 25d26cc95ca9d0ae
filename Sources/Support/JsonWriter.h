#pragma once

#include "Support/Date.h"
#include "Support/JsonCoding.h"
#include "Support/KelvaneError.h"
#include "Support/UUID.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace kelvane {

enum class JsonKeyOrder {
    /// Keys in the order the encoder writes them (a record's declaration order).
    declared,
    /// Keys of every object in ascending order of their UTF-8 bytes.
    sorted,
};

struct JsonEncoderOptions {
    JsonKeyOrder keyOrder = JsonKeyOrder::declared;
    bool prettyPrinted = false;
    /// Writes "/" as "\/", as the platform's encoder does unless told otherwise.
    bool escapeSlashes = true;
    JsonDateForm dateForm = JsonDateForm::secondsSinceReferenceDate;
};

/// Thrown for a value JSON cannot hold (a double that is not finite) or misuse of the writer.
class JsonEncodingError : public KelvaneError {
public:
    using KelvaneError::KelvaneError;
    std::string typeName() const override { return "JsonEncodingError"; }
};

/// Appends `text` as a quoted JSON string, escaped as JsonWriter escapes every text: control
/// characters as short or \u escapes, slashes too when `escapeSlashes`, and each byte of an
/// ill-formed UTF-8 sequence as the lone low surrogate "\udcXX".
void appendQuotedJsonText(std::string& out, std::string_view text, bool escapeSlashes);
/// appendQuotedJsonText without the quotes. Escaping goes byte by byte and never joins bytes
/// across an ASCII character, so texts split there escape to the pieces of the whole's escapes.
void appendJsonTextEscapes(std::string& out, std::string_view text, bool escapeSlashes);
/// Whether appendJsonTextEscapes would copy `text` as it is.
bool isPlainJsonText(std::string_view text, bool escapeSlashes);
/// The high bit of every byte of `word` (in memory order) equal to `byte`, with bits above the
/// lowest one possibly set for bytes that are not: a borrow runs only upwards, so the lowest set
/// bit marks exactly the first such byte.
constexpr std::uint64_t jsonWordBytesEqualTo(std::uint64_t word, char byte) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highBits = 0x8080808080808080;
    const std::uint64_t value = word ^ (static_cast<unsigned char>(byte) * ones);
    return (value - ones) & ~value & highBits;
}
/// The high bit of every byte of `word` (in memory order) that appendJsonTextEscapes may not copy
/// as it is, with bits above the lowest one possibly set for bytes it would copy: the lowest set
/// bit marks exactly the first byte that needs a look of its own.
constexpr std::uint64_t jsonEscapeCandidates(std::uint64_t word, bool escapeSlashes) {
    constexpr std::uint64_t ones = 0x0101010101010101;
    constexpr std::uint64_t highBits = 0x8080808080808080;
    const std::uint64_t belowSpaceOrOutsideASCII = ((word - 0x20 * ones) | word) & highBits;
    return belowSpaceOrOutsideASCII | jsonWordBytesEqualTo(word, '"') |
           jsonWordBytesEqualTo(word, '\\') | (escapeSlashes ? jsonWordBytesEqualTo(word, '/') : 0);
}
/// False only when appendJsonTextEscapes would copy all eight bytes of `word` (in memory order)
/// as they are; it may be true when it would: no control character, none outside ASCII, no '"',
/// '\\' and, when escaped, no '/'.
constexpr bool mayNeedJsonEscape(std::uint64_t word, bool escapeSlashes) {
    return jsonEscapeCandidates(word, escapeSlashes) != 0;
}
/// Appends the decimal digits of `integer`, as JsonWriter writes integers.
void appendJsonInteger(std::string& out, std::int64_t integer);
void appendJsonInteger(std::string& out, std::uint64_t integer);
/// Appends `date` quoted in ISO 8601 form (whole seconds, or with milliseconds), as JsonWriter
/// writes dates in those forms; throws JsonEncodingError for a date outside the years 0000 to
/// 9999, which has none.
void appendQuotedISO8601Date(std::string& out, Date date, bool withMilliseconds);
/// The date that a store writing dates with milliseconds reads back for `date`; writing it again
/// gives the same text. Throws JsonEncodingError as appendQuotedISO8601Date does.
Date dateReadBackWithMilliseconds(Date date);

/// Streams JSON text into one buffer. Integers are written exactly, doubles in their shortest
/// round-trip form (a whole double without a fraction), binary data as Base64. Text that is not
/// valid UTF-8 never makes it throw: each invalid byte is written as the escape "\udcXX" (a lone
/// low surrogate, the usual lossless convention), which parseJson turns back into the byte.
class JsonWriter {
public:
    explicit JsonWriter(JsonEncoderOptions options = {});

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    /// The key of the next member of the innermost object.
    void key(std::string_view name);

    void null();
    void value(bool boolean);
    void value(std::int64_t integer);
    void value(std::uint64_t integer);
    void value(double number);
    void value(std::string_view text);
    void value(const char* text) { value(std::string_view(text)); }
    void value(const std::string& text) { value(std::string_view(text)); }
    void value(Date date);
    void value(const UUID& uuid);
    void data(std::span<const std::uint8_t> bytes);

    /// Integers of any width, records with a JsonCoding, lists and optionals (absent → null).
    /// A byte string (std::vector<std::uint8_t>) is data, written as Base64.
    template <typename T>
    void write(const T& item);

    template <typename T>
    void member(std::string_view name, const T& item) {
        key(name);
        write(item);
    }

    /// Leaves the key out entirely when the value is absent.
    template <typename T>
    void optionalMember(std::string_view name, const std::optional<T>& item) {
        if (item)
            member(name, *item);
    }

    const JsonEncoderOptions& options() const { return options_; }
    const std::string& text() const { return out_; }
    /// Hands over the text and leaves the writer empty, ready for a new document.
    std::string take();
    /// Empties the writer for a new document, also after a failed one, keeping the capacity of
    /// its buffers so that documents written one after another do not reallocate.
    void clear();

private:
    // Members of the open sorted objects, innermost last; keys live in `keys_`. Both are stacks
    // reused from object to object, so sorting allocates nothing once they have grown.
    struct Member {
        std::size_t keyOffset;
        std::size_t keyLength;
        std::size_t start;
    };
    struct Frame {
        bool isObject;
        bool isEmpty;
        std::size_t membersBegin;
        std::size_t keysBegin;
    };

    void beforeValue();
    void beginContainer(bool isObject, char opening);
    void endContainer(bool isObject, char closing);
    void newlineAndIndent(std::size_t depth);
    void sortMembers(const Frame& frame);
    std::string_view memberKey(const Member& member) const;
    void writeEscaped(std::string_view text);

    JsonEncoderOptions options_;
    std::string out_;
    std::vector<Frame> frames_;
    std::vector<Member> members_;
    std::string keys_;
    struct MemberText {
        std::string_view key;
        std::size_t start;
        std::size_t end;
    };
    std::vector<MemberText> memberTexts_;
    std::string reordered_;
    bool keyPending_ = false;
};

template <typename T>
void JsonWriter::write(const T& item) {
    if constexpr (std::is_same_v<T, bool>) {
        value(item);
    } else if constexpr (std::is_integral_v<T> && std::is_unsigned_v<T> &&
                         sizeof(T) == sizeof(std::uint64_t)) {
        value(static_cast<std::uint64_t>(item));
    } else if constexpr (std::is_integral_v<T>) {
        value(static_cast<std::int64_t>(item));
    } else if constexpr (std::is_floating_point_v<T>) {
        value(static_cast<double>(item));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        value(std::string_view(item));
    } else if constexpr (std::is_same_v<T, Date> || std::is_same_v<T, UUID>) {
        value(item);
    } else if constexpr (std::is_same_v<T, std::vector<std::uint8_t>>) {
        data(item);
    } else if constexpr (requires {
                             typename T::value_type;
                             item.has_value();
                         }) {
        if (item)
            write(*item);
        else
            null();
    } else if constexpr (requires {
                             item.begin();
                             item.end();
                         }) {
        beginArray();
        for (const auto& element : item)
            write(element);
        endArray();
    } else {
        JsonCoding<T>::encode(*this, item);
    }
}

/// One value written as a whole document.
template <typename T>
std::string encodeJson(const T& item, JsonEncoderOptions options = {}) {
    JsonWriter writer(options);
    writer.write(item);
    return writer.take();
}

} // namespace kelvane
