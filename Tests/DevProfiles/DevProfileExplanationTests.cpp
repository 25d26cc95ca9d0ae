/*
 * Checks the explanation texts of every profile for form, localisation keys and a few promises
 * about their content. fieldsOf() flattens an explanation into six pointers so that one loop can
 * apply the same rules to each text. The later tests cover what the loop cannot: which texts the
 * JavaScript caches share, and which profiles admit that removed data may not come back.
 */
#include "DevProfiles/DevProfileExplanation.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace kelvane {
namespace {

using Copy = DevProfileLocalizedCopy;

// The pointers lead into the argument, so it must outlive the array; passing a temporary would
// leave them dangling. The order must match the `fields` names in the test below, which are paired
// with these by index.
std::array<const Copy*, 6> fieldsOf(const DevProfileExplanation& explanation) {
    return {&explanation.summary,   &explanation.whatIsIt,       &explanation.whyFlagged,
            &explanation.ifRemoved, &explanation.recreatedLater, &explanation.recommendation};
}

bool endsWithFullStop(const std::string& text) {
    return text.ends_with(".");
}

TEST(DevProfileExplanationTest, EveryTextIsTidyAndKeyedByItsProfileAndField) {
    const std::array<std::string, 6> fields{"summary",    "what_is_it",      "why_flagged",
                                            "if_removed", "recreated_later", "recommendation"};
    std::set<std::string> keys;
    for (const DevProfileID id : allCases<DevProfileID>()) {
        // The qualified name is needed because the new variable already hides the function of the
        // same name within its own initialiser.
        const DevProfileExplanation explanation = kelvane::explanation(id);
        const auto copies = fieldsOf(explanation);
        // Reset for each profile to show that its six texts differ from one another, while `keys`
        // gathers over all profiles.
        std::set<std::string> english;
        for (std::size_t index = 0; index < copies.size(); ++index) {
            const Copy& field = *copies[index];
            SCOPED_TRACE(std::string(rawValue(id)) + ": " + field.english);
            EXPECT_GE(field.english.size(), 28u);
            EXPECT_LE(field.english.size(), 157u);
            EXPECT_TRUE(endsWithFullStop(field.english));
            EXPECT_EQ(field.english.find('\n'), std::string::npos);
            EXPECT_NE(field.english.front(), ' ');
            // The JavaScript caches share their middle texts, and so their keys.
            const bool shared = field.key.starts_with("dev_profile.javascript_package.");
            // The middle part is the title key without its prefix. For dockerData,
            // "dev_profile.title.docker_runtime_data" leaves "docker_runtime_data", so the summary
            // key is "dev_profile.docker_runtime_data.explanation.summary".
            EXPECT_EQ(field.key, "dev_profile." +
                                     (shared ? std::string("javascript_package")
                                             : titleLocalizationKey(id).substr(
                                                   std::string_view("dev_profile.title.").size())) +
                                     ".explanation." + fields[index]);
            english.insert(field.english);
            keys.insert(field.key);
        }
        EXPECT_EQ(english.size(), copies.size());
    }
    // 27 profiles with 6 fields make 162 keys; three JavaScript caches sharing four of them take
    // away 8, which leaves 154.
    EXPECT_GT(keys.size(), 150u);
}

TEST(DevProfileExplanationTest, JavaScriptCachesShareTheirMiddleTexts) {
    const DevProfileExplanation npm = explanation(DevProfileID::npmCache);
    for (const DevProfileID id : {DevProfileID::pnpmCache, DevProfileID::yarnCache}) {
        const DevProfileExplanation other = explanation(id);
        EXPECT_EQ(other.whatIsIt, npm.whatIsIt);
        EXPECT_EQ(other.whyFlagged, npm.whyFlagged);
        EXPECT_EQ(other.ifRemoved, npm.ifRemoved);
        EXPECT_EQ(other.recreatedLater, npm.recreatedLater);
        // Only the first and last texts speak about the particular package manager, so these must
        // not be shared.
        EXPECT_NE(other.summary, npm.summary);
        EXPECT_NE(other.recommendation, npm.recommendation);
    }
    EXPECT_EQ(npm.whatIsIt.english,
              "This profile stores downloaded JavaScript packages and package-manager metadata.");
    EXPECT_EQ(explanation(DevProfileID::yarnCache), explanation(DevProfileID::yarnCache));
}

TEST(DevProfileExplanationTest, SixProfilesCanLoseDataForGood) {
    std::set<DevProfileID> partial;
    for (const DevProfileID id : allCases<DevProfileID>()) {
        const std::string& text = explanation(id).recreatedLater.english;
        // The opening words carry the meaning here, so rewording a text's first sentence can fail
        // this test even if the message stays the same.
        if (!text.starts_with("Yes.")) {
            partial.insert(id);
            // Comparing two booleans checks both directions: the archives must use the stronger
            // "Only partially." and no other profile may.
            EXPECT_EQ(text.starts_with("Only partially."), id == DevProfileID::xcodeArchives);
            EXPECT_TRUE(text.starts_with("Partially.") || text.starts_with("Only partially."));
        }
    }
    // Comparing whole sets also catches a profile that wrongly promises full recreation, which the
    // loop would simply pass over.
    EXPECT_EQ(partial, (std::set<DevProfileID>{
                           DevProfileID::xcodeArchives, DevProfileID::xcodeCoreSimulator,
                           DevProfileID::androidEmulatorArtifacts, DevProfileID::dockerData,
                           DevProfileID::colimaData, DevProfileID::podmanData}));
}

} // namespace
} // namespace kelvane
