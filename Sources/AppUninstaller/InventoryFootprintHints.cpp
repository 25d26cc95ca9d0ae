/*
 * Estimates how much data each application keeps outside its bundle, and manages the saved copies
 * of those estimates. A run puts everything its workers need into one shared object, measures the
 * applications in parallel, and collects the positive hints while logging and reporting progress.
 * Saving is a separate step: the caller passes the returned map on to be stored, and a later
 * inventory can ask which saved hints are still fresh and which applications need measuring again.
 * Hints are keyed by application id in memory and looked up by standardised bundle path in the
 * store.
 */
#include "AppUninstaller/InventoryFootprintHints.h"

#include "AppUninstaller/CompletionOrderGroup.h"
#include "AppUninstaller/InventoryFootprintMeasurement.h"
#include "AppUninstaller/InventoryWorkerCounts.h"
#include "AppUninstaller/NameKeys.h"
#include "AppUninstaller/SteamLibrary.h"
#include "Support/Paths.h"

#include <fmt/format.h>
#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace kelvane {

namespace {

constexpr double readyLineMilliseconds = 300;
constexpr double slowHintMilliseconds = 1000;
constexpr std::size_t logIDCharacters = 40;
constexpr std::size_t slowContributorCount = 3;

/// What the children of one Phase 2b run share; it lives until the last child is gone.
struct HintRun {
    std::string homePath;
    AppInventoryContext context;
    PathSizeStrategy strategy;
    AppUninstallerLog log;
    std::vector<InstalledAppDescriptor> apps;
    std::map<std::string, std::vector<SteamAppManifest>> steamLinks;

    // Runs on several workers at once over the same object, so it must only read the run's fields.
    // The time covers both the application data and any linked Steam games.
    InventoryFootprintHintResult measure(std::size_t index) const {
        const InstalledAppDescriptor& app = apps[index];
        const double start = log.now();
        const InventoryFootprintScope scope{homePath, context, *context.pathSizeCache, strategy,
                                            log};
        InventoryFootprint library = measureAppDataFootprint(app, scope);
        InventoryFootprintHintResult result{app.id(), library.totalBytes, 0,
                                            std::move(library.measurements)};
        if (const auto linked = steamLinks.find(app.id()); linked != steamLinks.end()) {
            InventoryFootprint steam = measureSteamGameFootprint(linked->second, scope);
            // The larger total wins and the two are not added: 300 bytes of application data and
            // 900 of games give 900. The contributors of both are kept, so their bytes can sum to
            // more than the hint.
            result.hint = std::max(result.hint, steam.totalBytes);
            std::move(steam.measurements.begin(), steam.measurements.end(),
                      std::back_inserter(result.contributors));
        }
        result.elapsedMs = log.millisecondsSince(start);
        return result;
    }
};

std::map<std::string, std::vector<SteamAppManifest>>
steamLinksOf(const std::vector<InstalledAppDescriptor>& apps,
             const std::vector<SteamAppManifest>& manifests) {
    std::map<std::string, std::vector<SteamAppManifest>> links;
    for (const InstalledAppDescriptor& app : apps) {
        auto linked =
            SteamLibrary::steamManifestsLinkedToApp(app, NameKeys::nameAliases(app, {}), manifests);
        // Applications without a linked game get no entry, which lets the START line use the map's
        // size as the number of linked ones.
        if (!linked.empty())
            links.insert_or_assign(app.id(), std::move(linked));
    }
    return links;
}

std::string contributorText(const InventoryPathMeasurement& contributor) {
    return fmt::format("{}={}B/{}ms/{}", lastPathComponent(contributor.path), contributor.bytes,
                       AppUninstallerLog::milliseconds(contributor.elapsedMs),
                       caseName(contributor.source));
}

// Takes its own copy because it sorts. Equal times are ordered by size, larger first, and at most
// three entries are written.
std::string slowestContributors(std::vector<InventoryPathMeasurement> contributors) {
    std::stable_sort(contributors.begin(), contributors.end(),
                     [](const InventoryPathMeasurement& lhs, const InventoryPathMeasurement& rhs) {
                         if (lhs.elapsedMs != rhs.elapsedMs)
                             return lhs.elapsedMs > rhs.elapsedMs;
                         return lhs.bytes > rhs.bytes;
                     });
    std::string text;
    for (std::size_t index = 0; index < std::min(contributors.size(), slowContributorCount);
         ++index)
        text += (index == 0 ? "" : ", ") + contributorText(contributors[index]);
    return text;
}

} // namespace

