// The Dev Cleanup refresh banner: the stage, progress and tiles of a running refresh.

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DevCleanup/DevCleanupWorkspacePresenter.h"
#include "Kelvane/ScanPipeline/ScanTelemetryFormatting.h"
#include "Support/StringFormat.h"

#include <QVariant>
#include <algorithm>
#include <string_view>

namespace kelvane {

namespace {

// The views point at string literals, which live as long as the program, so a StageTexts can be
// copied and returned freely. Text built at run time must not be stored here.
struct StageTexts {
    std::string_view symbol;
    std::string_view titleKey;
    std::string_view title;
    std::string_view subtitleKey;
    std::string_view subtitle;
};

// Maps a stage to its symbol and to the key and English text of both lines. The switch has no
// default, so a compiler can warn when a new stage is left out; a value outside the enum ends in
// empty texts.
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

} // namespace

// ---- Refresh banner

std::optional<DevCleanupRefreshProgress>
DevCleanupWorkspacePresenter::visibleRefreshProgress() const {
    // The gate of the whole banner: each banner getter below starts here, so they appear and
    // vanish together. hasInputs() has to come first because devCleanup_ is dereferenced right
    // after it. A progress that exists but is marked as not visible counts as none.
    if (!hasInputs() || !devCleanup_->devCleanupRefreshProgress() ||
        !devCleanup_->devCleanupRefreshProgress()->isVisible)
        return std::nullopt;
    return devCleanup_->devCleanupRefreshProgress();
}

QString DevCleanupWorkspacePresenter::bannerSymbol() const {
    const auto progress = visibleRefreshProgress();
    // The symbol is a name and not a translated text, so it bypasses text().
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
    // Without a total there is nothing to count towards, so the text stays empty. With 3 of 12
    // done it reads "3 / 12", each number grouped for the interface locale.
    if (!progress || progress->totalCount < 1)
        return {};
    const InterfaceLocale locale = lookup().interfaceLocale();
    return qText(groupedIntegerText(progress->completedCount, locale) + " / " +
                 groupedIntegerText(progress->totalCount, locale));
}

bool DevCleanupWorkspacePresenter::isBannerProgressDeterminate() const {
    const auto progress = visibleRefreshProgress();
    // The same threshold as in bannerCountText() and bannerProgress(): a total below 1 means an
    // indeterminate bar, whose value of 0 should not be read as "nothing done".
    return progress && progress->totalCount >= 1;
}

qreal DevCleanupWorkspacePresenter::bannerProgress() const {
    const auto progress = visibleRefreshProgress();
    // Also keeps the division below away from a total of zero.
    if (!progress || progress->totalCount < 1)
        return 0;
    // The cast comes before the division, so 3 of 12 gives 0.25 and not an integer 0. The clamp
    // keeps the bar within its range when the counts disagree for a moment: 13 of 12 gives 1.0.
    return std::clamp(static_cast<qreal>(progress->completedCount) / progress->totalCount, 0.0,
                      1.0);
}

QVariantList DevCleanupWorkspacePresenter::bannerTiles() const {
    // Elapsed time is measured between the two timestamps of the progress and not against the
    // clock, so the tile moves only when the progress is updated. Should updatedAt lie before
    // startedAt, it is held at zero.
    const auto progress = visibleRefreshProgress();
    if (!progress)
        return {};
    const InterfaceLocale locale = lookup().interfaceLocale();
    // The one duration text of every screen, so that a refresh of under a second reads its
    // tenths rather than "0s".
    const std::string elapsedText = formatElapsedDuration(
        std::max(0.0, progress->updatedAt.secondsSince(progress->startedAt)), lookup());
    QVariantList tiles;
    // The tiles appear in the order of this list: available, measured, elapsed. Elements of an
    // initializer list are const, so each tile is copied into its QVariant.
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
    // A missing title and an empty one are treated alike; otherwise the line would end after its
    // colon. The order of the tests matters, as the title is dereferenced only once it is known to
    // exist.
    if (!progress || !progress->lastCompletedProfileTitle ||
        progress->lastCompletedProfileTitle->empty())
        return {};
    return qText(
        formatString(text("dev_cleanup.refresh_banner.latest_ready", "Latest ready profile: %@"),
                     lookup().interfaceLocale(), *progress->lastCompletedProfileTitle));
}

QString DevCleanupWorkspacePresenter::previousResultsHint() const {
    // The progress test also covers the inputs, so it has to stand before devCleanup_ is used.
    // With no earlier detections there are no cards to speak of and the hint is left out.
    if (!visibleRefreshProgress() || devCleanup_->devProfileDetections().empty())
        return {};
    return qText(text("dev_cleanup.refresh_banner.previous_results_hint",
                      "Detected cards stay available while the remaining profiles continue "
                      "refreshing."));
}

} // namespace kelvane
