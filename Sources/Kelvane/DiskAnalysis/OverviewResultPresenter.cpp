/*
 * Builds what the Overview result screen shows from the current state of the slices. followSlices
 * connects the slices' change signals, and these lead to refresh, as do changes of localization,
 * dark mode and developer detections. refresh gathers one OverviewInputs value and passes it to
 * the fill methods, which write the shared content_ and the list models; contentChanged follows
 * when they are done. Without slices or localization it empties them instead. The colour and
 * visibility getters read what the last refresh left, and the open methods turn a request into a
 * signal or a new frame destination.
 */
#include "Kelvane/DiskAnalysis/OverviewResultPresenter.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DesignSystem/MetricGridColumns.h"
#include "Kelvane/DiskAnalysis/DiskMapSystemColors.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/ScanPipeline/ScanTelemetryFormatting.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "Support/ByteCountFormatter.h"
#include "Support/DateTimeText.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace kelvane {
namespace {

// fillWarnings lists this many texts from the end of the scan's warnings.
constexpr std::size_t listedWarningLimit = 4;

QString keyed(LocalizationLookup& lookup, std::string_view key, std::string_view english) {
    return qText(lookup.localizedString(key, english));
}

// Returns std::string rather than QString because the result also fills the "%@" slots of other
// formats.
std::string countText(std::int64_t count, LocalizationLookup& lookup) {
    return groupedIntegerText(count, lookup.interfaceLocale());
}

std::string bytesText(std::int64_t bytes, LocalizationLookup& lookup) {
    return fileByteCountFormatter(bytes, lookup.interfaceLocale());
}

/// Fills a keyed format in the interface locale.
template <typename... Arguments>
QString formatted(LocalizationLookup& lookup, std::string_view key, std::string_view english,
                  Arguments&&... arguments) {
    // The format is looked up first and filled afterwards, so a translation has to accept the same
    // arguments as the English text.
    return qText(formatString(lookup.localizedString(key, english), lookup.interfaceLocale(),
                              std::forward<Arguments>(arguments)...));
}

/// Fills a keyed plural format of `count` (Localization.h's pluralText), then its "%@".
template <typename... Arguments>
QString counted(LocalizationLookup& lookup, std::string_view key, std::string_view englishPattern,
                std::int64_t count, Arguments&&... arguments) {
    // Works in two passes. With a count of 1 and the argument "2 KB", "Stopped at {count, plural,
    // =1 {# item} other {# items}} · %@" first becomes "Stopped at 1 item · %@" and then "Stopped
    // at 1 item · 2 KB".
    return qText(formatString(pluralText(lookup, key, englishPattern, count),
                              lookup.interfaceLocale(), std::forward<Arguments>(arguments)...));
}

// Serves the states that have a session. A cancelled run carries progress instead, so fillRunState
// fills the same key from that.
QString rootLine(const ScanSession& session, LocalizationLookup& lookup) {
    return formatted(lookup, "scan.root_path.value", "Root: %@", session.rootPath);
}

QColor insightTintColor(OverviewInsightTint tint, ColorScheme scheme) {
    switch (tint) {
    case OverviewInsightTint::green:
        return systemColor(SystemColor::green, scheme);
    case OverviewInsightTint::blue:
        return systemColor(SystemColor::blue, scheme);
    case OverviewInsightTint::teal:
        return systemColor(SystemColor::teal, scheme);
    }
    // Keeps a return on the path past the switch, for a value that matches no enumerator.
    return systemColor(SystemColor::teal, scheme);
}

/// The live runtime's share of its estimate, clamped to 0…1; none without an estimate of 1 or
/// more.
std::optional<double> radarFraction(const std::optional<LiveScanRuntime>& runtime) {
    // An estimate below 1 is treated like a missing one, which also rules out a division by zero.
    if (!runtime || !runtime->estimatedItemsCount || *runtime->estimatedItemsCount < 1)
        return std::nullopt;
    // Both counts are converted before the division, since an integer division would give 0 for
    // any unfinished scan.
    const double fraction = static_cast<double>(runtime->scannedItemsCount) /
                            static_cast<double>(*runtime->estimatedItemsCount);
    // An estimate can be too low: 50 of 200 items give 0.25, while 300 of 200 give 1.5 and are cut
    // to 1.
    return std::clamp(fraction, 0.0, 1.0);
}

// A later date that lies before the earlier one, as after a clock change, counts as 0 seconds
// instead of a negative span.
double nonNegativeSeconds(Date later, Date earlier) {
    return std::max(later.secondsSince(earlier), 0.0);
}

// Keeps the order of the nodes and gives each one a row, since the filtering has already been done
// by fillFindings.
std::vector<OverviewVisibleItem> visibleItems(const std::vector<FileNode>& nodes,
                                              LocalizationLookup& lookup) {
    std::vector<OverviewVisibleItem> items;
    items.reserve(nodes.size());
    for (const FileNode& node : nodes)
        items.push_back({qText(node.id.uuidString()), qText(node.name), qText(node.path),
                         qText(bytesText(node.sizeInBytes, lookup)), false});
    // Rows are built with isLast false and the final one is corrected here. The check is needed
    // because back() on an empty vector is undefined.
    if (!items.empty())
        items.back().isLast = true;
    return items;
}

} // namespace

