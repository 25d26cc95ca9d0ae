#include "Kelvane/DevCleanup/DevCleanupWorkspacePresenter.h"

#include "DevProfiles/DevProfileExplanation.h"
#include "Kelvane/Cleanup/UndoOfferSummary.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DevCleanup/DevProfileCardActions.h"
#include "Kelvane/DevCleanup/DevProfileCardRows.h"
#include "Kelvane/DevCleanup/DevProfileExplanationHeadings.h"
#include "Kelvane/Onboarding/OnboardingCoachMark.h"
#include "Kelvane/ScanPipeline/ScanTelemetryFormatting.h"
#include "Support/ByteCountFormatter.h"
#include "Support/DateTimeText.h"
#include "Support/StringFormat.h"

#include <QPointer>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

constexpr std::array riskOrder{RiskLevel::safe, RiskLevel::caution, RiskLevel::dangerous};

struct StageTexts {
    std::string_view symbol;
    std::string_view titleKey;
    std::string_view title;
    std::string_view subtitleKey;
    std::string_view subtitle;
};

StageTexts stageTexts(DevCleanupRefreshStage stage) {
    switch (stage) {
    case DevCleanupRefreshStage::discoveringRoots:
        return {"magnifyingglass", "dev_cleanup.refresh_banner.stage.discovering.title",
                "Checking known developer locations",
                "dev_cleanup.refresh_banner.stage.discovering.subtitle",
                "Looking for known dev caches, build artifacts, and runtime data on this "
                "computer."};
    case DevCleanupRefreshStage::measuringSizes:
        return {"ruler", "dev_cleanup.refresh_banner.stage.measuring.title",
                "Measuring reclaimable size", "dev_cleanup.refresh_banner.stage.measuring.subtitle",
                "First cards are already usable. Size estimates continue in the background."};
    case DevCleanupRefreshStage::refiningContainerEstimates:
        return {"shippingbox", "dev_cleanup.refresh_banner.stage.refining.title",
                "Refining container runtime estimates",
                "dev_cleanup.refresh_banner.stage.refining.subtitle",
                "Filesystem detection is ready. Docker totals are being refined with runtime "
                "data."};
    case DevCleanupRefreshStage::finished:
        return {"checkmark.circle", "dev_cleanup.refresh_banner.stage.finished.title",
                "Dev Cleanup refresh finished",
                "dev_cleanup.refresh_banner.stage.finished.subtitle",
                "All visible Dev Cleanup profiles were refreshed."};
    }
    return {};
}

const DevProfileLocalizedCopy& noteTitleCopy() {
    static const DevProfileLocalizedCopy copy{"dev_cleanup.explanation.note_title",
                                              "Guided cleanup note"};
    return copy;
}

} // namespace

DevCleanupWorkspacePresenter::DevCleanupWorkspacePresenter(QObject* parent)
    : QObject(parent), accessStep_(this) {}

// ---- Inputs

void DevCleanupWorkspacePresenter::sliceDidSet(const QObject*) {
    connections_.disconnectAll();
    followSlices();
    slicesChanged();
}

void DevCleanupWorkspacePresenter::appearanceChanged() {
    ++appearance_;
    slicesChanged();
}

void DevCleanupWorkspacePresenter::followSlices() {
    if (devCleanup_ != nullptr) {
        const auto changed = [this] { scheduleSlicesChanged(); };
        for (const auto signal : {
                 &DevCleanupSlice::devProfileDetectionsChanged,
                 &DevCleanupSlice::devProfileReadinessStatesChanged,
                 &DevCleanupSlice::devCleanupRefreshProgressChanged,
                 &DevCleanupSlice::devProfileStatusMessagesChanged,
                 &DevCleanupSlice::devProfileErrorMessagesChanged,
                 &DevCleanupSlice::devProfileLastDryRunPathsChanged,
                 &DevCleanupSlice::devProfileSelectedPathsChanged,
                 &DevCleanupSlice::devProfileLastDryRunDockerPlanChanged,
                 &DevCleanupSlice::devProfileDryRunInProgressChanged,
                 &DevCleanupSlice::devProfileApplyInProgressChanged,
                 &DevCleanupSlice::devProfilePreflightInProgressChanged,
                 &DevCleanupSlice::isDockerStopInProgressChanged,
                 &DevCleanupSlice::devProfileGuidedPreflightChanged,
                 &DevCleanupSlice::devProfilesLastRefreshedAtChanged,
                 &DevCleanupSlice::dockerCleanupPresetChanged,
                 &DevCleanupSlice::dockerIncludeStoppedContainerPruneChanged,
                 &DevCleanupSlice::dockerIncludeVolumePruneChanged,
                 &DevCleanupSlice::devProfileDryRunResultsChanged,
                 &DevCleanupSlice::devCleanupAccessDiagnosticsChanged,
                 &DevCleanupSlice::isDevCleanupAccessRefreshingChanged,
             })
            connections_.add(connect(devCleanup_, signal, this, changed));
    }
    if (cleanup_ != nullptr) {
        const auto changed = [this] { Q_EMIT outputsChanged(); };
        connections_.add(connect(cleanup_, &CleanupSlice::undoMoveToastChanged, this, changed));
        connections_.add(
            connect(cleanup_, &CleanupSlice::undoCountdownSecondsChanged, this, changed));
        connections_.add(connect(cleanup_, &CleanupSlice::isCleanupRunningChanged, this,
                                 [this] { undoRunningChanged(); }));
    }
    if (settings_ != nullptr)
        connections_.add(connect(settings_, &SettingsSlice::appLanguagePreferenceChanged, this,
                                 [this] { appearanceChanged(); }));
    if (onboarding_ != nullptr)
        connections_.add(connect(onboarding_, &OnboardingSlice::guidedOnboardingSnapshotChanged,
                                 this, [this] { Q_EMIT outputsChanged(); }));
}

