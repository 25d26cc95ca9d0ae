#include "Kelvane/Core/LocalizationTable.h"
#include "Kelvane/SourceFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

namespace kelvane {
namespace {

using testing::fileText;
using testing::sourcesFolder;

std::ptrdiff_t placeholderCount(const std::string& text) {
    static const std::regex placeholder(R"(%(\d+\$)?@)");
    return std::distance(std::sregex_iterator(text.begin(), text.end(), placeholder),
                         std::sregex_iterator());
}

// Keys that call sites give different English defaults on purpose: no table may hold them, or
// every site would read the same text.
const std::set<std::string> keysWithSeveralDefaults = {
    "app_uninstaller.additional_files.hide",
    "app_uninstaller.additional_files.show",
    "app_uninstaller.hero.badge.blocked",
    "app_uninstaller.hero.badge.ready",
    "app_uninstaller.hero.badge.recheck",
    "app_uninstaller.hero.badge.review",
    "app_uninstaller.hero.message.caution_selected",
    "app_uninstaller.hero.message.default",
    "app_uninstaller.hero.message.recheck_access",
    "app_uninstaller.hero.message.unavailable_only",
    "app_uninstaller.summary.can_remove_now",
    "app_uninstaller.summary.reference_size",
};

TEST(AppUninstallerRussianTexts, NoTableHoldsAKeyWithSeveralDefaults) {
    const LocalizationTable russian = russianLocalizationTexts();
    const LocalizationTable english = englishLocalizationTexts();
    for (const std::string& key : keysWithSeveralDefaults) {
        EXPECT_FALSE(russian.contains(key)) << key;
        EXPECT_FALSE(english.contains(key)) << key;
    }
}

// Every key the uninstaller looks up with an English default, in its screen and its engine,
// has a Russian text taking as many arguments. Crash-report breadcrumbs carry keys too, but
// nobody reads them on screen.
TEST(AppUninstallerRussianTexts, EveryKeyOfTheScreenHasOneWithItsArguments) {
    static const std::regex keyWithDefault(
        R"re("(app_uninstaller\.[a-z0-9_.]+)"\s*,\s*((?:"(?:[^"\\]|\\.)*"\s*)+))re");
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    const LocalizationTable russian = russianLocalizationTexts();
    int keys = 0;
    for (const char* folder : {"Kelvane/AppUninstaller", "AppUninstaller"}) {
        for (const auto& entry :
             std::filesystem::recursive_directory_iterator(sourcesFolder() / folder)) {
            const std::string source = fileText(entry.path());
            for (auto match = std::sregex_iterator(source.begin(), source.end(), keyWithDefault);
                 match != std::sregex_iterator(); ++match) {
                // A key of the statement that adds a breadcrumb.
                const std::string before = source.substr(0, match->position());
                const std::size_t breadcrumb = before.rfind("Breadcrumb");
                if (breadcrumb != std::string::npos &&
                    before.find(';', breadcrumb) == std::string::npos)
                    continue;
                const std::string key = (*match)[1];
                if (keysWithSeveralDefaults.contains(key))
                    continue;
                const std::string defaults = (*match)[2];
                std::string english;
                for (auto part = std::sregex_iterator(defaults.begin(), defaults.end(), literal);
                     part != std::sregex_iterator(); ++part)
                    english += (*part)[1];
                ++keys;
                const auto found = russian.find(key);
                ASSERT_NE(found, russian.end()) << key << " in " << entry.path().filename();
                if (!english.starts_with("{")) {
                    EXPECT_EQ(placeholderCount(std::string(found->second)),
                              placeholderCount(english))
                        << key;
                }
            }
        }
    }
    EXPECT_GT(keys, 150);
}

} // namespace
} // namespace kelvane
