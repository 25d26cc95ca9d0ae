#include "DuplicateIndex/CompactObjectArray.h"

#include "Support/MappedFile.h"

#include <simdjson.h>

#include <cstring>
#include <string_view>

namespace kelvane::duplicateindex {

namespace {

/// Where one object of the array ends and the next begins. Inside a string a quote is escaped,
/// and a string's closing quote is followed by a comma, a colon or a closing bracket, never a
/// letter: in the compact form these bytes are only ever found between two objects of the array
/// (objects inside an object are not in arrays). A damaged text that has them elsewhere fails
/// the decoding of the pieces it is cut into.
bool isObjectBoundary(std::string_view text, std::size_t at) {
    constexpr std::string_view boundary = "},{\"";
    if (text.substr(at, boundary.size()) != boundary || at + boundary.size() >= text.size())
        return false;
    const char first = text[at + boundary.size()];
    return first >= 'a' && first <= 'z';
}

/// The position of the next object boundary at or after `from`, or `end`.
std::size_t nextObjectBoundary(std::string_view text, std::size_t from, std::size_t end) {
    while (from < end) {
        const void* found = std::memchr(text.data() + from, '}', end - from);
        if (found == nullptr)
            return end;
        const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
        if (isObjectBoundary(text, at))
            return at;
        from = at + 1;
    }
    return end;
}

} // namespace

bool forEachObjectOfCompactArrayFile(const std::string& path,
                                     const std::function<bool(const CompactArrayObject&)>& take) {
    constexpr std::size_t releaseEvery = 2 << 20;
    const MappedFile file(path, simdjson::SIMDJSON_PADDING);
    const std::string_view text = file.bytes();
    if (text.size() < 4 || !text.starts_with("[{") || !text.ends_with("}]"))
        return false;
    const std::size_t objectsEnd = text.size() - 1;
    std::size_t released = 0;
    for (std::size_t start = 1; start < objectsEnd;) {
        const std::size_t boundary = nextObjectBoundary(text, start, objectsEnd);
        const std::size_t end = boundary == objectsEnd ? objectsEnd : boundary + 1;
        const std::size_t capacity = text.size() - start + simdjson::SIMDJSON_PADDING;
        if (!take({text.data() + start, end - start, capacity}))
            return false;
        start = end + 1;
        if (start - released >= releaseEvery) {
            file.releasePagesBefore(start);
            released = start;
        }
    }
    return true;
}

} // namespace kelvane::duplicateindex
