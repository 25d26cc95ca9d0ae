/*
 * Builds the short status text of a review group from its items: a count with a noun, then the
 * total size. The three public functions differ only in the item kind they count and the plural
 * message they pass to groupSummary.
 */
#include "Kelvane/DevCleanup/ReviewGroupSummary.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanupSlice/DevCleanupInlineTexts.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {

namespace {

using Item = DevProfileGuidedReviewItem;

// Plural messages; the "%@" after the count takes the group's size. The keys let a string table
// word them anew.
const KeyedText archiveCount{"dev_cleanup.review_group.archive_summary",
                             "{count, plural, =1 {# archive} other {# archives}} · %@"};

const KeyedText simulatorCount{"dev_cleanup.review_group.simulator_summary",
                               "{count, plural, =1 {# simulator} other {# simulators}} · %@"};

const KeyedText versionCount{"dev_cleanup.review_group.version_summary",
                             "{count, plural, =1 {# version} other {# versions}} · %@"};

const KeyedText itemCount{"dev_cleanup.review_group.item_summary",
                          "{count, plural, =1 {# item} other {# items}} · %@"};

// The count and the size can cover different items. Two archives of 400 bytes and one other item
// of 200 bytes give a count of 2 but a sum of 1000 bytes.
std::string groupSummary(const std::vector<Item>& items, Item::Kind mainKind,
                         const KeyedText& mainText, LocalizationLookup& lookup) {
    const auto mainCount = std::ranges::count(items, mainKind, &Item::kind);
    std::int64_t bytes = 0;
    for (const Item& item : items)
        bytes += item.bytes;
    // Without an item of the main kind, the neutral noun is used and every item is counted; an
    // empty group thus reports a count of 0.
    const KeyedText& text = mainCount > 0 ? mainText : itemCount;
    const std::int64_t count = mainCount > 0 ? mainCount : static_cast<std::int64_t>(items.size());
    // The plural form is settled first; the size placeholder stays in the result for formatString
    // to fill.
    const std::string format = pluralText(lookup, text.key, text.english, count);
    const InterfaceLocale locale = lookup.interfaceLocale();
    return formatString(format, locale, fileByteCountFormatter(bytes, locale));
}

} // namespace

std::string archiveGroupSummary(const std::vector<Item>& items, LocalizationLookup& lookup) {
    return groupSummary(items, Item::Kind::archiveBundle, archiveCount, lookup);
}

std::string coreSimulatorGroupSummary(const std::vector<Item>& items, LocalizationLookup& lookup) {
    return groupSummary(items, Item::Kind::deviceBundle, simulatorCount, lookup);
}

// Counts the same kind as the simulator summary; only the noun differs.
std::string deviceSupportGroupSummary(const std::vector<Item>& items, LocalizationLookup& lookup) {
    return groupSummary(items, Item::Kind::deviceBundle, versionCount, lookup);
}

} // namespace kelvane
