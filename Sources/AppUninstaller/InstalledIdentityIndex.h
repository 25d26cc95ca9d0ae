#pragma once

#include "AppUninstaller/HostApplicationIdentity.h"
#include "AppUninstaller/InstalledAppDescriptor.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kelvane {

/// The identities of the installed applications and of the running one, built once per
/// inventory run, against which evidence of removed applications is tested. Keys are those of
/// NameKeys.
struct InstalledIdentityIndex {
    using Keys = std::unordered_set<std::string>;

    /// Trimmed, lower-cased.
    Keys bundleIdentifiers;
    /// Fingerprints of names and aliases, and bundle suffix keys; never empty.
    Keys nameKeys;
    /// Each identifier followed by ".".
    Keys bundleIdentifierPrefixes;
    Keys vendorKeys;

    /// `packagedApplicationIDs` are applications installed by a package system (Flatpak), known
    /// only by their id: their data is never a leftover.
    static InstalledIdentityIndex make(const std::vector<InstalledAppDescriptor>& apps,
                                       const std::optional<HostApplicationIdentity>& host,
                                       const std::vector<std::string>& packagedApplicationIDs = {});

    /// Whether evidence of a removed application, a name and/or a bundle identifier read from a
    /// Library entry, belongs to installed, running, Apple or system software or is too generic
    /// to name an application. An identifier that trims to empty still counts as given.
    bool isInstalledOrSystemIdentity(const std::optional<std::string>& name,
                                     const std::optional<std::string>& bundleID) const;

private:
    /// An auxiliary identifier that may be a component of installed software: one that names
    /// only a component, has no vendor, or comes from the vendor of an installed application.
    /// The helper of a vendor with nothing installed is left behind by a removed application.
    bool isInstalledVendorComponent(const std::string& identifier) const;
    void insertBundleIdentifier(const std::string& identifier);
    void insertNameKey(std::string key);
};

/// A helper, updater, widget or similar component rather than an application; `identifier`
/// lower-cased.
bool isAuxiliaryBundleIdentifier(std::string_view identifier);

} // namespace kelvane
