#pragma once

#include "Kelvane/Core/Records/DevProfileGuidedReviewItem.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// The device-support versions of one device model, or the additional device-support data.
struct DeviceSupportReviewGroup {
    /// "device-support-<model>" or "device-support-additional".
    std::string id;
    std::string title;
    /// Newest version first.
    std::vector<DevProfileGuidedReviewItem> items;

    friend bool operator==(const DeviceSupportReviewGroup&,
                           const DeviceSupportReviewGroup&) = default;
};

/// One group per model identifier of the device bundles (a blank or missing one groups under
/// "Device support folders"), the larger total first, then "Additional Device Support data" with
/// the metadata and support items when there are any.
std::vector<DeviceSupportReviewGroup>
deviceSupportReviewGroups(const std::vector<DevProfileGuidedReviewItem>& items,
                          LocalizationLookup& lookup);

/// The device bundles by device: the model identifier as it is (also blank or empty), else the
/// item's title; each list in input order.
std::map<std::string, std::vector<DevProfileGuidedReviewItem>>
deviceSupportItemsByDevice(const std::vector<DevProfileGuidedReviewItem>& items);

/// The newest version of each device, what "Keep latest per device" unticks; ordered by device.
std::vector<DevProfileGuidedReviewItem>
latestDeviceSupportItems(const std::vector<DevProfileGuidedReviewItem>& items,
                         std::string_view localeIdentifier);

} // namespace kelvane
