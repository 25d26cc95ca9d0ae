/*
 * Derives what the clean-up screen shows from the slice in one pass over its detections.
 * deriveVisibleProfiles counts all detections, filters them by ecosystem, and adds up sizes, risk
 * counts and busy flags for the visible ones; sectionsOf then groups and sorts that visible list.
 * The slice is only read.
 */
#include "Kelvane/DevCleanup/DevCleanupVisibleProfiles.h"

#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <array>

namespace kelvane {

namespace {

std::int64_t countedBytes(const DevProfileDetection& detection) {
    return std::max<std::int64_t>(detection.estimatedBytes, 0);
}

// A filter without an ecosystem lets every detection through.
bool isShown(const DevProfileDetection& detection, DevCleanupEcosystemFilter filter) {
    const std::optional<DevProfileEcosystem> ecosystem = filteredEcosystem(filter);
    return !ecosystem || detection.profile.ecosystem == *ecosystem;
}

bool isBusy(const DevCleanupSlice& slice, DevProfileID id) {
    return slice.devProfileApplyInProgress().contains(id) ||
           slice.devProfileDryRunInProgress().contains(id) ||
           slice.devProfilePreflightInProgress().contains(id);
}

std::vector<DevCleanupRiskSection> sectionsOf(const DevCleanupSlice& slice,
                                              const std::vector<DevProfileDetection>& visible,
                                              const DevProfileShownTitle& title,
                                              std::string_view collationLocale) {
    std::vector<DevCleanupRiskSection> sections;
    // This order fixes the order of the sections on the screen.
    for (const RiskLevel risk : {RiskLevel::safe, RiskLevel::caution, RiskLevel::dangerous}) {
        DevCleanupRiskSection section{risk, {}, 0};
        std::vector<std::pair<std::string, DevProfileDetection>> titled;
        for (const DevProfileDetection& detection : visible) {
            if (detection.profile.risk == risk)
                titled.emplace_back(title(detection.profile), detection);
        }
        if (titled.empty())
            continue;
        // Compares titles computed once per entry, so the title callback does not run again for
        // each comparison. The stable sort keeps equal titles in slice order.
        std::stable_sort(titled.begin(), titled.end(), [&](const auto& a, const auto& b) {
            return unicode::localizedCaseInsensitiveCompare(a.first, b.first, collationLocale) < 0;
        });
        for (auto& [shownTitle, detection] : titled) {
            // Uses the readiness state rather than isDevProfileReady, so this sum can differ from
            // reclaimableNowBytes.
            if (hasMeasuredSize(slice.devProfileReadinessState(detection.profile.id)))
                section.measuredBytes += countedBytes(detection);
            // Moves from the local copy in titled; the visible list stays intact.
            section.entries.push_back(std::move(detection));
        }
        sections.push_back(std::move(section));
    }
    return sections;
}

} // namespace

DevCleanupVisibleProfiles deriveVisibleProfiles(const DevCleanupSlice& slice,
                                                DevCleanupEcosystemFilter filter,
                                                bool isBatchApplyingSafeProfiles,
                                                const DevProfileShownTitle& title,
                                                std::string_view collationLocale) {
    DevCleanupVisibleProfiles derived;
    derived.isSafeBatchBusy = isBatchApplyingSafeProfiles;
    // A running Docker stop counts as busy whatever the filter shows.
    derived.isAnyVisibleProfileBusy = slice.isDockerStopInProgress();
    for (const DevProfileDetection& detection : slice.devProfileDetections()) {
        const DevProfileID id = detection.profile.id;
        const bool ready = slice.isDevProfileReady(id);
        ++derived.detectedCount;
        derived.measuredCount += ready ? 1 : 0;
        // The two counts above come first because they cover hidden detections too. With three
        // detections, two of them ready, and one ready one visible, the result is detected 3,
        // measured 2, visible measured 1.
        if (!isShown(detection, filter))
            continue;
        derived.visibleDetections.push_back(detection);
        derived.visibleMeasuredCount += ready ? 1 : 0;
        derived.reclaimableNowBytes += ready ? countedBytes(detection) : 0;
        derived.isAnyVisibleProfileBusy = derived.isAnyVisibleProfileBusy || isBusy(slice, id);
        switch (detection.profile.risk) {
        case RiskLevel::safe:
            ++derived.safeCount;
            if (slice.canApplySafe(id))
                derived.safeReadyDetections.push_back(detection);
            // Only safe profiles being applied extend the batch flag; a dry run or preflight
            // affects just isAnyVisibleProfileBusy.
            derived.isSafeBatchBusy =
                derived.isSafeBatchBusy || slice.devProfileApplyInProgress().contains(id);
            break;
        case RiskLevel::caution:
            ++derived.cautionCount;
            break;
        case RiskLevel::dangerous:
            ++derived.dangerousCount;
            break;
        }
    }
    derived.riskSections = sectionsOf(slice, derived.visibleDetections, title, collationLocale);
    return derived;
}

} // namespace kelvane
