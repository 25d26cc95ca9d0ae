/*
 * Keeps the status card's banner and button list in step with the scan, the settings and the Home
 * screen. Changes of the followed slices lead to refresh, which rebuilds both from current values
 * and then emits outputsChanged. A press comes back through perform as an action name, is matched
 * against the table that produced it, and is passed on to the scan, Home or the navigation. Until
 * all slices and the localizer are set, the card stays empty.
 */
#include "Kelvane/Home/HomeScanStatusCardPresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Home/HomeAttentionTexts.h"
#include "Kelvane/Home/HomeReturningPresenter.h"
#include "Kelvane/ScanPipeline/OverviewInsights.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include <array>
#include <string_view>

namespace kelvane {

namespace {

using Action = HomeScanStatusAction;

// Read in both directions, by nameOf and actionNamed. A new action needs a row here: without one
// its button carries an empty name, and perform ignores the press.
constexpr std::array<std::pair<Action, std::string_view>, 5> actionNames{{
    {Action::cancel, "cancel"},
    {Action::openDiskAnalysis, "openDiskAnalysis"},
    {Action::retry, "retry"},
    {Action::permissions, "permissions"},
    {Action::openDiskMap, "openDiskMap"},
}};

QString nameOf(Action action) {
    for (const auto& [candidate, name] : actionNames)
        if (candidate == action)
            return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    return {};
}

// The match is exact and case-sensitive: "retry" gives Action::retry, "Retry" gives nothing.
std::optional<Action> actionNamed(const QString& name) {
    for (const auto& [action, candidate] : actionNames)
        if (name == QLatin1StringView(candidate.data(), static_cast<qsizetype>(candidate.size())))
            return action;
    return std::nullopt;
}

} // namespace

HomeScanStatusCardPresenter::HomeScanStatusCardPresenter(QObject* parent)
    : QObject(parent), buttons_(this) {}

// Feedback changes only emit outputsChanged, since the banner does not depend on them and
// showsFeedback reads its value on demand. The old connections go first, so a replaced Home screen
// no longer notifies this card.
void HomeScanStatusCardPresenter::homeDidSet(HomeDashboardPresenter* home) {
    homeConnections_.disconnectAll();
    if (home != nullptr)
        homeConnections_.add(connect(home, &HomeDashboardPresenter::actionFeedbackChanged, this,
                                     &HomeScanStatusCardPresenter::outputsChanged));
    refresh();
}

// Runs after each slice is set and reconnects everything. Without the disconnect, setting one
// slice after another would pile up duplicate connections and repeat every refresh.
void HomeScanStatusCardPresenter::followSlices() {
    sliceConnections_.disconnectAll();
    if (scan_ != nullptr)
        for (auto changed : {&ScanSlice::scanStateChanged, &ScanSlice::latestSessionChanged})
            sliceConnections_.add(
                connect(scan_, changed, this, &HomeScanStatusCardPresenter::refresh));
    if (settings_ != nullptr) {
        // The time of the last check also stands in for the permission diagnostics, which are not
        // followed themselves: they are replaced before that time is set.
        for (auto changed : {&SettingsSlice::permissionsLastCheckedAtChanged,
                             &SettingsSlice::scanPermissionActionPlanChanged})
            sliceConnections_.add(
                connect(settings_, changed, this, &HomeScanStatusCardPresenter::refresh));
        // Queued: the language is applied after the preference has been announced.
        sliceConnections_.add(connect(
            settings_, &SettingsSlice::appLanguagePreferenceChanged, this, [this] { refresh(); },
            Qt::QueuedConnection));
    }
    refresh();
}

void HomeScanStatusCardPresenter::refresh() {
    if (!hasSlices()) {
        banner_ = {};
        buttons_.setButtons({});
        Q_EMIT outputsChanged();
        return;
    }
    // Dereferencing the slices and the localizer is allowed only past the hasSlices check above.
    LocalizationLookup& lookup = localization_->lookup();
    const ScanSlice* scan = scan_;
    const ScanSession* displayed = displayedScanSession(scan->scanState(), scan->latestSession());
    HomeDisplayedSessionAccess access;
    // Without a displayed session both access flags stay false, and the inputs are not read at
    // all.
    if (displayed != nullptr) {
        const HomeTextInputs inputs =
            readReturningDashboardInputs({*scan_, *onboarding_, *settings_, *devCleanup_}, home_);
        access = {.isSkippedAccessResolvedSinceScan =
                      isSkippedAccessResolvedSinceScan(inputs, *displayed),
                  .hasBlockedPathsAttention = hasBlockedPathsAttention(inputs)};
    }
    banner_ = scanStatusBanner(scan->scanState(), displayed, access, lookup);
    std::vector<HomeActionButton> buttons;
    for (const HomeScanStatusButton& button : banner_.buttons)
        buttons.push_back({.actionName = nameOf(button.action),
                           .title = QString::fromStdString(button.title),
                           .prominent = button.prominent});
    // Banner and buttons are both replaced before the signal, so whoever reads them in response
    // finds a matching pair.
    buttons_.setButtons(std::move(buttons));
    Q_EMIT outputsChanged();
}

bool HomeScanStatusCardPresenter::showsFeedback() const {
    return hasSlices() && home_ != nullptr &&
           showsScanStatusFeedback(scan_->scanState(), home_->actionFeedback().has_value());
}

QString HomeScanStatusCardPresenter::dismissTitle() const {
    if (!hasSlices())
        return {};
    return QString::fromStdString(
        localization_->lookup().localizedString("common.dismiss", "Dismiss"));
}

// Emits nothing itself; the card relies on Home's actionFeedbackChanged to announce that the
// feedback is gone.
void HomeScanStatusCardPresenter::dismissFeedback() {
    if (home_ != nullptr)
        home_->dismissActionFeedback();
}

// Every action needs the slices and Home, even cancel, which uses only the scan. The card is not
// refreshed here: it follows once the slices signal their change.
void HomeScanStatusCardPresenter::perform(const QString& action) {
    const std::optional<Action> named = actionNamed(action);
    if (!named || !hasSlices() || home_ == nullptr)
        return;
    switch (*named) {
    case Action::cancel:
        scan_->cancelScan();
        return;
    case Action::openDiskAnalysis:
        home_->openDiskAnalysis(QStringLiteral("scan"));
        return;
    case Action::retry:
        home_->startSelectedScan();
        return;
    case Action::permissions:
        frame_->setSelectedDestination(SidebarDestination::permissions);
        return;
    case Action::openDiskMap:
        home_->openDiskAnalysis(QStringLiteral("diskMap"));
        return;
    }
}

} // namespace kelvane
