/*
 * Turns a profile's id into the keys under which its title and its guidance note are looked up.
 * Both public functions take the middle of the key from one switch of fixed names, so the two keys
 * of a profile share the same ending. A title key is built for any id, while a guidance key
 * depends on where the id stands in the enum.
 */
#include "DevProfiles/DevProfileID.h"

#include <string>

namespace kelvane {

namespace {

// Fixed names rather than a rule on the case names: "swiftpm" and the three runtime names
// differ from what a conversion would give.
std::string_view snakeCaseName(DevProfileID id) {
    // There is no default branch, so a compiler that checks enum switches can point out a new
    // profile that has no name here. The views refer to string literals and stay valid after the
    // return.
    switch (id) {
    case DevProfileID::xcodeDerivedData:
        return "xcode_derived_data";
    case DevProfileID::xcodeArchives:
        return "xcode_archives";
    case DevProfileID::xcodeCoreSimulator:
        return "xcode_core_simulator";
    case DevProfileID::xcodeDeviceSupport:
        return "xcode_device_support";
    case DevProfileID::swiftPMCache:
        return "swiftpm_cache";
    case DevProfileID::homebrewCaches:
        return "homebrew_caches";
    case DevProfileID::jetbrainsCaches:
        return "jetbrains_caches";
    case DevProfileID::npmCache:
        return "npm_cache";
    case DevProfileID::pnpmCache:
        return "pnpm_cache";
    case DevProfileID::yarnCache:
        return "yarn_cache";
    case DevProfileID::nodeCorepackCache:
        return "node_corepack_cache";
    case DevProfileID::nodeGypCache:
        return "node_gyp_cache";
    case DevProfileID::pythonPipCache:
        return "python_pip_cache";
    case DevProfileID::pythonPytestCache:
        return "python_pytest_cache";
    case DevProfileID::composerCache:
        return "composer_cache";
    case DevProfileID::goBuildCache:
        return "go_build_cache";
    case DevProfileID::goModuleDownloadCache:
        return "go_module_download_cache";
    case DevProfileID::gradleCaches:
        return "gradle_caches";
    case DevProfileID::androidSdkCache:
        return "android_sdk_cache";
    case DevProfileID::androidEmulatorArtifacts:
        return "android_emulator_artifacts";
    case DevProfileID::rustCargoRegistry:
        return "rust_cargo_registry";
    case DevProfileID::rustCargoGit:
        return "rust_cargo_git";
    case DevProfileID::cocoapodsArtifacts:
        return "cocoapods_artifacts";
    case DevProfileID::carthageArtifacts:
        return "carthage_artifacts";
    case DevProfileID::dockerData:
        return "docker_runtime_data";
    case DevProfileID::colimaData:
        return "colima_runtime_data";
    case DevProfileID::podmanData:
        return "podman_runtime_data";
    }
    // Reached only by a value that is no enumerator; the key built from it would then be the bare
    // prefix.
    return {};
}

} // namespace

std::string titleLocalizationKey(DevProfileID id) {
    return "dev_profile.title." + std::string(snakeCaseName(id));
}

std::optional<std::string> guidanceLocalizationKey(DevProfileID id) {
    // The enum's order decides here: androidEmulatorArtifacts is position 19 of 27, so positions
    // 19 to 26 get a key and androidSdkCache at 18 gets none. Moving or inserting an enumerator
    // can change which profiles have guidance.
    if (static_cast<int>(id) < static_cast<int>(DevProfileID::androidEmulatorArtifacts))
        return std::nullopt;
    return "dev_profile.guidance." + std::string(snakeCaseName(id));
}

} // namespace kelvane
