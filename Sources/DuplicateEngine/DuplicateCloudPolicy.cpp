#include "DuplicateEngine/DuplicateCloudPolicy.h"

#include "DuplicateEngine/DuplicateScanBookkeeping.h"

#include <map>

namespace kelvane {

std::optional<DuplicateCloudPolicySkip> cloudPolicySkip(const DuplicateCloudProviderState& state,
                                                        DuplicateCloudScanHandling handling) {
    if (!state.isProviderManaged)
        return std::nullopt;
    switch (state.locality) {
    case DuplicateCloudLocality::unknown:
        return DuplicateCloudPolicySkip{
            DuplicatePathIssueReason::cloudProviderStateUnknown,
            DuplicatePathIssueMessage::cloudProviderStateUnknown(state.providerDisplayName)};
    case DuplicateCloudLocality::cloudOnly:
        if (includesCloudOnlyFiles(handling))
            return std::nullopt;
        return DuplicateCloudPolicySkip{
            DuplicatePathIssueReason::cloudOnlyPlaceholder,
            DuplicatePathIssueMessage::cloudOnlyPlaceholder(state.providerDisplayName)};
    case DuplicateCloudLocality::notProviderManaged:
    case DuplicateCloudLocality::localMaterialized:
        break;
    }
    return std::nullopt;
}

DuplicateCloudPolicyCheck checkCloudPolicy(DuplicateFileRecord record,
                                           const DuplicateCloudProviderStateResolving& resolver,
                                           DuplicateCloudScanHandling handling) {
    DuplicateCloudProviderState state = resolver.resolve(record.path);
    record.cloudProviderState = state.isProviderManaged ? std::optional(state) : std::nullopt;
    DuplicateCloudProviderState judged = state.isProviderManaged
                                             ? std::move(state)
                                             : DuplicateCloudProviderState::notProviderManaged();
    std::optional<DuplicateCloudPolicySkip> skip = cloudPolicySkip(judged, handling);
    return {std::move(record), std::move(judged), std::move(skip)};
}

namespace duplicateengine {

CloudPolicyFilterResult filterByCloudPolicy(std::vector<DuplicateFileRecord> records,
                                            DuplicateHashPhase phase,
                                            const DuplicateScanConfiguration& configuration,
                                            SkippedEventLimiter& limiter,
                                            AsyncChannel<DuplicateScanEvent>::Producer& events) {
    const DuplicateCloudScanHandling handling = configuration.policy.cloudHandling;
    CloudPolicyFilterResult result;
    std::map<DuplicatePathIssueReason, std::int64_t> skippedByReason;
    result.kept.reserve(records.size());
    for (DuplicateFileRecord& original : records) {
        DuplicateCloudPolicyCheck check = checkCloudPolicy(
            std::move(original), *configuration.cloudProviderStateResolver, handling);
        if (!check.skip) {
            result.kept.push_back(std::move(check.record));
            continue;
        }
        const DuplicateCloudPolicySkip& skip = *check.skip;
        ++skippedByReason[skip.reason];
        if (limiter.shouldEmit(skip.reason)) {
            configuration.logger.debug("path skipped",
                                       {{"reason", std::string(rawValue(skip.reason))}});
            events.send(DuplicateScanEvent{DuplicateScanEvent::Skipped{
                {check.record.path, skip.reason, skip.messageWithRecoveryHint(check.judged),
                 std::nullopt}}});
        }
    }
    for (const auto& [reason, count] : skippedByReason)
        result.skippedCount += count;
    if (result.skippedCount > 0)
        configuration.logger.debug(
            "hash records filtered by cloud policy",
            {{"phase", std::string(rawValue(phase))},
             {"cloudHandling", std::string(rawValue(handling))},
             {"skippedReasons", formatReasonCounts(reasonCountPairs(skippedByReason))}});
    result.skippedCloudOnlyCount = skippedByReason[DuplicatePathIssueReason::cloudOnlyPlaceholder];
    result.skippedCloudProviderUnknownCount =
        skippedByReason[DuplicatePathIssueReason::cloudProviderStateUnknown];
    return result;
}

} // namespace duplicateengine
} // namespace kelvane
