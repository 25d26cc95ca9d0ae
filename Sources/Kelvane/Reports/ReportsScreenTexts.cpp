/*
 * Turns the state of the Reports screen into its texts, tints and cards; the state is only read.
 * The pair's net delta comes from the two selected sessions, so it can be shown before a diff
 * exists, while a diff adds signals drawn from its entries. One search, largestEntry, picks those
 * entries for both the hero and the preview cards. The hero gets the strongest entry's display
 * name from its caller, so that name has to belong to the entry strongestDiffEntry returns for the
 * same state.
 */
#include "Kelvane/Reports/ReportsScreenTexts.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Reports/SnapshotDisplayName.h"
#include "Kelvane/ScanPipeline/OwnScanData.h"
#include "Support/ByteCountFormatter.h"
#include "Support/DateTimeText.h"
#include "Support/StringFormat.h"

#include <cstdlib>

namespace kelvane {
namespace {

// An empty message counts as no error. The hero's message, its tint and the banner share this
// test, so they agree on whether the screen is in error.
bool showsError(const ReportsScreenState& state) {
    return state.errorMessage && !state.errorMessage->empty();
}

// Negates in unsigned arithmetic because the lowest int64 value has no positive counterpart: -5
// gives 5, and the minimum gives 2^63, where a signed negation would overflow.
std::uint64_t magnitude(std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// Neither the compared root, whose change is the net delta, nor Kelvane's own data, which is no
// change of the user's, is ever picked.
bool isPickable(const SnapshotDiffEntry& entry, const ReportsScreenState& state) {
    // Reads the roots through state.diff, so it may be called only with a diff present. Both roots
    // are tested because the two sides carry their own root path.
    return entry.path != state.diff->baseline.rootPath &&
           entry.path != state.diff->target.rootPath &&
           !isOwnScanData(entry.path, state.ownDataFolders);
}

/// The first pickable entry of `kinds` whose measure is strictly the largest.
template <typename Measure>
const SnapshotDiffEntry* largestEntry(const ReportsScreenState& state,
                                      std::initializer_list<SnapshotDiffChangeKind> kinds,
                                      Measure measure) {
    // Has to come before the loop, since isPickable dereferences the diff too.
    if (state.diff == nullptr)
        return nullptr;
    // Points into the diff's own entries, so the result is usable only as long as that diff lives
    // and its entries are not changed.
    const SnapshotDiffEntry* best = nullptr;
    for (const SnapshotDiffEntry& entry : state.diff->entries) {
        if (std::find(kinds.begin(), kinds.end(), entry.changeKind) == kinds.end() ||
            !isPickable(entry, state))
            continue;
        // The first match is taken whatever its measure, even 0. After that only a larger one
        // replaces it, so measures of 5, 9 and 9 yield the second entry, and equal entries keep
        // the order of the diff.
        if (best == nullptr || measure(entry) > measure(*best))
            best = &entry;
    }
    return best;
}

// The two empty fields are the subject and the message, which a plain metric card does not have.
ReportsCard metric(std::string id, std::string title, std::string value, ReportsTint tint) {
    return {std::move(id), std::move(title), {}, std::move(value), {}, tint};
}

} // namespace

std::string signedByteCountText(std::int64_t bytes, const InterfaceLocale& locale) {
    // The saved report's figure ("+1.5 MB", "-2 KB"), joined to its unit as on every screen.
    const std::string magnitude = fileByteCountFormatter(bytes, locale);
    // The minus of a negative size is already in the formatted text, so only growth needs a sign
    // added; zero stays unsigned.
    return bytes > 0 ? "+" + magnitude : magnitude;
}

// Target minus baseline, so growth is positive: 120 bytes against 100 gives 20, and the reverse
// gives -20. It needs both sessions but no diff.
std::optional<std::int64_t> selectedPairNetDelta(const ReportsScreenState& state) {
    if (!state.baseline || !state.target)
        return std::nullopt;
    return state.target->discoveredBytes - state.baseline->discoveredBytes;
}

const SnapshotDiffEntry* strongestDiffEntry(const ReportsScreenState& state) {
    // Every kind takes part and the sign is dropped, so a removal of 900 bytes beats a growth of
    // 500. With unchanged entries included, a diff that holds only those still yields an entry,
    // with its own delta.
    return largestEntry(state,
                        {SnapshotDiffChangeKind::grew, SnapshotDiffChangeKind::shrank,
                         SnapshotDiffChangeKind::new_, SnapshotDiffChangeKind::removed,
                         SnapshotDiffChangeKind::unchanged},
                        [](const SnapshotDiffEntry& entry) { return magnitude(entry.deltaBytes); });
}

namespace {

/// The name of `snapshot`, from the screen's names when it keeps them.
std::string snapshotName(const ReportsScreenState& state, const SnapshotSession& snapshot,
                         LocalizationLookup& lookup) {
    // The kept names are optional, and one may lack this snapshot; either way the name is worked
    // out afresh from the list of snapshots.
    const std::string* kept =
        state.snapshotNames ? state.snapshotNames->find(snapshot.id) : nullptr;
    return kept ? *kept : snapshotDisplayName(snapshot, state.snapshots, lookup);
}

} // namespace

// Title, message and tint are each chosen by their own chain of tests. An error replaces the
// message and the tint but leaves the title, which still tells what is selected.
ReportsHero reportsHero(const ReportsScreenState& state, LocalizationLookup& lookup,
                        const std::string& strongestEntryName) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    const std::size_t count = state.snapshots.size();
    const bool pairResolves = state.baseline && state.target;
    // Left empty without a full pair; the names are used only in branches that have tested
    // pairResolves.
    const std::string baselineName =
        pairResolves ? snapshotName(state, *state.baseline, lookup) : "";
    const std::string targetName = pairResolves ? snapshotName(state, *state.target, lookup) : "";
    ReportsHero hero;
    if (pairResolves)
        hero.title = baselineName + " \u2192 " + targetName;
    else if (count == 0)
        hero.title = lookup.localizedString("reports.hero.title.no_snapshots",
                                            "Turn scans into a before / after timeline");
    else if (count == 1)
        hero.title = lookup.localizedString("reports.hero.title.one_snapshot",
                                            "Capture one more snapshot to unlock comparison");
    else
        hero.title =
            lookup.localizedString("reports.hero.title.select_pair", "Pick a before / after pair");

