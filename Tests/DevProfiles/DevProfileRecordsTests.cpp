/*
 * Fixes the names and equality rules of the profile records, which stored data and translations
 * depend on. Raw values, JSON text and localisation keys are compared with literals, so renaming
 * an enum case shows up here. The last test shows that records compare by every detail, including
 * the order of paths.
 */
#include "DevProfiles/DevProfile.h"
#include "DevProfiles/DevProfileDetection.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(DevProfileIDTest, RawValuesAreTheExactCaseNames) {
    EXPECT_EQ(fromRawValue<DevProfileID>("dockerData"), DevProfileID::dockerData);
    // A localisation name, a title, a wrong capital and an empty string are all refused: the
    // lookup is exact and does not normalise its input.
    for (const char* text : {"docker_runtime_data", "Docker Runtime Data", "DockerData", ""})
        EXPECT_EQ(fromRawValue<DevProfileID>(text), std::nullopt) << text;

    const auto ids = allCases<DevProfileID>();
    // Together with the first and last cases, the count notices an added, removed or moved end
    // case, though not a swap in the middle.
    ASSERT_EQ(ids.size(), 27u);
    EXPECT_EQ(ids.front(), DevProfileID::xcodeDerivedData);
    EXPECT_EQ(ids.back(), DevProfileID::podmanData);
    const auto ecosystems = allCases<DevProfileEcosystem>();
    ASSERT_EQ(ecosystems.size(), 6u);
    EXPECT_EQ(ecosystems.front(), DevProfileEcosystem::apple);
    EXPECT_EQ(ecosystems.back(), DevProfileEcosystem::containers);
}

TEST(DevProfileIDTest, EncodesAsItsNameAndRejectsUnknownNames) {
    EXPECT_EQ(encodeJson(DevProfileID::swiftPMCache), "\"swiftPMCache\"");
    EXPECT_EQ(decodeJson<DevProfileID>("\"yarnCache\""), DevProfileID::yarnCache);
    // Decoding reports an unknown name by throwing, whereas fromRawValue returns an empty
    // optional.
    EXPECT_THROW(decodeJson<DevProfileID>("\"yarn_cache\""), JsonDecodingError);
}

TEST(DevProfileIDTest, LocalisationKeysUseTheFixedSnakeCaseNames) {
    EXPECT_EQ(titleLocalizationKey(DevProfileID::xcodeDerivedData),
              "dev_profile.title.xcode_derived_data");
    // The keys cannot be worked out from the case names: swiftPMCache gives "swiftpm_cache", not
    // "swift_pm_cache", and dockerData gains the word "runtime".
    EXPECT_EQ(titleLocalizationKey(DevProfileID::swiftPMCache), "dev_profile.title.swiftpm_cache");
    EXPECT_EQ(titleLocalizationKey(DevProfileID::dockerData),
              "dev_profile.title.docker_runtime_data");
    EXPECT_EQ(guidanceLocalizationKey(DevProfileID::cocoapodsArtifacts),
              "dev_profile.guidance.cocoapods_artifacts");
    EXPECT_EQ(guidanceLocalizationKey(DevProfileID::podmanData),
              "dev_profile.guidance.podman_runtime_data");

    // has_value() adds 1 or 0, so this counts the profiles that have a guidance key.
    int withGuidance = 0;
    for (const DevProfileID id : allCases<DevProfileID>())
        withGuidance += guidanceLocalizationKey(id).has_value();
    EXPECT_EQ(withGuidance, 8);
    // A caution profile without a guidance note.
    EXPECT_EQ(guidanceLocalizationKey(DevProfileID::xcodeArchives), std::nullopt);
    EXPECT_EQ(guidanceLocalizationKey(DevProfileID::androidSdkCache), std::nullopt);
    EXPECT_TRUE(guidanceLocalizationKey(DevProfileID::androidEmulatorArtifacts));
}

TEST(DevProfileRecordsTest, EqualityComparesEveryFieldInOrder) {
    const DevProfile profile{DevProfileID::npmCache,
                             "npm Cache",
                             DevProfileEcosystem::web,
                             RiskLevel::safe,
                             {"~/.npm"},
                             true,
                             std::nullopt};
    DevProfile withEmptyGuidance = profile;
    // An empty note and no note are different values, so code must not use one for the other.
    withEmptyGuidance.guidance = "";
    EXPECT_NE(profile, withEmptyGuidance);

    const DevProfileDetection detection{profile, {"/h/a", "/h/b"}, 10};
    DevProfileDetection reordered = detection;
    // The same paths in another order make a different detection, so whoever builds one has to
    // keep the order stable.
    std::swap(reordered.existingPaths[0], reordered.existingPaths[1]);
    EXPECT_NE(detection, reordered);
    EXPECT_EQ(detection, (DevProfileDetection{profile, {"/h/a", "/h/b"}, 10}));
}

} // namespace
} // namespace kelvane