// The disk map has a complete phrase of its own. The other two put a localized name into "Open
// %@", so largeFiles reads "Open Large Files" in English.
std::string destinationTitle(OverviewSuggestedDestination destination, LocalizationLookup& lookup) {
    const auto openNamed = [&lookup](std::string_view key, std::string_view english) {
        return formatString(
            lookup.localizedString("scan_workspace.findings.action.open_named", "Open %@"),
            lookup.interfaceLocale(), lookup.localizedString(key, english));
    };
    switch (destination) {
    case OverviewSuggestedDestination::diskMap:
        return lookup.localizedString("home.open_disk_map_button", "Open Disk Map");
    case OverviewSuggestedDestination::largeFiles:
        return openNamed("workspace.largest", "Large Files");
    case OverviewSuggestedDestination::devCleanup:
        return openNamed("sidebar.destination.dev_cleanup.title", "Dev Cleanup");
    }
    // A value outside the enumerators gets an empty title.
    return {};
}

// These connections are between the presenter's own signals and slots, so they last as long as it
// does and stay out of sliceConnections_, which followSlices clears.
OverviewResultPresenter::OverviewResultPresenter(QObject* parent) : QObject(parent) {
    connect(this, &OverviewResultPresenter::localizationChanged, this,
            &OverviewResultPresenter::refresh);
    connect(this, &OverviewResultPresenter::darkChanged, this, &OverviewResultPresenter::refresh);
    connect(this, &OverviewResultPresenter::developerDetectionsChanged, this,
            &OverviewResultPresenter::refresh);
    // The two widths affect just the arrangement of the next views, so a resize announces that and
    // does not rebuild the content.
    for (auto widthChanged : {&OverviewResultPresenter::nextViewsAvailableWidthChanged,
                              &OverviewResultPresenter::nextViewsRowWidthChanged})
        connect(this, widthChanged, this, &OverviewResultPresenter::nextViewsArrangementChanged);
}

OverviewResultPresenter::~OverviewResultPresenter() = default;

// Connects to the current slices from scratch and ends with a refresh, so what is shown matches
// them at once. A slice that is null is skipped.
void OverviewResultPresenter::followSlices() {
    // Must come first: without it a second call would leave connections to the former slices and
    // double those to the same ones, and one change would refresh several times.
    sliceConnections_.disconnectAll();
    if (scan_ != nullptr) {
        // The loop relies on these signals sharing one member pointer type; a signal with other
        // parameters needs its own connect call.
        for (auto changed :
             {&ScanSlice::scanStateChanged, &ScanSlice::liveScanRuntimeChanged,
              &ScanSlice::latestSessionChanged, &ScanSlice::isScanPostProcessingChanged,
              &ScanSlice::diskMapRootNodeChanged, &ScanSlice::diskMapSessionIDChanged})
            sliceConnections_.add(connect(scan_, changed, this, &OverviewResultPresenter::refresh));
        // The three lists are models of their own and change without the slice's signals above, so
        // they are followed separately.
        followList(scan_->scanTopFoundNodes());
        followList(scan_->previewNodes());
        followList(scan_->scanWarnings());
    }
    if (devCleanup_ != nullptr) {
        sliceConnections_.add(connect(devCleanup_, &DevCleanupSlice::devProfileDetectionsChanged,
                                      this, &OverviewResultPresenter::followDeveloperDetections));
        // The signal reports later changes only, so the detections that are already there are
        // fetched once by hand.
        followDeveloperDetections();
    }
    // Queued: the language is applied after the preference has been announced.
    if (settings_ != nullptr)
        sliceConnections_.add(connect(
            settings_, &SettingsSlice::appLanguagePreferenceChanged, this, [this] { refresh(); },
            Qt::QueuedConnection));
    // Also needed when the slices are null, since this is what clears the content of the former
    // ones.
    refresh();
}