void DevCleanupWorkspacePresenter::scheduleSlicesChanged() {
    if (isSlicesChangePending_)
        return;
    isSlicesChangePending_ = true;
    postToMain(this, [this] {
        isSlicesChangePending_ = false;
        slicesChanged();
    });
}

void DevCleanupWorkspacePresenter::slicesChanged() {
    if (!hasInputs()) {
        visible_ = {};
        rows_.setRows({});
        Q_EMIT outputsChanged();
        return;
    }
    const DevCleanupSlice& slice = *devCleanup_;
    visible_ = deriveVisibleProfiles(
        slice, filter_, isBatchApplyingSafeProfiles_,
        [&slice](const DevProfile& profile) { return slice.localizedTitle(profile); },
        lookup().interfaceLocale().identifier());
    if (explanationProfile_ && detectionOf(*explanationProfile_) == nullptr)
        explanationProfile_.reset();
    rows_.setRows(makeListRows({slice, lookup(), scheme(), contrast(), appearance_},
                               visible_.riskSections, expanded_));
    refreshAccessStep();
    Q_EMIT outputsChanged();
}

void DevCleanupWorkspacePresenter::refreshAccessStep() {
    std::optional<PermissionActionPlan> plan = devCleanup_->devCleanupPermissionActionPlan();
    const std::string language = lookup().interfaceLanguageIdentifier();
    const bool homeBlocked = !devCleanup_->blockedDevCleanupAccessGroups().empty() &&
                             !devCleanup_->hasGrantedRootAccess(devCleanup_->homePath());
    const std::string message =
        homeBlocked ? lookup().localizedString(
                          "dev_cleanup.workspace.grant_your_home_folder_once_to",
                          "Grant your Home folder once to cover Dev Cleanup locations in "
                          "this account, then refresh access and detections.")
                    : lookup().localizedString(
                          "dev_cleanup.workspace.grant_only_the_grouped_parent_root",
                          "Grant only the grouped parent root needed for the blocked Dev "
                          "Cleanup profiles below, then refresh access and detections.");
    accessStep_.setPlan(std::move(plan), PermissionWorkflowContext::devCleanup,
                        qText(lookup().localizedString("dev_cleanup.workspace.permission_next_step",
                                                       "Permission Next Step")),
                        qText(message), lookup(), dark_);
}

void DevCleanupWorkspacePresenter::undoRunningChanged() {
    if (!refreshesAfterUndo_ || cleanup_->isCleanupRunning())
        return;
    refreshesAfterUndo_ = false;
    if (devCleanup_ != nullptr)
        devCleanup_->refreshDevProfiles(false);
}

std::string DevCleanupWorkspacePresenter::text(std::string_view key,
                                               std::string_view english) const {
    if (localization_ == nullptr)
        return {};
    return lookup().localizedString(key, english);
}

// ---- View state

QString DevCleanupWorkspacePresenter::ecosystemFilter() const {
    return qText(rawValue(filter_));
}

void DevCleanupWorkspacePresenter::setEcosystemFilter(const QString& rawValue) {
    const DevCleanupEcosystemFilter filter =
        parseEcosystemFilter(rawValue.toStdString()).value_or(DevCleanupEcosystemFilter::all);
    if (filter == filter_)
        return;
    filter_ = filter;
    slicesChanged();
}

QString DevCleanupWorkspacePresenter::expandedProfileIDs() const {
    QStringList ids;
    for (const DevProfileID id : expanded_)
        ids.push_back(qText(rawValue(id)));
    return ids.join(QLatin1Char(','));
}

