/*
 * Builds review items for Android emulator, Cargo, CocoaPods and Carthage folders, and checks
 * which paths could be deleted. Emulator and Cargo roots are listed and their entries become
 * items, while a CocoaPods or Carthage path becomes one item itself. Titles come from small tables
 * matched against the path and worded through the lookup, and folderArtifactTitle uses the same
 * tables for a single path. The preflight check at the end is separate from the items: it sorts
 * paths into groups by asking a PathAccessJudge. Paths taken from callers are standardized before
 * they are listed, matched or judged.
 */
#include "Kelvane/DevCleanupSlice/FolderArtifactReviewItems.h"

#include "Kelvane/Core/KeyedText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/ViewModelOrderings.h"
#include "Kelvane/DevCleanupSlice/PathByteSize.h"
#include "Kelvane/DevCleanupSlice/ReviewFolderListing.h"
#include "Support/Paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <set>
#include <span>

namespace kelvane {

namespace {

using Item = DevProfileGuidedReviewItem;
using Kind = DevProfileGuidedReviewItem::Kind;

constexpr std::string_view deviceFolderSuffix = ".avd";
constexpr std::string_view deviceFileSuffix = ".ini";

// The caller must have checked that the name ends with the suffix; the length is subtracted
// without a test.
std::string withoutSuffix(const std::string& name, std::string_view suffix) {
    return name.substr(0, name.size() - suffix.size());
}

// One root's virtual devices: a device is its ".avd" folder, its ".ini" file, or both.
struct EmulatorRoot {
    std::map<std::string, std::string> folders;
    std::map<std::string, std::string> companionFiles;
    std::vector<const ReviewFolderEntry*> others;
};

// The name must be a key of at least one of the two maps, or front() would be called on an empty
// vector. With "Pixel.avd" and "Pixel.ini" present, the folder is the id and primary path, the
// file is the secondary path, and bytes covers both. With the file alone, the file takes the first
// place and the kind is metadata.
Item deviceItem(const std::string& name, const EmulatorRoot& root) {
    const auto folder = root.folders.find(name);
    const auto companion = root.companionFiles.find(name);
    std::vector<std::string> removalPaths;
    if (folder != root.folders.end())
        removalPaths.push_back(folder->second);
    if (companion != root.companionFiles.end())
        removalPaths.push_back(companion->second);
    std::int64_t bytes = 0;
    for (const auto& path : removalPaths)
        bytes += pathByteSize(path);
    return Item{
        .id = removalPaths.front(),
        .title = name,
        .primaryPath = removalPaths.front(),
        .secondaryPaths = {removalPaths.begin() + 1, removalPaths.end()},
        .bytes = bytes,
        .kind = folder != root.folders.end() ? Kind::deviceBundle : Kind::metadata,
        .removalPaths = removalPaths,
        .metadata = std::nullopt,
    };
}

void appendEmulatorRoot(const std::vector<ReviewFolderEntry>& entries, std::vector<Item>& items) {
    EmulatorRoot root;
    for (const auto& entry : entries) {
        // The folder suffix counts only for directories, so a plain file named "x.avd" lands among
        // the others. The ".ini" test does not look at the entry's type.
        if (entry.isDirectory && entry.name.ends_with(deviceFolderSuffix))
            root.folders[withoutSuffix(entry.name, deviceFolderSuffix)] = entry.path;
        else if (entry.name.ends_with(deviceFileSuffix))
            root.companionFiles[withoutSuffix(entry.name, deviceFileSuffix)] = entry.path;
        else
            root.others.push_back(&entry);
    }
    // Both maps order their names by code point; their union keeps that order.
    std::set<std::string> names;
    for (const auto& [name, path] : root.folders)
        names.insert(name);
    for (const auto& [name, path] : root.companionFiles)
        names.insert(name);
    for (const auto& name : names)
        items.push_back(deviceItem(name, root));

    std::ranges::stable_sort(root.others, [](const auto* a, const auto* b) {
        return guidedReviewFolderNameOrder(a->name, b->name);
    });
    for (const auto* entry : root.others)
        items.push_back(singlePathReviewItem(entry->path, entry->name, Kind::support));
}

// For an entry "abc" under a root ending in "cache", the registry titles give the worded "Crate
// Cache", a middle dot and "abc". A root whose last component is not in the map leaves the bare
// entry name.
std::string cargoItemTitle(const std::string& rootPath, const std::string& entryName,
                           const std::map<std::string, std::string>& folderTitles) {
    const auto title = folderTitles.find(std::string(lastPathComponent(rootPath)));
    if (title == folderTitles.end())
        return entryName;
    return title->second + " \u00B7 " + entryName;
}

// The fragment may occur anywhere in the path, unlike RootTitle below, whose name has to equal the
// root's last component.
struct TitleRule {
    std::string_view fragment;
    KeyedText title;
};

constexpr TitleRule cocoaPodsTitles[] = {
    {"/Caches/CocoaPods", {"dev_cleanup.review_item.cocoapods_cache", "CocoaPods Cache"}},
    {".cocoapods/repos", {"dev_cleanup.review_item.spec_repositories", "Spec Repositories"}}};

constexpr TitleRule carthageTitles[] = {
    {"/Caches/org.carthage.CarthageKit",
     {"dev_cleanup.review_item.carthage_cache", "Carthage Cache"}},
    {"/Carthage/Build", {"dev_cleanup.review_item.carthage_build", "Carthage Build"}}};

struct RootTitle {
    std::string_view rootName;
    KeyedText title;
};

constexpr RootTitle cargoRegistryTitles[] = {
    {"cache", {"dev_cleanup.review_item.crate_cache", "Crate Cache"}},
    {"index", {"dev_cleanup.review_item.registry_index", "Registry Index"}},
    {"src", {"dev_cleanup.review_item.source_cache", "Source Cache"}}};

constexpr RootTitle cargoGitTitles[] = {
    {"checkouts", {"dev_cleanup.review_item.git_checkouts", "Git Checkouts"}},
    {"db", {"dev_cleanup.review_item.git_database", "Git Database"}}};

// The first matching rule wins, so a more specific fragment has to stand before a broader one. A
// path that matches none is titled with its last component.
std::string titleByRule(const std::string& path, std::span<const TitleRule> rules,
                        LocalizationLookup& lookup) {
    for (const auto& rule : rules)
        if (path.find(rule.fragment) != std::string::npos)
            return rule.title.in(lookup);
    return std::string(lastPathComponent(path));
}

// Yields exactly one item per given path, repeated paths included, and lists no folder contents
// itself. The sort is stable, so items that compare equal keep the order in which they were given.
std::vector<Item> titledRootItems(const std::vector<std::string>& paths,
                                  std::span<const TitleRule> rules, LocalizationLookup& lookup) {
    std::vector<Item> items;
    for (const auto& raw : paths) {
        const std::string path = standardizedFilePath(raw);
        items.push_back(
            singlePathReviewItem(path, titleByRule(path, rules, lookup), Kind::folderArtifact));
    }
    std::ranges::stable_sort(items, guidedReviewItemSizeOrder);
    return items;
}

// Follows symbolic links, so a link whose target is gone gives no status, and
// PathAccessJudge::exists reports it as missing. A lookup that fails for another reason, such as a
// parent folder that may not be searched, looks the same.
std::optional<struct stat> statusOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return info;
}

} // namespace

