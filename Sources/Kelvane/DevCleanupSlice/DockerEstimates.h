#pragma once

#include "ActionsEngine/CleanupResult.h"
#include "Kelvane/Cleanup/CleanupItemErrorText.h"
#include "Kelvane/DevCleanupSlice/DockerAvailability.h"
#include "Kelvane/DevCleanupSlice/DockerCleanupPlanSignature.h"
#include "Kelvane/DevCleanupSlice/DockerSystemDF.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

/// The estimate's own failures, written in English as the log keeps them; the screens word them
/// in the interface language.
inline constexpr ItemErrorSentence dockerEstimateFailureSentences[] = {
    {"dev_cleanup.docker.error.system_df_failed_code", "docker system df failed with code %@."},
    {"dev_cleanup.docker.error.system_df_failed", "docker system df failed: %@."},
    {"dev_cleanup.docker.error.dangling_estimate_failed",
     "Failed to estimate dangling image size (%@)."},
};

class ContainerRuntimeCLI;
struct CLICommandResult;

/// What `docker system df` says a Docker cleanup could free.
struct DockerReclaimableEstimate {
    /// Never negative.
    std::int64_t reclaimableBytes = 0;
    /// Empty when `docker system df` failed or printed nothing parsable.
    std::vector<DockerSystemDFRow> rows;
    /// The failures met, in order.
    std::vector<std::string> errors;
    DockerAvailability availability = DockerAvailability::available;

    friend bool operator==(const DockerReclaimableEstimate&,
                           const DockerReclaimableEstimate&) = default;
};

/// Whether a failed "docker" run failed for want of the tool or of its daemon, by the tool's own
/// words; `available` for any other failure.
DockerAvailability dockerAvailabilityAfterFailure(const CLICommandResult& result);

/// Everything `docker system df` calls reclaimable, summed over its rows. Runs the tool once
/// (10 seconds at most) and blocks until it ends.
DockerReclaimableEstimate dockerSystemDFReclaimable(const ContainerRuntimeCLI& cli);

/// What a cleanup with `options` would free: build cache, volumes when they are pruned, stopped
/// containers and images as far as the mode prunes them (networks are never counted). The
/// balanced mode also lists the dangling images' sizes. Blocks until the tools end.
DockerReclaimableEstimate dockerReclaimableEstimate(const ContainerRuntimeCLI& cli,
                                                    const DockerCleanupPlanSignature& options);

/// The Docker cleanup with `options` described without running it: one successful path per
/// category it prunes, the estimate as the freed bytes; a single item error when the disk-usage
/// table could not be read.
CleanupResult dockerDryRunResult(const ContainerRuntimeCLI& cli,
                                 const DockerCleanupPlanSignature& options);

} // namespace kelvane
