#include "DevProfiles/DevProfileExplanation.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

namespace kelvane {
namespace {

using Copy = DevProfileLocalizedCopy;

std::array<const Copy*, 6> fieldsOf(const DevProfileExplanation& explanation) {
    return {&explanation.summary,   &explanation.whatIsIt,       &explanation.whyFlagged,
            &explanation.ifRemoved, &explanation.recreatedLater, &explanation.recommendation};
}

std::vector<std::optional<std::string>> translations(const Copy& copy) {
    return {copy.german, copy.spanish, copy.french,           copy.japanese,
            copy.korean, copy.dutch,   copy.portugueseBrazil, copy.chineseSimplified};
}

bool endsWithFullStop(const std::string& text) {
    return text.ends_with(".") || text.ends_with("。");
}

TEST(DevProfileExplanationTest, EveryTextIsPresentTidyAndDistinctPerLanguage) {
    for (const DevProfileID id : allCases<DevProfileID>()) {
        const DevProfileExplanation explanation = kelvane::explanation(id);
        for (const Copy* field : fieldsOf(explanation)) {
            SCOPED_TRACE(std::string(rawValue(id)) + ": " + field->english);
            EXPECT_GE(field->english.size(), 28u);
            EXPECT_LE(field->english.size(), 157u);
            std::vector<std::string> texts = {field->english, field->russian};
            for (const auto& text : translations(*field))
                if (text)
                    texts.push_back(*text);
            for (const std::string& text : texts) {
                EXPECT_FALSE(text.empty());
                EXPECT_TRUE(endsWithFullStop(text)) << text;
                EXPECT_EQ(text.find('\n'), std::string::npos) << text;
                EXPECT_NE(text.front(), ' ');
            }
            EXPECT_EQ(std::set<std::string>(texts.begin(), texts.end()).size(), texts.size());
        }
    }
}

TEST(DevProfileExplanationTest, OnlyComposerLacksSomeTranslations) {
    for (const DevProfileID id : allCases<DevProfileID>()) {
        const DevProfileExplanation explanation = kelvane::explanation(id);
        const auto fields = fieldsOf(explanation);
        for (std::size_t index = 0; index < fields.size(); ++index) {
            const bool englishAndRussianOnly = id == DevProfileID::composerCache && index >= 4;
            for (const auto& text : translations(*fields[index]))
                EXPECT_EQ(text.has_value(), !englishAndRussianOnly)
                    << rawValue(id) << " field " << index;
        }
    }
}

TEST(DevProfileExplanationTest, ComposerInGermanMixesGermanAndEnglish) {
    const DevProfileExplanation composer = explanation(DevProfileID::composerCache);
    EXPECT_EQ(composer.whatIsIt.resolved("de"), *composer.whatIsIt.german);
    EXPECT_EQ(composer.ifRemoved.resolved("de"), *composer.ifRemoved.german);
    EXPECT_EQ(composer.recreatedLater.resolved("de"), "Yes. During future Composer operations.");
    EXPECT_EQ(composer.recommendation.resolved("de"),
              "Safe if you accept slower first dependency resolution after cleanup.");
    for (const Copy* field : fieldsOf(composer))
        EXPECT_EQ(field->resolved("ru"), field->russian);
}

TEST(DevProfileExplanationTest, JavaScriptCachesShareTheirMiddleTexts) {
    const DevProfileExplanation npm = explanation(DevProfileID::npmCache);
    for (const DevProfileID id : {DevProfileID::pnpmCache, DevProfileID::yarnCache}) {
        const DevProfileExplanation other = explanation(id);
        EXPECT_EQ(other.whatIsIt, npm.whatIsIt);
        EXPECT_EQ(other.whyFlagged, npm.whyFlagged);
        EXPECT_EQ(other.ifRemoved, npm.ifRemoved);
        EXPECT_EQ(other.recreatedLater, npm.recreatedLater);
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
        if (!text.starts_with("Yes.")) {
            partial.insert(id);
            EXPECT_EQ(text.starts_with("Only partially."), id == DevProfileID::xcodeArchives);
            EXPECT_TRUE(text.starts_with("Partially.") || text.starts_with("Only partially."));
        }
    }
    EXPECT_EQ(partial, (std::set<DevProfileID>{
                           DevProfileID::xcodeArchives, DevProfileID::xcodeCoreSimulator,
                           DevProfileID::androidEmulatorArtifacts, DevProfileID::dockerData,
                           DevProfileID::colimaData, DevProfileID::podmanData}));
}

} // namespace
} // namespace kelvane