// Reduces the slice's detections to the plain records that the insight code takes: the id as text,
// the title, the number of existing paths and the estimated bytes. It reads devCleanup_ without a
// check, so it may run only while that is set; followSlices calls and connects it under that
// condition.
void OverviewResultPresenter::followDeveloperDetections() {
    std::vector<OverviewDeveloperDetection> detections;
    for (const DevProfileDetection& detection : devCleanup_->devProfileDetections())
        detections.push_back({std::string(rawValue(detection.profile.id)), detection.profile.title,
                              static_cast<std::int64_t>(detection.existingPaths.size()),
                              detection.estimatedBytes});
    // No refresh is called here, because the constructor ties developerDetectionsChanged to it.
    setDeveloperDetections(std::move(detections));
}

// The connections go into sliceConnections_ with the others, so the next followSlices drops them
// too. A change of a list rebuilds the whole content, not just the matching rows.
void OverviewResultPresenter::followList(QAbstractItemModel* model) {
    sliceConnections_.followModel(model, this, [this] { refresh(); });
}

// Rebuilds everything on each call instead of tracking what changed, so a new source of data needs
// just a connection to this method and a place in a fill method.
void OverviewResultPresenter::refresh() {
    // The fill methods use scan_ and the lookup without checks of their own, so this test has to
    // stay ahead of them.
    if (!hasSlices() || localization() == nullptr) {
        // The models are members apart from content_, so resetting content_ does not empty them
        // and each is cleared by name.
        content_ = {};
        metricCards_.setCards({});
        largestItems_.setItems({});
        recentItems_.setItems({});
        destinations_.setDestinations({});
        keyFindings_.setFindings({});
        warnings_.setWarnings({});
        // This early path has to announce the change as well, or bindings would keep showing the
        // former content.
        Q_EMIT contentChanged();
        return;
    }
    LocalizationLookup& lookup = localization()->lookup();
    // Reading through a pointer to const limits this method to the slice's const members, so a
    // refresh cannot change the slice through it.
    const ScanSlice* scan = scan_;
    // The values are matched to the fields of OverviewInputs by position, so their order must
    // follow its declaration.
    const OverviewInputs inputs{scan->scanState(),
                                scan->latestSession(),
                                scan->liveScanRuntime(),
                                scan->scanTopFoundNodes()->nodes(),
                                scan->previewNodes()->nodes(),
                                developerDetections(),
                                scan->ownDataFolders(),
                                scan->diskMapRootNode().get(),
                                scan->diskMapSessionID()};
    // The fill methods share one set of inputs, so state, metrics, findings and warnings describe
    // the same moment.
    fillRunState(inputs, lookup);
    fillMetrics(inputs, lookup);
    fillFindings(inputs, lookup);
    fillWarnings(inputs, lookup);
    // Emitted after the last fill method, so a binding that reads content_ now does not meet a mix
    // of old and new values.
    Q_EMIT contentChanged();
}

