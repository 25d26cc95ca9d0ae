#pragma once

#include "AppUninstaller/AliasFingerprint.h"
#include "AppUninstaller/InstalledAppDescriptor.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The rules that turn application names, bundle identifiers and file names into comparable
/// keys. Pure: they read only their arguments and fixed word lists, and accept any bytes (an
/// ill-formed UTF-8 sequence is one scalar that is not alphanumeric).
///
/// Terms:
/// - alphanumeric key: the scalars of general category L, M or N, in order, case kept;
/// - fingerprint: the alphanumeric key of the locale-free full lower-case form;
/// - piece list: the text split at every "." with empty pieces dropped.
namespace kelvane::NameKeys {

std::string alphanumericKey(std::string_view text);
std::string fingerprint(std::string_view text);
std::vector<std::string> pieceList(std::string_view text);

/// The key's length in user-perceived characters.
std::size_t keyLength(std::string_view key);

/// The fingerprint of the identifier's last piece (of the whole text when it has no piece).
std::string bundleSuffixKey(std::string_view bundleIdentifier);

/// The fingerprint of the organisation piece ("acme" in com.acme.editor and
/// group.com.acme.shared); none with fewer than three pieces or when that key is shorter than
/// four characters, a storage stop key or generic.
std::optional<std::string> vendorKey(std::string_view bundleIdentifier);

/// Empty, a storage stop key, or holding a component word anywhere ("myhelperapp").
bool isGenericNameKey(std::string_view key);

/// A key that is nothing but a component's or a storage folder's name: empty, a storage stop
/// key, an auxiliary suffix, exactly a component word ("helper"), ending with "update", or six
/// or more hex digits. Unlike `isGenericNameKey`, "averyverylongappnamehelper" is not one.
bool isBareComponentKey(std::string_view key);

/// Names of storage folders ("caches", "webkit", …), never an application's identity.
bool isStorageStopKey(std::string_view key);
/// Last bundle-identifier pieces that name a shared or auxiliary component.
bool isAuxiliaryBundleSuffix(std::string_view key);
/// Keys never trusted as a removed application's identity without a bundle identifier.
bool isNameOnlyStopKey(std::string_view key);

/// Whether a scalar lies outside "0123456789abcdef" (upper case counts as outside).
bool containsNonHexDigit(std::string_view text);
/// Whether a scalar is neither alphanumeric nor "_" nor "-" ("." counts as such a scalar).
bool containsNonIdentifierCharacter(std::string_view text);

/// The display name, the identifier's last piece, then `extraNames`: each without "/" and ":",
/// trimmed, empty ones and later case-insensitive repeats dropped, case kept.
std::vector<std::string> nameAliases(const InstalledAppDescriptor& app,
                                     const std::vector<std::string>& extraNames);

/// The entries with a fingerprint, the first of each fingerprint only, in input order.
std::vector<AliasFingerprint> uniqueAliasFingerprints(const std::vector<AliasFingerprint>& entries);

} // namespace kelvane::NameKeys
