#pragma once

#include "DomainModels/GrantedRootAccess.h"
#include "DomainModels/GrantedRootAccessSource.h"
#include "Support/Date.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class Settings;

/// The folders the user granted, so that scans, the uninstaller, developer cleanup and the
/// permissions screen can reopen them in later runs. Nothing is sandboxed here: a "URL" is a
/// standardised folder path, and a bookmark is SecurityScopedBookmark's blob.
///
/// Stored form: one data value under `grantedRootsRegistryDefaultsKey` holding a compact JSON
/// array, keys in this order, "/" escaped, the bookmark as Base64 and dates as seconds since
/// 2001-01-01 00:00:00 UTC; "lastResolvedAt" is left out until the first resolution and is the
/// only key a reader may miss:
///
///   [{"rootPath":"\/home\/alice\/Projects","bookmarkData":"a2Vsdm...","sources":["scan"],
///     "grantedAt":787000000.5,"lastResolvedAt":787000100,"isStale":false}]
///
/// A value that does not decode reads as the empty registry; it is left as it is until the next
/// save replaces it. The three legacy keys are only read, at every load, and never written.
///
/// Main thread only, like the view model that owns it. Every operation completes synchronously,
/// bookmark resolution included.
class GrantedRootRegistry {
public:
    static constexpr std::string_view grantedRootsRegistryDefaultsKey =
        "kelvane.permissions.granted_roots.v1";
    static constexpr std::string_view homeScanBookmarkDefaultsKey = "kelvane.home.scan.bookmark.v1";
    static constexpr std::string_view homeCustomScanBookmarkDefaultsKey =
        "kelvane.home.custom.scan.bookmark.v1";
    /// A dictionary from search-root path to bookmark data.
    static constexpr std::string_view appInventoryBookmarksDefaultsKey =
        "kelvane.appuninstaller.searchroots.bookmarks.v1";

    using Bookmark = std::vector<std::uint8_t>;
    /// Folder path by the standardised path it is keyed under.
    using URLsByPath = std::map<std::string, std::string>;

    /// `settings` must outlive the registry. `homePath` is the user's real home folder.
    /// `didChange` runs once after every operation that changed `grantedRootAccesses`,
    /// `grantedRootResolvedURLsByPath` or `permissionSelectedPaths`, and never after one that
    /// changed none of them.
    GrantedRootRegistry(Settings& settings, std::string homePath, std::function<Date()> clock,
                        std::function<void()> didChange);

    /// In ascending `rootPath` order after every load and every added entry; no two entries
    /// share a `rootPath`.
    const std::vector<GrantedRootAccess>& grantedRootAccesses() const { return accesses_; }
    /// The folder each bookmark resolved to in this run; empty until the first resolution.
    const URLsByPath& grantedRootResolvedURLsByPath() const { return resolvedURLs_; }
    /// Every entry's `rootPath`, ascending.
    const std::vector<std::string>& permissionSelectedPaths() const { return selectedPaths_; }

    /// Reads the stored registry, imports the legacy bookmarks and resolves every bookmark;
    /// saves when the import or the resolution changed the registry.
    void loadGrantedRootAccesses();
    /// Keeps the earlier stored value when the registry cannot be encoded.
    void persistGrantedRootAccesses();
    void migrateLegacyGrantedRootBookmarks();
    /// Adds a legacy bookmark under the folder it resolves to. One that no longer resolves only
    /// adds `source` to the entry of `expectedPath`, when there is one. Does not save; true when
    /// the registry changed.
    bool importLegacyBookmark(const Bookmark& bookmark, GrantedRootAccessSource source,
                              std::optional<std::string_view> expectedPath);
    /// Adds the folder or merges into its entry (sources joined, the earlier `grantedAt`). Does
    /// not save; true when the registry changed.
    bool upsertGrantedRootAccess(std::string_view path, Bookmark bookmark,
                                 GrantedRootAccessSource source, Date grantedAt,
                                 std::optional<Date> lastResolvedAt, bool isStale);
    /// Drops the entries whose bookmark no longer resolves, refreshes stale bookmarks, merges
    /// entries that resolve to one folder and saves when anything changed. Answers the new
    /// resolved table.
    URLsByPath resolveGrantedRootAccesses();
    void syncPermissionSelectedPaths();

    /// The root paths of the entries holding `source` (all entries without one), ascending.
    std::vector<std::string> grantedRootPaths(std::optional<GrantedRootAccessSource> source) const;
    /// The resolved table, or, before anything resolved, each entry's own path.
    URLsByPath grantedRootURLsByPath() const;
    /// The granted folders that cover at least one of `paths` (the same folder, one below it, or
    /// the same file by device and inode), each once, by path ascending.
    std::vector<std::string> grantedRootURLsCovering(const std::vector<std::string>& paths) const;
    /// The most specific granted folder covering `path`; none means access is not granted.
    std::optional<std::string> grantedRootURLCovering(std::string_view path) const;

    /// Bookmarks the folder and records it (saving when the registry changed). False, with
    /// nothing changed, when the folder cannot be bookmarked.
    bool registerGrantedRootAccess(std::string_view folderPath, GrantedRootAccessSource source,
                                   Date grantedAt);
    /// Forgets the folder and its resolved entry; saves when the folder was granted.
    void removeGrantedRoot(std::string_view path);

    /// The folder through which the home folder may be read: the home folder itself, since the
    /// application is never sandboxed and so needs no picker to reach it.
    std::string requestHomeFolderAccess() const;

private:
    void load();
    void migrateLegacyBookmarks();
    bool importBookmark(const Bookmark& bookmark, GrantedRootAccessSource source,
                        std::optional<std::string_view> expectedPath);
    bool upsert(std::string_view path, Bookmark bookmark, GrantedRootAccessSource source,
                Date grantedAt, std::optional<Date> lastResolvedAt, bool isStale);
    URLsByPath resolveAll();
    void syncSelectedPaths();
    void persist();

    void assignAccesses(std::vector<GrantedRootAccess> accesses);
    void assignResolvedURLs(URLsByPath urls);
    void notifyIfChanged();

    Settings& settings_;
    std::string homePath_;
    std::function<Date()> clock_;
    std::function<void()> didChange_;

    std::vector<GrantedRootAccess> accesses_;
    URLsByPath resolvedURLs_;
    std::vector<std::string> selectedPaths_;
    bool hasUnreportedChange_ = false;
};

} // namespace kelvane