// Counts characters as a reader sees them, so a letter with its combining accent is never cut in
// two. Walking back from the end of "abcdef" with a count of 2 moves the boundary from 6 to 5 to 4
// and returns "ef".
std::string lastCharacters(std::string_view text, std::size_t count) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    std::unique_ptr<UText, decltype(&utext_close)> utext(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status),
        &utext_close);
    // Must come before the iterator is used, since a failed creation may leave it null. The text
    // is then returned whole, which costs only a longer log line.
    if (U_FAILURE(status))
        return std::string(text);
    characters->setText(utext.get(), status);
    // Boundaries are byte offsets, because the text was opened as UTF-8, and so can be given to
    // substr directly.
    std::int32_t boundary = characters->last();
    // Reaching 0 ends the walk early, so a text shorter than `count` comes back whole.
    for (std::size_t taken = 0; taken < count && boundary > 0; ++taken)
        boundary = characters->previous();
    return std::string(text.substr(static_cast<std::size_t>(std::max(boundary, 0))));
}

InventoryFootprintHints::InventoryFootprintHints(TaskPool& pool, Dependencies dependencies)
    : pool_(pool), dependencies_(std::move(dependencies)) {}

FootprintHintsByAppID InventoryFootprintHints::populateInventoryFootprintHints(
    const std::vector<InstalledAppDescriptor>& apps,
    const std::optional<std::string>& homeDirectory, const AppInventoryContext* context,
    const FootprintHintProgress& progress, std::stop_token stop) const {
    const AppUninstallerLog& log = dependencies_.log;
    const double start = log.now();
    // Nothing is logged and no progress is reported for an empty list.
    if (apps.empty())
        return {};
    auto run = std::make_shared<HintRun>();
    run->homePath =
        homeDirectory ? standardizedFilePath(*homeDirectory) : dependencies_.realHome.path();
    // A context made for another home folder would bring the wrong Steam manifests and cached
    // sizes, so it is reused only when its path equals the standardised one; otherwise a new one
    // is built.
    run->context = context && context->homePath == run->homePath
                       ? *context
                       : makeInventoryContext(run->homePath, dependencies_.pathSizeStore,
                                              dependencies_.pathSizeFreshnessInterval);
    run->strategy = dependencies_.pathSizeStrategy;
    run->log = log;
    // Workers index into this copy, so they don't depend on the caller's list.
    run->apps = apps;
    run->steamLinks = steamLinksOf(apps, run->context.steamManifests);

    const std::size_t total = apps.size();
    // No more workers than applications: 3 applications under a limit of 8 give 3 workers and a
    // batch of 6.
    const std::size_t workers =
        std::min(total, static_cast<std::size_t>(inventoryFootprintWorkerCount(
                            dependencies_.workerCountOverride, dependencies_.environment)));
    const std::size_t progressBatch = 2 * workers > 1 ? 2 * workers : 1;
    log.line(fmt::format("[Phase2b] START populateInventoryFootprintHints — {} apps ({} "
                         "steam-linked), maxConcurrent={}, progressBatch={}",
                         total, run->steamLinks.size(), workers, progressBatch));

    FootprintHintsByAppID result;
    FootprintHintsByAppID batch;
    std::size_t finished = 0;
    // Works on the locals above without a lock, so calls must not overlap. An application with a
    // hint of 0 is left out of the result and the log lines but still counts as finished.
    const auto take = [&](InventoryFootprintHintResult measured) {
        if (measured.hint > 0) {
            result.insert_or_assign(measured.appID, measured.hint);
            batch.insert_or_assign(measured.appID, measured.hint);
            const std::string shownID = lastCharacters(measured.appID, logIDCharacters);
            const std::string milliseconds = AppUninstallerLog::milliseconds(measured.elapsedMs);
            if (measured.elapsedMs > readyLineMilliseconds)
                log.line(fmt::format("[Phase2b] footprint hint ready: {} = {} bytes in {}ms",
                                     shownID, measured.hint, milliseconds));
            // A hint that took over a second gets this line in addition to the one above. The
            // contributors are moved out here, so nothing after this may read them.
            if (measured.elapsedMs > slowHintMilliseconds)
                log.line(fmt::format("[Phase2b] ⚠️ SLOW app hint: {} — {}ms, top=[{}]",
                                     shownID, milliseconds,
                                     slowestContributors(std::move(measured.contributors))));
        }
        ++finished;
        // An empty batch is not reported, even at the end. If the last applications all had a hint
        // of 0, there may be no call in which `finished` equals `total`.
        if (progress && !batch.empty() && (batch.size() >= progressBatch || finished == total)) {
            const FootprintHintsByAppID handedOver = std::exchange(batch, {});
            progress(handedOver, finished, total);
        }
    };
    // The closure holds the shared pointer by value, which keeps the run alive for as long as a
    // copy of the closure exists.
    runInCompletionOrder<InventoryFootprintHintResult>(
        pool_, total, workers, stop, [run](std::size_t index) { return run->measure(index); },
        take);

    log.line(fmt::format("[Phase2b] DONE populateInventoryFootprintHints — {} apps in {}ms, "
                         "hints={}",
                         finished, AppUninstallerLog::milliseconds(log.millisecondsSince(start)),
                         result.size()));
    return result;
}

