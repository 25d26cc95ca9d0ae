#pragma once

#include "DomainModels/ScanSession.h"
#include "Kelvane/Home/HomeTextInputs.h"
#include "Support/RawEnum.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// What limited the coverage of the displayed session, with its count.
struct HomeAccessAttention {
    enum class Kind {
        /// The session's own skipped (inaccessible) count.
        skippedEntries,
        /// Locations a later permission check still found blocked.
        blockedPaths,
        /// Supplemental protected locations a later permission check grouped.
        groupedProtectedAreas
    };

    Kind kind = Kind::skippedEntries;
    std::int64_t count = 0;

    friend bool operator==(const HomeAccessAttention&, const HomeAccessAttention&) = default;
};

template <>
struct RawEnumTraits<HomeAccessAttention::Kind> {
    static constexpr std::array<std::pair<HomeAccessAttention::Kind, std::string_view>, 3> cases{{
        {HomeAccessAttention::Kind::skippedEntries, "skippedEntries"},
        {HomeAccessAttention::Kind::blockedPaths, "blockedPaths"},
        {HomeAccessAttention::Kind::groupedProtectedAreas, "groupedProtectedAreas"},
    }};
};

/// The session skipped entries, and a permission check no earlier than its end found nothing
/// blocked: the access problem was fixed after the scan.
bool isSkippedAccessResolvedSinceScan(const HomeTextInputs& inputs, const ScanSession& session);
/// A session is displayed whose skipped entries are not resolved since the scan.
bool hasOpenSkippedEntries(const HomeTextInputs& inputs);
/// Open skips while locations still need attention (no re-check required).
bool hasBlockedPathsAttention(const HomeTextInputs& inputs);
/// The displayed session skipped entries and a permission check with diagnostics ran since.
bool hasPermissionRecheckSinceScan(const HomeTextInputs& inputs);
/// Open skips or scan warnings: the returning dashboard shows its attention card.
bool hasHomeAttention(const HomeTextInputs& inputs);
/// Anything skipped (resolved or not, live or displayed) or warned: Permissions shortcuts show.
bool hasCoverageFindings(const HomeTextInputs& inputs);

std::optional<HomeAccessAttention> accessAttention(const HomeTextInputs& inputs);

/// Zero to two chips: the access attention's, then the warnings'.
std::vector<std::string> attentionHighlights(const HomeTextInputs& inputs,
                                             LocalizationLookup& lookup);
std::string attentionTitle(const HomeTextInputs& inputs, LocalizationLookup& lookup);
std::string attentionMessage(const HomeTextInputs& inputs, LocalizationLookup& lookup);
std::string nextStepTitle(const HomeTextInputs& inputs, LocalizationLookup& lookup);
std::string nextStepMessage(const HomeTextInputs& inputs, LocalizationLookup& lookup);

/// "<count> detected cleanup profiles are ready: <first three names>".
std::string devProfilesSummary(const HomeTextInputs& inputs, LocalizationLookup& lookup);
std::string homeSubtitle(LocalizationLookup& lookup);
/// "Other Workflows".
std::string quickActionsTitle(LocalizationLookup& lookup);
/// Speaks of Developer Cleanup's own card once a developer profile is detected.
std::string quickActionsMessage(const HomeTextInputs& inputs, LocalizationLookup& lookup);

} // namespace kelvane
