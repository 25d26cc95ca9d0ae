/*
 * Turns risk sections and profile detections into the finished rows of the Dev Cleanup list, with
 * texts localized and colours resolved. makeListRows walks the sections, adds a header for each
 * and then a card per detection, going through a card signature on the way. makeCardRow fills the
 * identity, colours and size itself and leaves the notice, tiles, Docker stop, actions and paths
 * to the fill helpers, which run in a fixed order because the Docker stop step reads the tiles.
 * The context passed along supplies the slice, lookup, colour scheme, contrast and appearance
 * counter, so one set of rows is drawn from the same settings.
 */
#include "Kelvane/DevCleanup/DevProfileCardRows.h"

#include "DevProfiles/DevProfileExplanation.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DevCleanup/DevProfileCardActions.h"
#include "Kelvane/DevCleanup/DevProfileCardHint.h"
#include "Kelvane/DevCleanup/DevProfileExplanationHeadings.h"
#include "Kelvane/DevCleanup/DevProfileSelectionPreview.h"
#include "Kelvane/DevCleanup/DockerPreflightInsights.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

#include <QVariant>

namespace kelvane {

namespace {

std::string cardText(LocalizationLookup& lookup, std::string_view key, std::string_view english) {
    return lookup.localizedString(key, english);
}

// Formats with the interface locale of the lookup, so that digits and units follow the same
// language choice as the words around them.
std::string cardBytesText(std::int64_t bytes, LocalizationLookup& lookup) {
    return fileByteCountFormatter(bytes, lookup.interfaceLocale());
}

std::string cardCountText(std::int64_t count, LocalizationLookup& lookup) {
    return groupedIntegerText(count, lookup.interfaceLocale());
}

// The preset sets the Docker colour: the more the preset removes, the warmer the tint. The return
// after the switch covers a value outside the enumerators and gives the same blue as conservative.
QColor dockerPresetTint(DockerCleanupPreset preset, ColorScheme scheme) {
    switch (preset) {
    case DockerCleanupPreset::conservative:
        return systemColor(SystemColor::blue, scheme);
    case DockerCleanupPreset::balanced:
        return systemColor(SystemColor::orange, scheme);
    case DockerCleanupPreset::aggressive:
        return systemColor(SystemColor::red, scheme);
    }
    return systemColor(SystemColor::blue, scheme);
}

// The card's fill and border opacities, by risk or, for Docker, by preset.
std::pair<double, double> cardOpacities(const DevProfile& profile, DockerCleanupPreset preset) {
    // Docker is tested first, so its preset overrides its risk. A Docker card on balanced gets 0.1
    // and 0.28 whatever its risk, while another profile with dangerous risk gets 0.1 and 0.3. A
    // preset that matches no case drops to the switch on risk below.
    if (profile.id == DevProfileID::dockerData) {
        switch (preset) {
        case DockerCleanupPreset::conservative:
            return {0.08, 0.24};
        case DockerCleanupPreset::balanced:
            return {0.1, 0.28};
        case DockerCleanupPreset::aggressive:
            return {0.1, 0.3};
        }
    }
    switch (profile.risk) {
    case RiskLevel::safe:
        return {0.12, 0.26};
    case RiskLevel::caution:
        return {0.12, 0.28};
    case RiskLevel::dangerous:
        return {0.1, 0.3};
    }
    return {0.12, 0.26};
}

// makeCardRow uses this text in up to three places: as the readiness title, in the size caption,
// and in place of the size while none has been measured. A longer wording therefore affects all of
// them.
std::string cardReadinessTitle(DevProfileReadinessState state, LocalizationLookup& lookup) {
    switch (state) {
    case DevProfileReadinessState::discovered:
        return cardText(lookup, "dev_cleanup.profile_state.found", "Found");
    case DevProfileReadinessState::sizing:
        return cardText(lookup, "dev_cleanup.profile_state.estimating_size", "Estimating size…");
    case DevProfileReadinessState::ready:
        return cardText(lookup, "common.ready", "Ready");
    case DevProfileReadinessState::refining:
        return cardText(lookup, "dev_cleanup.profile_state.refining_runtime_estimate",
                        "Refining runtime…");
    case DevProfileReadinessState::failedEstimate:
        return cardText(lookup, "dev_cleanup.profile_state.estimate_failed", "Estimate failed");
    }
    return {};
}

// Kept parallel to cardReadinessTitle: a new state needs a case in both, otherwise it shows an
// empty title on a blue tint.
QColor cardReadinessTint(DevProfileReadinessState state, ColorScheme scheme) {
    switch (state) {
    case DevProfileReadinessState::discovered:
        return systemColor(SystemColor::blue, scheme);
    case DevProfileReadinessState::sizing:
        return systemColor(SystemColor::teal, scheme);
    case DevProfileReadinessState::ready:
        return systemColor(SystemColor::green, scheme);
    case DevProfileReadinessState::refining:
        return systemColor(SystemColor::orange, scheme);
    case DevProfileReadinessState::failedEstimate:
        return systemColor(SystemColor::red, scheme);
    }
    return systemColor(SystemColor::blue, scheme);
}

// These headings name the step to take for a whole section and are separate from the short badge
// labels of riskLabel, so changing one leaves the other as it is.
std::string riskSectionTitle(RiskLevel risk, LocalizationLookup& lookup) {
    switch (risk) {
    case RiskLevel::safe:
        return cardText(lookup, "dev_cleanup.section.safe.title", "Safe to Apply");
    case RiskLevel::caution:
        return cardText(lookup, "dev_cleanup.section.caution.title", "Review First");
    case RiskLevel::dangerous:
        return cardText(lookup, "dev_cleanup.section.danger.title", "Inspect First");
    }
    return {};
}

std::string riskSectionMessage(RiskLevel risk, LocalizationLookup& lookup) {
    switch (risk) {
    case RiskLevel::safe:
        return cardText(lookup, "dev_cleanup.section.safe.message",
                        "These profiles can move through cleanup with the shortest path.");
    case RiskLevel::caution:
        return cardText(lookup, "dev_cleanup.section.caution.message",
                        "Review generated artifacts before removing them so rebuild costs stay "
                        "obvious.");
    case RiskLevel::dangerous:
        return cardText(lookup, "dev_cleanup.section.danger.message",
                        "Inspect live runtime data and resolve blockers before any guided apply.");
    }
    return {};
}

DevCleanupListRow sectionHeaderRow(const DevCleanupRowContext& context,
                                   const DevCleanupRiskSection& section) {
    LocalizationLookup& lookup = context.lookup;
    DevCleanupListRow row;
    // The prefix keeps header keys apart from card keys, which are bare profile ids. Both kinds
    // share one key space in the list model, where the key identifies a row.
    row.key = "section:" + std::string(rawValue(section.risk));
    row.isHeader = true;
    row.appearance = context.appearance;
    row.sectionTitle = qText(riskSectionTitle(section.risk, lookup));
    row.sectionMessage = qText(riskSectionMessage(section.risk, lookup));
    // Two steps build the line: pluralText settles the profile count and leaves %@ in place, then
    // formatString puts the size there. Three entries first give "3 profiles · %@".
    const std::string pattern =
        pluralText(lookup, "format.profile_count_and_size",
                   "{count, plural, =1 {# profile} other {# profiles}} · %@",
                   static_cast<std::int64_t>(section.entries.size()));
    row.sectionCountLine = qText(formatString(pattern, lookup.interfaceLocale(),
                                              cardBytesText(section.measuredBytes, lookup)));
    // The header and the cards that aren't Docker take badge text, symbol and tint from the same
    // three functions, so a section and its cards look alike.
    row.badgeTitle = qText(riskLabel(section.risk, lookup));
    row.badgeSymbol = qText(riskSymbol(section.risk));
    row.badgeTint = riskTint(section.risk, context.scheme, context.contrast);
    return row;
}

// The ten-language title of the explanation button.
const DevProfileLocalizedCopy& whyTitleCopy() {
    // Built on the first call and kept for the life of the program, which is what makes returning
    // a reference valid.
    static const DevProfileLocalizedCopy copy{"dev_cleanup.card.why_title", "Why?"};
    return copy;
}

// The count is read out of the preflight's summary lines after they have been worded, not from a
// numeric field. The same lookup must therefore word the lines and be passed to the count, so that
// both work in one language.
std::int64_t runningContainerCount(const DevCleanupSlice& slice, LocalizationLookup& lookup,
                                   DevProfileID id) {
    const auto found = slice.devProfileGuidedPreflight().find(id);
    // No preflight counts as no running containers, and that keeps the stop button hidden unless a
    // stop is already under way.
    if (found == slice.devProfileGuidedPreflight().end())
        return 0;
    return dockerPreflightCount(DockerPreflightCountLabel::runningContainers,
                                wordedLines(found->second.summaryLines, lookup), lookup);
}

// Each tile is wrapped in a QVariant so that QML can read it from the list. The order of the
// arguments is the order of the tiles.
QVariantList cardTiles(std::initializer_list<DevCleanupMetricTile> values) {
    QVariantList list;
    for (const DevCleanupMetricTile& tile : values)
        list.push_back(QVariant::fromValue(tile));
    return list;
}

void fillNotice(DevCleanupListRow& row, const DevCleanupRowContext& context,
                const DevProfileCardSignature& card, DockerCleanupPreset preset) {
    const RiskLevel risk = card.detection.profile.risk;
    // A safe profile has no notice, and the early return leaves its notice fields at their empty
    // defaults. Its status message goes to statusCaption in makeCardRow instead.
    row.showsNotice = risk != RiskLevel::safe;
    if (!row.showsNotice)
        return;
    row.noticeSymbol =
        risk == RiskLevel::caution ? "checklist.checked" : "exclamationmark.triangle.fill";
    row.noticeTitle = qText(explanationTitle(risk, context.lookup));
    row.noticeMessage = qText(cardHint(context.slice, context.lookup, card));
    // A Docker notice takes the preset's colour and so matches the card's own tint, while other
    // profiles use the colour of their risk.
    row.noticeTint = card.isDocker() ? dockerPresetTint(preset, context.scheme)
                                     : riskTint(risk, context.scheme, context.contrast);
}

void fillTiles(DevCleanupListRow& row, const DevCleanupRowContext& context,
               const DevProfileCardSignature& card) {
    LocalizationLookup& lookup = context.lookup;
    // Without a dry run the tile list stays empty. The first tile counts attempted items for
    // Docker and successful ones for other profiles, so the two numbers are not comparable between
    // cards.
    if (card.dryRun.isPresent)
        row.dryRunTiles = cardTiles({
            {qText(cardText(lookup, "common.dry_run", "Dry Run")),
             qText(cardCountText(card.isDocker() ? card.dryRun.attemptedCount
                                                 : card.dryRun.successfulCount,
                                 lookup))},
            {qText(cardText(lookup, "common.reclaimable", "Reclaimable")),
             qText(cardBytesText(card.dryRun.estimatedFreedBytes, lookup))},
            {qText(cardText(lookup, "common.errors", "Errors")),
             qText(cardCountText(card.dryRun.errorCount, lookup))},
        });
    // Leaving the list empty carries meaning beyond this function, because fillDockerStop takes
    // empty preflight tiles as a reason to show no stop button.
    if (card.guidedPreflight.isPresent && card.detection.profile.risk != RiskLevel::safe)
        row.preflightTiles = cardTiles({
            {qText(cardText(lookup, "common.warnings", "Warnings")),
             qText(cardCountText(card.guidedPreflight.warningCount, lookup))},
            {qText(cardText(lookup, "common.blockers", "Blockers")),
             qText(cardCountText(card.guidedPreflight.blockerCount, lookup))},
        });
}

void fillDockerStop(DevCleanupListRow& row, const DevCleanupRowContext& context,
                    const DevProfileCardSignature& card, DockerCleanupPreset preset) {
    LocalizationLookup& lookup = context.lookup;
    // Three conditions make the stop step relevant: a Docker card, a preset other than
    // conservative, and the option to prune stopped containers. If any is missing the button stays
    // hidden, however many containers run.
    const bool stopsStoppedContainers = card.isDocker() &&
                                        preset != DockerCleanupPreset::conservative &&
                                        card.dockerIncludeStoppedContainerPrune;
    const std::int64_t running = runningContainerCount(context.slice, lookup, card.id());
    // Reads the tiles that fillTiles has set, so it must run after that call. A stop in progress
    // keeps the button visible even when the running count has dropped to 0; otherwise its
    // progress text would vanish midway.
    row.showsDockerStop = !row.preflightTiles.isEmpty() && stopsStoppedContainers &&
                          (running >= 1 || card.isDockerStopInProgress);
    if (!row.showsDockerStop)
        return;
    // While a stop runs, the title reports progress and drops the number. Before that it carries
    // the count, so 2 running containers give "Stop running containers (2)".
    row.dockerStopTitle =
        card.isDockerStopInProgress
            ? qText(cardText(lookup, "dev_cleanup.docker.status.stopping_running_containers",
                             "Stopping running Docker containers..."))
            : qText(formatString(cardText(lookup, "dev_cleanup.docker.step.stop_running_containers",
                                          "Stop running containers (%@)"),
                                 lookup.interfaceLocale(), cardCountText(running, lookup)));
    // Any operation in progress on the card, be it a stop, an apply, a dry run or a preflight,
    // disables the button, so a stop can't be started from here in the middle of one.
    row.dockerStopEnabled = !card.isDockerStopInProgress && !card.isApplyRunning &&
                            !card.isDryRunRunning && !card.isPreflightRunning;
    row.dockerStopCaption = qText(cardText(lookup, "dev_cleanup.docker.stop_optional",
                                           "Optional. Stops every running container in Docker."));
}

void fillActions(DevCleanupListRow& row, const DevCleanupRowContext& context,
                 const DevProfileCardSignature& card) {
    LocalizationLookup& lookup = context.lookup;
    // Chosen once and then passed on to the title, the enabled state and the menu, so that all of
    // them describe the same main button.
    const DevProfileCardPrimaryAction primary = primaryCardAction(card);
    row.primaryAction = qText(rawValue(primary));
    row.primaryTitle = qText(primaryCardActionTitle(primary, card, lookup));
    row.primaryEnabled = !isPrimaryCardActionDisabled(primary, card);
    row.moreTitle = qText(cardText(lookup, "common.more", "More"));
    // Menu entries carry the raw action value along with the title. The raw value stays the same
    // in every language, so it is the part to identify an action by.
    for (const DevProfileCardMenuItem& item : moreMenuItems(primary, card))
        row.moreEntries.push_back(QVariant::fromValue(
            DevCleanupMenuEntry{qText(rawValue(item.action)),
                                qText(menuItemTitle(item.action, card, lookup)), item.enabled}));
    row.showsSpinner = showsCardSpinner(card);
}

void fillPaths(DevCleanupListRow& row, const DevCleanupRowContext& context,
               const DevProfileCardSignature& card) {
    LocalizationLookup& lookup = context.lookup;
    // The expansion flag and the open title are set before the early return, so a collapsed card
    // has them too.
    row.isExpanded = card.isExpanded;
    row.openTitle = qText(cardText(lookup, "common.open", "Show in Files"));
    // A collapsed card stops here and carries no path list, which spares converting paths that
    // aren't shown. Its first path and path count are set separately in makeCardRow.
    if (!card.isExpanded)
        return;
    if (card.isDocker())
        row.dockerRootsLine = qText(cardText(lookup, "dev_cleanup.docker.detected_roots_title",
                                             "Detected Docker data roots (for footprint estimation "
                                             "only):"));
    // These strings are for display. A path with bytes that aren't valid UTF-8 can't be turned
    // back into the original from this text, so file operations need the paths in the detection.
    for (const std::string& path : card.detection.existingPaths)
        row.expandedPaths.push_back(QString::fromUtf8(path));
}

// The dark scheme takes lighter tints of the same hues: the light scheme's deep ones would sink
// into a dark surface, lowering the contrast they are there to raise.
QColor increasedContrastRiskTint(RiskLevel risk, ColorScheme scheme) {
    const bool dark = scheme == ColorScheme::dark;
    switch (risk) {
    case RiskLevel::safe:
        return dark ? QColor::fromRgbF(0.19F, 0.86F, 0.36F) : QColor::fromRgbF(0, 0.5F, 0);
    case RiskLevel::caution:
        return dark ? QColor::fromRgbF(1, 0.7F, 0.25F) : QColor::fromRgbF(0.8F, 0.4F, 0);
    case RiskLevel::dangerous:
        return dark ? QColor::fromRgbF(1, 0.41F, 0.38F) : QColor::fromRgbF(0.7F, 0, 0);
    }
    // Matches the light scheme's colour for safe, and is reached just for a risk value outside the
    // enumerators.
    return QColor::fromRgbF(0, 0.5F, 0);
}

} // namespace

// The short label for badges. For dangerous it names the action, "Inspect", rather than the level;
// riskLevelTitle gives the level itself.
std::string riskLabel(RiskLevel risk, LocalizationLookup& lookup) {
    switch (risk) {
    case RiskLevel::safe:
        return cardText(lookup, "risk.label.safe", "Safe");
    case RiskLevel::caution:
        return cardText(lookup, "risk.label.caution", "Caution");
    case RiskLevel::dangerous:
        return cardText(lookup, "dev_cleanup.risk_label.inspect_required", "Inspect");
    }
    return {};
}

// Differs from riskLabel in one case: dangerous reads "Dangerous" here and "Inspect" there. Safe
// and caution share their wording through the call below, so a change to riskLabel shows up in
// both.
std::string riskLevelTitle(RiskLevel risk, LocalizationLookup& lookup) {
    if (risk == RiskLevel::dangerous)
        return cardText(lookup, "risk.label.dangerous", "Dangerous");
    return riskLabel(risk, lookup);
}

// The views point to string literals, which last as long as the program, so a caller may keep them
// without copying.
std::string_view riskSymbol(RiskLevel risk) {
    switch (risk) {
    case RiskLevel::safe:
        return "checkmark.seal.fill";
    case RiskLevel::caution:
        return "exclamationmark.triangle.fill";
    case RiskLevel::dangerous:
        return "xmark.octagon.fill";
    }
    return "checkmark.seal.fill";
}

// Increased contrast replaces the system colours with the fixed set above; otherwise the system
// colour for the scheme is used. Both paths keep the same hues of green, orange and red for the
// three levels.
QColor riskTint(RiskLevel risk, ColorScheme scheme, ColorSchemeContrast contrast) {
    if (contrast == ColorSchemeContrast::increased)
        return increasedContrastRiskTint(risk, scheme);
    switch (risk) {
    case RiskLevel::safe:
        return systemColor(SystemColor::green, scheme);
    case RiskLevel::caution:
        return systemColor(SystemColor::orange, scheme);
    case RiskLevel::dangerous:
        return systemColor(SystemColor::red, scheme);
    }
    return systemColor(SystemColor::green, scheme);
}

// For Docker the preset decides the colour and neither the risk nor the contrast setting enters.
// Docker on aggressive is red even if its profile is rated caution.
QColor devProfileRiskTint(const DevProfile& profile, DockerCleanupPreset preset, ColorScheme scheme,
                          ColorSchemeContrast contrast) {
    return profile.id == DevProfileID::dockerData ? dockerPresetTint(preset, scheme)
                                                  : riskTint(profile.risk, scheme, contrast);
}

// Stands in for the risk label on a Docker card's badge, where the chosen preset says more about
// what will be removed.
std::string dockerModeBadgeTitle(DockerCleanupPreset preset, LocalizationLookup& lookup) {
    switch (preset) {
    case DockerCleanupPreset::conservative:
        return cardText(lookup, "dev_cleanup.docker.badge.conservative_mode", "Conservative");
    case DockerCleanupPreset::balanced:
        return cardText(lookup, "dev_cleanup.docker.badge.balanced_mode", "Balanced");
    case DockerCleanupPreset::aggressive:
        return cardText(lookup, "dev_cleanup.docker.badge.aggressive_mode", "Aggressive");
    }
    return {};
}

// Used for the ecosystem tag on a card as well, after the profile's ecosystem has been mapped to a
// filter option, so the tag and the filter share one wording.
std::string ecosystemFilterTitle(DevCleanupEcosystemFilter filter, LocalizationLookup& lookup) {
    switch (filter) {
    case DevCleanupEcosystemFilter::all:
        return cardText(lookup, "dev_cleanup.ecosystem_filter.option.all", "All");
    case DevCleanupEcosystemFilter::apple:
        return cardText(lookup, "dev_cleanup.ecosystem_filter.option.apple", "Apple");
    case DevCleanupEcosystemFilter::web:
        return cardText(lookup, "dev_cleanup.ecosystem_filter.option.web", "Web");
    case DevCleanupEcosystemFilter::backend:
        return cardText(lookup, "dev_cleanup.ecosystem_filter.option.backend", "Backend");
    case DevCleanupEcosystemFilter::android:
        return cardText(lookup, "dev_cleanup.ecosystem_filter.option.android", "Android");
    case DevCleanupEcosystemFilter::data:
        return cardText(lookup, "dev_cleanup.ecosystem_filter.option.data", "Data");
    case DevCleanupEcosystemFilter::containers:
        return cardText(lookup, "dev_cleanup.ecosystem_filter.option.containers", "Containers");
    }
    return {};
}

std::vector<DevCleanupListRow> makeListRows(const DevCleanupRowContext& context,
                                            const std::vector<DevCleanupRiskSection>& sections,
                                            const std::set<DevProfileID>& expanded) {
    std::vector<DevCleanupListRow> rows;
    for (const DevCleanupRiskSection& section : sections) {
        // The header goes in before its entries and without a check for emptiness, so a section
        // with no entries still yields a header reading "0 profiles". The order of sections and
        // entries is kept as given.
        rows.push_back(sectionHeaderRow(context, section));
        // Expansion is kept outside the detections, as a set of profile ids. It enters the
        // signature here, so opening or closing a card makes its row differ from the previous one.
        for (const DevProfileDetection& detection : section.entries)
            rows.push_back(
                makeCardRow(context, makeCardSignature(context.slice, detection,
                                                       expanded.contains(detection.profile.id))));
    }
    return rows;
}

DevCleanupListRow makeCardRow(const DevCleanupRowContext& context,
                              const DevProfileCardSignature& card) {
    LocalizationLookup& lookup = context.lookup;
    const DevProfile& profile = card.detection.profile;
    // Read once and handed to the helpers, so that the tint, opacities, badge, notice and Docker
    // stop of one card agree on the preset.
    const DockerCleanupPreset preset = context.slice.dockerCleanupPreset();
    const std::string language = lookup.interfaceLanguageIdentifier();
    DevCleanupListRow row;
    row.key = std::string(rawValue(profile.id));
    row.appearance = context.appearance;
    // The signature is kept with the row because operator== compares it in place of the display
    // fields.
    row.signature = card;
    row.profileID = qText(rawValue(profile.id));
    row.title = qText(context.slice.localizedTitle(profile));
    row.summary = qText(localizedCopy(lookup, explanation(profile.id).summary));
    row.iconSymbol = qText(ecosystemFilterSymbol(ecosystemFilterOption(profile.ecosystem)));
    // Set before the background and border, which are the same colour at the two opacities chosen
    // below. A safe profile gets a 0.12 fill and a 0.26 border.
    row.tint = devProfileRiskTint(profile, preset, context.scheme, context.contrast);
    const auto [fillOpacity, borderOpacity] = cardOpacities(profile, preset);
    row.backgroundColor = withOpacity(row.tint, fillOpacity);
    row.borderColor = withOpacity(row.tint, borderOpacity);
    // A Docker badge names the preset and leaves the symbol empty. Other cards show the label and
    // symbol of their risk.
    if (card.isDocker()) {
        row.badgeTitle = qText(dockerModeBadgeTitle(preset, lookup));
        row.badgeTint = row.tint;
    } else {
        row.badgeTitle = qText(riskLabel(profile.risk, lookup));
        row.badgeSymbol = qText(riskSymbol(profile.risk));
        row.badgeTint = riskTint(profile.risk, context.scheme, context.contrast);
    }
    row.whyTitle = qText(localizedCopy(lookup, whyTitleCopy()));
    row.whyAccessibleName = qText(lookup.localizedString(
        "dev_cleanup.card.why_this_profile_can_be_cleaned", "Why this profile can be cleaned"));
    const auto pathCount = static_cast<std::int64_t>(card.detection.existingPaths.size());
    row.pathCountText = qText(
        pluralText(lookup, "dev_cleanup.profile.detected_paths_count",
                   "{count, plural, =1 {# detected path} other {# detected paths}}", pathCount));
    // The check is needed because front() on an empty vector is undefined behaviour. With no
    // paths, firstPath stays empty.
    if (!card.detection.existingPaths.empty())
        row.firstPath = QString::fromUtf8(card.detection.existingPaths.front());
    row.ecosystemTag =
        qText(ecosystemFilterTitle(ecosystemFilterOption(profile.ecosystem), lookup));
    // Docker alone gets a runtime tag; for other profiles both the text and the tint keep their
    // defaults.
    if (card.isDocker()) {
        row.runtimeTag = qText(
            cardText(lookup, "dev_cleanup.docker.profile_context.runtime_data", "Runtime data"));
        row.runtimeTagTint = dockerPresetTint(preset, context.scheme);
    }
    const std::string readiness = cardReadinessTitle(card.readinessState, lookup);
    row.readinessTitle = qText(readiness);
    row.readinessTint = cardReadinessTint(card.readinessState, context.scheme);
    // Until the state counts as measured, the estimated bytes are not shown and the readiness text
    // takes their place, so a card still being sized reads "Estimating size…" and not a number
    // that may be incomplete.
    row.sizeText = hasMeasuredSize(card.readinessState)
                       ? qText(cardBytesText(card.detection.estimatedBytes, lookup))
                       : qText(readiness);
    // The plural is settled first and the readiness text then fills %@. Two paths in the ready
    // state give "2 paths · Ready".
    row.sizeCaption = qText(
        formatString(pluralText(lookup, "dev_cleanup.profile.metrics.detected_and_ready",
                                "{count, plural, =1 {# path} other {# paths}} · %@", pathCount),
                     lookup.interfaceLocale(), readiness));
    row.selectionPreview = qText(selectionPreview(context.slice, lookup, profile.id));
    // fillTiles has to come before fillDockerStop, which looks at the preflight tiles. In the
    // opposite order the list would still be empty and the stop button would never show.
    fillNotice(row, context, card, preset);
    fillTiles(row, context, card);
    fillDockerStop(row, context, card, preset);
    fillActions(row, context, card);
    // Cards of higher risk leave the caption empty. Their notice can carry the status message
    // instead, since cardHint falls back to it.
    if (profile.risk == RiskLevel::safe)
        row.statusCaption = qText(card.statusMessage);
    for (const std::string& error : card.errorMessagesPreview)
        row.errorLines.push_back(qText(error));
    fillPaths(row, context, card);
    return row;
}

} // namespace kelvane