void DevCleanupWorkspacePresenter::setExpandedProfileIDs(const QString& rawValues) {
    std::set<DevProfileID> expanded;
    for (const QString& raw : rawValues.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (const std::optional<DevProfileID> id = profileOf(raw))
            expanded.insert(*id);
    }
    if (expanded == expanded_)
        return;
    expanded_ = std::move(expanded);
    slicesChanged();
}

QString DevCleanupWorkspacePresenter::explanationPopoverProfileID() const {
    return explanationProfile_ ? qText(rawValue(*explanationProfile_)) : QString();
}

std::optional<DevProfileID> DevCleanupWorkspacePresenter::profileOf(const QString& rawID) const {
    return fromRawValue<DevProfileID>(rawID.toStdString());
}

const DevProfileDetection* DevCleanupWorkspacePresenter::detectionOf(DevProfileID id) const {
    return devCleanup_ == nullptr ? nullptr : devCleanup_->devProfileDetection(id);
}

// ---- Header

QString DevCleanupWorkspacePresenter::title() const {
    return qText(text("dev_cleanup.title", "Dev Cleanup"));
}

QString DevCleanupWorkspacePresenter::subtitle() const {
    return qText(
        text("dev_cleanup.subtitle",
             "Profile-based developer cleanup with dry-run preview and risk-aware apply."));
}

QString DevCleanupWorkspacePresenter::lastRefreshText() const {
    if (!hasInputs() || !devCleanup_->devProfilesLastRefreshedAt())
        return qText(text("dev_cleanup.last_refresh.empty", "Profiles not refreshed yet."));
    const InterfaceLocale locale = lookup().interfaceLocale();
    return qText(formatString(
        text("dev_cleanup.last_refresh.value", "Last refresh: %@"), locale,
        abbreviatedDateShortTimeText(*devCleanup_->devProfilesLastRefreshedAt(), locale)));
}

QString DevCleanupWorkspacePresenter::refreshTitle() const {
    return qText(text("common.refresh", "Refresh"));
}

// ---- Summary

QString DevCleanupWorkspacePresenter::summaryTitle() const {
    if (!hasInputs() || visible_.visibleDetections.empty())
        return qText(text("dev_cleanup.summary.empty.title", "No profiles in the current filter"));
    const InterfaceLocale locale = lookup().interfaceLocale();
    const std::string pattern =
        pluralText(lookup(), "dev_cleanup.summary.visible_profiles_and_size",
                   "{count, plural, =1 {# visible profile} other {# visible profiles}} · "
                   "%@ reclaimable now",
                   static_cast<std::int64_t>(visible_.visibleDetections.size()));
    return qText(formatString(pattern, locale,
                              fileByteCountFormatter(visible_.reclaimableNowBytes, locale)));
}

QString DevCleanupWorkspacePresenter::summaryMessage() const {
    if (!hasInputs())
        return {};
    const auto safeReady = static_cast<std::int64_t>(visible_.safeReadyDetections.size());
    const int reviewFirst = visible_.reviewFirstCount();
    if (visible_.visibleDetections.empty())
        return filter_ == DevCleanupEcosystemFilter::all
                   ? qText(text("dev_cleanup.summary.empty.message_all",
                                "Refresh known developer locations or narrow the ecosystem filter "
                                "once profiles appear."))
                   : qText(text("dev_cleanup.summary.empty.message_filtered",
                                "No profiles match this ecosystem yet. Keep the filter or switch "
                                "back to All."));
    if (safeReady == 0)
        return reviewFirst < 1
                   ? qText(text("dev_cleanup.summary.message.ready_none",
                                "Use Refresh if you want to re-check known developer paths."))
                   : qText(
                         text("dev_cleanup.summary.message.review_only",
                              "No safe batch apply is ready in this filter. Review-first profiles "
                              "remain visible below."));
    if (reviewFirst < 1)
        return qText(pluralText(lookup(), "dev_cleanup.summary.message.safe_ready_only",
                                "{count, plural, =1 {# safe profile is ready now} other {# safe "
                                "profiles are ready now}}. Batch apply covers only the safe set.",
                                safeReady));
    return qText(pluralText(lookup(), "dev_cleanup.summary.message.safe_and_risky",
                            "{safe, plural, =1 {# safe profile} other {# safe profiles}} can be "
                            "applied now. {review, plural, =1 {# profile still stays} other {# "
                            "profiles still stay}} review-first.",
                            {{"safe", safeReady}, {"review", reviewFirst}}));
}

QColor DevCleanupWorkspacePresenter::summaryTint() const {
    if (visible_.dangerousCount >= 1)
        return systemColor(SystemColor::orange, scheme());
    if (!visible_.safeReadyDetections.empty())
        return systemColor(SystemColor::green, scheme());
    return systemColor(SystemColor::blue, scheme());
}

