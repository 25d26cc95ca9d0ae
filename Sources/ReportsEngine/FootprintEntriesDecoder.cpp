#include "ReportsEngine/FootprintEntriesDecoder.h"

#include "Support/Json.h"

#include <simdjson.h>

#include <algorithm>
#include <optional>
#include <string_view>

namespace kelvane::FootprintEntriesDecoder {

namespace {

namespace dom = simdjson::dom;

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

std::optional<SnapshotFootprintEntry> entryOf(dom::element element) {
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
            if (bytes || member.value.get(value) != simdjson::SUCCESS)
                return std::nullopt;
            bytes = value;
        } else if (member.key == "kind") {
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
    return SnapshotFootprintEntry{std::string(*path), std::max<std::int64_t>(*bytes, 0),
                                  kind.value_or(SnapshotFootprintEntryKind::directory)};
}

std::optional<std::vector<SnapshotFootprintEntry>> decodeFast(std::string& text) {
    if (hasSurrogateEscape(text))
        return std::nullopt;
    text.reserve(text.size() + spareCapacity);
    dom::parser parser;
    dom::array array;
    if (parser.parse(text.data(), text.size(), false).get(array) != simdjson::SUCCESS)
        return std::nullopt;
    std::vector<SnapshotFootprintEntry> entries;
    entries.reserve(array.size());
    for (const dom::element element : array) {
        std::optional<SnapshotFootprintEntry> entry = entryOf(element);
        if (!entry)
            return std::nullopt;
        entries.push_back(std::move(*entry));
    }
    return entries;
}

} // namespace

std::vector<SnapshotFootprintEntry> decode(std::string& text) {
    if (auto entries = decodeFast(text))
        return std::move(*entries);
    return decodeJson<std::vector<SnapshotFootprintEntry>>(text);
}

} // namespace kelvane::FootprintEntriesDecoder
