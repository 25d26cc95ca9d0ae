#pragma once

#include "DuplicateEngine/DuplicateCloudProviderState.h"
#include "DuplicateEngine/DuplicateContentHash.h"
#include "DuplicateEngine/DuplicateFileRecord.h"
#include "DuplicateEngine/DuplicateScanConfiguration.h"
#include "DuplicateEngine/DuplicateScanEvent.h"
#include "DuplicateEngine/DuplicateScanProgress.h"
#include "DuplicateEngine/SkippedEventLimiter.h"
#include "Support/Concurrency/AsyncChannel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

struct DuplicateCloudPolicySkip {
    DuplicatePathIssueReason reason;
    std::string message;

    /// The message as the user reads it: followed by the state's recovery hint, when it has one.
    std::string messageWithRecoveryHint(const DuplicateCloudProviderState& state) const {
        return state.recoveryHint ? message + " " + *state.recoveryHint : message;
    }

    /// Adds the refusal to the walk's count of its reason: unknown provider states or cloud-only
    /// placeholders; other reasons are counted by no one of the two.
    void count(std::int64_t& providerStateUnknown, std::int64_t& cloudOnly) const {
        if (reason == DuplicatePathIssueReason::cloudProviderStateUnknown)
            ++providerStateUnknown;
        else if (reason == DuplicatePathIssueReason::cloudOnlyPlaceholder)
            ++cloudOnly;
    }

    friend bool operator==(const DuplicateCloudPolicySkip&,
                           const DuplicateCloudPolicySkip&) = default;
};

/// Why a file in `state` must not be opened under `handling`, or none when it may be. A state
/// that no provider manages is never skipped, and an unknown locality is skipped even with the
/// user's consent to cloud-only files.
std::optional<DuplicateCloudPolicySkip> cloudPolicySkip(const DuplicateCloudProviderState& state,
                                                        DuplicateCloudScanHandling handling);

/// A file's cloud state resolved afresh, and the policy's answer for it.
struct DuplicateCloudPolicyCheck {
    /// The state the policy judged when a provider manages the file (the record's); none when
    /// no provider does, which is never skipped.
    std::optional<DuplicateCloudProviderState> managed;
    /// The state the policy judged: the record's, or "not provider-managed".
    const DuplicateCloudProviderState& judged() const {
        return managed ? *managed : DuplicateCloudProviderState::notProviderManaged();
    }
    /// Why the file must stay closed; none when it may be opened.
    std::optional<DuplicateCloudPolicySkip> skip;
};

/// Resolves the cloud state of `record` with `resolver`, just before the file would be opened,
/// keeps it in the record (none when no provider manages the file), and asks `cloudPolicySkip`
/// about it.
DuplicateCloudPolicyCheck checkCloudPolicy(DuplicateFileRecord& record,
                                           const DuplicateCloudProviderStateResolving& resolver,
                                           DuplicateCloudScanHandling handling);

namespace duplicateengine {

struct CloudPolicyFilterResult {
    /// In input order, each with its freshly resolved state (none when no provider manages it).
    std::vector<DuplicateFileRecord> kept;
    std::int64_t skippedCount = 0;
    std::int64_t skippedCloudOnlyCount = 0;
    std::int64_t skippedCloudProviderUnknownCount = 0;
};

/// Resolves the cloud state of each record again just before hashing and drops what the policy
/// forbids opening. Every skip is counted; its `skipped` event (with the state's recovery hint
/// after the policy's message) and its debug line are sent only when `limiter` lets it through.
CloudPolicyFilterResult filterByCloudPolicy(std::vector<DuplicateFileRecord> records,
                                            DuplicateHashPhase phase,
                                            const DuplicateScanConfiguration& configuration,
                                            SkippedEventLimiter& limiter,
                                            AsyncChannel<DuplicateScanEvent>::Producer& events);

} // namespace duplicateengine
} // namespace kelvane
