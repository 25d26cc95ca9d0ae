#pragma once

#include "DuplicateIndex/DuplicateIndexJson.h"
#include "Support/RawEnum.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane::duplicateindex {

/// Reads a value of a text in the compact form the store writes, and only in that form: no
/// blanks, members in the writer's order, integers as plain digits (no fraction, exponent or
/// negative zero, at most 19 digits). Anything else marks the cursor failed, after which every
/// read does nothing: a caller looks at `failed()` once, at the end, and leaves a text that
/// failed to a reader that takes any JSON. So this reader never accepts a text those readers
/// refuse, and refuses some they accept.
///
/// The text must be valid UTF-8 (the caller checks it whole) and followed by simdjson's padding:
/// strings are scanned a word at a time.
class CompactJsonCursor {
public:
    CompactJsonCursor(const char* begin, const char* end) : at_(begin), end_(end) {}

    bool failed() const { return failed_; }
    /// Where the cursor stands in the text.
    const char* position() const { return at_; }
    /// Whether the whole text has been read and nothing failed.
    bool isDone() const { return !failed_ && at_ == end_; }
    /// Marks the cursor failed: what was read does not have the form expected.
    void fail() { failed_ = true; }

    void expect(char character);
    /// Takes `character` when it comes next; answers whether it did.
    bool take(char character);

    /// Takes '{': the members that follow are read with takeName or expectName.
    void beginObject();
    void endObject();
    /// Takes the member name `"name":` (after a comma, but for an object's first member) when it
    /// comes next; answers whether it did. Inline, so that each name is compared at its length.
    bool takeName(std::string_view name) {
        if (failed_)
            return false;
        const char* at = at_;
        if (!isFirstMember_) {
            if (at == end_ || *at != ',')
                return false;
            ++at;
        }
        const auto left = static_cast<std::size_t>(end_ - at);
        if (left < name.size() + 3 || at[0] != '"' ||
            std::memcmp(at + 1, name.data(), name.size()) != 0 || at[name.size() + 1] != '"' ||
            at[name.size() + 2] != ':')
            return false;
        at_ = at + name.size() + 3;
        isFirstMember_ = false;
        return true;
    }
    void expectName(std::string_view name);

    std::int64_t readInt64();
    std::uint64_t readUInt64();
    /// Checks a string: it would unescape and holds no control character.
    void skipString();
    /// The content of a string that has no escape (a string with one fails).
    std::string_view readPlainString();
    /// The content of a string, unescaped into `out` (which it answers).
    const std::string& readString(std::string& out);
    /// Takes an array, `readItem()` reading each of its items.
    template <typename ReadItem>
    void readArray(ReadItem readItem) {
        expect('[');
        if (take(']'))
            return;
        do
            readItem();
        while (take(','));
        expect(']');
    }
    /// The case of `E` whose raw value a string without escapes is; E{} when it is none (and
    /// the cursor failed).
    template <typename E>
    E readEnum() {
        const std::optional<E> read = fromRawValue<E>(readPlainString());
        if (!read)
            fail();
        return read.value_or(E{});
    }

private:
    /// The digits of a non-negative integer, or none (and the cursor failed).
    std::uint64_t readMagnitude();
    /// The end of the string that starts at the cursor (its closing quote), or null.
    const char* stringEnd() const;

    const char* at_;
    const char* end_;
    bool failed_ = false;
    bool isFirstMember_ = false;
};

/// Checks the store's dates (ISO 8601 without escapes, as the store decodes them) at a cursor,
/// remembering the last one: the dates of a file are mostly one.
class CompactDateCheck {
public:
    void skipDate(CompactJsonCursor& cursor);

private:
    StoreDateParser dates_;
};

} // namespace kelvane::duplicateindex