// Maps the scan state to a title, symbol, colour and message. The four states with data or a
// message are tested first; what remains is idle, which is split by whether there is a session to
// display and whether that session had inaccessible items.
void OverviewResultPresenter::fillRunState(const OverviewInputs& inputs,
                                           LocalizationLookup& lookup) {
    const ColorScheme scheme = colorSchemeFor(dark());
    // The heading depends on a session being there to display, not on the run state.
    const ScanSession* displayed = overviewSession(inputs);
    content_.currentStateTitle =
        displayed != nullptr
            ? keyed(lookup, "scan_workspace.status.completed_section_title", "Current Result")
            : keyed(lookup, "scan_workspace.status.title", "2. Current State");
    // Reset before the branches because few of them set these: after a scan ends, its radar
    // fraction and count would otherwise stay on screen.
    content_.rootLineText.clear();
    content_.radarProgressFraction.reset();
    content_.radarScannedItemsCount = 0;

    // Sets the five run state fields together, so no branch can leave one over from the former
    // state.
    const auto show = [&](RunState state, std::string_view key, std::string_view english,
                          const char* symbol, SystemColor color, QString message) {
        content_.runState = state;
        content_.runStateTitle = keyed(lookup, key, english);
        content_.runStateSymbol = QString::fromLatin1(symbol);
        content_.runStateTitleColor = systemColor(color, scheme);
        content_.runStateMessage = std::move(message);
    };
    const auto& value = inputs.scanState.value;
    if (const auto* scanning = std::get_if<ScanState::Scanning>(&value)) {
        const ScanProgress& progress = scanning->progress;
        const std::string scanned = countText(progress.scannedItemsCount, lookup);
        const std::string discovered = bytesText(progress.discoveredBytes, lookup);
        // The same limit of 1 as in radarFraction, but applied to the progress of the scan state
        // instead of the live runtime.
        const bool hasEstimate =
            progress.estimatedItemsCount.has_value() && *progress.estimatedItemsCount >= 1;
        // The plural follows the number next to the noun. With an estimate that is the estimate: 3
        // of 8 reads "Scanned 3 / 8 items", with 3 filling the first "%@". Without one it is the
        // scanned count: 1 reads "Scanned 1 item".
        show(RunState::scanning, "scan_workspace.state.scanning.title", "Analysis in Progress",
             "dot.radiowaves.left.and.right", SystemColor::primaryLabel,
             hasEstimate ? counted(lookup, "scan.state.scanning.message_with_estimated",
                                   "Scanned %@ / {count, plural, =1 {# item} other {# items}} · %@",
                                   *progress.estimatedItemsCount, scanned, discovered)
                         : counted(lookup, "scan.state.scanning.message_no_estimated",
                                   "Scanned {count, plural, =1 {# item} other {# items}} · %@",
                                   progress.scannedItemsCount, discovered));
        // The fraction comes from the live runtime and the count from the progress, so a running
        // scan may have a count but no fraction.
        content_.radarProgressFraction = radarFraction(inputs.liveScanRuntime);
        content_.radarScannedItemsCount = progress.scannedItemsCount;
    } else if (const auto* cancelled = std::get_if<ScanState::Cancelled>(&value)) {
        show(RunState::cancelled, "scan_workspace.state.cancelled.title", "Analysis Was Stopped",
             "pause.circle.fill", SystemColor::primaryLabel,
             counted(lookup, "scan.state.cancelled.message",
                     "Stopped at {count, plural, =1 {# item} other {# items}} · %@",
                     cancelled->progress.scannedItemsCount,
                     bytesText(cancelled->progress.discoveredBytes, lookup)));
        content_.rootLineText =
            formatted(lookup, "scan.root_path.value", "Root: %@", cancelled->progress.rootPath);
    } else if (const auto* completed = std::get_if<ScanState::Completed>(&value)) {
        const ScanStats& stats = completed->session.stats;
        show(RunState::completed, "scan_workspace.state.completed.title", "Analysis Completed",
             "checkmark.circle.fill", SystemColor::green,
             counted(lookup, "scan.state.completed.message",
                     "Scanned {count, plural, =1 {# item} other {# items}} · %@",
                     stats.scannedItemsCount, bytesText(stats.discoveredBytes, lookup)));
        // Uses the session carried by the completed state, not the one picked for the heading.
        content_.rootLineText = rootLine(completed->session, lookup);
    } else if (const auto* failed = std::get_if<ScanState::Failed>(&value)) {
        // The message is taken from the state as it is, without a lookup, and the root line stays
        // empty from the reset above.
        show(RunState::failed, "scan_workspace.state.failed.title", "Analysis Could Not Start",
             "exclamationmark.triangle.fill", SystemColor::red, qText(failed->message));
    } else if (displayed == nullptr) {
        // Idle with no session to display, so there is no root line either.
        show(RunState::idle, "scan_workspace.state.idle.title", "Analysis Has Not Started Yet",
             "play.circle.fill", SystemColor::primaryLabel,
             keyed(lookup, "scan_workspace.state.idle.message",
                   "Choose a source above and start analysis. The first results will appear "
                   "right here."));
    } else {
        // Idle with an earlier session: its figures stand in for those of a run.
        const ScanStats& stats = displayed->stats;
        QString message = counted(lookup, "scan_workspace.state.idle_with_session.message",
                                  "Scanned {count, plural, =1 {# item} other {# items}} · %@ "
                                  "discovered · inaccessible %@.",
                                  stats.scannedItemsCount, bytesText(stats.discoveredBytes, lookup),
                                  countText(stats.inaccessibleItemsCount, lookup));
        // One inaccessible item is enough for the orange variant. The message is the same in both,
        // so it is built once and moved into whichever branch runs.
        if (stats.inaccessibleItemsCount >= 1)
            show(RunState::idleWithLimitedAccess,
                 "scan_workspace.state.idle_with_session.blocked_title",
                 "Latest Analysis Completed with Limited Access", "exclamationmark.triangle.fill",
                 SystemColor::orange, std::move(message));
        else
            show(RunState::idleWithSession, "scan_workspace.state.idle_with_session.title",
                 "Latest Analysis Is Ready", "checkmark.circle.fill", SystemColor::green,
                 std::move(message));
        content_.rootLineText = rootLine(*displayed, lookup);
    }
}

