/*
 * Reads a small property list into a map of its text values. The bytes are read under a size cap,
 * checked again by format, parsed by libplist, and copied out of the tree before it is freed.
 * Owning pointers hold the tree and the keys, so early returns release them.
 */
#include "AppUninstaller/BundlePropertyList.h"

#include "AppUninstaller/SmallFileReading.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace kelvane {

namespace {

struct NodeDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

struct MallocDeleter {
    void operator()(char* memory) const { std::free(memory); }
};
using MallocText = std::unique_ptr<char, MallocDeleter>;

constexpr std::string_view binaryMagic = "bplist00";

bool isWithinSizeCap(std::string_view bytes) {
    // A 300 KiB list passes the 1 MiB cap as XML, but is refused when it starts with the binary
    // magic, whose cap is 256 KiB.
    const std::size_t cap = bytes.starts_with(binaryMagic) ? maximumBinaryPropertyListBytes
                                                           : maximumXMLPropertyListBytes;
    return !bytes.empty() && bytes.size() <= cap;
}

BundlePropertyList textValues(plist_t dictionary) {
    BundlePropertyList values;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(dictionary, &iterator);
    if (iterator == nullptr)
        return values;
    while (true) {
        char* rawKey = nullptr;
        plist_t element = nullptr;
        plist_dict_next_item(dictionary, iterator, &rawKey, &element);
        // libplist allocates the key for the caller, so it is owned at once; the element still
        // belongs to the dictionary and must not be freed here.
        const MallocText key(rawKey);
        if (element == nullptr)
            break;
        if (key && plist_get_node_type(element) == PLIST_STRING) {
            std::uint64_t length = 0;
            // The pointer leads into the node, so the text is copied, by its stated length, while
            // the tree still exists.
            const char* text = plist_get_string_ptr(element, &length);
            if (text != nullptr)
                values.emplace(key.get(), std::string(text, length));
        }
    }
    std::free(iterator);
    return values;
}

} // namespace

std::optional<BundlePropertyList> parseBundlePropertyList(std::string_view bytes) {
    if (!isWithinSizeCap(bytes))
        return std::nullopt;
    plist_t raw = nullptr;
    // The size check above keeps the length within 32 bits, so the cast loses nothing.
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &raw);
    if (raw == nullptr)
        return std::nullopt;
    const Node root(raw);
    if (plist_get_node_type(root.get()) != PLIST_DICT)
        return std::nullopt;
    return textValues(root.get());
}

std::optional<BundlePropertyList> readBundlePropertyList(const std::string& path) {
    const auto bytes = readSmallRegularFile(path, maximumXMLPropertyListBytes);
    if (!bytes)
        return std::nullopt;
    return parseBundlePropertyList(*bytes);
}

} // namespace kelvane
