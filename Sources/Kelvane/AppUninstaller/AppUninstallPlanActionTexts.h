#pragma once

#include "Kelvane/AppUninstaller/AppUninstallAccessState.h"
#include "Kelvane/AppUninstaller/AppUninstallTargetMode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include "DomainModels/PermissionActionStep.h"
#endif

namespace kelvane {

class AppUninstallerText;

/// The one step that moves the user forward under a plan, first rule first.
enum class AppUninstallPrimaryActionKind {
    permissionStep,
    recheckAccess,
    retryRemoval,
    reviewForFullRemoval,
    showAdditionalFiles,
    previewRemoval,
    moveToTrash
};

struct AppUninstallPrimaryAction {
    AppUninstallPrimaryActionKind kind = AppUninstallPrimaryActionKind::previewRemoval;
    /// Only for `permissionStep`.
    std::optional<PermissionActionStep> step;

    friend bool operator==(const AppUninstallPrimaryAction&,
                           const AppUninstallPrimaryAction&) = default;
};

enum class AppUninstallSecondaryActionKind {
    permissionSecondary,
    moveToTrash,
    previewRemoval,
    refreshApp,
    refreshInventory,
    openAppManagement,
    showAdditionalFiles
};

struct AppUninstallSecondaryAction {
    AppUninstallSecondaryActionKind kind = AppUninstallSecondaryActionKind::previewRemoval;
    /// Only for `permissionSecondary`: the primary step, whose secondary mechanism is present.
    std::optional<PermissionActionStep> step;

    friend bool operator==(const AppUninstallSecondaryAction&,
                           const AppUninstallSecondaryAction&) = default;
};

/// What the plan's action area reads of the slice and of the shown plan, at one moment.
struct AppUninstallActionFacts {
    /// The first step of the permission plan that blocks the current action, any mechanism.
    std::optional<PermissionActionStep> blockingStep;
    AppUninstallAccessState accessState = AppUninstallAccessState::ready;
    AppUninstallTargetMode mode = AppUninstallTargetMode::installedApp;
    bool canRetryMoveToTrash = false;
    bool isAccessRefreshing = false;
    bool isDryRunRunning = false;
    bool isApplyRunning = false;
    bool isPlanBuilding = false;
    bool isAppInventoryRefreshing = false;
    bool isRemovedAppInventoryRefreshing = false;
    bool includeCautionPaths = false;
    bool cautionAcknowledged = false;
    bool hasSelectedInstalledApp = false;
    /// A preview result is present, whatever selection it covered.
    bool hasPreviewResult = false;
    /// What Move to Trash moves: the selection as last measured, the figure the confirmation
    /// shows (`AppUninstallOverviewSnapshot::safeStepBytes`).
    std::int64_t selectedBytes = 0;
    /// The last preview's paths equal the selected candidates' paths.
    bool previewMatchesSelection = false;
    int selectedCandidateCount = 0;
    /// The preflight's selected count; none without a preflight.
    std::optional<int> preflightSelectedCount;
    bool hasSelectedCautionCandidates = false;
    bool isPlanAppRunning = false;
    bool canPermanentlyDelete = false;

    // Of the shown plan.
    bool hasRemovableCandidates = false;
    bool hasReviewCandidates = false;
    bool hasUnavailableCandidates = false;
    std::int64_t reviewBytes = 0;
    int cautionCandidateCount = 0;
    bool isReviewFirstDominant = false;
    /// The sentence about what the safe step covers and what still needs review.
    std::string reviewMoreMessage;

    /// The real home folder, for the permission step titles.
    std::string home;
};

AppUninstallPrimaryAction appUninstallPrimaryAction(const AppUninstallActionFacts& facts);
std::optional<AppUninstallSecondaryAction>
appUninstallSecondaryAction(const AppUninstallPrimaryAction& primary,
                            const AppUninstallActionFacts& facts);

std::string primaryActionTitle(const AppUninstallPrimaryAction& primary,
                               const AppUninstallActionFacts& facts,
                               const AppUninstallerText& text);
std::string secondaryActionTitle(const AppUninstallSecondaryAction& secondary,
                                 const AppUninstallActionFacts& facts,
                                 const AppUninstallerText& text);
/// The text the button shows, with a spinner, while the work behind it runs; none otherwise.
std::optional<std::string> primaryActionRunningTitle(const AppUninstallPrimaryAction& primary,
                                                     const AppUninstallActionFacts& facts,
                                                     const AppUninstallerText& text);
std::optional<std::string> secondaryActionRunningTitle(const AppUninstallSecondaryAction& secondary,
                                                       const AppUninstallActionFacts& facts,
                                                       const AppUninstallerText& text);
bool isPrimaryActionEnabled(const AppUninstallPrimaryAction& primary,
                            const AppUninstallActionFacts& facts);
bool isSecondaryActionEnabled(const AppUninstallSecondaryAction& secondary,
                              const AppUninstallActionFacts& facts);

/// The view's own rule, stricter in places than the slice's `canApplyAppUninstall`.
bool canMoveSelectionToTrash(const AppUninstallActionFacts& facts);
bool canPreviewRemoval(const AppUninstallActionFacts& facts);

/// The sentence under "Next Step": why the buttons offer what they offer.
std::string actionFooterMessage(const AppUninstallActionFacts& facts,
                                const AppUninstallerText& text);

/// An item of the "More" menu.
enum class AppUninstallMoreMenuItemKind {
    rescanFullList,
    toggleAdditionalFiles,
    deletePermanently
};

struct AppUninstallMoreMenuItem {
    AppUninstallMoreMenuItemKind kind = AppUninstallMoreMenuItemKind::rescanFullList;
    std::string title;
    bool isEnabled = true;

    friend bool operator==(const AppUninstallMoreMenuItem&,
                           const AppUninstallMoreMenuItem&) = default;
};

std::vector<AppUninstallMoreMenuItem> moreMenuItems(const AppUninstallActionFacts& facts,
                                                    const AppUninstallerText& text);

/// "Preview Ready" once any preview result is held, else "Preview First".
std::string previewStatusBadgeTitle(bool hasPreviewResult, const AppUninstallerText& text);

/// The title of the administrator removal, which the access guidance places.
std::string elevatedDeleteButtonTitle(const AppUninstallerText& text);

} // namespace kelvane
