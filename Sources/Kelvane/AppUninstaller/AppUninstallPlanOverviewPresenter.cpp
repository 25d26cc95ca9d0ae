/*
 * Rebuilds what the plan overview displays whenever the uninstaller slice or the workspace reports
 * a change. follow connects those signals to refresh, which takes one snapshot, derives texts,
 * colours, tiles, cards and composition cells from it, and then publishes them. Because the
 * results of a refresh share that snapshot, they cannot describe different moments. Actions on
 * summary cards go the other way, into the slice.
 */
#include "Kelvane/AppUninstaller/AppUninstallPlanOverviewPresenter.h"

#include "Kelvane/AppUninstaller/AppIconImageProvider.h"
#include "Kelvane/AppUninstaller/AppUninstallCompositionBreakdown.h"
#include "Kelvane/AppUninstaller/AppUninstallNextStep.h"
#include "Kelvane/AppUninstaller/AppUninstallPlanHero.h"
#include "Kelvane/AppUninstaller/AppUninstallSizeSummary.h"
#include "Kelvane/AppUninstaller/AppUninstallSummaryCards.h"
#include "Kelvane/AppUninstaller/AppUninstallerPermissionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DesignSystem/DesignTokens.h"

#include <algorithm>

namespace kelvane {

namespace {

// The names match the enumerators' spelling. The last enumerator leaves the switch for the final
// return, so an enumerator added without a case would be reported as cautionPaths.
QString blockName(AppUninstallOverviewBlock block) {
    switch (block) {
    case AppUninstallOverviewBlock::nextStep:
        return QStringLiteral("nextStep");
    case AppUninstallOverviewBlock::previewIssues:
        return QStringLiteral("previewIssues");
    case AppUninstallOverviewBlock::composition:
        return QStringLiteral("composition");
    case AppUninstallOverviewBlock::summaryCards:
        return QStringLiteral("summaryCards");
    case AppUninstallOverviewBlock::additionalFiles:
        return QStringLiteral("additionalFiles");
    case AppUninstallOverviewBlock::cautionPaths:
        break;
    }
    return QStringLiteral("cautionPaths");
}

// Gray doubles as the fallback for a tint without a case.
SystemColor systemColorOf(AppUninstallTint tint) {
    switch (tint) {
    case AppUninstallTint::blue:
        return SystemColor::blue;
    case AppUninstallTint::green:
        return SystemColor::green;
    case AppUninstallTint::orange:
        return SystemColor::orange;
    case AppUninstallTint::red:
        return SystemColor::red;
    case AppUninstallTint::gray:
        break;
    }
    return SystemColor::gray;
}

} // namespace

AppUninstallPlanOverviewPresenter::AppUninstallPlanOverviewPresenter(QObject* parent)
    : QObject(parent) {}

// The plan is passed in because the workspace may show another one than the slice holds as
// current; the remaining fields are read from the slice.
AppUninstallOverviewSnapshot
AppUninstallPlanOverviewPresenter::snapshotOf(const UninstallerSlice& slice,
                                              const AppUninstallPlan& plan) {
    AppUninstallOverviewSnapshot snapshot;
    snapshot.plan = plan;
    snapshot.mode = slice.appUninstallTargetMode();
    snapshot.accessState = slice.appUninstallAccessState();
    snapshot.isAccessRefreshing = slice.isAppUninstallAccessRefreshing();
    snapshot.includesCautionPaths = slice.appUninstallIncludeCautionPaths();
    snapshot.preview = slice.appUninstallDryRunResult();
    // A preview counts for the selection only while both path sets are equal. If the last dry run
    // covered A and B and the plan's set is now A, B and C, this is false although the preview
    // result is still stored.
    snapshot.isSelectionPreviewed =
        slice.appUninstallLastDryRunCandidatePaths() == slice.appUninstallPlanPathSet();
    snapshot.hasSelectedCautionCandidates = slice.hasSelectedCautionCandidates();
    snapshot.selectedCount =
        static_cast<std::int64_t>(slice.selectedAppUninstallCandidates().size());
    snapshot.selectedBytes = slice.selectedAppUninstallBytes();
    snapshot.errorMessageCount =
        static_cast<std::int64_t>(slice.appUninstallErrorMessages().size());
    snapshot.blockingPermissionStep =
        blockingPermissionStep(slice.appUninstallPermissionActionPlan());
    snapshot.home = slice.home();
    snapshot.isDryRunRunning = slice.isAppUninstallDryRunRunning();
    snapshot.canRetryMoveToTrash = slice.canRetryAppUninstallMoveToTrash();
    snapshot.partialSuccess = slice.appUninstallPartialSuccessState();
    snapshot.isPlanAppRunning = slice.isCurrentPlanAppRunning();
    snapshot.isPlanSizeBlocked = slice.isAppUninstallPlanSizeBlocked();
    snapshot.deniedApplicationBundlePath = slice.deniedApplicationBundlePath();
    snapshot.footprint = slice.appInventoryFootprint(plan.app);
    return snapshot;
}

// Old connections are dropped first, so calling this again after a source changes neither doubles
// the refreshes nor leaves the former source attached. Either source may be null.
void AppUninstallPlanOverviewPresenter::follow() {
    connections_.disconnectAll();
    if (workspace_ != nullptr)
        connections_.add(connect(workspace_, &AppUninstallerWorkspacePresenter::outputsChanged,
                                 this, &AppUninstallPlanOverviewPresenter::refresh));
    if (uninstaller_ != nullptr) {
        using S = UninstallerSlice;
        // The braced list needs one common type, so each signal here must have the same signature.
        // A slice value newly read in snapshotOf needs its change signal in this list, or the
        // overview stays stale until something else triggers a refresh.
        for (auto changed :
             {&S::currentAppUninstallPlanChanged, &S::currentPlanAppRunningChanged,
              &S::appUninstallTargetModeChanged, &S::appUninstallAccessStateChanged,
              &S::isAppUninstallAccessRefreshingChanged, &S::appUninstallIncludeCautionPathsChanged,
              &S::appUninstallDryRunResultChanged, &S::appUninstallLastDryRunCandidatePathsChanged,
              &S::appUninstallExcludedPathsChanged, &S::appUninstallErrorMessagesChanged,
              &S::appUninstallAccessDiagnosticsChanged,
              &S::appUninstallLastPermissionDeniedPathsChanged,
              &S::isAppUninstallDryRunRunningChanged, &S::appUninstallRetryActionChanged,
              &S::appUninstallPartialSuccessStateChanged, &S::isAppInventoryLoadingSizesChanged,
              &S::appInventoryEstimatedFootprintBytesByIDChanged})
            connections_.add(
                connect(uninstaller_, changed, this, &AppUninstallPlanOverviewPresenter::refresh));
    }
    // Catches up with whatever the sources already hold, since the connections report only later
    // changes.
    refresh();
}

// Without a workspace the spacious layout applies, which also sets the icon side, spacing and size
// summary.
AppUninstallerLayoutClass AppUninstallPlanOverviewPresenter::layoutClass() const {
    return workspace_ != nullptr ? workspace_->layoutClass() : AppUninstallerLayoutClass::spacious;
}

// Resolved against the colour scheme at the time of the call. Stored results such as heroTint_
// keep the scheme they were made with until the next refresh.
QColor AppUninstallPlanOverviewPresenter::color(AppUninstallTint tint) const {
    return systemColor(systemColorOf(tint), colorSchemeFor(dark_));
}

void AppUninstallPlanOverviewPresenter::refresh() {
    std::optional<AppUninstallPlan> plan;
    // A workspace decides alone: if it shows no plan, the overview is empty even when the slice
    // has a current plan. The slice's plan is used only when there is no workspace.
    if (workspace_ != nullptr)
        plan = workspace_->displayState().visiblePlan;
    else if (uninstaller_ != nullptr)
        plan = uninstaller_->currentAppUninstallPlan();
    // Cleared before the sources are checked, so without a plan no old text remains and the icon
    // and card actions find no snapshot.
    snapshot_.reset();
    texts_ = {};
    std::vector<QString> blocks;
    // The plan may come from the workspace, so the slice has to be checked separately; the
    // snapshot needs it, and the texts need the localization.
    if (plan && uninstaller_ != nullptr && localization_ != nullptr) {
        snapshot_ = snapshotOf(*uninstaller_, *plan);
        const AppUninstallOverviewSnapshot& s = *snapshot_;
        const AppUninstallerText text(localization_->lookup());
        const AppUninstallHeroIdentity identity = heroIdentity(s, text);
        const AppUninstallSizeSummaryBlock size = planSizeSummary(s, layoutClass(), text);
        const AppUninstallNextStep step = nextStepState(s);
        const AppUninstallNextStepMetrics metrics = nextStepMetrics(s, step, text);
        const AppUninstallCompositionCard composition = compositionCard(s, text);
        // Filled by position, so the order here must match the fields of texts_. Two swapped lines
        // would still compile, as the values are all strings.
        texts_ = {qText(identity.eyebrow),
                  qText(identity.title),
                  qText(kelvane::heroMessage(s, text)),
                  qText(heroBadgeTitle(s, text)),
                  qText(identity.bundleIDLine),
                  qText(identity.pathLine),
                  qText(identity.versionLine),
                  qText(size.label),
                  qText(size.figure),
                  qText(size.loadingText),
                  qText(size.verifiedContext),
                  qText(size.foundFiles),
                  qText(kelvane::nextStepSymbol(s, step)),
                  qText(kelvane::nextStepTitle(step, text)),
                  qText(kelvane::nextStepMessage(s, step, text)),
                  qText(composition.title),
                  qText(composition.subtitle),
                  qText(composition.badge)};
        for (const AppUninstallOverviewBlock block : overviewBlocks(s))
            blocks.push_back(blockName(block));
        heroTint_ = color(kelvane::heroTint(s));
        nextStepTint_ = color(kelvane::nextStepTint(s, step));
        showsSizeLoadingPill_ = size.showsLoadingPill;
        sizeFigurePixelSize_ = size.figurePixelSize;
        nextStepShowsProgress_ = metrics.showsProgress;
        sizeTiles_.setRows(size.tiles);
        nextStepTiles_.setRows(metrics.tiles);
        compositionCellRecords_ = composition.cells;
        // Dominance is computed from the same snapshot as the hero, so cards, message and block
        // order switch together.
        summaryCards_.setRows(candidateSummaryCards(s, isReviewFirstDominant(s), text));
    } else {
        sizeTiles_.setRows({});
        nextStepTiles_.setRows({});
        compositionCellRecords_.clear();
        summaryCards_.setRows({});
    }
    // Runs in both branches: the cell model is filled only there, so cleared records must pass
    // through it to empty the bar.
    refreshCompositionCells();
    Q_EMIT outputsChanged();
    // The block list changes last, after the models are filled and the outputs announced, so a
    // block that appears finds current values. Without a plan the list is empty and the blocks go
    // away.
    blocks_.setTexts(std::move(blocks));
}

// Needs only the kept records, the available width and the colour scheme, so the bar can be laid
// out again without a new snapshot.
void AppUninstallPlanOverviewPresenter::refreshCompositionCells() {
    std::vector<std::int64_t> bytes;
    for (const AppUninstallCompositionCell& cell : compositionCellRecords_)
        bytes.push_back(cell.bytes);
    // The widths are computed together because the segments share one bar. The loop below reads
    // them by index and so relies on one width per record, in the same order.
    const std::vector<double> widths = compositionBarWidths(bytes, compositionBarAvailableWidth_);
    std::vector<AppUninstallCompositionCellDisplay> rows;
    for (std::size_t index = 0; index < compositionCellRecords_.size(); ++index) {
        const AppUninstallCompositionCell& cell = compositionCellRecords_[index];
        // An empty segment stays a faint stub, so that every group keeps its place in the bar.
        rows.push_back({cell.id, cell.title, cell.bytesText, cell.countText, color(cell.tint),
                        widths[index], cell.bytes > 0 ? 0.92 : 0.18});
    }
    compositionCells_.setRows(std::move(rows));
}

double AppUninstallPlanOverviewPresenter::spacing() const {
    return appUninstallerPlanSpacing(layoutClass());
}

QColor AppUninstallPlanOverviewPresenter::heroBadgeFill() const {
    return withOpacity(heroTint_, 0.16);
}

// An empty source when there is no snapshot or the app is already removed, since the icon is
// looked up by the path of an installed bundle.
QString AppUninstallPlanOverviewPresenter::iconSource() const {
    return snapshot_ && !snapshot_->isRemovedMode()
               ? AppIconImageProvider::sourceFor(snapshot_->plan.app.bundlePath)
               : QString();
}

double AppUninstallPlanOverviewPresenter::iconSide() const {
    return layoutClass() == AppUninstallerLayoutClass::spacious ? 32 : 28;
}

// Columns of 150 with gaps of 10 fit while n * 150 + (n - 1) * 10 stays within the width, which
// gives n = (width + 10) / 160 rounded down. A width of 470 gives 3 and 469 gives 2; a width of 0
// gives 0, which is raised to one column.
int AppUninstallPlanOverviewPresenter::compositionLegendColumns() const {
    constexpr double minimumCellWidth = 150;
    constexpr double cellSpacing = 10;
    return std::max(1, static_cast<int>((compositionBarAvailableWidth_ + cellSpacing) /
                                        (minimumCellWidth + cellSpacing)));
}

QColor AppUninstallPlanOverviewPresenter::compositionBadgeTint() const {
    return color(AppUninstallTint::blue);
}

// A row without a card, a missing slice or a missing snapshot makes the call do nothing, so a
// click that arrives after the plan has gone is ignored.
void AppUninstallPlanOverviewPresenter::performSummaryCardAction(int row) {
    const AppUninstallSummaryCard* card = summaryCards_.at(row);
    if (card == nullptr || uninstaller_ == nullptr || !snapshot_)
        return;
    // An action may change the slice and so trigger refresh, which replaces the card rows. The
    // card pointer must not be read after the action; each case returns right away.
    switch (card->action) {
    case AppUninstallSummaryCardAction::toggleReviewFiles:
        // Flips the slice's present value, not the one in the snapshot.
        uninstaller_->setAppUninstallIncludeCautionPaths(
            !uninstaller_->appUninstallIncludeCautionPaths());
        return;
    case AppUninstallSummaryCardAction::blockingPermissionStep:
        // The step comes from the snapshot the card was drawn from, while its context is built
        // from the slice's present action plan and mode. Without a step the click has no effect.
        if (snapshot_->blockingPermissionStep)
            uninstaller_->performPermissionStep(
                *snapshot_->blockingPermissionStep,
                permissionWorkflowContext(uninstaller_->appUninstallPermissionActionPlan(),
                                          uninstaller_->appUninstallTargetMode()));
        return;
    case AppUninstallSummaryCardAction::openAppManagement:
        uninstaller_->openAppManagementFromAppUninstaller();
        return;
    case AppUninstallSummaryCardAction::none:
        break;
    }
}

} // namespace kelvane