    // Null without a diff or without a pickable entry. The message then invites the user to build
    // or refresh the diff instead of naming a change.
    const SnapshotDiffEntry* strongest = strongestDiffEntry(state);
    if (showsError(state)) {
        hero.message = *state.errorMessage;
    } else if (count == 0) {
        hero.message = lookup.localizedString(
            "reports.hero.message.no_snapshots",
            "Snapshots are the checkpoint layer. Capture one after a trusted scan, take another "
            "later, and Reports will show what actually changed.");
    } else if (count == 1) {
        hero.message = lookup.localizedString(
            "reports.hero.message.one_snapshot",
            "One checkpoint is ready. Capture the same root again after cleanup, installs, or "
            "growth to make the comparison useful.");
    } else if (pairResolves) {
        // The dereference is valid because pairResolves tests the same two sessions that
        // selectedPairNetDelta needs.
        const std::string net = signedByteCountText(*selectedPairNetDelta(state), locale);
        // The passed name and the delta beside it describe one entry, so a name taken from another
        // entry would pair it with the wrong figure. The name is not used when there is no
        // strongest entry.
        if (strongest != nullptr)
            hero.message = formatString(
                lookup.localizedString("reports.hero.message.pair_with_signal",
                                       "%@ is %@ versus %@. The strongest visible change is %@ "
                                       "at %@."),
                locale, targetName, net, baselineName, strongestEntryName,
                signedByteCountText(strongest->deltaBytes, locale));
        else
            hero.message = formatString(
                lookup.localizedString("reports.hero.message.pair",
                                       "%@ is %@ versus %@. Build or refresh the diff below to "
                                       "see where that change came from."),
                locale, targetName, net, baselineName);
    } else {
        hero.message = lookup.localizedString(
            "reports.hero.message.select_pair",
            "Choose two snapshots from the same root. Reports will surface what grew, what "
            "shrank, and which areas appeared between them.");
    }