// Sorts each application into exactly one of two groups: a usable saved hint, or a need for
// measuring.
AppInventoryPersistedHintsStatus
InventoryFootprintHints::persistedHintsStatus(const std::vector<InstalledAppDescriptor>& apps,
                                              Date now, double freshnessInterval) const {
    if (apps.empty())
        return {};
    std::vector<std::string> bundlePaths;
    for (const InstalledAppDescriptor& app : apps)
        bundlePaths.push_back(app.bundlePath);
    const auto stored = dependencies_.footprintHintStore->hints(bundlePaths);
    // With now at 1000 s and an interval of 600 s the cutoff is 400 s: a hint saved at 400 is
    // fresh, one saved at 399 is not.
    const Date cutoff = now.addingSeconds(-freshnessInterval);
    AppInventoryPersistedHintsStatus status;
    for (const InstalledAppDescriptor& app : apps) {
        // The lookup uses the standardised path, whereas the status is keyed by the id exactly as
        // the descriptor holds it.
        const auto hint = stored.find(standardizedFilePath(app.bundlePath));
        // A stored 0 counts as missing, which is what makes an invalidated hint come up for
        // refresh.
        if (hint != stored.end() && hint->second.hintBytes > 0 && hint->second.updatedAt >= cutoff)
            status.freshHintsByAppID.insert_or_assign(app.id(), hint->second.hintBytes);
        else
            status.appsNeedingRefresh.insert(app.id());
    }
    return status;
}

void InventoryFootprintHints::storeFootprintHints(const FootprintHintsByAppID& hintsByAppID,
                                                  const std::vector<InstalledAppDescriptor>& apps,
                                                  Date now) const {
    if (hintsByAppID.empty())
        return;
    // Points into `apps`, so the map must not outlive this call. The first application of a
    // repeated id is kept.
    std::map<std::string, const InstalledAppDescriptor*> appsByID;
    for (const InstalledAppDescriptor& app : apps)
        appsByID.try_emplace(app.id(), &app);
    std::vector<PersistedAppInventoryFootprintHint> hints;
    // Ids that match no listed application and hints below 1 byte are skipped, so they don't
    // overwrite what is already stored.
    for (const auto& [appID, bytes] : hintsByAppID)
        if (const auto app = appsByID.find(appID); app != appsByID.end() && bytes >= 1)
            hints.emplace_back(app->second->bundlePath, app->second->bundleID, bytes, now);
    dependencies_.footprintHintStore->upsert(hints);
}

void InventoryFootprintHints::pruneFootprintHints(const std::vector<InstalledAppDescriptor>& apps,
                                                  Date now, double maxAge) const {
    // Standardised like the lookup in persistedHintsStatus, so that listed applications are
    // recognised whichever way their path is spelled.
    std::set<std::string> keep;
    for (const InstalledAppDescriptor& app : apps)
        keep.insert(standardizedFilePath(app.bundlePath));
    dependencies_.footprintHintStore->prune(keep, now.addingSeconds(-maxAge));
}

void InventoryFootprintHints::invalidateFootprintHint(const InstalledAppDescriptor& app) const {
    // Overwrites the hint instead of deleting it. Zero bytes and the distant date each fail the
    // freshness test in persistedHintsStatus, so the application is measured again.
    dependencies_.footprintHintStore->upsert({{app.bundlePath, app.bundleID, 0, distantPast}});
}

} // namespace kelvane