QString DevCleanupWorkspacePresenter::summaryState() const {
    return visible_.visibleDetections.empty() ? QStringLiteral("disabled")
                                              : QStringLiteral("focused");
}

QStringList DevCleanupWorkspacePresenter::riskChipTexts() const {
    if (localization_ == nullptr)
        return {};
    const std::array counts{visible_.safeCount, visible_.cautionCount, visible_.dangerousCount};
    QStringList texts;
    for (std::size_t index = 0; index < riskOrder.size(); ++index)
        texts.push_back(qText(riskLabel(riskOrder[index], lookup()) + " " +
                              groupedIntegerText(counts[index], lookup().interfaceLocale())));
    return texts;
}

QStringList DevCleanupWorkspacePresenter::riskChipSymbols() const {
    QStringList symbols;
    for (const RiskLevel risk : riskOrder)
        symbols.push_back(qText(riskSymbol(risk)));
    return symbols;
}

QVariantList DevCleanupWorkspacePresenter::riskChipTints() const {
    const std::array counts{visible_.safeCount, visible_.cautionCount, visible_.dangerousCount};
    const QColor secondary = dark_ ? QColor(235, 235, 245, 153) : QColor(60, 60, 67, 153);
    QVariantList tints;
    for (std::size_t index = 0; index < riskOrder.size(); ++index)
        tints.push_back(counts[index] == 0 ? secondary
                                           : riskTint(riskOrder[index], scheme(), contrast()));
    return tints;
}

QString DevCleanupWorkspacePresenter::applySafeButtonTitle() const {
    const auto count = static_cast<std::int64_t>(visible_.safeReadyDetections.size());
    if (count < 2)
        return qText(text("dev_cleanup.summary.action.apply_safe_now", "Apply Safe Now"));
    return qText(formatString(
        text("dev_cleanup.summary.action.apply_safe_batch", "Apply %@ Safe Profiles"),
        lookup().interfaceLocale(), groupedIntegerText(count, lookup().interfaceLocale())));
}

QString DevCleanupWorkspacePresenter::idleActionText() const {
    if (visible_.visibleDetections.empty())
        return qText(text("dev_cleanup.summary.idle.waiting", "Waiting for profiles"));
    if (visible_.reviewFirstCount() < 1)
        return qText(text("dev_cleanup.summary.idle.refresh", "Refresh when ready"));
    return qText(text("dev_cleanup.summary.idle.review", "Review profiles below"));
}

QString DevCleanupWorkspacePresenter::idleActionSymbol() const {
    if (visible_.visibleDetections.empty())
        return QStringLiteral("hourglass");
    return visible_.reviewFirstCount() < 1 ? QStringLiteral("arrow.clockwise")
                                           : QStringLiteral("checklist");
}

QColor DevCleanupWorkspacePresenter::idleActionTint() const {
    return systemColor(visible_.reviewFirstCount() < 1 ? SystemColor::blue : SystemColor::orange,
                       scheme());
}

// ---- Undo

bool DevCleanupWorkspacePresenter::showsUndoBanner() const {
    return cleanup_ != nullptr && localization_ != nullptr &&
           cleanup_->hasUndoMoveToastFrom(SidebarDestination::devCleanup);
}

QString DevCleanupWorkspacePresenter::undoTitle() const {
    return qText(text("largest.undo.moved_to_trash", "Moved to Trash"));
}

QString DevCleanupWorkspacePresenter::undoSummaryText() const {
    return showsUndoBanner() ? qText(undoOfferSummaryText(*cleanup_, lookup())) : QString();
}

QString DevCleanupWorkspacePresenter::undoButtonTitle() const {
    return qText(text("largest.undo.button", "Undo"));
}

// ---- Filter

QString DevCleanupWorkspacePresenter::filterTitle() const {
    return qText(text("dev_cleanup.ecosystem_filter.title", "Focus the list"));
}

QString DevCleanupWorkspacePresenter::filterMessage() const {
    return qText(text("dev_cleanup.ecosystem_filter.message",
                      "Keep one ecosystem selected or compare everything together."));
}

QString DevCleanupWorkspacePresenter::filterPickerLabel() const {
    return qText(text("dev_cleanup.ecosystem_filter.picker", "Ecosystem"));
}

QStringList DevCleanupWorkspacePresenter::filterOptionTitles() const {
    if (localization_ == nullptr)
        return {};
    QStringList titles;
    for (const DevCleanupEcosystemFilter filter : allCases<DevCleanupEcosystemFilter>())
        titles.push_back(qText(ecosystemFilterTitle(filter, lookup())));
    return titles;
}

QStringList DevCleanupWorkspacePresenter::filterOptionSymbols() const {
    QStringList symbols;
    for (const DevCleanupEcosystemFilter filter : allCases<DevCleanupEcosystemFilter>())
        symbols.push_back(qText(ecosystemFilterSymbol(filter)));
    return symbols;
}