    // The error comes first, then the missing pair, which has no direction to colour. With a pair,
    // -20 bytes is green, 0 is teal and 20 is orange.
    if (showsError(state))
        hero.tint = ReportsTint::red;
    else if (const auto net = selectedPairNetDelta(state); !net)
        hero.tint = ReportsTint::blue;
    else
        hero.tint =
            *net < 0 ? ReportsTint::green : (*net == 0 ? ReportsTint::teal : ReportsTint::orange);
    return hero;
}

// At most one banner shows, and the order of the tests is its priority: an error hides running
// work, and a capture hides a refresh that runs at the same time.
std::optional<ReportsOperationBanner> reportsOperationBanner(const ReportsScreenState& state,
                                                             LocalizationLookup& lookup) {
    if (showsError(state))
        return ReportsOperationBanner{
            KLFeedbackTone::error,
            lookup.localizedString("reports.banner.failed", "Report operation failed"),
            *state.errorMessage};
    // The capture's own status text is preferred, with a general sentence standing in while that
    // text is empty.
    if (state.isCapturing)
        return ReportsOperationBanner{
            KLFeedbackTone::info,
            lookup.localizedString("reports.banner.capturing", "Capturing snapshot"),
            state.statusMessage.empty()
                ? lookup.localizedString("reports.banner.capturing.message",
                                         "Preparing scan data and saving snapshot.")
                : state.statusMessage};
    if (state.isRefreshing)
        return ReportsOperationBanner{
            KLFeedbackTone::info,
            lookup.localizedString("reports.banner.refreshing", "Refreshing reports"),
            lookup.localizedString("reports.banner.refreshing.message",
                                   "Loading snapshots and rebuilding comparison state.")};
    // No banner at all when nothing failed and neither a capture nor a refresh is running.
    return std::nullopt;
}

// The running flag is tested before the outcome, so a failed or finished earlier export does not
// colour the line while a new one writes.
KLFeedbackTone reportsExportStatusTone(bool isExportRunning, ReportExportOutcome outcome) {
    if (isExportRunning)
        return KLFeedbackTone::info;
    switch (outcome) {
    case ReportExportOutcome::failed:
        return KLFeedbackTone::error;
    case ReportExportOutcome::exported:
        return KLFeedbackTone::success;
    // Neither of these is a result yet, so both share the neutral tone below.
    case ReportExportOutcome::none:
    case ReportExportOutcome::running:
        break;
    }
    return KLFeedbackTone::info;
}

// Any one of these blocks the tip: work in progress or a deletion still pending.
bool isReportsOnboardingTipBlocked(const ReportsScreenState& state) {
    return state.isCapturing || state.isRefreshing || state.isExportRunning ||
           state.isDuplicateExportRunning || state.isDeletionPending;
}

// Gives up to three cards, in the order growth, shrink, new area, each left out when the diff has
// no pickable entry of its kinds. The net delta card is a fallback that appears only alone.
std::vector<ReportsCard>
reportsPreviewSignals(const ReportsScreenState& state, LocalizationLookup& lookup,
                      const std::function<std::string(const std::string&)>& displayName) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    using Kind = SnapshotDiffChangeKind;
    std::vector<ReportsCard> signals;
    // The signed delta is enough as the measure here, because the search is limited to entries
    // that grew.
    if (const SnapshotDiffEntry* grew = largestEntry(
            state, {Kind::grew}, [](const SnapshotDiffEntry& e) { return e.deltaBytes; }))
        signals.push_back({"grew",
                           lookup.localizedString("reports.preview.signal.grew", "Biggest Growth"),
                           displayName(grew->path), signedByteCountText(grew->deltaBytes, locale),
                           lookup.localizedString(
                               "reports.preview.signal.grew.message",
                               "This area expanded the most between the selected checkpoints."),
                           ReportsTint::orange});
    // Deltas of shrunk and removed entries are compared by size without sign, since -900 is the
    // stronger reduction but the smaller number next to -500. Removed paths compete with shrunk
    // ones for this one card.
    if (const SnapshotDiffEntry* shrank =
            largestEntry(state, {Kind::shrank, Kind::removed},
                         [](const SnapshotDiffEntry& e) { return magnitude(e.deltaBytes); }))
        signals.push_back(
            {"shrank", lookup.localizedString("reports.preview.signal.shrank", "Biggest Shrink"),
             displayName(shrank->path), signedByteCountText(shrank->deltaBytes, locale),
             lookup.localizedString("reports.preview.signal.shrank.message",
                                    "This is the strongest reduction or removal in the current "
                                    "pair."),
             ReportsTint::blue});
    // Measured and shown by its new size, without a plus, because the card tells how large the
    // area is and not how much it changed.
    if (const SnapshotDiffEntry* added = largestEntry(
            state, {Kind::new_}, [](const SnapshotDiffEntry& e) { return e.newBytes; })) {
        signals.push_back({"new", lookup.localizedString("reports.preview.signal.new", "New Area"),
                           displayName(added->path),
                           fileByteCountFormatter(added->newBytes, locale),
                           lookup.localizedString("reports.preview.signal.new.message",
                                                  "This path did not exist in the baseline "
                                                  "snapshot."),
                           ReportsTint::mint});
        return signals;
    }
    if (!signals.empty())
        return signals;
    // Reached without a diff, or with one whose entries gave no signal, for example because they
    // are all unchanged, compared roots or Kelvane's own data. The pair's direction is then the
    // only thing left to show.
    const auto net = selectedPairNetDelta(state);
    if (!net)
        return {};
    return {{"net", lookup.localizedString("reports.metric.net_delta", "Net Delta"),
             lookup.localizedString("reports.preview.signal.net.subject", "Selected pair"),
             signedByteCountText(*net, locale),
             lookup.localizedString("reports.preview.signal.net.message",
                                    "Even before drilling into rows, the selected snapshots "
                                    "already show the overall direction of change."),
             netDeltaTint(*net)}};
}

