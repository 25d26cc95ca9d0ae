/*
 * Finds the Steam libraries below a home folder and reads the game manifests in them. The search
 * goes from client folders to their default library and the further libraries named in
 * "libraryfolders.vdf", and then to the manifest files in each. Folders are compared by identity
 * on disk, so links do not produce duplicates, and files that cannot be read or used are skipped
 * without failing the rest. The results can also be linked to an installed application by name,
 * and a game id can be taken from a launcher's text.
 */
#include "AppUninstaller/SteamLibrary.h"

#include "AppUninstaller/NameKeys.h"
#include "AppUninstaller/SmallFileReading.h"
#include "AppUninstaller/VisibleFolderEntries.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <sys/stat.h>
#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace kelvane::SteamLibrary {
namespace {

// Far above any real client file; keeps a stray huge file from being read whole.
constexpr std::size_t maximumSteamFileBytes = 16 * 1024 * 1024;

// Null when the pattern does not compile; firstGroups then finds nothing.
std::unique_ptr<icu::RegexPattern> compiledPattern(const char* pattern, std::uint32_t flags) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError{};
    std::unique_ptr<icu::RegexPattern> compiled(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(pattern), flags, parseError, status));
    return U_SUCCESS(status) ? std::move(compiled) : nullptr;
}

const icu::RegexPattern* libraryFoldersPathExpression() {
    // Compiled on first use and kept; the language makes this initialisation happen once even with
    // several threads. From a line with "path" and "/games/Steam", both quoted, the group is
    // /games/Steam.
    static const auto pattern = compiledPattern(R"re("path"\s+"([^"]+)")re", 0);
    return pattern.get();
}

const icu::RegexPattern* steamRunURLExpression() {
    static const auto pattern =
        compiledPattern("steam://(?:run|rungameid)/([0-9]+)", UREGEX_CASE_INSENSITIVE);
    return pattern.get();
}

/// Capture group 1 of every match of `pattern` in `text`, in order (only the first when
/// `firstOnly`).
std::vector<std::string> firstGroups(const icu::RegexPattern* pattern, std::string_view text,
                                     bool firstOnly) {
    std::vector<std::string> groups;
    if (pattern == nullptr)
        return groups;
    const icu::UnicodeString input = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    UErrorCode status = U_ZERO_ERROR;
    // The matcher refers to the input without copying it, so the input must be a named variable
    // that outlives the matcher.
    std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(input, status));
    if (U_FAILURE(status))
        return groups;
    // An error during the search ends it, and the groups found so far are still returned.
    while (matcher->find(status) && U_SUCCESS(status)) {
        const icu::UnicodeString group = matcher->group(1, status);
        if (U_FAILURE(status))
            break;
        std::string value;
        groups.push_back(group.toUTF8String(value));
        if (firstOnly)
            break;
    }
    return groups;
}

std::string replacingAll(std::string text, std::string_view from, std::string_view to) {
    std::size_t position = 0;
    while ((position = text.find(from, position)) != std::string::npos) {
        text.replace(position, from.size(), to);
        // Continues behind the inserted text, so a replacement that contains the searched text is
        // not replaced again. The searched text must not be empty, or the loop would not end.
        position += to.size();
    }
    return text;
}

/// Existing folders in the order added, each once: the client's folders are often reached
/// through a link as well ("~/.steam/steam" points at "~/.local/share/Steam"), and a library
/// read twice would list each of its games twice.
class FolderList {
public:
    void add(std::string_view path) {
        std::string standardized = standardizedFilePath(path);
        struct stat status {};
        // stat follows links, so a link and its target give the same device and inode pair, and
        // the spelling added first is the one kept. Missing paths and plain files are dropped
        // here.
        if (::stat(standardized.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
            return;
        if (!seenFolders_.insert({status.st_dev, status.st_ino}).second)
            return;
        folders_.push_back(std::move(standardized));
    }
    // To be called once, after the last add: the list is moved out, while the remembered
    // identities stay and would keep the same folders from being added again.
    std::vector<std::string> take() { return std::move(folders_); }

private:
    // The standard library has no hash for pairs. Collisions are harmless, as the set still
    // compares both numbers.
    struct FolderIdentityHash {
        std::size_t operator()(const std::pair<dev_t, ino_t>& identity) const {
            return std::hash<dev_t>{}(identity.first) * 31 + std::hash<ino_t>{}(identity.second);
        }
    };
    std::vector<std::string> folders_;
    std::unordered_set<std::pair<dev_t, ino_t>, FolderIdentityHash> seenFolders_;
};

std::optional<std::string> readUTF8File(const std::string& path) {
    std::optional<std::string> text = readSmallRegularFile(path, maximumSteamFileBytes);
    // A file with invalid UTF-8 is refused whole, so that the searches below work on well-formed
    // text.
    if (!text || !unicode::isValidUTF8(*text))
        return std::nullopt;
    return text;
}

// Case is ignored, so "AppManifest_440.ACF" counts as well.
bool isManifestFileName(std::string_view name) {
    const std::string lowered = unicode::lowercased(name);
    return lowered.starts_with("appmanifest_") && lowered.ends_with(".acf");
}

// ASCII digits only, and at least one. The id becomes a folder name in paths such as
// "shadercache/440", where an empty or freer text could lead elsewhere.
bool isDecimalDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char character) {
        return character >= '0' && character <= '9';
    });
}

