#pragma once

#include "DevProfiles/DevProfileDetection.h"
#include "Kelvane/DevCleanupSlice/DevProfileGuidedPreflight.h"
#include "Kelvane/DevCleanupSlice/DockerCleanupPlanSignature.h"
#include "Kelvane/DevCleanupSlice/FolderArtifactReviewItems.h"
#include "Support/Date.h"

#include <functional>

namespace kelvane {

class ContainerRuntimeCLI;
class LocalizationLookup;

/// The guided preflight of one profile: what was found, what may go partly wrong, what must be
/// resolved first and, for a container runtime, what a user could run by hand. Profiles with
/// selectable items get their review items and a file-system check of what they would remove;
/// the container runtimes are asked through their own tools instead (Docker with `docker`
/// under the cleanup plan `docker`). Blocks until every tool has ended; touches no view-model
/// state, so it runs off the main thread. Its lines are recipes, worded where they are shown;
/// `lookup` words only the titles of the review items. Never fails: every problem becomes a line.
DevProfileGuidedPreflight buildGuidedPreflight(const DevProfileDetection& detection,
                                               const DockerCleanupPlanSignature& docker,
                                               const ContainerRuntimeCLI& cli,
                                               LocalizationLookup& lookup,
                                               const std::function<Date()>& now = Date::now,
                                               const PathAccessJudge& judge = PathAccessJudge());

} // namespace kelvane