// Goes from the most to the least that is known: a built diff, then a pair with a net delta, then
// neither.
std::string reportsPreviewMessage(const ReportsScreenState& state, LocalizationLookup& lookup) {
    // The count is the number of entries the diff holds, including those the signals skip, and not
    // the summary's totals that reportsResultsStatus adds up.
    if (state.diff != nullptr)
        return formatString(
            pluralText(lookup, "reports.preview.message.ready",
                       "These top signals come from {count, plural, =1 {# visible change} other "
                       "{# visible changes}} in the current before / after pair.",
                       static_cast<std::int64_t>(state.diff->entries.size())),
            lookup.interfaceLocale());
    if (selectedPairNetDelta(state))
        return lookup.localizedString("reports.preview.message.selected_pair",
                                      "The selected pair already shows the direction of change. "
                                      "Build or refresh the diff when you want the row-level "
                                      "breakdown.");
    return lookup.localizedString(
        "reports.preview.message.no_pair",
        "Use this area to understand the pair before digging into every row.");
}

std::vector<ReportsCard> reportsSummaryMetrics(const ReportsScreenState& state,
                                               LocalizationLookup& lookup) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    // These two cards are always present, so the latest scan falls back to a short "n/a" when
    // there is no session.
    std::vector<ReportsCard> cards{
        metric("snapshots", lookup.localizedString("reports.metric.snapshots", "Snapshots"),
               groupedIntegerText(static_cast<std::int64_t>(state.snapshots.size()), locale),
               ReportsTint::blue),
        metric("latestScan", lookup.localizedString("scan.metric.latest_scan", "Latest Scan"),
               state.latestSession ? abbreviatedDateText(state.latestSession->finishedAt, locale)
                                   : lookup.localizedString("common.not_available_short", "n/a"),
               ReportsTint::teal)};
    // Added only with a full pair, so the list has two cards or three.
    if (const auto net = selectedPairNetDelta(state))
        cards.push_back(metric("netDelta",
                               lookup.localizedString("reports.metric.net_delta", "Net Delta"),
                               signedByteCountText(*net, locale), netDeltaTint(*net)));
    return cards;
}

std::string reportsResultsStatus(const SnapshotDiffReport& diff, LocalizationLookup& lookup) {
    const SnapshotDiffSummary& summary = diff.summary;
    // The unchanged count is left out of the sum: 3 grown, 2 new, 1 shrunk and 0 removed give "6
    // changes".
    return formatString(pluralText(lookup, "reports.results.status.count",
                                   "{count, plural, =1 {# change} other {# changes}}",
                                   summary.grownCount + summary.newCount + summary.shrankCount +
                                       summary.removedCount),
                        lookup.interfaceLocale());
}

std::vector<ReportsCard> reportsDiffSummaryMetrics(const SnapshotDiffReport& diff,
                                                   LocalizationLookup& lookup) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    const SnapshotDiffSummary& summary = diff.summary;
    // Takes the id, the label and the tint from the kind alone, so a card cannot show one kind's
    // count under another's name.
    const auto count = [&](SnapshotDiffChangeKind kind, std::int64_t value) {
        return metric(std::string(rawValue(kind)), changeKindLabel(kind, lookup),
                      groupedIntegerText(value, locale), changeKindTint(kind));
    };
    // The net delta is the one stored in the diff's summary and not that of the current selection,
    // so all five cards describe the same comparison.
    return {count(SnapshotDiffChangeKind::grew, summary.grownCount),
            count(SnapshotDiffChangeKind::new_, summary.newCount),
            count(SnapshotDiffChangeKind::shrank, summary.shrankCount),
            count(SnapshotDiffChangeKind::removed, summary.removedCount),
            metric("netDelta", lookup.localizedString("reports.metric.net_delta", "Net Delta"),
                   signedByteCountText(summary.netDeltaBytes, locale),
                   netDeltaTint(summary.netDeltaBytes))};
}

