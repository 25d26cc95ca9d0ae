#include "DuplicateIndex/CompactObjectArray.h"

#include "DuplicateIndex/ParallelParts.h"
#include "Support/MappedFile.h"

#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string_view>
#include <vector>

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

bool hasCompactArrayEnds(std::string_view text) {
    return text.size() >= 4 && text.starts_with("[{") && text.ends_with("}]");
}

/// Hands `take` the objects that start in [begin, end) of the array `text`, letting the pages
/// before each object go as the reading moves on; false once `take` answers false or `stop`
/// holds.
bool forEachObjectFrom(const MappedFile& file, std::size_t begin, std::size_t end,
                       const std::atomic<bool>& stop,
                       const std::function<bool(const CompactArrayObject&)>& take) {
    const std::string_view text = file.bytes();
    const std::size_t objectsEnd = text.size() - 1;
    MappedFile::ReadingFront front(file, begin);
    for (std::size_t start = begin; start < end;) {
        if (stop.load(std::memory_order_relaxed))
            return false;
        const std::size_t boundary = nextObjectBoundary(text, start, objectsEnd);
        const std::size_t objectEnd = boundary == objectsEnd ? objectsEnd : boundary + 1;
        const std::size_t capacity = text.size() - start + simdjson::SIMDJSON_PADDING;
        if (!simdjson::validate_utf8(text.data() + start, objectEnd - start) ||
            !take({text.data() + start, objectEnd - start, capacity}))
            return false;
        start = objectEnd + 1;
        front.movedTo(start);
    }
    return true;
}

} // namespace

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

bool forEachObjectOfCompactArrayFileInParts(
    const std::string& path, std::size_t partCount,
    const std::function<bool(std::size_t part, const CompactArrayObject&)>& take) {
    const MappedFile file(path, simdjson::SIMDJSON_PADDING, MappedFile::Access::inStretches);
    const std::string_view text = file.bytes();
    if (!hasCompactArrayEnds(text))
        return false;
    // A smaller file is not worth the threads: it is read as one part on this thread.
    constexpr std::size_t smallestFileInParts = 1 << 20;
    const std::size_t usedParts = text.size() < smallestFileInParts ? 1 : partCount;
    const std::size_t objectsEnd = text.size() - 1;
    const std::vector<std::size_t> starts =
        evenCutStarts(1, objectsEnd, std::max<std::size_t>(usedParts, 1), [&](std::size_t from) {
            const std::size_t boundary = nextObjectBoundary(text, from, objectsEnd);
            return boundary == objectsEnd ? objectsEnd : boundary + 2;
        });
    std::atomic<bool> failed = false;
    forEachTask(starts.size() - 1, [&](std::size_t part) {
        const bool isWhole =
            forEachObjectFrom(file, starts[part], starts[part + 1], failed,
                              [&](const CompactArrayObject& object) { return take(part, object); });
        if (!isWhole)
            failed = true;
    });
    return !failed;
}

} // namespace kelvane::duplicateindex
