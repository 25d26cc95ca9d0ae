#pragma once

#include "AppUninstaller/AliasFingerprint.h"
#include "AppUninstaller/AppInventoryContext.h"
#include "AppUninstaller/CandidateSeed.h"
#include "AppUninstaller/InstalledAppDescriptor.h"

#include <string>
#include <vector>

namespace kelvane {

/// A child of a developer's folder in the Library that matches the application; it becomes a
/// seed as it is.
using VendorScopedChildMatch = CandidateSeed;

/// Every path that may belong to `app`: its bundle (with `includeAppBundle`), the Library paths
/// named after its trimmed bundle identifier, the inside of its sandbox container, its group
/// containers, folders named after its name aliases, matching children of its developer's folders
/// (with `includeAppBundle`) and the data of the Steam games linked to it. One seed per
/// standardised path, in no particular order. Paths are formed from names; only the folders
/// that must be listed to find names are read, and what cannot be read adds nothing. The context
/// supplies the Steam manifests (whatever home it was built for) and, when built for `homePath`,
/// the group containers and Steam accounts.
std::vector<CandidateSeed> leftoverSeeds(const InstalledAppDescriptor& app,
                                         const std::string& homePath,
                                         const std::vector<std::string>& extraNames,
                                         bool includeAppBundle, const AppInventoryContext* context);

/// The children of the developer's folders under Application Support, Caches and Logs whose key
/// equals an alias (0.82) or begins with a name of the app (0.78); sorted by category name, then
/// by path ignoring case. Empty without a vendor key.
std::vector<VendorScopedChildMatch>
vendorScopedChildMatches(const InstalledAppDescriptor& app, const std::string& homePath,
                         const std::vector<std::string>& extraNames);

struct VendorAliasFingerprints {
    std::vector<AliasFingerprint> exact;
    std::vector<AliasFingerprint> prefix;
};

/// Exact: the name aliases. Prefix: the display name, the bundle's file name without extension
/// and the extra names, each without "/" and ":" and trimmed. Both de-duplicated by fingerprint.
VendorAliasFingerprints vendorAliasFingerprints(const InstalledAppDescriptor& app,
                                                const std::vector<std::string>& extraNames);

} // namespace kelvane