// Picks the cards from the live runtime if there is one, otherwise from the session to display.
// The order of the vector is the order of the rows.
void OverviewResultPresenter::fillMetrics(const OverviewInputs& inputs,
                                          LocalizationLookup& lookup) {
    const ColorScheme scheme = colorSchemeFor(dark());
    content_.keyMetricsTitle = keyed(lookup, "scan_workspace.metrics.title", "Key Metrics");
    const auto card = [&](const char* id, std::string_view key, std::string_view english,
                          QString value, QColor tint) {
        return OverviewMetricCard{QString::fromLatin1(id), keyed(lookup, key, english),
                                  std::move(value), tint};
    };
    // Shared by the live and the finished cards, so the id, title and tint of a figure are the
    // same in both.
    const auto scannedCard = [&](std::int64_t count) {
        return card("scanned", "scan.metric.scanned", "Scanned", qText(countText(count, lookup)),
                    systemColor(SystemColor::blue, scheme));
    };
    const auto discoveredCard = [&](std::int64_t bytes) {
        return card("discovered", "scan.metric.discovered", "Discovered",
                    qText(bytesText(bytes, lookup)), systemColor(SystemColor::teal, scheme));
    };
    const auto inaccessibleCard = [&](std::int64_t count) {
        return card("inaccessible", "scan.metric.inaccessible", "Inaccessible",
                    qText(countText(count, lookup)), systemColor(SystemColor::red, scheme));
    };

    // Stays empty without a runtime or a session, and the setter at the end then clears the cards
    // of an earlier state.
    std::vector<OverviewMetricCard> cards;
    if (const std::optional<LiveScanRuntime>& runtime = inputs.liveScanRuntime) {
        // Measured up to the runtime's last update, not up to now, so it fits the item count taken
        // at that update.
        const double elapsed = nonNegativeSeconds(runtime->lastUpdatedAt, runtime->startedAt);
        // The cards come out as scanned, discovered, speed if there is one, elapsed and
        // inaccessible; the later ones are appended because speed in the middle is optional. For
        // example, 900 items in 3 seconds give a speed of 300.
        cards = {scannedCard(runtime->scannedItemsCount), discoveredCard(runtime->discoveredBytes)};
        // A speed needs a measured span: none is shown before the first tick has passed.
        if (elapsed > 0)
            cards.push_back(
                card("speed", "scan.metric.speed", "Speed",
                     qText(formatItemsPerSecond(
                         static_cast<double>(runtime->scannedItemsCount) / elapsed, lookup)),
                     diskMapMintColor(dark())));
        cards.push_back(card("elapsed", "scan.metric.elapsed", "Elapsed",
                             qText(formatElapsedDuration(elapsed, lookup)),
                             systemColor(SystemColor::orange, scheme)));
        cards.push_back(inaccessibleCard(runtime->inaccessibleItemsCount));
    } else if (const ScanSession* session = overviewSession(inputs)) {
        // A finished scan has no speed card. It shows when the scan ended and how long it took.
        cards = {
            card("latestScan", "scan.metric.latest_scan", "Latest Scan",
                 qText(abbreviatedDateShortTimeText(session->finishedAt, lookup.interfaceLocale())),
                 systemColor(SystemColor::indigo, scheme)),
            scannedCard(session->stats.scannedItemsCount),
            discoveredCard(session->stats.discoveredBytes),
            inaccessibleCard(session->stats.inaccessibleItemsCount),
            card("duration", "scan.metric.duration", "Duration",
                 qText(formatElapsedDuration(
                     nonNegativeSeconds(session->finishedAt, session->startedAt), lookup)),
                 diskMapMintColor(dark()))};
    }
    metricCards_.setCards(std::move(cards));
}

