#include "Support/SettingsPropertyList.h"

#include <plist/plist.h>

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

std::optional<SettingsValue> readNode(plist_t node);

std::optional<SettingsValue::Dictionary> readDictionary(plist_t node) {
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
        auto value = readNode(element);
        if (!key || !value) {
            return std::nullopt;
        }
        values.insert_or_assign(key.get(), std::move(*value));
    }
}

std::optional<SettingsValue> readNode(plist_t node) {
    switch (plist_get_node_type(node)) {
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
        char* raw = nullptr;
        plist_get_string_val(node, &raw);
        const MallocText text(raw);
        return SettingsValue(std::string(text ? text.get() : ""));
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
            auto element = readNode(plist_array_get_item(node, index));
            if (!element) {
                return std::nullopt;
            }
            array.push_back(std::move(*element));
        }
        return SettingsValue(std::move(array));
    }
    case PLIST_DICT: {
        auto dictionary = readDictionary(node);
        if (!dictionary) {
            return std::nullopt;
        }
        return SettingsValue(std::move(*dictionary));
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
    if (xml.empty() || xml.size() > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    plist_t raw = nullptr;
    plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &raw);
    if (!raw) {
        return std::nullopt;
    }
    const Node root(raw);
    return readDictionary(root.get());
}

} // namespace kelvane::SettingsPropertyList