int DevCleanupWorkspacePresenter::filterIndex() const {
    return static_cast<int>(filter_);
}

// ---- Refresh banner

std::optional<DevCleanupRefreshProgress>
DevCleanupWorkspacePresenter::visibleRefreshProgress() const {
    if (!hasInputs() || !devCleanup_->devCleanupRefreshProgress() ||
        !devCleanup_->devCleanupRefreshProgress()->isVisible)
        return std::nullopt;
    return devCleanup_->devCleanupRefreshProgress();
}

QString DevCleanupWorkspacePresenter::bannerSymbol() const {
    const auto progress = visibleRefreshProgress();
    return progress ? qText(stageTexts(progress->stage).symbol) : QString();
}

QString DevCleanupWorkspacePresenter::bannerTitle() const {
    const auto progress = visibleRefreshProgress();
    if (!progress)
        return {};
    const StageTexts texts = stageTexts(progress->stage);
    return qText(text(texts.titleKey, texts.title));
}

QString DevCleanupWorkspacePresenter::bannerSubtitle() const {
    const auto progress = visibleRefreshProgress();
    if (!progress)
        return {};
    const StageTexts texts = stageTexts(progress->stage);
    return qText(text(texts.subtitleKey, texts.subtitle));
}

QString DevCleanupWorkspacePresenter::bannerCountText() const {
    const auto progress = visibleRefreshProgress();
    if (!progress || progress->totalCount < 1)
        return {};
    const InterfaceLocale locale = lookup().interfaceLocale();
    return qText(groupedIntegerText(progress->completedCount, locale) + " / " +
                 groupedIntegerText(progress->totalCount, locale));
}

bool DevCleanupWorkspacePresenter::isBannerProgressDeterminate() const {
    const auto progress = visibleRefreshProgress();
    return progress && progress->totalCount >= 1;
}

qreal DevCleanupWorkspacePresenter::bannerProgress() const {
    const auto progress = visibleRefreshProgress();
    if (!progress || progress->totalCount < 1)
        return 0;
    return std::clamp(static_cast<qreal>(progress->completedCount) / progress->totalCount, 0.0,
                      1.0);
}

QVariantList DevCleanupWorkspacePresenter::bannerTiles() const {
    const auto progress = visibleRefreshProgress();
    if (!progress)
        return {};
    const InterfaceLocale locale = lookup().interfaceLocale();
    // The one duration text of every screen, so that a refresh of under a second reads its
    // tenths rather than "0s".
    const std::string elapsedText = formatElapsedDuration(
        std::max(0.0, progress->updatedAt.secondsSince(progress->startedAt)), lookup());
    QVariantList tiles;
    for (const DevCleanupMetricTile& tile : {
             DevCleanupMetricTile{
                 qText(text("dev_cleanup.refresh_banner.available_now", "Available Now")),
                 qText(groupedIntegerText(progress->discoveredCount, locale))},
             DevCleanupMetricTile{qText(text("dev_cleanup.refresh_banner.measured", "Measured")),
                                  qText(groupedIntegerText(progress->measuredCount, locale))},
             DevCleanupMetricTile{qText(text("dev_cleanup.refresh_banner.elapsed", "Elapsed")),
                                  qText(elapsedText)},
         })
        tiles.push_back(QVariant::fromValue(tile));
    return tiles;
}

QString DevCleanupWorkspacePresenter::latestReadyText() const {
    const auto progress = visibleRefreshProgress();
    if (!progress || !progress->lastCompletedProfileTitle ||
        progress->lastCompletedProfileTitle->empty())
        return {};
    return qText(
        formatString(text("dev_cleanup.refresh_banner.latest_ready", "Latest ready profile: %@"),
                     lookup().interfaceLocale(), *progress->lastCompletedProfileTitle));
}

QString DevCleanupWorkspacePresenter::previousResultsHint() const {
    if (!visibleRefreshProgress() || devCleanup_->devProfileDetections().empty())
        return {};
    return qText(text("dev_cleanup.refresh_banner.previous_results_hint",
                      "Detected cards stay available while the remaining profiles continue "
                      "refreshing."));
}

// ---- List

QString DevCleanupWorkspacePresenter::metricsLine() const {
    if (!hasInputs())
        return {};
    const InterfaceLocale locale = lookup().interfaceLocale();
    const std::string pattern =
        pluralText(lookup(), "dev_cleanup.metrics.measured_qualifier",
                   "Measured for %@ of {count, plural, =1 {# detected profile} other {# detected "
                   "profiles}}. Current filter: %@ ready.",
                   visible_.detectedCount);
    return qText(formatString(pattern, locale, groupedIntegerText(visible_.measuredCount, locale),
                              groupedIntegerText(visible_.visibleMeasuredCount, locale)));
}

