#pragma once

#include "Kelvane/AppUninstaller/AppUninstallCandidatePartition.h"
#include "Kelvane/AppUninstaller/AppUninstallTint.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

class AppUninstallerText;

/// One group of the "File Groups" panel: its header and the candidates it lists in plan order,
/// every one of them (a group is never cut), or, for hidden review rows, a note instead.
struct AppUninstallCandidateSection {
    AppUninstallCandidateGroup group = AppUninstallCandidateGroup::removable;
    std::string title;
    AppUninstallTint tint = AppUninstallTint::green;
    /// The group's count, also of the rows the hidden-files note stands for.
    std::string countText;
    /// Empty while the note stands in their place.
    std::vector<UninstallCandidate> rows;
    std::optional<std::string> hiddenNote;
};

/// Removable, review and unavailable, each only when it holds a candidate. While caution paths
/// stay out of the selection, the review section shows a note in place of its rows.
std::vector<AppUninstallCandidateSection> candidateSections(const AppUninstallPlan& plan,
                                                            bool includeCautionPaths,
                                                            const AppUninstallerText& text);

/// How much the safe step covers and how much of the plan still needs review.
std::string reviewMoreMessage(const AppUninstallPlan& plan, std::int64_t safeStepBytes,
                              const AppUninstallerText& text);

} // namespace kelvane