// Unlike the summary's card for the latest scan, this one shows the time along with the date. It
// needs a session, so the caller has to have one.
std::vector<ReportsCard> reportsLatestScanMetrics(const ScanSession& session,
                                                  LocalizationLookup& lookup) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    return {metric("latestScan", lookup.localizedString("scan.metric.latest_scan", "Latest Scan"),
                   abbreviatedDateShortTimeText(session.finishedAt, locale), ReportsTint::teal),
            metric("discovered", lookup.localizedString("scan.metric.discovered", "Discovered"),
                   fileByteCountFormatter(session.stats.discoveredBytes, locale),
                   ReportsTint::mint),
            metric("scanned", lookup.localizedString("scan.metric.scanned", "Scanned"),
                   groupedIntegerText(session.stats.scannedItemsCount, locale), ReportsTint::blue)};
}

// The first obstacle found decides the text: a lone snapshot, then two different roots. Only when
// neither applies does the card speak of a pair that is ready.
ReportsNoDiffCard reportsNoDiffCard(const ReportsScreenState& state, LocalizationLookup& lookup) {
    ReportsNoDiffCard card;
    // Tested before the roots, because choosing another snapshot is no help when there is just
    // one.
    if (state.snapshots.size() == 1) {
        card.title = lookup.localizedString("reports.no_diff.one_snapshot.title",
                                            "One snapshot is not enough for comparison");
        card.message = lookup.localizedString(
            "reports.no_diff.one_snapshot.message",
            "Capture the same folder again after cleanup or new growth. Reports becomes useful "
            "when it can compare two checkpoints from the same root.");
    } else if (!state.isSelectedPairSameRoot) {
        card.title = lookup.localizedString("reports.no_diff.same_root.title",
                                            "Choose snapshots from the same root");
        card.message = lookup.localizedString(
            "reports.diff.same_root_required",
            "Select baseline and target snapshots from the same scanned folder.");
    } else {
        card.title = lookup.localizedString("reports.empty.no_diff.title", "No diff yet");
        card.message = lookup.localizedString(
            "reports.no_diff.ready_pair.message",
            "The pair is selected. Build the diff to surface the biggest growth, shrink, and new "
            "paths in one result view.");
    }
    // Set apart from the texts above: whether a build is offered rests on the state's own flag and
    // not on which branch was taken.
    card.offersBuild = state.canBuildDiff;
    return card;
}

ReportsTint netDeltaTint(std::int64_t bytes) {
    return bytes < 0 ? ReportsTint::green : ReportsTint::orange;
}

// The colour of a kind, used for its summary card. An unchanged entry leaves the switch and gets
// the muted secondary tint, so it does not compete with real changes.
ReportsTint changeKindTint(SnapshotDiffChangeKind kind) {
    switch (kind) {
    case SnapshotDiffChangeKind::grew:
        return ReportsTint::orange;
    case SnapshotDiffChangeKind::shrank:
        return ReportsTint::blue;
    case SnapshotDiffChangeKind::new_:
        return ReportsTint::mint;
    case SnapshotDiffChangeKind::removed:
        return ReportsTint::red;
    case SnapshotDiffChangeKind::unchanged:
        break;
    }
    return ReportsTint::secondary;
}

// Unchanged falls out of the switch to "Same", which also gives a value outside the enum a label,
// so the result does not depend on the kind being a known one.
std::string changeKindLabel(SnapshotDiffChangeKind kind, LocalizationLookup& lookup) {
    switch (kind) {
    case SnapshotDiffChangeKind::grew:
        return lookup.localizedString("reports.diff.change_kind.grew", "Grew");
    case SnapshotDiffChangeKind::shrank:
        return lookup.localizedString("reports.diff.change_kind.shrank", "Shrank");
    case SnapshotDiffChangeKind::new_:
        return lookup.localizedString("reports.diff.change_kind.new", "New");
    case SnapshotDiffChangeKind::removed:
        return lookup.localizedString("reports.diff.change_kind.removed", "Removed");
    case SnapshotDiffChangeKind::unchanged:
        break;
    }
    return lookup.localizedString("reports.diff.change_kind.unchanged", "Same");
}

} // namespace kelvane
