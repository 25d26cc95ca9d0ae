/*
 * Parses property lists with libplist and answers typed lookups on the top-level dictionary.
 * read() loads the file and hands its bytes to parse(), which checks size and root type before
 * keeping the tree. Any failure leaves a null root, and the helpers pass null along, so the
 * getters answer absent without a check of their own. Copies of an object share one tree, which is
 * freed with the last of them.
 */
#include "Kelvane/DevCleanupSlice/XcodePropertyList.h"

#include "AppUninstaller/BundlePropertyList.h"
#include "AppUninstaller/SmallFileReading.h"

#include <plist/plist.h>

#include <cmath>
#include <limits>

namespace kelvane {

namespace {

// The leading bytes of a binary list; data without them is held to the XML cap.
constexpr std::string_view binaryMagic = "bplist00";

// libplist parses and frees binary lists recursively, so their size stays capped as the bundle
// reader caps it.
bool isWithinSizeCap(std::string_view bytes) {
    const std::size_t cap = bytes.starts_with(binaryMagic) ? maximumBinaryPropertyListBytes
                                                           : maximumXMLPropertyListBytes;
    return !bytes.empty() && bytes.size() <= cap;
}

std::optional<std::string> stringValue(plist_t node) {
    if (node == nullptr || plist_get_node_type(node) != PLIST_STRING)
        return std::nullopt;
    std::uint64_t length = 0;
    const char* text = plist_get_string_ptr(node, &length);
    if (text == nullptr)
        return std::nullopt;
    // The text belongs to the node, so it is copied to outlive the tree.
    return std::string(text, length);
}

// Returns a node that still belongs to the dictionary, so callers must not free it. A null or
// non-dictionary argument gives null, which lets lookups be chained.
plist_t dictionaryItem(plist_t dictionary, std::string_view key) {
    if (dictionary == nullptr || plist_get_node_type(dictionary) != PLIST_DICT)
        return nullptr;
    return plist_dict_get_item(dictionary, std::string(key).c_str());
}

} // namespace

void XcodePropertyList::NodeDeleter::operator()(void* node) const {
    plist_free(node);
}

XcodePropertyList XcodePropertyList::parse(std::string_view bytes) {
    if (!isWithinSizeCap(bytes))
        return XcodePropertyList(nullptr);
    plist_t raw = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &raw);
    // Success is judged by whether a tree came back, since the call's own result is not looked at.
    if (raw == nullptr)
        return XcodePropertyList(nullptr);
    // Ownership is taken before the type check, so that a list whose root is an array or a string
    // is freed on the early return.
    std::shared_ptr<void> root(raw, NodeDeleter{});
    if (plist_get_node_type(raw) != PLIST_DICT)
        return XcodePropertyList(nullptr);
    return XcodePropertyList(std::move(root));
}

XcodePropertyList XcodePropertyList::read(const std::string& path) {
    // The format is not known before the file is read, so the XML limit applies here and parse()
    // then applies the one for the format it finds.
    const auto bytes = readSmallRegularFile(path, maximumXMLPropertyListBytes);
    return bytes ? parse(*bytes) : XcodePropertyList(nullptr);
}

void* XcodePropertyList::item(std::string_view key) const {
    return dictionaryItem(root_.get(), key);
}

std::optional<std::string> XcodePropertyList::string(std::string_view key) const {
    return stringValue(item(key));
}

std::optional<Date> XcodePropertyList::date(std::string_view key) const {
    const plist_t node = item(key);
    if (node == nullptr || plist_get_node_type(node) != PLIST_DATE)
        return std::nullopt;
    // Seconds and microseconds since 2001-01-01, the reference date of Date itself.
    std::int32_t seconds = 0;
    std::int32_t microseconds = 0;
    plist_get_date_val(node, &seconds, &microseconds);
    return Date(static_cast<double>(seconds) + static_cast<double>(microseconds) / 1e6);
}

std::optional<std::int64_t> XcodePropertyList::number(std::string_view key) const {
    const plist_t node = item(key);
    if (node == nullptr)
        return std::nullopt;
    if (plist_get_node_type(node) == PLIST_UINT) {
        // This libplist keeps every integer as 64 unsigned bits, negative ones as their
        // two's complement.
        std::uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // The cast brings the sign back: a stored 18446744073709551615 reads as -1.
        return static_cast<std::int64_t>(value);
    }
    if (plist_get_node_type(node) == PLIST_REAL) {
        double value = 0;
        plist_get_real_val(node, &value);
        const double whole = std::trunc(value);
        // The bound lies just under 2^63, about 9.223e18, beyond which the cast would be
        // undefined. Infinity and NaN are refused as well; 3.9 gives 3 and -3.9 gives -3.
        if (!std::isfinite(whole) || std::abs(whole) >= 9.2e18)
            return std::nullopt;
        return static_cast<std::int64_t>(whole);
    }
    return std::nullopt;
}

std::optional<std::string> XcodePropertyList::nestedString(std::string_view dictionaryKey,
                                                           std::string_view key) const {
    // If the outer key is missing or holds something other than a dictionary, null runs through
    // both helpers and the result is absent.
    return stringValue(dictionaryItem(item(dictionaryKey), key));
}

} // namespace kelvane
