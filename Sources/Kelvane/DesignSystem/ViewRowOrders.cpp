/*
 * Compares two rows at a time, either on a single field or along a chain of keys in which the
 * first difference decides. The Device Support order has the longest chain: it reads optional
 * metadata, parses the runtime name into numbers, compares those, and ends in the order used for
 * review items. The functions share no state.
 */
#include "Kelvane/DesignSystem/ViewRowOrders.h"

#include "Support/Unicode.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace kelvane {

namespace {

// A plain ASCII range test does not depend on the C locale and is defined for negative char
// values, unlike std::isdigit.
bool isDigit(char character) {
    return character >= '0' && character <= '9';
}

std::int64_t componentValue(std::string_view digits) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    (void)end;
    // A run longer than any real version still orders above every shorter one.
    return error == std::errc() ? value : std::numeric_limits<std::int64_t>::max();
}

// Reads one optional field through a member pointer, so that absent metadata and an absent field
// both come back as nullopt and callers need a single test.
template <typename Value>
std::optional<Value>
metadataField(const DevProfileGuidedReviewItem& item,
              std::optional<Value> DevProfileGuidedReviewItem::Metadata::*field) {
    if (!item.metadata)
        return std::nullopt;
    return (*item.metadata).*field;
}

} // namespace

bool localizedCaseInsensitivePrecedes(std::string_view a, std::string_view b,
                                      std::string_view localeIdentifier) {
    return unicode::localizedCaseInsensitiveCompare(a, b, localeIdentifier) < 0;
}

bool grantedRootPrecedes(const GrantedRootAccess& a, const GrantedRootAccess& b) {
    return unicode::compareCanonical(a.rootPath, b.rootPath) < 0;
}

// The strict comparison makes equal sizes tie in both directions, which a sort predicate needs; >=
// would break the ordering.
bool aggregatedItemPrecedes(const AggregatedItem& a, const AggregatedItem& b) {
    return a.bytes > b.bytes;
}

bool largestNodePrecedes(const FileNode& a, const FileNode& b) {
    return a.sizeInBytes > b.sizeInBytes;
}

bool diskMapChildPrecedes(const DiskMapNode& a, const DiskMapNode& b,
                          std::string_view localeIdentifier) {
    if (a.sizeInBytes != b.sizeInBytes)
        return a.sizeInBytes > b.sizeInBytes;
    return localizedCaseInsensitivePrecedes(a.name, b.name, localeIdentifier);
}

bool reviewItemPrecedes(const DevProfileGuidedReviewItem& a, const DevProfileGuidedReviewItem& b,
                        std::string_view localeIdentifier) {
    if (a.bytes != b.bytes)
        return a.bytes > b.bytes;
    return localizedCaseInsensitivePrecedes(a.title, b.title, localeIdentifier);
}

int compareVersionComponents(const std::vector<std::int64_t>& a,
                             const std::vector<std::int64_t>& b) {
    const std::size_t count = std::max(a.size(), b.size());
    for (std::size_t index = 0; index < count; ++index) {
        // The shorter list is read as if padded with zeros: 17 against 17.0.1 ties on 17 and on 0,
        // then gives -1 for 0 against 1.
        const std::int64_t left = index < a.size() ? a[index] : 0;
        const std::int64_t right = index < b.size() ? b[index] : 0;
        if (left != right)
            return left < right ? -1 : 1;
    }
    return 0;
}

std::vector<std::int64_t> operatingSystemVersion(std::string_view runtimeName) {
    std::vector<std::int64_t> version;
    std::size_t position = 0;
    // Skips the text before the number. In a name without digits this reaches the end, the loop
    // below does not run and the version stays empty.
    while (position < runtimeName.size() && !isDigit(runtimeName[position]))
        ++position;
    while (position < runtimeName.size() && isDigit(runtimeName[position])) {
        const std::size_t start = position;
        while (position < runtimeName.size() && isDigit(runtimeName[position]))
            ++position;
        version.push_back(componentValue(runtimeName.substr(start, position - start)));
        // A point continues the version only when a digit follows, so "iOS 17.4. beta" gives 17,
        // 4. The length test comes first to keep both index accesses within the text.
        const bool pointThenDigit = position + 1 < runtimeName.size() &&
                                    runtimeName[position] == '.' &&
                                    isDigit(runtimeName[position + 1]);
        if (!pointThenDigit)
            break;
        ++position;
    }
    return version;
}

std::vector<std::int64_t> runtimeVersionComponents(const DevProfileGuidedReviewItem& item) {
    using Metadata = DevProfileGuidedReviewItem::Metadata;
    const std::optional<std::string> runtimeName = metadataField(item, &Metadata::runtimeName);
    return runtimeName ? operatingSystemVersion(*runtimeName) : std::vector<std::int64_t>{};
}

bool deviceSupportItemPrecedes(const DevProfileGuidedReviewItem& a,
                               const DevProfileGuidedReviewItem& b,
                               std::string_view localeIdentifier) {
    using Metadata = DevProfileGuidedReviewItem::Metadata;
    if (a.kind != b.kind)
        return a.kind == DevProfileGuidedReviewItem::Kind::deviceBundle;

    const int versionOrder =
        compareVersionComponents(runtimeVersionComponents(a), runtimeVersionComponents(b));
    // The comparison is positive when `a` has the higher version, so "greater than 0" puts newer
    // systems first; 17.10 precedes 17.9 because 10 and 9 are compared as numbers.
    if (versionOrder != 0)
        return versionOrder > 0;

    // A missing build reads as empty text, so two items that both lack one go on to the dates.
    const std::string buildA = metadataField(a, &Metadata::buildVersion).value_or("");
    const std::string buildB = metadataField(b, &Metadata::buildVersion).value_or("");
    if (buildA != buildB)
        return unicode::localizedStandardCompare(buildA, buildB, localeIdentifier) > 0;

    const auto dateA = metadataField(a, &Metadata::creationDate);
    const auto dateB = metadataField(b, &Metadata::creationDate);
    if (dateA && dateB && *dateA != *dateB)
        return *dateA > *dateB;

    return reviewItemPrecedes(a, b, localeIdentifier);
}

} // namespace kelvane