// Roots that cannot be listed are skipped. The final sort runs over the items of all roots
// together and is stable, so items that compare equal keep root order, with a root's devices ahead
// of its other entries.
std::vector<Item> androidEmulatorReviewItems(const std::vector<std::string>& paths) {
    std::vector<Item> items;
    for (const auto& path : paths)
        if (const auto entries = listReviewFolder(standardizedFilePath(path)))
            appendEmulatorRoot(*entries, items);
    std::ranges::stable_sort(items, guidedReviewItemOrder);
    return items;
}

// Entries are sorted by name within their root, and there is no sort across roots, so the groups
// stay in the order of the given paths.
std::vector<Item> cargoReviewItems(const std::vector<std::string>& paths,
                                   const std::map<std::string, std::string>& folderTitles) {
    std::vector<Item> items;
    for (const auto& path : paths) {
        const std::string root = standardizedFilePath(path);
        auto entries = listReviewFolder(root);
        if (!entries)
            continue;
        std::ranges::stable_sort(*entries, [](const auto& a, const auto& b) {
            return guidedReviewFolderNameOrder(a.name, b.name);
        });
        for (const auto& entry : *entries)
            items.push_back(singlePathReviewItem(
                entry.path, cargoItemTitle(root, entry.name, folderTitles), Kind::folderArtifact));
    }
    return items;
}