// Sets the texts, chooses which of the four findings branches is shown, and fills the lists and
// the insight. The order of the tests matters, as the first one that holds decides.
void OverviewResultPresenter::fillFindings(const OverviewInputs& inputs,
                                           LocalizationLookup& lookup) {
    content_.findingsTitle = keyed(lookup, "scan_workspace.findings.title", "What We Found");
    content_.loadingTitle =
        keyed(lookup, "scan_workspace.findings.loading.title", "Preparing Latest Findings");
    content_.loadingMessage =
        keyed(lookup, "scan_workspace.findings.loading.message",
              "Kelvane is rebuilding the latest insight preview for this analysis.");
    content_.emptyTitle =
        keyed(lookup, "scan_workspace.findings.empty.title", "Insights appear after analysis");
    content_.emptyMessage =
        keyed(lookup, "scan_workspace.findings.empty.message",
              "Run analysis to see the biggest signals and recommended next steps here.");
    content_.largestItemsTitle =
        keyed(lookup, "scan_workspace.findings.live.title", "Largest visible items");
    content_.recentItemsTitle =
        keyed(lookup, "scan_workspace.findings.recent.title", "Recent visible items");

    // The same root path and own data folders filter both lists, so neither shows an item the
    // other would hide for its path.
    const std::optional<std::string> rootPath = overviewRootPath(inputs);
    const std::vector<FileNode> top =
        visibleTopFoundNodes(inputs.scanTopFoundNodes, rootPath, inputs.ownDataFolders);
    const std::vector<FileNode> preview =
        visiblePreviewNodes(inputs.previewNodes, rootPath, inputs.ownDataFolders);
    const ScanSession* displayed = overviewSession(inputs);
    const bool isPostProcessing = scan_->isScanPostProcessing();

    // Gets a value only in the condition of the insight branch, so in the other branches
    // fillInsight receives none and clears the former insight.
    std::optional<OverviewInsightSummary> insight;
    // Tested first, since a stopped run can still have found items or have an older session behind
    // it that would satisfy a later test.
    if (inputs.scanState.endedWithoutResult()) {
        // What a stopped or failed run found so far is no result: the card says so instead of
        // listing it, or an older scan's findings.
        content_.findingsBranch = FindingsBranch::empty;
        // Replaces the general empty texts set above, so it has to come after them. The next
        // refresh sets those again.
        content_.emptyTitle = keyed(lookup, "scan_workspace.findings.stopped.title",
                                    "No findings from an unfinished analysis");
        content_.emptyMessage =
            keyed(lookup, "scan_workspace.findings.stopped.message",
                  "This analysis ended before it finished, so its items are no result. Start "
                  "it again to see what takes the space.");
    } else if (displayed != nullptr && isPostProcessing && top.empty() && preview.empty()) {
        // Shown only while both lists are empty; as soon as one has an item, the tests below
        // decide.
        content_.findingsBranch = FindingsBranch::loading;
    } else if (!inputs.scanState.isScanning() && displayed != nullptr &&
               (insight = primaryInsight(inputs, lookup))) {
        // The condition stops early, so primaryInsight is not asked during a scan or without a
        // session. If it returns nothing, the tests go on to the lists.
        content_.findingsBranch = FindingsBranch::insight;
    } else if (top.empty() && preview.empty() && overviewTopFolders(inputs).empty() &&
               overviewTopCategories(displayed).empty()) {
        content_.findingsBranch = FindingsBranch::empty;
    } else {
        // Also reached with both lists empty if there are top folders or categories;
        // showsLargestItems and showsRecentItems are then false.
        content_.findingsBranch = FindingsBranch::lists;
    }
    // Both models are filled in all branches, even where they are not shown. The visibility
    // getters check the branch for that reason.
    largestItems_.setItems(visibleItems(top, lookup));
    recentItems_.setItems(visibleItems(preview, lookup));
    fillInsight(insight, lookup);
}

