/*
 * Looks up the cautionary note shown for some developer profiles. A fixed table pairs a profile
 * with its catalogue key and English text, and the lookup passed in by the caller turns that pair
 * into the interface language. Profiles outside the table yield none without the lookup being
 * asked.
 */
#include "Kelvane/Core/DevProfileGuidance.h"

#include "Kelvane/Core/LocalizationLookup.h"

#include <map>
#include <string_view>
#include <utility>

namespace kelvane {
namespace {

// The guidance key and English note of every profile that has one, as the catalogues hold them.
std::map<DevProfileID, std::pair<std::string_view, std::string_view>> devProfileGuidanceTexts() {
    // The keys are written out because they do not all follow the enumerator names: dockerData
    // uses "docker_runtime_data". The views point at string literals, so they stay valid for the
    // whole run.
    return {
        {DevProfileID::androidEmulatorArtifacts,
         {"dev_profile.guidance.android_emulator_artifacts",
          "AVD cleanup can remove emulator images and snapshots. Confirm no active Android "
          "emulator workflows depend on these artifacts."}},
        {DevProfileID::rustCargoRegistry,
         {"dev_profile.guidance.rust_cargo_registry",
          "Cargo registry cleanup can force redownload/rebuild on next cargo operations."}},
        {DevProfileID::rustCargoGit,
         {"dev_profile.guidance.rust_cargo_git",
          "Cargo git cache cleanup can invalidate local dependency clones used by cargo."}},
        {DevProfileID::cocoapodsArtifacts,
         {"dev_profile.guidance.cocoapods_artifacts",
          "CocoaPods cleanup can require full pod repo refresh and slower pod install."}},
        {DevProfileID::carthageArtifacts,
         {"dev_profile.guidance.carthage_artifacts",
          "Carthage cleanup can invalidate built frameworks and trigger a full rebuild."}},
        {DevProfileID::dockerData,
         {"dev_profile.guidance.docker_runtime_data",
          "Use guided cleanup only after Docker runtime preflight. Running containers/volumes "
          "may be impacted."}},
        {DevProfileID::colimaData,
         {"dev_profile.guidance.colima_runtime_data",
          "Use guided cleanup only when Colima is stopped. This may remove VM disks and "
          "container runtime state."}},
        {DevProfileID::podmanData,
         {"dev_profile.guidance.podman_runtime_data",
          "Use guided cleanup only after Podman preflight. Active pods/containers can be "
          "disrupted."}},
    };
}

} // namespace

std::optional<std::string> localizedDevProfileGuidance(LocalizationLookup& lookup,
                                                       DevProfileID id) {
    // Built on the first call and kept afterwards; only the key and English text are kept, so each
    // call still translates through the lookup it is given.
    static const auto texts = devProfileGuidanceTexts();
    const auto found = texts.find(id);
    // This is the normal result for a profile such as npmCache, not an error, so callers must
    // handle a missing note.
    if (found == texts.end())
        return std::nullopt;
    return lookup.localizedString(found->second.first, found->second.second);
}

} // namespace kelvane