std::vector<Item> cocoaPodsReviewItems(const std::vector<std::string>& paths,
                                       LocalizationLookup& lookup) {
    return titledRootItems(paths, cocoaPodsTitles, lookup);
}

std::vector<Item> carthageReviewItems(const std::vector<std::string>& paths,
                                      LocalizationLookup& lookup) {
    return titledRootItems(paths, carthageTitles, lookup);
}

// A profile other than the two Cargo ones leaves the span empty and returns an empty map, with
// which cargoItemTitle falls back to plain entry names.
std::map<std::string, std::string> cargoFolderTitles(DevProfileID profile,
                                                     LocalizationLookup& lookup) {
    std::span<const RootTitle> titles;
    if (profile == DevProfileID::rustCargoRegistry)
        titles = cargoRegistryTitles;
    else if (profile == DevProfileID::rustCargoGit)
        titles = cargoGitTitles;
    std::map<std::string, std::string> worded;
    for (const RootTitle& title : titles)
        worded.emplace(title.rootName, title.title.in(lookup));
    return worded;
}

std::optional<std::string> folderArtifactTitle(DevProfileID profile, const std::string& path,
                                               LocalizationLookup& lookup) {
    const std::string standardized = standardizedFilePath(path);
    switch (profile) {
    case DevProfileID::rustCargoRegistry:
    case DevProfileID::rustCargoGit:
        // Splits the path back into root and entry, so an item's path gets the title
        // cargoReviewItems gives it with the same folder titles. For a root itself, such as
        // "registry/cache", the parent "registry" is not in the table and the title is just
        // "cache".
        return cargoItemTitle(std::string(parentPath(standardized)),
                              std::string(lastPathComponent(standardized)),
                              cargoFolderTitles(profile, lookup));
    case DevProfileID::cocoapodsArtifacts:
        return titleByRule(standardized, cocoaPodsTitles, lookup);
    case DevProfileID::carthageArtifacts:
        return titleByRule(standardized, carthageTitles, lookup);
    default:
        return std::nullopt;
    }
}

bool PathAccessJudge::exists(const std::string& path) const {
    return statusOf(path).has_value();
}

bool PathAccessJudge::isReadable(const std::string& path) const {
    return ::access(path.c_str(), R_OK) == 0;
}

// Removing an entry changes its parent folder, so write and search permission are tested there and
// not on the item. The contents of an item that is itself a folder are not examined.
bool PathAccessJudge::isDeletable(const std::string& path) const {
    const std::string folder(parentPath(path));
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return false;
    const auto folderStatus = statusOf(folder);
    // Settles two cases at once: false when the folder has no status, true when it has one and is
    // not sticky.
    if (!folderStatus || (folderStatus->st_mode & S_ISVTX) == 0)
        return folderStatus.has_value();
    // In a sticky folder only the owner of the folder or of the item may remove it.
    struct stat item {};
    const uid_t user = ::geteuid();
    // Uses lstat because removing a symbolic link removes the link, so the link's own owner counts
    // and not the target's.
    return user == 0 || folderStatus->st_uid == user ||
           (::lstat(path.c_str(), &item) == 0 && item.st_uid == user);
}

// Each path ends up in exactly one of three places: missing, counted as accessible, or blocked.
// Unreadable is a separate mark on top of that, so a path that can be deleted but not read is both
// listed as unreadable and counted as accessible.
FilesystemPreflightCheck filesystemPreflightCheck(const std::vector<std::string>& paths,
                                                  const PathAccessJudge& judge) {
    FilesystemPreflightCheck check;
    for (const auto& raw : paths) {
        const std::string path = standardizedFilePath(raw);
        if (!judge.exists(path)) {
            check.missingPaths.push_back(path);
            // A missing path skips the other tests, which would otherwise list it as unreadable
            // too.
            continue;
        }
        if (!judge.isReadable(path))
            check.unreadablePaths.push_back(path);
        if (judge.isDeletable(path))
            ++check.accessibleCount;
        else
            check.blockedPaths.push_back(path);
    }
    return check;
}

} // namespace kelvane
