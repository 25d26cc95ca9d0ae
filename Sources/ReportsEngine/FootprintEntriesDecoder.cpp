/*
 * Turns the text of an entries file into rows, or just counts them, with the general decoder as
 * the fallback. Both decode and count go through readFast, which parses with simdjson and hands
 * the rows one by one to a small receiver, Collecting or Counting. A false from readFast means
 * "not decided here", not "invalid": whatever the receiver got so far is dropped, and the general
 * decoder reads the same text from its start.
 */
#include "ReportsEngine/FootprintEntriesDecoder.h"

#include "ReportsEngine/CompactFootprintEntries.h"
#include "Support/Json.h"

#include <simdjson.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace kelvane::FootprintEntriesDecoder {

namespace {

namespace dom = simdjson::dom;

// readFast tells simdjson not to copy the text, so the parser may read up to its padding past the
// end; the reserved room has to cover that.
static_assert(spareCapacity >= simdjson::SIMDJSON_PADDING);

/// The general decoder turns the escapes "\uD800".."\uDFFF" back into bytes that were not
/// UTF-8; such texts are left to it.
bool hasSurrogateEscape(std::string_view text) {
    for (std::size_t index = text.find("\\u"); index != std::string_view::npos;
         index = text.find("\\u", index + 2)) {
        const std::string_view rest = text.substr(index + 2);
        if (rest.size() >= 2 && (rest[0] == 'd' || rest[0] == 'D') &&
            std::string_view("89abcdefABCDEF").find(rest[1]) != std::string_view::npos)
            return true;
    }
    return false;
}

/// A row as the fast path reads it, its path still in the parser's memory.
struct RowView {
    std::string_view path;
    std::int64_t bytes = 0;
    SnapshotFootprintEntryKind kind = SnapshotFootprintEntryKind::directory;

    SnapshotFootprintEntry entry() const { return {std::string(path), bytes, kind}; }
};

std::optional<RowView> rowOf(dom::element element) {
    dom::object object;
    if (element.get(object) != simdjson::SUCCESS)
        return std::nullopt;
    std::optional<std::string_view> path;
    std::optional<std::int64_t> bytes;
    std::optional<SnapshotFootprintEntryKind> kind;
    bool sawKind = false;
    for (const dom::key_value_pair member : object) {
        if (member.key == "path") {
            std::string_view text;
            if (path || member.value.get(text) != simdjson::SUCCESS)
                return std::nullopt;
            path = text;
        } else if (member.key == "bytes") {
            std::int64_t value = 0;
            // A fraction such as 1.5 or a number beyond the int64 range fails here and so leaves
            // the whole text to the general decoder.
            if (bytes || member.value.get(value) != simdjson::SUCCESS)
                return std::nullopt;
            bytes = value;
        } else if (member.key == "kind") {
            // A null kind reads as absent but counts as seen, so a second "kind" after it is still
            // refused.
            if (std::exchange(sawKind, true))
                return std::nullopt;
            if (member.value.is_null())
                continue;
            std::string_view text;
            if (member.value.get(text) != simdjson::SUCCESS)
                return std::nullopt;
            kind = fromRawValue<SnapshotFootprintEntryKind>(text);
            if (!kind)
                return std::nullopt;
        }
    }
    if (!path || !bytes)
        return std::nullopt;
    return RowView{*path, std::max<std::int64_t>(*bytes, 0),
                   kind.value_or(SnapshotFootprintEntryKind::directory)};
}

/// Hands every row of `text` to `take` in order; false when the fast path does not take the
/// text as it is. `text` may be given more capacity.
template <typename Take>
bool readFast(std::string& text, Take&& take) {
    if (hasSurrogateEscape(text))
        return false;
    // Has to come before data() is taken, since growing the string may move it.
    text.reserve(text.size() + spareCapacity);
    dom::parser parser;
    dom::array array;
    if (parser.parse(text.data(), text.size(), false).get(array) != simdjson::SUCCESS)
        return false;
    // The size serves as a reservation only: simdjson caps it at 0xFFFFFF, so for longer arrays it
    // is not the number of rows.
    take.begin(array.size());
    for (const dom::element element : array) {
        const std::optional<RowView> row = rowOf(element);
        if (!row)
            return false;
        // The path in the row points into `parser`, which ends with this call; a receiver must
        // copy what it keeps.
        take.row(*row);
    }
    return true;
}

struct Collecting {
    std::vector<SnapshotFootprintEntry> entries;

    void begin(std::size_t count) { entries.reserve(count); }
    void row(const RowView& row) { entries.push_back(row.entry()); }
};

struct Counting {
    std::size_t count = 0;

    void begin(std::size_t) {}
    void row(const RowView&) { ++count; }
};

} // namespace

std::vector<SnapshotFootprintEntry> decode(std::string& text) {
    if (Collecting collecting; readFast(text, collecting))
        return std::move(collecting.entries);
    return decodeJson<std::vector<SnapshotFootprintEntry>>(text);
}

std::size_t count(std::string_view text) {
    if (const std::optional<std::size_t> rows = countCompactFootprintEntries(text))
        return *rows;
    std::string copy;
    // Reserved before the copy, so readFast finds its room and does not move the text again.
    copy.reserve(text.size() + spareCapacity);
    copy.assign(text);
    if (Counting counting; readFast(copy, counting))
        return counting.count;
    return decodeJson<std::vector<SnapshotFootprintEntry>>(copy).size();
}

} // namespace kelvane::FootprintEntriesDecoder