// The three section titles are set with or without an insight; the rest is either filled from it
// or cleared.
void OverviewResultPresenter::fillInsight(const std::optional<OverviewInsightSummary>& insight,
                                          LocalizationLookup& lookup) {
    content_.insightLabel =
        keyed(lookup, "scan_workspace.findings.primary_insight.title", "Primary Insight");
    content_.nextViewsTitle =
        keyed(lookup, "scan_workspace.findings.next_views.title", "Next Best Views");
    content_.keyFindingsTitle =
        keyed(lookup, "scan_workspace.findings.evidence.title", "Key Findings");
    // Everything the lower half sets is cleared here, so a field added there needs a line in this
    // block too.
    if (!insight) {
        content_.insightSystemImage.clear();
        content_.insightTitle.clear();
        content_.insightMessage.clear();
        content_.insightSupportingText.clear();
        content_.insightTint = QColor();
        destinations_.setDestinations({});
        keyFindings_.setFindings({});
        return;
    }
    content_.insightSystemImage = qText(insight->systemImage);
    content_.insightTitle = qText(insight->title);
    content_.insightMessage = qText(insight->message);
    // A missing supporting text becomes an empty string, the same as with no insight.
    content_.insightSupportingText = qText(insight->supportingText.value_or(std::string()));
    content_.insightTint = insightTintColor(insight->tint, colorSchemeFor(dark()));

    // The primary destination goes first so that its button leads the row. A secondary one may
    // repeat it, hence the pass through uniqueDestinations below: a primary diskMap with the
    // secondaries largeFiles and diskMap should give two buttons.
    std::vector<OverviewSuggestedDestination> ordered{insight->primaryDestination};
    ordered.insert(ordered.end(), insight->secondaryDestinations.begin(),
                   insight->secondaryDestinations.end());
    std::vector<OverviewDestinationButton> buttons;
    for (const OverviewSuggestedDestination destination : uniqueDestinations(ordered))
        buttons.push_back({qText(std::string(rawValue(destination))),
                           qText(destinationTitle(destination, lookup)),
                           destination == insight->primaryDestination});
    destinations_.setDestinations(std::move(buttons));

    // Built like the visible items: isLast is false at first and set on the final row, if there is
    // one.
    std::vector<OverviewFindingRow> rows;
    for (const OverviewFindingItem& item : insight->findings)
        rows.push_back({qText(item.id), qText(item.title), qText(item.subtitle),
                        qText(bytesText(item.bytes, lookup)), qText(item.systemImage), false});
    if (!rows.empty())
        rows.back().isLast = true;
    keyFindings_.setFindings(std::move(rows));
}

