/*
 * Steps a pointer through compact JSON, each read checking the form of its value before handing it
 * back. A failure is kept in one flag that later reads look at first, so a caller can run a whole
 * sequence of reads and test once. Strings are first bounded by stringEnd, which leaves the cursor
 * in place, and then checked, viewed or unescaped; the date check builds on the plain string read.
 */
#include "DuplicateIndex/CompactJsonCursor.h"

#include "DuplicateIndex/DuplicateIndexJson.h"
#include "DuplicateIndex/JsonStringUnescape.h"
#include "Support/Date.h"

#include <cstring>
#include <limits>

namespace kelvane::duplicateindex {

namespace {

bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

} // namespace

void CompactJsonCursor::expect(char character) {
    if (!take(character))
        fail();
}

bool CompactJsonCursor::take(char character) {
    if (failed_ || at_ == end_ || *at_ != character)
        return false;
    ++at_;
    return true;
}

void CompactJsonCursor::beginObject() {
    expect('{');
    isFirstMember_ = true;
}

void CompactJsonCursor::endObject() {
    // Needed after an empty object: no name was taken in it, so the flag set by beginObject would
    // still hold and the next name would be looked for without its comma.
    expect('}');
    // The object was a member's value: the members after it follow a comma.
    isFirstMember_ = false;
}

void CompactJsonCursor::expectName(std::string_view name) {
    if (!takeName(name))
        fail();
}

std::uint64_t CompactJsonCursor::readMagnitude() {
    // Nineteen digits always fit in 64 bits; a longer number is left to the other readers.
    constexpr std::ptrdiff_t mostDigits = 19;
    const char* start = at_;
    std::uint64_t value = 0;
    for (; at_ != end_ && isDigit(*at_) && at_ - start < mostDigits; ++at_)
        value = value * 10 + static_cast<std::uint64_t>(*at_ - '0');
    const bool isCut = at_ != end_ && (isDigit(*at_) || *at_ == '.' || *at_ == 'e' || *at_ == 'E');
    // "0" passes and "007" fails. The test for no digits comes first, so that *start is not read
    // at the end of the text.
    if (at_ == start || isCut || (*start == '0' && at_ - start > 1)) {
        fail();
        return 0;
    }
    return value;
}

std::int64_t CompactJsonCursor::readInt64() {
    // readMagnitude does not look at the flag itself, so both of its callers must.
    if (failed_)
        return 0;
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const bool isNegative = take('-');
    const std::uint64_t magnitude = readMagnitude();
    // Negative zero is a floating-point number to simdjson.
    if (isNegative ? magnitude == 0 || magnitude > largest + 1 : magnitude > largest) {
        fail();
        return 0;
    }
    // Negating while unsigned covers the smallest value: 9223372036854775808 is largest + 1, and 0
    // minus it wraps to the same bits, which convert to -9223372036854775808 without signed
    // overflow.
    return isNegative ? static_cast<std::int64_t>(0 - magnitude)
                      : static_cast<std::int64_t>(magnitude);
}

std::uint64_t CompactJsonCursor::readUInt64() {
    if (failed_ || (at_ != end_ && *at_ == '-')) {
        fail();
        return 0;
    }
    return readMagnitude();
}

const char* CompactJsonCursor::stringEnd() const {
    if (at_ == end_ || *at_ != '"')
        return nullptr;
    // The closing quote is the first one after an even run of backslashes: escapes are read two
    // characters at a time, and no escape but "\\" ends in a backslash.
    for (const char* from = at_ + 1; from < end_;) {
        const void* found = std::memchr(from, '"', static_cast<std::size_t>(end_ - from));
        if (found == nullptr)
            return nullptr;
        const char* quote = static_cast<const char*>(found);
        const char* run = quote;
        // The count stops at the string's first character. After one backslash the quote is
        // content and the search goes on; after two it closes the string.
        while (run > at_ + 1 && run[-1] == '\\')
            --run;
        if ((quote - run) % 2 == 0)
            return quote;
        from = quote + 1;
    }
    return nullptr;
}

void CompactJsonCursor::skipString() {
    if (failed_)
        return;
    const char* close = stringEnd();
    if (close == nullptr || !isCleanJsonString(at_ + 1)) {
        fail();
        return;
    }
    at_ = close + 1;
}

std::string_view CompactJsonCursor::readPlainString() {
    if (failed_)
        return {};
    const char* close = stringEnd();
    if (close == nullptr) {
        fail();
        return {};
    }
    const std::string_view content(at_ + 1, static_cast<std::size_t>(close - at_ - 1));
    for (const char character : content) {
        // Without the cast, bytes of 0x80 and above would be negative where char is signed, and
        // text outside ASCII would pass for control characters.
        if (character == '\\' || static_cast<unsigned char>(character) < 0x20) {
            fail();
            return {};
        }
    }
    at_ = close + 1;
    return content;
}

const std::string& CompactJsonCursor::readString(std::string& out) {
    out.clear();
    if (failed_)
        return out;
    const char* close = stringEnd();
    if (close == nullptr || !unescapeCleanJsonString(at_ + 1, out)) {
        fail();
        return out;
    }
    at_ = close + 1;
    return out;
}

void CompactDateCheck::skipDate(CompactJsonCursor& cursor) {
    const std::string_view text = cursor.readPlainString();
    // A failed read gives an empty view, as an empty string does, so the flag is what tells them
    // apart.
    if (!cursor.failed() && !dates_.parse(text))
        cursor.fail();
}

} // namespace kelvane::duplicateindex
