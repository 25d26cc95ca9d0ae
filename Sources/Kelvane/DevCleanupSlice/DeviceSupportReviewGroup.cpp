/*
 * Sorts device-support review items into groups for display and picks the newest version of each
 * device. Both jobs start from the device bundles, but they key them differently: the display
 * groups put blank model identifiers under one shared heading, while the per-device map keeps the
 * identifier as it is and falls back to the item's title. The order within and between groups
 * comes from shared comparison functions that take the interface locale's identifier.
 */
#include "Kelvane/DevCleanupSlice/DeviceSupportReviewGroup.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/ViewRowOrders.h"
#include "Kelvane/DevCleanupSlice/DevCleanupInlineTexts.h"
#include "Support/Unicode.h"

#include <algorithm>

namespace kelvane {

namespace {

using Item = DevProfileGuidedReviewItem;

const KeyedText deviceSupportFolders{"dev_cleanup.device_support.review_group.folders",
                                     "Device support folders"};

const KeyedText additionalDeviceSupportData{
    "dev_cleanup.device_support.review_group.additional_data", "Additional Device Support data"};

bool isDeviceBundle(const Item& item) {
    return item.kind == Item::Kind::deviceBundle;
}

// Trimming only decides whether the identifier is blank; the key itself stays untrimmed.
// "iPhone15,2" and "iPhone15,2 " therefore form two groups, while "  " falls under the localised
// folder heading.
std::string modelKey(const Item& item, LocalizationLookup& lookup) {
    if (item.metadata && item.metadata->modelIdentifier &&
        !unicode::trimmedWhitespaceAndNewlines(*item.metadata->modelIdentifier).empty())
        return *item.metadata->modelIdentifier;
    return deviceSupportFolders.in(lookup);
}

template <typename Precedes>
DeviceSupportReviewGroup makeDeviceSupportGroup(std::string id, std::string title,
                                                std::vector<Item> items, Precedes precedes) {
    // The sort is stable, so items that compare equal keep their input order.
    std::ranges::stable_sort(items, precedes);
    return {std::move(id), std::move(title), std::move(items)};
}

} // namespace

std::vector<DeviceSupportReviewGroup> deviceSupportReviewGroups(const std::vector<Item>& items,
                                                                LocalizationLookup& lookup) {
    const std::string localeIdentifier = lookup.interfaceLocale().identifier();
    std::map<std::string, std::vector<Item>> versionsByModel;
    std::vector<Item> additional;
    for (const Item& item : items) {
        // Items that are neither device bundles, metadata nor support data appear in no group.
        if (isDeviceBundle(item))
            versionsByModel[modelKey(item, lookup)].push_back(item);
        else if (item.kind == Item::Kind::metadata || item.kind == Item::Kind::support)
            additional.push_back(item);
    }
    const auto newestFirst = [&](const Item& a, const Item& b) {
        return deviceSupportItemPrecedes(a, b, localeIdentifier);
    };
    std::vector<DeviceSupportReviewGroup> groups;
    // The map yields models in key order, which the stable sort below keeps for groups that
    // compare equal. Moving the versions out empties the map's lists, so they must not be read
    // after this loop.
    for (auto& [model, versions] : versionsByModel)
        groups.push_back(makeDeviceSupportGroup("device-support-" + model, model,
                                                std::move(versions), newestFirst));
    std::ranges::stable_sort(groups, [&](const auto& a, const auto& b) {
        return reviewGroupPrecedes(a, b, localeIdentifier);
    });
    // Appended after the groups are sorted, so the additional data stays last however large it is.
    if (!additional.empty())
        groups.push_back(makeDeviceSupportGroup(
            "device-support-additional", additionalDeviceSupportData.in(lookup),
            std::move(additional), [&](const Item& a, const Item& b) {
                return reviewItemPrecedes(a, b, localeIdentifier);
            }));
    return groups;
}

std::map<std::string, std::vector<Item>>
deviceSupportItemsByDevice(const std::vector<Item>& items) {
    std::map<std::string, std::vector<Item>> byDevice;
    for (const Item& item : items) {
        if (!isDeviceBundle(item))
            continue;
        // Only a missing identifier falls back to the title. An identifier of "" is a key of its
        // own, and all bundles that carry it count as one device.
        const bool hasModel = item.metadata && item.metadata->modelIdentifier;
        byDevice[hasModel ? *item.metadata->modelIdentifier : item.title].push_back(item);
    }
    return byDevice;
}

std::vector<Item> latestDeviceSupportItems(const std::vector<Item>& items,
                                           std::string_view localeIdentifier) {
    std::vector<Item> latest;
    for (auto& [device, versions] : deviceSupportItemsByDevice(items)) {
        // The comparison puts the newest first, so the minimum is the newest version; on a tie the
        // first in input order wins. Dereferencing is valid because a device enters the map only
        // together with an item, which leaves no list empty.
        latest.push_back(*std::ranges::min_element(versions, [&](const Item& a, const Item& b) {
            return deviceSupportItemPrecedes(a, b, localeIdentifier);
        }));
    }
    return latest;
}

} // namespace kelvane
