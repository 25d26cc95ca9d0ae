/*
 * Splits the review items by kind in one pass: device bundles go into a map keyed by runtime,
 * support items into a list, and other kinds are dropped. Both paths build their groups through
 * one helper that sorts the items. The runtime groups are then ordered by total size, and the
 * support group is appended after that sort, so it stays last however large it is.
 */
#include "Kelvane/DevCleanup/CoreSimulatorReviewGroup.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/ViewRowOrders.h"
#include "Kelvane/DevCleanupSlice/DevCleanupInlineTexts.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <map>

namespace kelvane {

namespace {

using Item = DevProfileGuidedReviewItem;

const KeyedText simulatorDevices{"dev_cleanup.core_simulator.review_group.devices",
                                 "Simulator devices"};

const KeyedText additionalCoreSimulatorData{
    "dev_cleanup.core_simulator.review_group.additional_data", "Additional CoreSimulator data"};

// Trimming only decides whether the name is blank; the key is the name as given, so "iOS 17" and
// "iOS 17 " make two groups. The key doubles as the group's title, which is why the fallback is
// localised text.
std::string runtimeKey(const Item& item, LocalizationLookup& lookup) {
    if (item.metadata && item.metadata->runtimeName &&
        !unicode::trimmedWhitespaceAndNewlines(*item.metadata->runtimeName).empty())
        return *item.metadata->runtimeName;
    return simulatorDevices.in(lookup);
}

CoreSimulatorReviewGroup makeSimulatorGroup(std::string id, std::string title,
                                            std::vector<Item> items,
                                            std::string_view localeIdentifier) {
    std::ranges::stable_sort(items, [&](const Item& a, const Item& b) {
        return reviewItemPrecedes(a, b, localeIdentifier);
    });
    return {std::move(id), std::move(title), std::move(items)};
}

} // namespace

std::vector<CoreSimulatorReviewGroup> coreSimulatorReviewGroups(const std::vector<Item>& items,
                                                                LocalizationLookup& lookup) {
    const std::string localeIdentifier = lookup.interfaceLocale().identifier();
    std::map<std::string, std::vector<Item>> devicesByRuntime;
    std::vector<Item> support;
    for (const Item& item : items) {
        if (item.kind == Item::Kind::deviceBundle)
            devicesByRuntime[runtimeKey(item, lookup)].push_back(item);
        else if (item.kind == Item::Kind::support)
            support.push_back(item);
    }
    std::vector<CoreSimulatorReviewGroup> groups;
    // The lists are moved out of the map, which is not read again. The map yields its keys in
    // sorted order, so groups that tie in the sort below still come out in a repeatable order.
    for (auto& [runtime, devices] : devicesByRuntime)
        groups.push_back(makeSimulatorGroup("runtime-" + runtime, runtime, std::move(devices),
                                            localeIdentifier));
    std::ranges::stable_sort(groups, [&](const auto& a, const auto& b) {
        return reviewGroupPrecedes(a, b, localeIdentifier);
    });
    if (!support.empty())
        groups.push_back(makeSimulatorGroup("support", additionalCoreSimulatorData.in(lookup),
                                            std::move(support), localeIdentifier));
    return groups;
}

} // namespace kelvane
