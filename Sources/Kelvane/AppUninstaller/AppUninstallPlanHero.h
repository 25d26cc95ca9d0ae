#pragma once

#include "Kelvane/AppUninstaller/AppUninstallOverviewSnapshot.h"
#include "Kelvane/AppUninstaller/AppUninstallTint.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

class AppUninstallerText;

/// Review-first data of at least this much (512 MiB) can outweigh the safe step.
inline constexpr std::int64_t reviewFirstDominanceThresholdBytes = 536'870'912;

/// In installed-app mode with review-first files hidden: the review group holds at least the
/// threshold and more than twice the safe step. The hero, next step, cards and actions all
/// switch on it together.
bool isReviewFirstDominant(const AppUninstallOverviewSnapshot& snapshot);

/// The blocks the overview stacks under the hero, each only where it applies.
enum class AppUninstallOverviewBlock : std::uint8_t {
    nextStep,
    previewIssues,
    composition,
    summaryCards,
    additionalFiles,
    cautionPaths,
};

/// The next step always; the preview issues while there are any; the composition and the
/// summary cards (cards first while review-first data dominates); in removed-app mode the
/// additional-files row while the plan has caution candidates; last the caution paths while
/// caution files are selected.
std::vector<AppUninstallOverviewBlock> overviewBlocks(const AppUninstallOverviewSnapshot& snapshot);

/// The hero's paragraph: where the user stands, the first rule that matches in the mode.
std::string heroMessage(const AppUninstallOverviewSnapshot& snapshot,
                        const AppUninstallerText& text);
/// Orange for anything that holds the removal back, green after a preview, else blue.
AppUninstallTint heroTint(const AppUninstallOverviewSnapshot& snapshot);
std::string heroBadgeTitle(const AppUninstallOverviewSnapshot& snapshot,
                           const AppUninstallerText& text);

/// The hero's texts besides its message.
struct AppUninstallHeroIdentity {
    std::string eyebrow;
    std::string title;
    /// The bundle identifier as it is (an empty one stays empty), else "Bundle ID unavailable".
    std::string bundleIDLine;
    /// Installed-app mode: the bundle path; removed-app mode: the source badge.
    std::string pathLine;
    /// Empty when the plan's application has no version.
    std::string versionLine;

    friend bool operator==(const AppUninstallHeroIdentity&,
                           const AppUninstallHeroIdentity&) = default;
};

AppUninstallHeroIdentity heroIdentity(const AppUninstallOverviewSnapshot& snapshot,
                                      const AppUninstallerText& text);

/// The patterns a view fills after an installed application's preview, in its own wording.
struct AppUninstallVerifiedStepWording {
    /// "… %@ (verified) … %@ (review) …".
    std::string reviewPending;
    /// "… %@ (verified) … %@ (blocked) …".
    std::string unavailablePending;
    /// "… %@ (verified) …".
    std::string complete;
};

/// What the preview verified for this step, and the review-first or else the blocked bytes it
/// leaves out when there are any.
std::string verifiedStepMessage(const AppUninstallOverviewSnapshot& snapshot,
                                const AppUninstallVerifiedStepWording& wording,
                                const AppUninstallerText& text);

/// Whether the step that blocks the action asks for a folder, and which.
enum class AppUninstallFolderStepTarget : std::uint8_t { none, homeLibrary, otherFolder };

AppUninstallFolderStepTarget blockingFolderStepTarget(const AppUninstallOverviewSnapshot& snapshot);

} // namespace kelvane
