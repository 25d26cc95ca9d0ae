/*
 * Translates the titles of developer profiles. A table built once maps each listed profile to a
 * catalogue key and an English default, and the caller's lookup resolves that pair to the
 * interface language. A profile that is not in the table takes another path, with a key computed
 * from its id and the English text supplied by the caller. An unlisted profile therefore still
 * gets a title rather than an error.
 */
#include "Kelvane/Core/DevProfileTitles.h"

#include "Kelvane/Core/LocalizationLookup.h"

#include <map>

namespace kelvane {

namespace {

// Holds views only, so the text behind them must outlive the table; string literals do.
struct KeyedTitle {
    std::string_view key;
    std::string_view english;
};

// Every profile's title key with its English title, as the translators' catalogues hold them.
const std::map<DevProfileID, KeyedTitle>& profileTitles() {
    // A function-local static is set up on first use, and C++ makes that setup happen once even if
    // several threads arrive together. Keys are spelled out since some differ from the enumerator:
    // podmanData maps to "dev_profile.title.podman_runtime_data".
    static const std::map<DevProfileID, KeyedTitle> titles{
        {DevProfileID::xcodeDerivedData,
         {"dev_profile.title.xcode_derived_data", "Xcode DerivedData"}},
        {DevProfileID::xcodeArchives, {"dev_profile.title.xcode_archives", "Xcode Archives"}},
        {DevProfileID::xcodeCoreSimulator,
         {"dev_profile.title.xcode_core_simulator", "CoreSimulator Data"}},
        {DevProfileID::xcodeDeviceSupport,
         {"dev_profile.title.xcode_device_support", "iOS DeviceSupport"}},
        {DevProfileID::swiftPMCache, {"dev_profile.title.swiftpm_cache", "SwiftPM Cache"}},
        {DevProfileID::homebrewCaches, {"dev_profile.title.homebrew_caches", "Homebrew Caches"}},
        {DevProfileID::jetbrainsCaches,
         {"dev_profile.title.jetbrains_caches", "JetBrains IDE Caches"}},
        {DevProfileID::npmCache, {"dev_profile.title.npm_cache", "npm Cache"}},
        {DevProfileID::pnpmCache, {"dev_profile.title.pnpm_cache", "pnpm Cache"}},
        {DevProfileID::yarnCache, {"dev_profile.title.yarn_cache", "Yarn Cache"}},
        {DevProfileID::nodeCorepackCache,
         {"dev_profile.title.node_corepack_cache", "Node Corepack Cache"}},
        {DevProfileID::nodeGypCache, {"dev_profile.title.node_gyp_cache", "Node-gyp Cache"}},
        {DevProfileID::pythonPipCache, {"dev_profile.title.python_pip_cache", "Python pip Cache"}},
        {DevProfileID::pythonPytestCache,
         {"dev_profile.title.python_pytest_cache", "Python pytest Cache"}},
        {DevProfileID::composerCache, {"dev_profile.title.composer_cache", "Composer Cache"}},
        {DevProfileID::goBuildCache, {"dev_profile.title.go_build_cache", "Go Build Cache"}},
        {DevProfileID::goModuleDownloadCache,
         {"dev_profile.title.go_module_download_cache", "Go Module Download Cache"}},
        {DevProfileID::gradleCaches, {"dev_profile.title.gradle_caches", "Gradle Caches"}},
        {DevProfileID::androidSdkCache,
         {"dev_profile.title.android_sdk_cache", "Android SDK Download Cache"}},
        {DevProfileID::androidEmulatorArtifacts,
         {"dev_profile.title.android_emulator_artifacts", "Android Emulator AVD Artifacts"}},
        {DevProfileID::rustCargoRegistry,
         {"dev_profile.title.rust_cargo_registry", "Rust Cargo Registry Cache"}},
        {DevProfileID::rustCargoGit, {"dev_profile.title.rust_cargo_git", "Rust Cargo Git Cache"}},
        {DevProfileID::cocoapodsArtifacts,
         {"dev_profile.title.cocoapods_artifacts", "CocoaPods Artifacts"}},
        {DevProfileID::carthageArtifacts,
         {"dev_profile.title.carthage_artifacts", "Carthage Artifacts"}},
        {DevProfileID::dockerData,
         {"dev_profile.title.docker_runtime_data", "Docker Runtime Data"}},
        {DevProfileID::colimaData,
         {"dev_profile.title.colima_runtime_data", "Colima Runtime Data"}},
        {DevProfileID::podmanData,
         {"dev_profile.title.podman_runtime_data", "Podman Runtime Data"}},
    };
    // The reference stays valid until the program ends, and each call returns the same map.
    return titles;
}

} // namespace

std::string localizedDevProfileTitle(LocalizationLookup& lookup, DevProfileID id,
                                     std::string_view english) {
    // The iterator may be compared with end() from a second call only because both calls refer to
    // one and the same map; returning the map by value would break this.
    const auto found = profileTitles().find(id);
    // A profile added to the enumeration but not to the table lands here, so its title depends on
    // the computed key and on the caller's English text.
    if (found == profileTitles().end())
        return lookup.localizedString(titleLocalizationKey(id), english);
    // For a listed profile the caller's english argument is ignored: xcodeCoreSimulator passes
    // "CoreSimulator Data" to the lookup whatever the caller gave. A changed English title must
    // therefore be changed in the table.
    return lookup.localizedString(found->second.key, found->second.english);
}

} // namespace kelvane
