#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/SourceFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace kelvane {
namespace {

// The first text argument of every lookup the Reports slice and presenters make:
// `localizedString("reports.hero.eyebrow", …)`, `pluralText(lookup, "reports.…", …)`.
std::set<std::string> keysLookedUpByReports() {
    static const std::regex lookupCall(
        R"re(\b(?:localizedString|localized|text|refuse)\(\s*"([^"]*)")re"
        R"re(|\bpluralText\(\s*[\w.*>-]+,\s*"([^"]*)")re");
    std::set<std::string> keys;
    for (const auto& entry :
         std::filesystem::directory_iterator(testing::sourcesFolder() / "Kelvane" / "Reports")) {
        const std::string source = testing::fileText(entry.path());
        for (auto match = std::sregex_iterator(source.begin(), source.end(), lookupCall);
             match != std::sregex_iterator(); ++match)
            keys.insert((*match)[1].matched ? (*match)[1].str() : (*match)[2].str());
    }
    return keys;
}

TEST(ReportsRussianTexts, EveryKeyTheScreenLooksUpHasARussianText) {
    const std::set<std::string> keys = keysLookedUpByReports();
    // The scan finds the keys at all: the screen's title, a text of the slice, a plural text.
    ASSERT_TRUE(keys.contains("workspace.reports"));
    ASSERT_TRUE(keys.contains("reports.status.capturing"));
    ASSERT_TRUE(keys.contains("reports.timeline.status.count"));
    static const std::regex keyShape(R"([a-z_]+(\.[a-z0-9_]+)+)");
    const LocalizationTable russian = russianLocalizationTexts();
    for (const std::string& key : keys) {
        // An English sentence used as its own key has no place in the tables.
        EXPECT_TRUE(std::regex_match(key, keyShape)) << key;
        EXPECT_TRUE(russian.contains(key)) << key;
    }
}

// A Russian pattern that ICU cannot read would fall back to the English default.
TEST(ReportsRussianTexts, PluralTextsTakeTheRussianFormOfEachCount) {
    LocalizationLookup russian("ru_RU");
    for (const auto& [key, count, expected] : {
             std::tuple("reports.results.status.count", 1, "1 изменение"),
             std::tuple("reports.results.status.count", 3, "3 изменения"),
             std::tuple("reports.results.status.count", 5, "5 изменений"),
             std::tuple("reports.results.status.count", 21, "21 изменение"),
             std::tuple("reports.timeline.status.count", 2, "2 контрольные точки"),
             std::tuple("reports.timeline.status.count", 11, "11 контрольных точек"),
             std::tuple("reports.status.loaded_snapshots", 4, "Загружено: 4 снимка."),
             std::tuple("reports.duplicates.status.summary", 42, "42 группы"),
         })
        EXPECT_EQ(pluralText(russian, key, "english", count), expected) << key << " " << count;

    EXPECT_EQ(pluralText(russian, "reports.duplicates.location.subtitle", "english",
                         {{"groups", 1}, {"files", 25}}),
              "1 группа · 25 файлов");
    EXPECT_EQ(snapshotCapturedStatusText(russian, "Projects", 7),
              "Снимок создан: Projects (7 записей о занятом месте).");
    EXPECT_EQ(diffReadyStatusText(russian, 2, "+1 MB"),
              "Сравнение готово: 2 изменения, итог +1 MB.");
}

} // namespace
} // namespace kelvane
