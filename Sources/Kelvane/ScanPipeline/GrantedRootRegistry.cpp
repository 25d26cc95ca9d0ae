/*
 * Keeps the granted folders, the table of paths they resolved to and the list of selected paths in
 * step with one another and with the stored settings. The private operations change this state and
 * raise `hasUnreportedChange_`; the public ones that wrap them finish with notifyIfChanged, so a
 * compound operation such as a load reports once. Saving is separate from reporting, and some
 * operations leave it to the caller. Entries are keyed by standardised path, so a path is
 * standardised before it is looked up or inserted.
 */
#include "Kelvane/ScanPipeline/GrantedRootRegistry.h"

#include "DomainModels/FileSystemAccessScope.h"
#include "Kelvane/Core/ViewModelOrderings.h"
#include "Platform/SecurityScopedBookmark.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/Paths.h"
#include "Support/RecordFields.h"
#include "Support/Settings.h"

#include <algorithm>
#include <utility>

namespace kelvane {
namespace {

using Source = GrantedRootAccessSource;

// A bookmark that fails to resolve becomes an empty result, so that one bad entry does not end a
// pass over all of them.
std::optional<SecurityScopedBookmarkResolution>
resolvedBookmark(const GrantedRootRegistry::Bookmark& bookmark) {
    try {
        return SecurityScopedBookmark::resolve(bookmark);
    } catch (const BookmarkError&) {
        return std::nullopt;
    }
}

std::optional<GrantedRootRegistry::Bookmark> freshBookmark(const std::string& folderPath) {
    try {
        return SecurityScopedBookmark::create(folderPath);
    } catch (const BookmarkError&) {
        return std::nullopt;
    }
}

GrantedRootRegistry::Bookmark bookmarkBytes(const std::string& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Adds one source and keeps the list sorted and free of repeats. The sort has to come first
// because unique only drops equal neighbours: {scan} plus scan becomes {scan, scan}, then {scan}
// again. Callers compare the result with the old list to see whether the source was new.
std::vector<Source> joinedSources(std::vector<Source> sources, Source added) {
    sources.push_back(added);
    std::ranges::stable_sort(sources, grantedRootSourceOrder);
    const auto duplicates = std::ranges::unique(sources);
    sources.erase(duplicates.begin(), duplicates.end());
    return sources;
}

/// Two entries that resolved to one folder; `later` is the one met later in registry order.
GrantedRootAccess mergedAccess(const GrantedRootAccess& earlier, const GrantedRootAccess& later) {
    // The later entry's bookmark and resolution time win, but the older grant date is kept: dates
    // 200 and 100 give 100.
    std::vector<Source> sources = earlier.sources;
    sources.insert(sources.end(), later.sources.begin(), later.sources.end());
    return GrantedRootAccess(later.rootPath, later.bookmarkData, std::move(sources),
                             std::min(earlier.grantedAt, later.grantedAt), later.lastResolvedAt,
                             earlier.isStale || later.isStale);
}

bool holdsOnlyData(const SettingsValue::Dictionary& dictionary) {
    return std::ranges::all_of(dictionary,
                               [](const auto& pair) { return pair.second.asData() != nullptr; });
}

} // namespace

// Nothing is read here; the registry stays empty until it is loaded or an entry is added.
GrantedRootRegistry::GrantedRootRegistry(Settings& settings, std::string homePath,
                                         std::function<Date()> clock,
                                         std::function<void()> didChange)
    : settings_(settings), homePath_(std::move(homePath)), clock_(std::move(clock)),
      didChange_(std::move(didChange)) {}

void GrantedRootRegistry::loadGrantedRootAccesses() {
    load();
    notifyIfChanged();
}

// Writing the settings alters none of the reported state, so there is nothing to notify.
void GrantedRootRegistry::persistGrantedRootAccesses() {
    persist();
}

void GrantedRootRegistry::migrateLegacyGrantedRootBookmarks() {
    migrateLegacyBookmarks();
    notifyIfChanged();
}

bool GrantedRootRegistry::importLegacyBookmark(const Bookmark& bookmark, Source source,
                                               std::optional<std::string_view> expectedPath) {
    const bool changed = importBookmark(bookmark, source, expectedPath);
    notifyIfChanged();
    return changed;
}

bool GrantedRootRegistry::upsertGrantedRootAccess(std::string_view path, Bookmark bookmark,
                                                  Source source, Date grantedAt,
                                                  std::optional<Date> lastResolvedAt,
                                                  bool isStale) {
    const bool changed =
        upsert(path, std::move(bookmark), source, grantedAt, lastResolvedAt, isStale);
    notifyIfChanged();
    return changed;
}

GrantedRootRegistry::URLsByPath GrantedRootRegistry::resolveGrantedRootAccesses() {
    URLsByPath urls = resolveAll();
    notifyIfChanged();
    return urls;
}

void GrantedRootRegistry::syncPermissionSelectedPaths() {
    syncSelectedPaths();
    notifyIfChanged();
}

std::vector<std::string> GrantedRootRegistry::grantedRootPaths(std::optional<Source> source) const {
    std::vector<std::string> paths;
    for (const GrantedRootAccess& access : accesses_) {
        if (!source || std::ranges::find(access.sources, *source) != access.sources.end())
            paths.push_back(access.rootPath);
    }
    std::ranges::stable_sort(paths, plainOrder);
    return paths;
}

GrantedRootRegistry::URLsByPath GrantedRootRegistry::grantedRootURLsByPath() const {
    // Once the table holds a folder it is used alone, so an entry added only by an upsert shows up
    // here after the next resolution.
    if (!resolvedURLs_.empty())
        return resolvedURLs_;
    URLsByPath urls;
    for (const GrantedRootAccess& access : accesses_) {
        std::string path = standardizedFilePath(access.rootPath);
        urls.insert_or_assign(path, path);
    }
    return urls;
}

std::vector<std::string>
GrantedRootRegistry::grantedRootURLsCovering(const std::vector<std::string>& paths) const {
    std::vector<std::string> candidates;
    for (const std::string& path : paths) {
        // An empty path names no file; made absolute it would stand for the current folder.
        if (!path.empty())
            candidates.push_back(standardizedFilePath(path));
    }
    std::vector<std::string> covering;
    // The outer loop runs over the folders and not over the paths, so a folder that covers several
    // paths is still added once.
    for (const auto& [path, url] : grantedRootURLsByPath()) {
        const bool coversAny = std::ranges::any_of(candidates, [&](const std::string& candidate) {
            return FileSystemAccessScope::contains(url, candidate);
        });
        if (coversAny)
            covering.push_back(url);
    }
    std::ranges::stable_sort(covering, grantedRootURLPathOrder);
    return covering;
}

std::optional<std::string>
GrantedRootRegistry::grantedRootURLCovering(std::string_view path) const {
    std::vector<std::string> covering = grantedRootURLsCovering({std::string(path)});
    if (covering.empty())
        return std::nullopt;
    // With /a and /a/b granted, both cover /a/b/c and the answer is /a/b. The sort is stable, so
    // folders that compare equal stay in path order.
    std::ranges::stable_sort(covering, grantedRootURLLengthOrder);
    return covering.front();
}

bool GrantedRootRegistry::registerGrantedRootAccess(std::string_view folderPath, Source source,
                                                    Date grantedAt) {
    const std::string path = standardizedFilePath(folderPath);
    // The bookmark is made before any state is touched, so a failure can return at once with
    // nothing to undo.
    std::optional<Bookmark> bookmark = freshBookmark(path);
    if (!bookmark)
        return false;
    // The folder was bookmarked just now, so the current time is recorded as its last resolution
    // and it starts out not stale.
    if (upsert(path, std::move(*bookmark), source, grantedAt, clock_(), false))
        persist();
    // A resolved folder is always keyed by its own path.
    if (resolvedURLs_.try_emplace(path, path).second)
        hasUnreportedChange_ = true;
    syncSelectedPaths();
    notifyIfChanged();
    return true;
}

void GrantedRootRegistry::removeGrantedRoot(std::string_view path) {
    const std::string key = standardizedFilePath(path);
    const auto removed = std::erase_if(
        accesses_, [&](const GrantedRootAccess& access) { return access.rootPath == key; });
    // The resolved table is cleaned whether or not an entry was found, since either one can hold
    // the folder without the other.
    if (resolvedURLs_.erase(key) > 0)
        hasUnreportedChange_ = true;
    // Removing a folder that was never granted leaves the stored registry as it is.
    if (removed > 0) {
        hasUnreportedChange_ = true;
        persist();
        // The selected paths derive from the entries alone, so they need a new look only when an
        // entry went.
        syncSelectedPaths();
    }
    notifyIfChanged();
}

std::string GrantedRootRegistry::requestHomeFolderAccess() const {
    return standardizedFilePath(homePath_);
}

void GrantedRootRegistry::load() {
    std::vector<GrantedRootAccess> stored;
    if (const auto data = settings_.dataForKey(std::string(grantedRootsRegistryDefaultsKey))) {
        try {
            stored = decodeJson<std::vector<GrantedRootAccess>>(*data);
        } catch (const JsonDecodingError&) {
            // Read as the empty registry; the stored value stays until the next save.
        }
    }
    // The stored entries go in first, so that the legacy import merges into them and the
    // resolution after it covers both.
    assignAccesses(std::move(stored));
    migrateLegacyBookmarks();
    resolveAll();
    syncSelectedPaths();
}

void GrantedRootRegistry::migrateLegacyBookmarks() {
    // `|=` runs each import whatever came before, where `||` would skip the rest after the first
    // success. The flag gathers all results for one save at the end.
    bool imported = false;
    if (const auto data = settings_.dataForKey(std::string(homeScanBookmarkDefaultsKey)))
        imported |= importBookmark(bookmarkBytes(*data), Source::scan, homePath_);
    // No path is known for this bookmark, so if it does not resolve it is passed over.
    if (const auto data = settings_.dataForKey(std::string(homeCustomScanBookmarkDefaultsKey)))
        imported |= importBookmark(bookmarkBytes(*data), Source::scan, std::nullopt);
    const auto searchRoots =
        settings_.dictionaryForKey(std::string(appInventoryBookmarksDefaultsKey));
    // A single value that is not data rules out the whole dictionary, which is why asData() can be
    // dereferenced below without a check.
    if (searchRoots && holdsOnlyData(*searchRoots)) {
        for (const auto& [path, value] : *searchRoots)
            imported |=
                importBookmark(bookmarkBytes(value.asData()->bytes), Source::appUninstaller, path);
    }
    if (imported)
        persist();
}

bool GrantedRootRegistry::importBookmark(const Bookmark& bookmark, Source source,
                                         std::optional<std::string_view> expectedPath) {
    if (const auto resolution = resolvedBookmark(bookmark)) {
        const std::string path = standardizedFilePath(resolution->url);
        Bookmark current = bookmark;
        // A stale bookmark has still resolved, so its old bytes are kept when a fresh one cannot
        // be made.
        if (resolution->isStale) {
            if (auto fresh = freshBookmark(path))
                current = std::move(*fresh);
        }
        // The time serves as both grant and resolution date. For a folder already in the registry,
        // upsert keeps the earlier grant date.
        const Date now = clock_();
        return upsert(path, std::move(current), source, now, now, false);
    }
    if (!expectedPath)
        return false;
    // A bookmark that does not resolve never creates an entry; it can only add its source to one
    // that exists.
    const std::string key = standardizedFilePath(*expectedPath);
    const auto entry = std::ranges::find(accesses_, key, &GrantedRootAccess::rootPath);
    if (entry == accesses_.end())
        return false;
    std::vector<Source> sources = joinedSources(entry->sources, source);
    if (sources == entry->sources)
        return false;
    entry->sources = std::move(sources);
    hasUnreportedChange_ = true;
    return true;
}

bool GrantedRootRegistry::upsert(std::string_view path, Bookmark bookmark, Source source,
                                 Date grantedAt, std::optional<Date> lastResolvedAt, bool isStale) {
    const std::string key = standardizedFilePath(path);
    const auto entry = std::ranges::find(accesses_, key, &GrantedRootAccess::rootPath);
    if (entry == accesses_.end()) {
        accesses_.emplace_back(key, std::move(bookmark), std::vector{source}, grantedAt,
                               lastResolvedAt, isStale);
        // Appending breaks the `rootPath` order, so the list is sorted again before anyone can
        // read it.
        std::ranges::stable_sort(accesses_, grantedRootAccessOrder);
        hasUnreportedChange_ = true;
        return true;
    }
    std::vector<Source> sources = joinedSources(entry->sources, source);
    // `grantedAt` is not compared, so a call that differs only in that date counts as no change.
    if (sources == entry->sources && bookmark == entry->bookmarkData &&
        lastResolvedAt == entry->lastResolvedAt && isStale == entry->isStale)
        return false;
    // `rootPath` stays as it is, so an update needs no new sort.
    entry->bookmarkData = std::move(bookmark);
    entry->sources = std::move(sources);
    entry->lastResolvedAt = lastResolvedAt;
    entry->isStale = isStale;
    // An entry granted at 100 and granted again at 250 keeps 100.
    entry->grantedAt = std::min(entry->grantedAt, grantedAt);
    hasUnreportedChange_ = true;
    return true;
}

GrantedRootRegistry::URLsByPath GrantedRootRegistry::resolveAll() {
    if (accesses_.empty()) {
        assignResolvedURLs({});
        syncSelectedPaths();
        return {};
    }
    // The clock is read once, so all entries that survive this pass carry the same resolution
    // time.
    const Date now = clock_();
    bool changed = false;
    URLsByPath urls;
    std::map<std::string, GrantedRootAccess> merged;
    // The new list is built aside in `merged`, so `accesses_` does not change while it is being
    // walked.
    for (const GrantedRootAccess& entry : accesses_) {
        const auto resolution = resolvedBookmark(entry.bookmarkData);
        if (!resolution) {
            // The entry is left out of `merged`, which is what removes it from the registry.
            changed = true;
            continue;
        }
        const std::string path = standardizedFilePath(resolution->url);
        urls.insert_or_assign(path, path);
        GrantedRootAccess updated = entry;
        updated.rootPath = path;
        updated.lastResolvedAt = now;
        updated.isStale = resolution->isStale;
        if (updated.isStale) {
            // If no fresh bookmark can be made, the entry keeps its old one and stays marked
            // stale, so the next pass tries again when it still resolves as stale.
            if (auto fresh = freshBookmark(path)) {
                updated.bookmarkData = std::move(*fresh);
                updated.isStale = false;
                changed = true;
            }
        }
        // A new resolution time is a change in itself, so a pass at a later time is saved even
        // when every path stayed the same.
        if (path != entry.rootPath || entry.lastResolvedAt != now)
            changed = true;
        const auto [position, inserted] = merged.try_emplace(path, updated);
        // If entries /a, granted at 100, and /b, granted at 50, both resolve to /b, one entry /b
        // remains, with the sources of both and the grant date 50.
        if (!inserted) {
            position->second = mergedAccess(position->second, updated);
            changed = true;
        }
    }
    std::vector<GrantedRootAccess> list;
    list.reserve(merged.size());
    for (auto& [path, access] : merged)
        list.push_back(std::move(access));
    std::ranges::stable_sort(list, grantedRootAccessOrder);
    // persist encodes `accesses_`, so the new list has to be in place before the save below.
    assignAccesses(std::move(list));
    // Dropping or merging an entry set `changed`, so a shorter list is always saved.
    if (changed)
        persist();
    assignResolvedURLs(urls);
    syncSelectedPaths();
    return urls;
}

void GrantedRootRegistry::syncSelectedPaths() {
    std::vector<std::string> paths = grantedRootPaths(std::nullopt);
    // Comparing first keeps a sync that finds the same paths from raising the flag and causing a
    // needless notification.
    if (paths == selectedPaths_)
        return;
    selectedPaths_ = std::move(paths);
    hasUnreportedChange_ = true;
}

void GrantedRootRegistry::persist() {
    std::string json;
    try {
        // Encoding finishes before the settings are touched, so no partial value can be stored.
        json = encodeJson(accesses_);
    } catch (const JsonEncodingError&) {
        return;
    }
    settings_.setData(std::string(grantedRootsRegistryDefaultsKey), std::move(json));
}

void GrantedRootRegistry::assignAccesses(std::vector<GrantedRootAccess> accesses) {
    // A reload that yields the same entries must not count as a change.
    if (accesses == accesses_)
        return;
    accesses_ = std::move(accesses);
    hasUnreportedChange_ = true;
}

void GrantedRootRegistry::assignResolvedURLs(URLsByPath urls) {
    if (urls == resolvedURLs_)
        return;
    resolvedURLs_ = std::move(urls);
    hasUnreportedChange_ = true;
}

void GrantedRootRegistry::notifyIfChanged() {
    if (!hasUnreportedChange_)
        return;
    // The flag is cleared before the callback runs, so a callback that calls back into the
    // registry does not report this change again, and a change it makes itself is still reported.
    hasUnreportedChange_ = false;
    if (didChange_)
        didChange_();
}

} // namespace kelvane
