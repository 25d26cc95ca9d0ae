#pragma once

#include "Support/RawEnum.h"

#include <optional>
#include <string_view>

namespace kelvane {

/// One kind of developer-tool cache or runtime data that Dev Cleanup measures and removes, in
/// catalogue order. The raw text is the case name: it is the encoded form and the map key.
enum class DevProfileID {
    xcodeDerivedData,
    xcodeArchives,
    xcodeCoreSimulator,
    xcodeDeviceSupport,
    swiftPMCache,
    homebrewCaches,
    jetbrainsCaches,
    npmCache,
    pnpmCache,
    yarnCache,
    nodeCorepackCache,
    nodeGypCache,
    pythonPipCache,
    pythonPytestCache,
    composerCache,
    goBuildCache,
    goModuleDownloadCache,
    gradleCaches,
    androidSdkCache,
    androidEmulatorArtifacts,
    rustCargoRegistry,
    rustCargoGit,
    cocoapodsArtifacts,
    carthageArtifacts,
    dockerData,
    colimaData,
    podmanData,
};

template <>
struct RawEnumTraits<DevProfileID> {
    static constexpr std::array<std::pair<DevProfileID, std::string_view>, 27> cases{{
        {DevProfileID::xcodeDerivedData, "xcodeDerivedData"},
        {DevProfileID::xcodeArchives, "xcodeArchives"},
        {DevProfileID::xcodeCoreSimulator, "xcodeCoreSimulator"},
        {DevProfileID::xcodeDeviceSupport, "xcodeDeviceSupport"},
        {DevProfileID::swiftPMCache, "swiftPMCache"},
        {DevProfileID::homebrewCaches, "homebrewCaches"},
        {DevProfileID::jetbrainsCaches, "jetbrainsCaches"},
        {DevProfileID::npmCache, "npmCache"},
        {DevProfileID::pnpmCache, "pnpmCache"},
        {DevProfileID::yarnCache, "yarnCache"},
        {DevProfileID::nodeCorepackCache, "nodeCorepackCache"},
        {DevProfileID::nodeGypCache, "nodeGypCache"},
        {DevProfileID::pythonPipCache, "pythonPipCache"},
        {DevProfileID::pythonPytestCache, "pythonPytestCache"},
        {DevProfileID::composerCache, "composerCache"},
        {DevProfileID::goBuildCache, "goBuildCache"},
        {DevProfileID::goModuleDownloadCache, "goModuleDownloadCache"},
        {DevProfileID::gradleCaches, "gradleCaches"},
        {DevProfileID::androidSdkCache, "androidSdkCache"},
        {DevProfileID::androidEmulatorArtifacts, "androidEmulatorArtifacts"},
        {DevProfileID::rustCargoRegistry, "rustCargoRegistry"},
        {DevProfileID::rustCargoGit, "rustCargoGit"},
        {DevProfileID::cocoapodsArtifacts, "cocoapodsArtifacts"},
        {DevProfileID::carthageArtifacts, "carthageArtifacts"},
        {DevProfileID::dockerData, "dockerData"},
        {DevProfileID::colimaData, "colimaData"},
        {DevProfileID::podmanData, "podmanData"},
    }};
};

/// "dev_profile.title." and the profile's fixed snake-case name; its default text is the
/// catalogue title.
std::string titleLocalizationKey(DevProfileID id);

/// "dev_profile.guidance." and the snake-case name, for the eight profiles that carry a
/// guidance note; none for the others.
std::optional<std::string> guidanceLocalizationKey(DevProfileID id);

} // namespace kelvane

template <>
struct std::hash<kelvane::DevProfileID> {
    std::size_t operator()(kelvane::DevProfileID id) const noexcept {
        return std::hash<std::string_view>{}(kelvane::rawValue(id));
    }
};