QString DevCleanupWorkspacePresenter::emptyTitle() const {
    if (!hasInputs())
        return {};
    const bool refreshing = visibleRefreshProgress().has_value();
    if (devCleanup_->devProfileDetections().empty())
        return refreshing ? qText(text("dev_cleanup.empty.still_checking.title",
                                       "Still checking known developer locations"))
                          : qText(text("dev_cleanup.empty.no_profiles.title",
                                       "No Dev Profile Paths Found"));
    return refreshing ? qText(text("dev_cleanup.empty.selected_ecosystem_pending.title",
                                   "No profiles in this ecosystem yet"))
                      : qText(text("dev_cleanup.empty.no_profiles_in_ecosystem.title",
                                   "No Profiles in Selected Ecosystem"));
}

QString DevCleanupWorkspacePresenter::emptyMessage() const {
    if (!hasInputs())
        return {};
    const bool refreshing = visibleRefreshProgress().has_value();
    if (devCleanup_->devProfileDetections().empty())
        return refreshing ? qText(text("dev_cleanup.empty.still_checking.message",
                                       "The first Dev Cleanup profiles appear here as soon as they "
                                       "are detected."))
                          : qText(text("dev_cleanup.empty.no_profiles.message",
                                       "No known developer cache paths were detected in this "
                                       "account."));
    return refreshing ? qText(text("dev_cleanup.empty.selected_ecosystem_pending.message",
                                   "Keep this filter selected or switch ecosystems while the "
                                   "remaining locations continue refreshing."))
                      : qText(text("dev_cleanup.empty.no_profiles_in_ecosystem.message",
                                   "Try another ecosystem filter or refresh detections."));
}

QString DevCleanupWorkspacePresenter::emptySymbol() const {
    if (!hasInputs())
        return {};
    if (devCleanup_->devProfileDetections().empty())
        return visibleRefreshProgress() ? QStringLiteral("hourglass")
                                        : QStringLiteral("wrench.and.screwdriver");
    return qText(ecosystemFilterSymbol(filter_));
}

// ---- Explanation popover

QString DevCleanupWorkspacePresenter::popoverTitle() const {
    const DevProfileDetection* detection =
        explanationProfile_ ? detectionOf(*explanationProfile_) : nullptr;
    return detection ? qText(devCleanup_->localizedTitle(detection->profile)) : QString();
}

QString DevCleanupWorkspacePresenter::popoverSummary() const {
    if (!explanationProfile_ || localization_ == nullptr)
        return {};
    return qText(localizedCopy(lookup(), explanation(*explanationProfile_).summary));
}

QString DevCleanupWorkspacePresenter::popoverBadgeTitle() const {
    const DevProfileDetection* detection =
        explanationProfile_ ? detectionOf(*explanationProfile_) : nullptr;
    if (detection == nullptr)
        return {};
    if (detection->profile.id == DevProfileID::dockerData)
        return qText(dockerModeBadgeTitle(devCleanup_->dockerCleanupPreset(), lookup()));
    return qText(riskLabel(detection->profile.risk, lookup()));
}

QColor DevCleanupWorkspacePresenter::popoverTint() const {
    const DevProfileDetection* detection =
        explanationProfile_ ? detectionOf(*explanationProfile_) : nullptr;
    if (detection == nullptr)
        return {};
    return devProfileRiskTint(detection->profile, devCleanup_->dockerCleanupPreset(), scheme(),
                              contrast());
}

QStringList DevCleanupWorkspacePresenter::popoverHeadings() const {
    if (!explanationProfile_ || localization_ == nullptr)
        return {};
    QStringList headings;
    for (const DevProfileLocalizedCopy& heading : explanationHeadingCopies())
        headings.push_back(qText(localizedCopy(lookup(), heading)));
    return headings;
}

QStringList DevCleanupWorkspacePresenter::popoverBodies() const {
    if (!explanationProfile_ || localization_ == nullptr)
        return {};
    const DevProfileExplanation texts = explanation(*explanationProfile_);
    const std::string language = lookup().interfaceLanguageIdentifier();
    QStringList bodies;
    for (const DevProfileLocalizedCopy* body :
         {&texts.whatIsIt, &texts.whyFlagged, &texts.ifRemoved, &texts.recreatedLater,
          &texts.recommendation})
        bodies.push_back(qText(localizedCopy(lookup(), *body)));
    return bodies;
}

QString DevCleanupWorkspacePresenter::popoverNoteTitle() const {
    if (localization_ == nullptr)
        return {};
    return qText(localizedCopy(lookup(), noteTitleCopy()));
}

QString DevCleanupWorkspacePresenter::popoverNote() const {
    const DevProfileDetection* detection =
        explanationProfile_ ? detectionOf(*explanationProfile_) : nullptr;
    return detection ? qText(detection->profile.guidance.value_or("")) : QString();
}

