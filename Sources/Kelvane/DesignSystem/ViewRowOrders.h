#pragma once

#include "DomainModels/AggregatedItem.h"
#include "DomainModels/FileNode.h"
#include "DomainModels/GrantedRootAccess.h"
#include "DomainModels/RiskLevel.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/Records/DevProfileGuidedReviewItem.h"
#include "QueryEngine/DiskMapNode.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

/// The fixed orders of the view lists: each is a predicate "a stands before b", to be applied
/// with a stable sort (std::ranges::stable_sort), so rows whose keys all tie keep their input
/// order. Byte counts order larger first, paths in plain text order, titles and names in the
/// localised case-insensitive order of `localeIdentifier`, the user's locale.
///
/// The orders over rows of views still to come are templates over the fields they read, named
/// as those rows name them. The orders of the view model's own lists are in
/// Kelvane/Core/ViewModelOrderings.h.
namespace kelvane {

/// `rootPath` in plain text order (case-sensitive, the same in every locale).
bool grantedRootPrecedes(const GrantedRootAccess& a, const GrantedRootAccess& b);
/// `bytes`, larger first.
bool aggregatedItemPrecedes(const AggregatedItem& a, const AggregatedItem& b);
/// `sizeInBytes`, larger first.
bool largestNodePrecedes(const FileNode& a, const FileNode& b);
/// `sizeInBytes` larger first, then `name`.
bool diskMapChildPrecedes(const DiskMapNode& a, const DiskMapNode& b,
                          std::string_view localeIdentifier);
/// `bytes` larger first, then `title`.
bool reviewItemPrecedes(const DevProfileGuidedReviewItem& a, const DevProfileGuidedReviewItem& b,
                        std::string_view localeIdentifier);
/// The Device Support order, at the first step that separates the two: a device bundle before
/// any other kind (two other kinds tie); the higher operating-system version of
/// `metadata.runtimeName` (17.10 above 17.9, 17 equal to 17.0, none the empty version); the
/// greater `metadata.buildVersion` in file-name order (builds different as texts but alike in
/// that order tie); the newer `metadata.creationDate` when both have one; `bytes` larger
/// first; `title`.
bool deviceSupportItemPrecedes(const DevProfileGuidedReviewItem& a,
                               const DevProfileGuidedReviewItem& b,
                               std::string_view localeIdentifier);
/// The first run of digits with optional ".digits" groups in `runtimeName`, split at the points
/// ("iOS 17.0.1 (21A)" → 17, 0, 1); empty when there is none.
std::vector<std::int64_t> operatingSystemVersion(std::string_view runtimeName);
/// operatingSystemVersion of `metadata.runtimeName`; empty without one.
std::vector<std::int64_t> runtimeVersionComponents(const DevProfileGuidedReviewItem& item);
/// -1 when `a` is the lower version, 1 when the higher, 0 when equal; a missing number counts
/// as 0 (17 equals 17.0).
int compareVersionComponents(const std::vector<std::int64_t>& a,
                             const std::vector<std::int64_t>& b);

bool localizedCaseInsensitivePrecedes(std::string_view a, std::string_view b,
                                      std::string_view localeIdentifier);

/// `estimatedBytes` larger first, then more `existingPaths` first.
template <typename Detection>
bool developerDetectionPrecedes(const Detection& a, const Detection& b) {
    if (a.estimatedBytes != b.estimatedBytes)
        return a.estimatedBytes > b.estimatedBytes;
    return a.existingPaths.size() > b.existingPaths.size();
}

/// The displayed titles: the localisation of the profile's title key, with the catalogue title
/// as its default.
template <typename Detection>
bool profileTitlePrecedes(const Detection& a, const Detection& b, LocalizationLookup& lookup,
                          std::string_view localeIdentifier) {
    const std::string titleA =
        lookup.localizedString(titleLocalizationKey(a.profile.id), a.profile.title);
    const std::string titleB =
        lookup.localizedString(titleLocalizationKey(b.profile.id), b.profile.title);
    return localizedCaseInsensitivePrecedes(titleA, titleB, localeIdentifier);
}

/// The area of `rect` (each side taken as at least 0), larger first; `rect` may be a QRectF or a
/// record with `width` and `height` fields.
template <typename Tile>
bool treemapTilePrecedes(const Tile& a, const Tile& b) {
    const auto area = [](const auto& rect) {
        double width = 0;
        double height = 0;
        if constexpr (requires { rect.width(); }) {
            width = rect.width();
            height = rect.height();
        } else {
            width = rect.width;
            height = rect.height;
        }
        return std::max(width, 0.0) * std::max(height, 0.0);
    };
    return area(a.rect) > area(b.rect);
}

/// `startAngle`, smaller first.
template <typename Segment>
bool sunburstSegmentPrecedes(const Segment& a, const Segment& b) {
    return a.startAngle < b.startAngle;
}

/// The total of the group's item `bytes` (0 for no items) larger first, then `title`.
template <typename Group>
bool reviewGroupPrecedes(const Group& a, const Group& b, std::string_view localeIdentifier) {
    const auto total = [](const Group& group) {
        std::int64_t bytes = 0;
        for (const auto& item : group.items)
            bytes += item.bytes;
        return bytes;
    };
    const std::int64_t totalA = total(a);
    const std::int64_t totalB = total(b);
    if (totalA != totalB)
        return totalA > totalB;
    return localizedCaseInsensitivePrecedes(a.title, b.title, localeIdentifier);
}

/// `reclaimableBytes`, larger first.
template <typename Entry>
bool dockerUsageEntryPrecedes(const Entry& a, const Entry& b) {
    return a.reclaimableBytes > b.reclaimableBytes;
}

/// The detections of each risk level, in input order; a level without detections has no
/// entry.
template <typename Detection>
std::map<RiskLevel, std::vector<Detection>>
detectionsByRisk(const std::vector<Detection>& detections) {
    std::map<RiskLevel, std::vector<Detection>> byRisk;
    for (const Detection& detection : detections)
        byRisk[detection.profile.risk].push_back(detection);
    return byRisk;
}

} // namespace kelvane
