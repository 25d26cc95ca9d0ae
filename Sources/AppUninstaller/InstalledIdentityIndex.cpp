/*
 * Builds sets of identifiers, name keys and vendor keys from the installed software, then tests a
 * name or identifier found elsewhere against them. The test leans towards true: anything
 * installed, belonging to the system, or too vague to point at one application counts as known.
 * The identifier is judged first, and the name is consulted only when that gives no match. Stored
 * and queried values go through the same lower-casing and key functions, and must keep doing so
 * for the lookups to meet.
 */
#include "AppUninstaller/InstalledIdentityIndex.h"

#include "Analytics/TextTrimming.h"
#include "AppUninstaller/NameKeys.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <array>

namespace kelvane {
namespace {

constexpr std::array<std::string_view, 5> systemIdentifierPrefixes{
    "com.apple.", "group.com.apple.", "group.system.", "system.", "systemgroup."};

bool hasSystemPrefix(std::string_view identifier) {
    return std::any_of(systemIdentifierPrefixes.begin(), systemIdentifierPrefixes.end(),
                       [&](std::string_view prefix) { return identifier.starts_with(prefix); });
}

} // namespace

InstalledIdentityIndex
InstalledIdentityIndex::make(const std::vector<InstalledAppDescriptor>& apps,
                             const std::optional<HostApplicationIdentity>& host,
                             const std::vector<std::string>& packagedApplicationIDs) {
    InstalledIdentityIndex index;
    for (const std::string& identifier : packagedApplicationIDs) {
        if (const auto trimmed = trimmedNonEmpty(std::optional<std::string>(identifier)))
            index.insertBundleIdentifier(*trimmed);
    }
    for (const InstalledAppDescriptor& app : apps) {
        if (const auto identifier = trimmedNonEmpty(app.bundleID))
            index.insertBundleIdentifier(*identifier);
        for (const std::string& alias : NameKeys::nameAliases(app, {}))
            index.insertNameKey(NameKeys::fingerprint(alias));
        index.insertNameKey(NameKeys::fingerprint(app.displayName));
    }
    if (host) {
        if (const auto identifier = trimmedNonEmpty(host->bundleID))
            index.insertBundleIdentifier(*identifier);
        for (const std::string& name : host->names)
            index.insertNameKey(NameKeys::fingerprint(name));
        if (host->displayName)
            index.insertNameKey(NameKeys::fingerprint(*host->displayName));
    }
    return index;
}

// Expects a trimmed identifier, and feeds all four sets. The suffix also becomes a name key, so an
// application can be recognised by a bare name that its display name doesn't contain.
void InstalledIdentityIndex::insertBundleIdentifier(const std::string& identifier) {
    const std::string lowered = unicode::lowercased(identifier);
    bundleIdentifiers.insert(lowered);
    // The closing dot limits matches to whole components: "com.foo." covers "com.foo.helper" but
    // not "com.foobar".
    bundleIdentifierPrefixes.insert(lowered + ".");
    insertNameKey(NameKeys::bundleSuffixKey(lowered));
    if (auto vendor = NameKeys::vendorKey(lowered))
        vendorKeys.insert(std::move(*vendor));
}

void InstalledIdentityIndex::insertNameKey(std::string key) {
    // An empty key would make every name or suffix without a usable key look installed.
    if (!key.empty())
        nameKeys.insert(std::move(key));
}

bool InstalledIdentityIndex::isInstalledOrSystemIdentity(
    const std::optional<std::string>& name, const std::optional<std::string>& bundleID) const {
    if (const auto trimmed = trimmedNonEmpty(bundleID)) {
        const std::string identifier = unicode::lowercased(*trimmed);
        if (isInstalledVendorComponent(identifier) || hasSystemPrefix(identifier) ||
            bundleIdentifiers.contains(identifier))
            return true;
        // The prefixes are tried one by one because a hash lookup finds only whole strings.
        for (const std::string& prefix : bundleIdentifierPrefixes) {
            if (identifier.starts_with(prefix))
                return true;
        }
        const std::string suffix = NameKeys::bundleSuffixKey(identifier);
        if (!suffix.empty() && nameKeys.contains(suffix))
            return true;
    }
    // With no name to add, an identifier that passed the tests above is taken as not installed; so
    // is a call that gives neither.
    if (!name)
        return false;
    const std::string key = NameKeys::fingerprint(*name);
    // A key of four characters or fewer, the empty one included, is too short to tell applications
    // apart.
    if (NameKeys::keyLength(key) <= 4)
        return true;
    const bool nameOnly = !bundleID.has_value();
    if (nameOnly && NameKeys::isNameOnlyStopKey(key))
        return true;
    // A name read from an identifier is the identifier's last piece, which the identifier part
    // has judged already; only a bare component's name is too generic for it.
    const bool generic =
        nameOnly ? NameKeys::isGenericNameKey(key) : NameKeys::isBareComponentKey(key);
    if (generic || nameKeys.contains(key))
        return true;
    // A name equal to a vendor key counts only when no identifier was given, since an identifier
    // has had its vendor weighed above.
    return nameOnly && vendorKeys.contains(key);
}

bool InstalledIdentityIndex::isInstalledVendorComponent(const std::string& identifier) const {
    // Ordinary identifiers leave here, so sharing a vendor with an installed application is not
    // enough to make them known.
    if (!isAuxiliaryBundleIdentifier(identifier))
        return false;
    if (NameKeys::isBareComponentKey(NameKeys::bundleSuffixKey(identifier)))
        return true;
    const std::optional<std::string> vendor = NameKeys::vendorKey(identifier);
    return !vendor || vendorKeys.contains(*vendor);
}

bool isAuxiliaryBundleIdentifier(std::string_view identifier) {
    const std::string key = NameKeys::bundleSuffixKey(identifier);
    if (NameKeys::isAuxiliaryBundleSuffix(key) || key.ends_with("update"))
        return true;
    // Catches suffixes that look like hashes or serial numbers, such as "a1b2c3". A word spelled
    // with hex letters alone, such as "facade", is caught as well.
    if (NameKeys::keyLength(key) >= 6 && !NameKeys::containsNonHexDigit(key))
        return true;
    return NameKeys::isGenericNameKey(key) ||
           NameKeys::isGenericNameKey(NameKeys::fingerprint(identifier));
}

} // namespace kelvane