std::optional<SteamAppManifest> readManifest(const std::string& path,
                                             const std::string& steamAppsPath) {
    const std::optional<std::string> text = readUTF8File(path);
    if (!text)
        return std::nullopt;
    const auto appID = steamManifestValue("appid", *text);
    const auto name = steamManifestValue("name", *text);
    const auto installDir = steamManifestValue("installdir", *text);
    if (!appID || !name || !installDir)
        return std::nullopt;
    SteamAppManifest manifest{std::string(unicode::trimmedWhitespaceAndNewlines(*appID)),
                              std::string(unicode::trimmedWhitespaceAndNewlines(*name)),
                              sanitizedPathComponent(*installDir), path, steamAppsPath};
    // Checked after cleaning, since cleaning can create these values: "../" loses its slash and
    // becomes "..", which would point out of the "common" folder.
    if (!isDecimalDigits(manifest.appID) || manifest.name.empty() || manifest.installDir.empty() ||
        manifest.installDir == "." || manifest.installDir == "..")
        return std::nullopt;
    return manifest;
}

bool asciiCaseInsensitiveEqual(std::string_view a, std::string_view b) {
    // Both ends are given, so texts of different length compare as unequal instead of being read
    // past the shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char left, char right) {
        return unicode::asciiLowercased(left) == unicode::asciiLowercased(right);
    });
}

std::string_view withoutPathExtension(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    // "Tool.app" gives "Tool", while ".hidden" stays whole because its only dot comes first.
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

} // namespace

std::vector<std::string> steamClientDirectories(const std::string& homePath) {
    FolderList clients;
    clients.add(homePath + "/Library/Application Support/Steam");
    clients.add(homePath + "/.local/share/Steam");
    clients.add(homePath + "/.steam/steam");
    return clients.take();
}

std::vector<std::string> steamAppsDirectories(const std::string& homePath) {
    FolderList libraries;
    for (const std::string& client : steamClientDirectories(homePath)) {
        const std::string defaultLibrary = client + "/steamapps";
        // Added before the list file is read, so the default library is found even when that file
        // is missing or unreadable. If the file names it again, the folder list ignores the
        // repeat.
        libraries.add(defaultLibrary);
        const std::optional<std::string> text =
            readUTF8File(defaultLibrary + "/libraryfolders.vdf");
        if (!text)
            continue;
        for (const std::string& group : firstGroups(libraryFoldersPathExpression(), *text, false)) {
            std::string path = replacingAll(group, R"(\\\\)", R"(\\)");
            if (path.empty())
                continue;
            // Entries may name the folder above the library: "/games/SteamLibrary" becomes
            // "/games/SteamLibrary/steamapps". Those that do not exist are dropped by the folder
            // list.
            if (!path.ends_with("/steamapps"))
                path += "/steamapps";
            libraries.add(path);
        }
    }
    return libraries.take();
}