// The titles are set in any case; the banner message and the rows depend on what the scan met.
void OverviewResultPresenter::fillWarnings(const OverviewInputs& inputs,
                                           LocalizationLookup& lookup) {
    content_.warningsTitle = keyed(lookup, "scan_workspace.warnings.title", "Warnings and Access");
    content_.accessBannerTitle =
        keyed(lookup, "scan_workspace.access.blocked.title", "Some Paths Were Inaccessible");
    content_.permissionsButtonTitle = keyed(lookup, "workspace.permissions", "Permissions");
    const std::int64_t inaccessible = overviewInaccessibleCount(inputs);
    // An empty message stands for no inaccessible paths. A count of 1 reads "1 inaccessible path"
    // and 3 reads "3 inaccessible paths".
    content_.accessBannerMessage =
        inaccessible >= 1
            ? counted(lookup, "scan_workspace.access.blocked.message",
                      "Analysis found {count, plural, =1 {# inaccessible path} other {# "
                      "inaccessible paths}}. Open Permissions if you want to retry with broader "
                      "access.",
                      inaccessible)
            : QString();

    const std::vector<QString>& texts = scan_->scanWarnings()->texts();
    // Six warnings give 2, so the texts at 2 to 5 are listed. The comparison is needed because the
    // sizes are unsigned: with two warnings, 2 - 4 would wrap to a huge index and list nothing.
    const std::size_t first =
        texts.size() > listedWarningLimit ? texts.size() - listedWarningLimit : 0;
    std::vector<OverviewWarningRow> rows;
    // Positions restart at 0 for the first listed text. When a fifth warning arrives, the
    // positions stay 0 to 3 and the texts move up by one.
    for (std::size_t index = first; index < texts.size(); ++index)
        rows.push_back({static_cast<int>(index - first), texts[index]});
    warnings_.setWarnings(std::move(rows));
}

// The count and the width of the columns are worked out from the same grid width on each call, so
// they cannot disagree through a stored value.
int OverviewResultPresenter::metricsColumnCount() const {
    return metricGridColumnCount(metricsGridWidth());
}

double OverviewResultPresenter::metricsColumnWidth() const {
    return metricGridColumnWidth(metricsGridWidth());
}

// Needs both the lists branch and a row, because the model may hold rows in another branch and may
// be empty in this one.
bool OverviewResultPresenter::showsLargestItems() const {
    return content_.findingsBranch == FindingsBranch::lists && largestItems_.rowCount() > 0;
}

bool OverviewResultPresenter::showsRecentItems() const {
    return content_.findingsBranch == FindingsBranch::lists && recentItems_.rowCount() > 0;
}

// The tint is the one left by fillInsight, and the opacity is higher in dark mode, 0.16 against
// 0.12. The stroke below uses the same tint at about twice the strength.
QColor OverviewResultPresenter::insightFillColor() const {
    return withOpacity(content_.insightTint, dark() ? 0.16 : 0.12);
}

QColor OverviewResultPresenter::insightStrokeColor() const {
    return withOpacity(content_.insightTint, dark() ? 0.34 : 0.24);
}

// White in both modes, but weaker in dark mode, the reverse of the insight's fill.
QColor OverviewResultPresenter::keyFindingsFillColor() const {
    return withOpacity(Qt::white, dark() ? 0.12 : 0.22);
}

// The opacity is the same in both modes; dark mode affects just the orange it is applied to.
QColor OverviewResultPresenter::warningsFillColor() const {
    return withOpacity(systemColor(SystemColor::orange, colorSchemeFor(dark())), 0.12);
}

// Takes the raw value that a destination button carries and turns it back into the enum. The two
// workspace views are requested by signal, while Dev Cleanup is a sidebar destination and is
// selected on the frame.
void OverviewResultPresenter::openDestination(const QString& rawValue) {
    const std::optional<OverviewSuggestedDestination> destination =
        fromRawValue<OverviewSuggestedDestination>(rawValue.toStdString());
    // Text that names no destination is ignored without a signal.
    if (!destination)
        return;
    switch (*destination) {
    case OverviewSuggestedDestination::diskMap:
        Q_EMIT workspaceSelectionRequested(QStringLiteral("diskMap"));
        return;
    case OverviewSuggestedDestination::largeFiles:
        Q_EMIT workspaceSelectionRequested(QStringLiteral("largest"));
        return;
    case OverviewSuggestedDestination::devCleanup:
        // frame_ is touched only after this check, so a request without slices does nothing.
        if (hasSlices())
            frame_->setSelectedDestination(SidebarDestination::devCleanup);
        return;
    }
}

// Goes through the frame's sidebar like Dev Cleanup, and likewise does nothing without slices.
void OverviewResultPresenter::openPermissions() {
    if (hasSlices())
        frame_->setSelectedDestination(SidebarDestination::permissions);
}

} // namespace kelvane