// ---- Operations

void DevCleanupWorkspacePresenter::appeared() {
    if (devCleanup_ != nullptr)
        devCleanup_->devCleanupDestinationDidOpen();
}

void DevCleanupWorkspacePresenter::refresh() {
    if (devCleanup_ == nullptr)
        return;
    devCleanup_->refreshDevCleanupAccess();
    devCleanup_->refreshDevProfiles(true);
}

void DevCleanupWorkspacePresenter::selectFilter(int index) {
    const auto cases = allCases<DevCleanupEcosystemFilter>();
    if (index >= 0 && index < static_cast<int>(cases.size()))
        setEcosystemFilter(qText(rawValue(cases[static_cast<std::size_t>(index)])));
}

void DevCleanupWorkspacePresenter::performPrimaryAction(const QString& profileID) {
    const std::optional<DevProfileID> id = profileOf(profileID);
    const DevProfileDetection* detection = id ? detectionOf(*id) : nullptr;
    if (detection == nullptr)
        return;
    const DevProfileCardSignature card =
        makeCardSignature(*devCleanup_, *detection, expanded_.contains(*id));
    const DevProfileCardPrimaryAction action = primaryCardAction(card);
    if (isPrimaryCardActionDisabled(action, card))
        return;
    switch (action) {
    case DevProfileCardPrimaryAction::toggleItems:
        toggleExpanded(profileID);
        return;
    case DevProfileCardPrimaryAction::dryRun:
        devCleanup_->runDevProfileDryRun(*id);
        return;
    case DevProfileCardPrimaryAction::runPreflight:
        devCleanup_->runGuidedPreflight(*id);
        return;
    case DevProfileCardPrimaryAction::reviewAndApply:
        openGuidedApply(*id);
        return;
    case DevProfileCardPrimaryAction::applySafe:
        devCleanup_->applyDevProfile(*id, false);
        return;
    }
}

void DevCleanupWorkspacePresenter::performMenuAction(const QString& profileID,
                                                     const QString& action) {
    const std::optional<DevProfileID> id = profileOf(profileID);
    const std::optional<DevProfileCardMenuAction> menuAction =
        fromRawValue<DevProfileCardMenuAction>(action.toStdString());
    const DevProfileDetection* detection = id ? detectionOf(*id) : nullptr;
    if (detection == nullptr || !menuAction)
        return;
    const DevProfileCardSignature card =
        makeCardSignature(*devCleanup_, *detection, expanded_.contains(*id));
    const std::vector<DevProfileCardMenuItem> items = moreMenuItems(primaryCardAction(card), card);
    const bool offered = std::any_of(items.begin(), items.end(), [&](const auto& item) {
        return item.action == *menuAction && item.enabled;
    });
    if (!offered)
        return;
    switch (*menuAction) {
    case DevProfileCardMenuAction::toggleItems:
        toggleExpanded(profileID);
        return;
    case DevProfileCardMenuAction::dryRun:
        devCleanup_->runDevProfileDryRun(*id);
        return;
    case DevProfileCardMenuAction::runPreflight:
        devCleanup_->runGuidedPreflight(*id);
        return;
    case DevProfileCardMenuAction::reviewAndApply:
        openGuidedApply(*id);
        return;
    }
}

void DevCleanupWorkspacePresenter::openGuidedApply(DevProfileID id) {
    guidedAutoPrepareOnAppear_ = !devCleanup_->devProfileGuidedPreflight().contains(id);
    Q_EMIT outputsChanged();
    Q_EMIT guidedApplyRequested(qText(rawValue(id)));
}

void DevCleanupWorkspacePresenter::toggleExpanded(const QString& profileID) {
    const std::optional<DevProfileID> id = profileOf(profileID);
    if (!id)
        return;
    if (!expanded_.erase(*id))
        expanded_.insert(*id);
    slicesChanged();
}

void DevCleanupWorkspacePresenter::openExplanation(const QString& profileID) {
    const std::optional<DevProfileID> id = profileOf(profileID);
    if (!id || detectionOf(*id) == nullptr || explanationProfile_ == id)
        return;
    explanationProfile_ = id;
    Q_EMIT outputsChanged();
}

void DevCleanupWorkspacePresenter::closeExplanation() {
    if (!explanationProfile_)
        return;
    explanationProfile_.reset();
    Q_EMIT outputsChanged();
}

void DevCleanupWorkspacePresenter::applySafeBatch() {
    std::vector<DevProfileID> ids;
    for (const DevProfileDetection& detection : visible_.safeReadyDetections)
        ids.push_back(detection.profile.id);
    if (ids.empty() || isBatchApplyingSafeProfiles_)
        return;
    setBatching(true);
    runSafeBatch(std::move(ids));
}