std::vector<SteamAppManifest> steamAppManifests(const std::string& homePath) {
    std::vector<SteamAppManifest> manifests;
    for (const std::string& library : steamAppsDirectories(homePath)) {
        // A library that cannot be listed counts as empty, and the remaining ones are still read.
        for (const std::string& name :
             visibleFolderEntryNames(library).value_or(std::vector<std::string>{})) {
            if (!isManifestFileName(name))
                continue;
            if (auto manifest = readManifest(joinedPath(library, name), library))
                manifests.push_back(std::move(*manifest));
        }
    }
    return manifests;
}

std::optional<std::string> steamManifestValue(std::string_view key, std::string_view text) {
    // The quotes belong to the searched text, so "name" is not found inside a longer key such as
    // "fullname".
    const std::string quotedKey = "\"" + std::string(key) + "\"";
    if (text.size() < quotedKey.size())
        return std::nullopt;
    std::size_t keyEnd = std::string_view::npos;
    for (std::size_t start = 0; start + quotedKey.size() <= text.size(); ++start) {
        // A plain text search rather than a parse of the nested format: the first occurrence wins,
        // whatever block it is in.
        if (asciiCaseInsensitiveEqual(text.substr(start, quotedKey.size()), quotedKey)) {
            keyEnd = start + quotedKey.size();
            break;
        }
    }
    if (keyEnd == std::string_view::npos)
        return std::nullopt;
    // The value is the next quoted text after the key, so tabs or spaces between them do not
    // matter. An empty pair of quotes gives an empty string, not none, and readManifest rejects
    // that itself.
    const std::size_t openingQuote = text.find('"', keyEnd);
    if (openingQuote == std::string_view::npos)
        return std::nullopt;
    const std::size_t closingQuote = text.find('"', openingQuote + 1);
    if (closingQuote == std::string_view::npos)
        return std::nullopt;
    return std::string(text.substr(openingQuote + 1, closingQuote - openingQuote - 1));
}

std::string sanitizedPathComponent(std::string_view text) {
    std::string joined;
    joined.reserve(text.size());
    for (const char character : text) {
        if (character != '/' && character != ':')
            joined.push_back(character);
    }
    // Trimmed last, because removing separators can expose spaces at the ends: "/ Game" becomes
    // "Game". The result may still be empty or "..", which callers using it as a folder name must
    // check.
    return std::string(unicode::trimmedWhitespaceAndNewlines(joined));
}

std::vector<SteamAppManifest>
steamManifestsLinkedToApp(const InstalledAppDescriptor& app,
                          const std::vector<std::string>& aliases,
                          const std::vector<SteamAppManifest>& manifests) {
    std::unordered_set<std::string> aliasKeys;
    for (const std::string& alias : aliases) {
        // Aliases without a usable key are left out.
        if (std::string key = NameKeys::fingerprint(alias); !key.empty())
            aliasKeys.insert(std::move(key));
    }
    const std::string nameKey = NameKeys::fingerprint(app.displayName);
    // The bundle's file name can differ from the display name, so "Tool.app" also matches a game
    // called "Tool".
    const std::string fileKey =
        NameKeys::fingerprint(withoutPathExtension(lastPathComponent(app.bundlePath)));
    const auto matches = [&](std::string_view text) {
        const std::string key = NameKeys::fingerprint(text);
        // An empty key never matches; otherwise an application and a game whose names both give no
        // key would be linked.
        return !key.empty() && (key == nameKey || key == fileKey || aliasKeys.contains(key));
    };

    std::vector<SteamAppManifest> linked;
    std::copy_if(manifests.begin(), manifests.end(), std::back_inserter(linked),
                 [&](const SteamAppManifest& manifest) {
                     // Either is enough, as a game's folder is often named differently from its
                     // title.
                     return matches(manifest.name) || matches(manifest.installDir);
                 });
    return linked;
}

std::optional<std::string> steamRunAppID(std::string_view launcherText) {
    const std::vector<std::string> groups =
        firstGroups(steamRunURLExpression(), launcherText, true);
    if (groups.empty())
        return std::nullopt;
    const std::string_view appID = unicode::trimmedWhitespaceAndNewlines(groups.front());
    // The view points into the local list, so the id is copied into a string before the list is
    // destroyed.
    return appID.empty() ? std::nullopt : std::optional<std::string>(appID);
}

} // namespace kelvane::SteamLibrary
