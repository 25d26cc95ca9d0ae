#pragma once

#include "DevProfiles/DevProfile.h"
#include "DevProfiles/DevProfileDetection.h"
#include "DevProfiles/DevProfileID.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// A folder whose grant lets Dev Cleanup read every path of its profiles.
struct DevCleanupAccessGroup {
    /// An absolute, standardised folder strictly below the home folder.
    std::string rootPath;
    /// Never empty, in `devProfileTitleOrder`.
    std::vector<DevProfileID> profileIDs;

    friend bool operator==(const DevCleanupAccessGroup&, const DevCleanupAccessGroup&) = default;
};

/// The folder to grant so that `path` can be read: the few known tool folders one or two levels
/// down, else the first folder below the home folder; none for the home folder itself and
/// anything outside it.
std::optional<std::string> devCleanupAccessRoot(std::string_view path, std::string_view home);

/// A profile's title in the interface language: its title key, the catalogue title as default.
std::string localizedDevProfileTitle(LocalizationLookup& lookup, const DevProfile& profile);

/// The orders the access groups and the detections are shown in. Each compares localised texts
/// case-insensitively in the system locale; sorts with them are stable.
class DevCleanupTitleOrders {
public:
    DevCleanupTitleOrders(LocalizationLookup& lookup, const std::vector<DevProfile>& catalogue,
                          std::string home);

    bool profileBefore(DevProfileID a, DevProfileID b) const;
    /// More profiles first; then by the display name of the root folder.
    bool groupBefore(const DevCleanupAccessGroup& a, const DevCleanupAccessGroup& b) const;
    bool detectionBefore(const DevProfileDetection& a, const DevProfileDetection& b) const;

private:
    std::string titleOf(DevProfileID id) const;

    LocalizationLookup& lookup_;
    const std::vector<DevProfile>& catalogue_;
    std::string home_;
};

DevCleanupAccessGroup makeDevCleanupAccessGroup(std::string rootPath,
                                                const std::set<DevProfileID>& profileIDs,
                                                const DevCleanupTitleOrders& orders);

/// Every access root of the catalogue's paths ("~" anywhere in a path is the home folder) with
/// the profiles below it, in `groupBefore` order.
std::vector<DevCleanupAccessGroup> devCleanupAccessGroups(const std::vector<DevProfile>& catalogue,
                                                          std::string_view home,
                                                          const DevCleanupTitleOrders& orders);

} // namespace kelvane
