#include "Support/SettingsPropertyList.h"

#include "Support/Settings.h"

#include <fmt/format.h>
#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

namespace kelvane::SettingsPropertyList {

namespace {

struct NodeDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// libplist hands out text and bytes allocated with malloc.
struct MallocDeleter {
    void operator()(void* memory) const { std::free(memory); }
};
using MallocText = std::unique_ptr<char, MallocDeleter>;

// libplist frees a tree recursively, so a file nested deeply enough would overflow the stack
// while being freed; files nested deeper than any real settings are refused before parsing.
constexpr std::size_t maximumDepth = 512;

// The nesting of arrays and dictionaries is counted from the tags as libplist's parser reads
// them: comments and CDATA sections end at their first "-->" and "]]>"; tags, processing
// instructions and declarations end at a ">" outside double quotes.

/// The offset just past the first `terminator` at or after `from`; the end when there is none.
std::size_t endAfter(std::string_view xml, std::size_t from, std::string_view terminator) {
    const std::size_t found = xml.find(terminator, from);
    return found == std::string_view::npos ? xml.size() : found + terminator.size();
}

/// The offset of the first of `stops` at or after `from` outside double quotes; the end when
/// there is none.
std::size_t findOutsideQuotes(std::string_view xml, std::size_t from, std::string_view stops) {
    bool quoted = false;
    for (std::size_t index = from; index < xml.size(); ++index) {
        if (xml[index] == '"') {
            quoted = !quoted;
        } else if (!quoted && stops.find(xml[index]) != std::string_view::npos) {
            return index;
        }
    }
    return xml.size();
}

/// The offset just past the first ">" outside double quotes that follows `before` ("?>", "]>").
std::size_t endAfterClosing(std::string_view xml, std::size_t from, char before) {
    std::size_t closing = findOutsideQuotes(xml, from, ">");
    while (closing < xml.size() && xml[closing - 1] != before) {
        closing = findOutsideQuotes(xml, closing + 1, ">");
    }
    return std::min(closing + 1, xml.size());
}

bool namesContainer(std::string_view xml, std::size_t nameStart) {
    const std::string_view rest = xml.substr(nameStart);
    for (const std::string_view name : {std::string_view("array"), std::string_view("dict")}) {
        if (rest.starts_with(name) &&
            (rest.size() == name.size() ||
             std::string_view(" \t\r\n/>").find(rest[name.size()]) != std::string_view::npos)) {
            return true;
        }
    }
    return false;
}

/// Whether arrays and dictionaries nest deeper than `limit` in the text ("<array/>" opens
/// nothing).
bool nestsDeeperThan(std::string_view xml, std::size_t limit) {
    std::size_t depth = 0;
    for (std::size_t start = xml.find('<'); start != std::string_view::npos;
         start = xml.find('<', start)) {
        const std::string_view markup = xml.substr(start);
        if (markup.starts_with("<!--")) {
            start = endAfter(xml, start + 4, "-->");
        } else if (markup.starts_with("<![CDATA[")) {
            start = endAfter(xml, start + 9, "]]>");
        } else if (markup.starts_with("<?")) {
            start = endAfterClosing(xml, start + 2, '?');
        } else if (markup.starts_with("<!")) {
            const std::size_t stop = findOutsideQuotes(xml, start, "[>");
            start =
                stop < xml.size() && xml[stop] == '[' ? endAfterClosing(xml, stop + 1, ']') : stop;
        } else if (markup.starts_with("</")) {
            if (namesContainer(xml, start + 2) && depth > 0) {
                --depth;
            }
            start = findOutsideQuotes(xml, start, ">");
        } else {
            const std::size_t end = findOutsideQuotes(xml, start, ">");
            if (namesContainer(xml, start + 1) && xml[end - 1] != '/' && ++depth > limit) {
                return true;
            }
            start = end;
        }
    }
    return false;
}

Node makeNode(const SettingsValue& value);

Node makeDictionary(const SettingsValue::Dictionary& values) {
    Node dictionary(plist_new_dict());
    for (const auto& [key, element] : values) {
        plist_dict_set_item(dictionary.get(), key.c_str(), makeNode(element).release());
    }
    return dictionary;
}

Node makeDate(Date date) {
    const double wholeSeconds = std::floor(date.secondsSinceReferenceDate());
    if (!(wholeSeconds >= Settings::earliestDate.secondsSinceReferenceDate() &&
          wholeSeconds <= Settings::latestDate.secondsSinceReferenceDate())) {
        throw SettingsError(fmt::format("the date {} lies outside what a settings file holds",
                                        date.secondsSinceReferenceDate()));
    }
    return Node(plist_new_date(static_cast<std::int32_t>(wholeSeconds), 0));
}

Node makeNode(const SettingsValue& value) {
    switch (value.type()) {
    case SettingsValue::Type::boolean:
        return Node(plist_new_bool(*value.asBool() ? 1 : 0));
    case SettingsValue::Type::integer:
        // libplist keeps every integer as 64 bits and writes a negative one with its sign.
        return Node(plist_new_uint(static_cast<std::uint64_t>(*value.asInteger())));
    case SettingsValue::Type::real:
        return Node(plist_new_real(*value.asDouble()));
    case SettingsValue::Type::string:
        return Node(plist_new_string(value.asString()->c_str()));
    case SettingsValue::Type::data: {
        const std::string& bytes = value.asData()->bytes;
        return Node(plist_new_data(bytes.data(), bytes.size()));
    }
    case SettingsValue::Type::date:
        return makeDate(*value.asDate());
    case SettingsValue::Type::array: {
        Node array(plist_new_array());
        for (const SettingsValue& element : *value.asArray()) {
            plist_array_append_item(array.get(), makeNode(element).release());
        }
        return array;
    }
    case SettingsValue::Type::dictionary:
        return makeDictionary(*value.asDictionary());
    }
    return Node(plist_new_bool(0));
}

// `level` is the node's nesting level: 1 for the top-level dictionary, 2 for its members, …
std::optional<SettingsValue> readNode(plist_t node, std::size_t level);

std::optional<SettingsValue::Dictionary> readDictionary(plist_t node, std::size_t level) {
    if (plist_get_node_type(node) != PLIST_DICT) {
        return std::nullopt;
    }
    SettingsValue::Dictionary values;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    const std::unique_ptr<void, MallocDeleter> iteratorOwner(iterator);
    for (;;) {
        char* rawKey = nullptr;
        plist_t element = nullptr;
        plist_dict_next_item(node, iterator, &rawKey, &element);
        const MallocText key(rawKey);
        if (!element) {
            return values;
        }
        auto value = readNode(element, level + 1);
        if (!key || !value) {
            return std::nullopt;
        }
        values.insert_or_assign(key.get(), std::move(*value));
    }
}

/// A string as libplist holds it, with its length: one with a NUL in it (which libplist's
/// plist_get_string_val asserts against) is none, as the settings cannot hold it.
std::optional<std::string> readString(plist_t node) {
    std::uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    if (!text) {
        return std::string();
    }
    std::string value(text, static_cast<std::size_t>(length));
    if (value.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    return value;
}

std::optional<SettingsValue> readNode(plist_t node, std::size_t level) {
    const plist_type type = plist_get_node_type(node);
    // The text was checked for depth before parsing; this keeps the recursion bounded even where
    // that check and libplist's parser read a tag differently.
    if ((type == PLIST_ARRAY || type == PLIST_DICT) && level > maximumDepth) {
        return std::nullopt;
    }
    switch (type) {
    case PLIST_BOOLEAN: {
        std::uint8_t flag = 0;
        plist_get_bool_val(node, &flag);
        return SettingsValue(flag != 0);
    }
    case PLIST_UINT: {
        std::uint64_t bits = 0;
        plist_get_uint_val(node, &bits);
        return SettingsValue(static_cast<std::int64_t>(bits));
    }
    case PLIST_REAL: {
        double real = 0;
        plist_get_real_val(node, &real);
        return SettingsValue(real);
    }
    case PLIST_STRING: {
        auto text = readString(node);
        if (!text) {
            return std::nullopt;
        }
        return SettingsValue(std::move(*text));
    }
    case PLIST_DATA: {
        char* raw = nullptr;
        std::uint64_t length = 0;
        plist_get_data_val(node, &raw, &length);
        const MallocText bytes(raw);
        return SettingsValue(SettingsValue::Data{
            bytes ? std::string(bytes.get(), static_cast<std::size_t>(length)) : std::string()});
    }
    case PLIST_DATE: {
        std::int32_t seconds = 0;
        std::int32_t microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return SettingsValue(Date(seconds + microseconds / 1e6));
    }
    case PLIST_ARRAY: {
        SettingsValue::Array array;
        const std::uint32_t count = plist_array_get_size(node);
        array.reserve(count);
        for (std::uint32_t index = 0; index < count; ++index) {
            auto element = readNode(plist_array_get_item(node, index), level + 1);
            if (!element) {
                return std::nullopt;
            }
            array.push_back(std::move(*element));
        }
        return SettingsValue(std::move(array));
    }
    case PLIST_DICT: {
        auto dictionary = readDictionary(node, level);
        if (!dictionary) {
            return std::nullopt;
        }
        return std::optional<SettingsValue>(std::in_place, std::move(*dictionary));
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::string toXml(const SettingsValue::Dictionary& values) {
    const Node root = makeDictionary(values);
    char* raw = nullptr;
    std::uint32_t length = 0;
    plist_to_xml(root.get(), &raw, &length);
    if (!raw) {
        return {};
    }
    std::string xml(raw, length);
    plist_to_xml_free(raw);
    return xml;
}

std::optional<SettingsValue::Dictionary> fromXml(std::string_view xml) {
    // XML has no NUL character; libplist would cut a key short at one.
    if (xml.empty() || xml.size() > std::numeric_limits<std::uint32_t>::max() ||
        xml.find('\0') != std::string_view::npos || nestsDeeperThan(xml, maximumDepth)) {
        return std::nullopt;
    }
    plist_t raw = nullptr;
    plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &raw);
    if (!raw) {
        return std::nullopt;
    }
    const Node root(raw);
    return readDictionary(root.get(), 1);
}

} // namespace kelvane::SettingsPropertyList