void DevCleanupWorkspacePresenter::runSafeBatch(std::vector<DevProfileID> ids) {
    if (devCleanup_ != nullptr)
        devCleanup_->beginJoinedUndoOffer();
    runNextInBatch(std::make_shared<std::vector<DevProfileID>>(std::move(ids)), 0);
}

void DevCleanupWorkspacePresenter::runNextInBatch(std::shared_ptr<std::vector<DevProfileID>> ids,
                                                  std::size_t next) {
    while (devCleanup_ != nullptr && next < ids->size()) {
        const DevProfileID id = (*ids)[next++];
        if (!devCleanup_->canApplySafe(id))
            continue;
        // The slice may outlive this presenter: a waiter of a screen that went away does nothing.
        applyDevProfileAsync(id, false, [self = QPointer(this), ids, next] {
            if (self)
                self->runNextInBatch(ids, next);
        });
        return;
    }
    if (devCleanup_ != nullptr)
        devCleanup_->endJoinedUndoOffer();
    setBatching(false);
}

void DevCleanupWorkspacePresenter::applyDevProfileAsync(DevProfileID id, bool allowRisky,
                                                        std::function<void()> done) {
    if (devCleanup_->devProfileApplyInProgress().contains(id))
        devCleanup_->addDevProfileApplyCompletionWaiter(std::move(done), id);
    else
        devCleanup_->applyDevProfileWithCompletionWaiter(std::move(done), id, allowRisky);
}

void DevCleanupWorkspacePresenter::setBatching(bool batching) {
    if (isBatchApplyingSafeProfiles_ == batching)
        return;
    isBatchApplyingSafeProfiles_ = batching;
    slicesChanged();
}

void DevCleanupWorkspacePresenter::stopRunningDockerContainers() {
    if (devCleanup_ != nullptr)
        devCleanup_->stopRunningDockerContainers();
}

void DevCleanupWorkspacePresenter::revealPath(const QString& profileID, int index) {
    if (devCleanup_ != nullptr)
        devCleanup_->revealDetectedPath(profileID, index);
}

void DevCleanupWorkspacePresenter::undoLastMove() {
    if (!showsUndoBanner())
        return;
    refreshesAfterUndo_ = true;
    cleanup_->undoLastMoveToTrash();
}

void DevCleanupWorkspacePresenter::setGuidedConfirmationProfileID(const QString& rawID) {
    if (guidedConfirmationProfileID_ == rawID)
        return;
    guidedConfirmationProfileID_ = rawID;
    Q_EMIT outputsChanged();
}

// ---- Risk-review tip

bool DevCleanupWorkspacePresenter::suppressesCoachMark() const {
    return !guidedConfirmationProfileID_.isEmpty() || visible_.isSafeBatchBusy ||
           visible_.isAnyVisibleProfileBusy;
}

bool DevCleanupWorkspacePresenter::hasCoachMark() const {
    if (onboarding_ == nullptr || !hasInputs() || suppressesCoachMark())
        return false;
    return onboarding_->guidedOnboardingSnapshot().offersScreenTip(
        GuidedOnboardingScreenID::devCleanup, GuidedOnboardingCoachMarkID::devCleanupRiskReview);
}

QString DevCleanupWorkspacePresenter::coachMarkTitle() const {
    return qText(text("dev_cleanup.onboarding.risk_review.title", "Dry run before apply"));
}

QString DevCleanupWorkspacePresenter::coachMarkBody() const {
    return qText(text("dev_cleanup.onboarding.risk_review.body",
                      "Start with Dry Run, review the selected items, then respect the "
                      "safe/caution/dangerous labels. Safe batch apply covers only safe profiles; "
                      "other profiles stay review-first."));
}

QString DevCleanupWorkspacePresenter::coachMarkProgressText() const {
    return qText(kelvane::coachMarkProgressText(1, 1).value_or(std::string()));
}

QString DevCleanupWorkspacePresenter::coachMarkSkipTitle() const {
    return hasInputs() ? qText(makeCoachMarkActionSet(false, lookup()).skip->title) : QString();
}

QString DevCleanupWorkspacePresenter::coachMarkDoneTitle() const {
    return hasInputs() ? qText(makeCoachMarkActionSet(false, lookup()).done->title) : QString();
}

QString DevCleanupWorkspacePresenter::coachMarkCloseTitle() const {
    return hasInputs() ? qText(makeCoachMarkActionSet(false, lookup()).close.title) : QString();
}

void DevCleanupWorkspacePresenter::dismissCoachMark() {
    if (onboarding_ == nullptr)
        return;
    onboarding_->markScreenSeen(GuidedOnboardingScreenID::devCleanup);
    onboarding_->setActiveCoachMark(std::nullopt);
}

} // namespace kelvane
