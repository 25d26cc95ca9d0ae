/*
 * Turns names and bundle identifiers into keys that compare equal despite differences in case,
 * spacing or punctuation, and tells which keys are too general to identify an application. Text
 * normally passes through fingerprint first, and the word-list predicates then take its result:
 * their lists are lower case without spaces, so a raw name such as "Web Kit" would slip past them.
 * Functions that take a bundle identifier cut it with pieceList before making a key. The only
 * shared state is constant word lists.
 */
#include "AppUninstaller/NameKeys.h"

#include "Support/Unicode.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>

namespace kelvane::NameKeys {
namespace {

using WordSet = std::unordered_set<std::string_view>;

// Entries must be written as fingerprints: the folder "Saved Application State" is found as
// "savedapplicationstate". The set is built on the first call, which the language makes
// thread-safe for a local static.
const WordSet& storageStopKeys() {
    static const WordSet words{"cache",    "caches",       "data",
                               "defaults", "httpstorages", "logs",
                               "metadata", "preferences",  "savedapplicationstate",
                               "temp",     "tmp",          "webkit"};
    return words;
}

// isGenericNameKey looks for these words anywhere in a key, isBareComponentKey only as the whole
// key, so a short new word widens the first far more. The array size must match the list, because
// a spare empty entry would be found in every key.
constexpr std::array<std::string_view, 16> componentWords{
    "agent",     "binarycookies", "daemon",       "defaultcompany", "extension", "helper",
    "installer", "launcher",      "loginitem",    "monitor",        "plugin",    "service",
    "shipit",    "uninstaller",   "updatehelper", "updater"};

const WordSet& auxiliaryBundleSuffixes() {
    static const WordSet words{"asset",       "autoupdate",     "calendarwidget", "console",
                               "devinfo",     "errorreporting", "fileprovider",   "findersync",
                               "office",      "settings",       "shared",         "sharedsettings",
                               "syncreporter"};
    return words;
}

/// Calls `visit(codePoint, bytes)` for each scalar in order, stopping when it returns true; an
/// ill-formed sequence comes as a negative code point. Returns whether a visit stopped it.
template <typename Visitor>
bool anyScalar(std::string_view text, Visitor visit) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = static_cast<std::int32_t>(text.size());
    std::int32_t offset = 0;
    while (offset < length) {
        // U8_NEXT moves `offset` past the scalar, so the start is kept to cut out exactly its
        // bytes.
        const std::int32_t start = offset;
        UChar32 codePoint = 0;
        U8_NEXT(bytes, offset, length, codePoint);
        if (visit(codePoint, text.substr(static_cast<std::size_t>(start),
                                         static_cast<std::size_t>(offset - start))))
            return true;
    }
    return false;
}

bool isAlphanumeric(UChar32 codePoint) {
    if (codePoint < 0)
        return false;
    // Marks count along with letters and numbers, so an "e" followed by a combining accent keeps
    // the accent in its key.
    return (U_GET_GC_MASK(codePoint) & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

std::string withoutSlashesAndColons(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (const char character : text) {
        if (character != '/' && character != ':')
            result.push_back(character);
    }
    return result;
}

} // namespace

std::string alphanumericKey(std::string_view text) {
    std::string key;
    key.reserve(text.size());
    anyScalar(text, [&](UChar32 codePoint, std::string_view bytes) {
        if (isAlphanumeric(codePoint))
            key.append(bytes);
        return false;
    });
    return key;
}

std::string fingerprint(std::string_view text) {
    // "Acme Editor 2" becomes "acmeeditor2".
    return alphanumericKey(unicode::lowercased(text));
}

std::vector<std::string> pieceList(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        // With no further dot, npos is lowered to the text's size; `start` then becomes size + 1
        // and ends the loop. "a..b." gives "a" and "b".
        const std::size_t dot = std::min(text.find('.', start), text.size());
        if (dot > start)
            pieces.emplace_back(text.substr(start, dot - start));
        start = dot + 1;
    }
    return pieces;
}

std::size_t keyLength(std::string_view key) {
    return unicode::graphemeCount(key);
}

std::string bundleSuffixKey(std::string_view bundleIdentifier) {
    const std::vector<std::string> pieces = pieceList(bundleIdentifier);
    // Only empty text or text made of dots has no piece, and its fingerprint is empty as well.
    return pieces.empty() ? fingerprint(bundleIdentifier) : fingerprint(pieces.back());
}

std::optional<std::string> vendorKey(std::string_view bundleIdentifier) {
    const std::vector<std::string> pieces = pieceList(bundleIdentifier);
    if (pieces.size() < 3)
        return std::nullopt;
    // A leading "group" shifts the organisation by one place only when at least four pieces exist:
    // "group.com.acme.shared" takes piece 2, while "group.acme.shared" takes piece 1, and both
    // give "acme".
    const bool isGroup = pieces[0] == "group" && pieces.size() > 3;
    std::string key = fingerprint(pieces[isGroup ? 2 : 1]);
    if (keyLength(key) < 4 || isStorageStopKey(key) || isGenericNameKey(key))
        return std::nullopt;
    return key;
}

bool isGenericNameKey(std::string_view key) {
    if (key.empty() || isStorageStopKey(key))
        return true;
    for (const std::string_view word : componentWords) {
        if (key.find(word) != std::string_view::npos)
            return true;
    }
    return false;
}

bool isBareComponentKey(std::string_view key) {
    if (key.empty() || isStorageStopKey(key) || isAuxiliaryBundleSuffix(key) ||
        key.ends_with("update"))
        return true;
    // "facade" is six hex digits and so counts as bare, while "cafe" is too short for this rule.
    if (keyLength(key) >= 6 && !containsNonHexDigit(key))
        return true;
    return std::find(componentWords.begin(), componentWords.end(), key) != componentWords.end();
}

bool isStorageStopKey(std::string_view key) {
    return storageStopKeys().contains(key);
}

bool isAuxiliaryBundleSuffix(std::string_view key) {
    return auxiliaryBundleSuffixes().contains(key);
}

bool isNameOnlyStopKey(std::string_view key) {
    return key == "unity";
}

bool containsNonHexDigit(std::string_view text) {
    // The search goes byte by byte; every byte of a non-ASCII character falls outside the set, so
    // such text answers true, and empty text false.
    return text.find_first_not_of("0123456789abcdef") != std::string_view::npos;
}

bool containsNonIdentifierCharacter(std::string_view text) {
    return anyScalar(text, [](UChar32 codePoint, std::string_view) {
        return codePoint != '_' && codePoint != '-' && !isAlphanumeric(codePoint);
    });
}

std::vector<std::string> nameAliases(const InstalledAppDescriptor& app,
                                     const std::vector<std::string>& extraNames) {
    // Order decides which spelling survives: with display name "Editor" and identifier
    // "com.acme.editor", only "Editor" is kept.
    std::vector<std::string> candidates{app.displayName};
    if (app.bundleID) {
        std::vector<std::string> pieces = pieceList(*app.bundleID);
        if (!pieces.empty())
            candidates.push_back(std::move(pieces.back()));
    }
    candidates.insert(candidates.end(), extraNames.begin(), extraNames.end());

    std::vector<std::string> aliases;
    std::unordered_set<std::string> seen;
    for (const std::string& candidate : candidates) {
        // Slashes and colons go before trimming, so the space that "/ Editor" leaves in front is
        // trimmed too.
        const std::string cleaned = withoutSlashesAndColons(candidate);
        const std::string_view trimmed = unicode::trimmedWhitespaceAndNewlines(cleaned);
        // The insert both tests and records the lower-case form. `trimmed` is a view into
        // `cleaned`, so the alias is copied before the next round.
        if (trimmed.empty() || !seen.insert(unicode::lowercased(trimmed)).second)
            continue;
        aliases.emplace_back(trimmed);
    }
    return aliases;
}

std::vector<AliasFingerprint>
uniqueAliasFingerprints(const std::vector<AliasFingerprint>& entries) {
    std::vector<AliasFingerprint> unique;
    // The views point into `entries`, which does not change here, so growth of `unique` cannot
    // invalidate them.
    std::unordered_set<std::string_view> seen;
    for (const AliasFingerprint& entry : entries) {
        if (!entry.fingerprint.empty() && seen.insert(entry.fingerprint).second)
            unique.push_back(entry);
    }
    return unique;
}

} // namespace kelvane::NameKeys
