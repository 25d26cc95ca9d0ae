/*
 * Checks the rules behind the choice of a scan source: how a stored string becomes a source, which
 * texts, tint and symbol each source has, and when the custom-path badge or a developer signal
 * applies. The functions take their input as arguments, so the tests need no view model. Lookups
 * built with the empty test table show the built-in English texts, while the plain Russian lookup
 * reads real translations. The last test covers the identity of feedback banners.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/ScanPipeline/HomeLauncherActionFeedback.h"
#include "Kelvane/ScanPipeline/HomeLauncherScanSources.h"

#include <gtest/gtest.h>

#include <array>

namespace kelvane {
namespace {

using Source = HomeLauncherScanSource;
using PathKind = CustomScanPathState::Kind;

// Two functions read the same stored value and differ in one case: a stored "system" stays system
// for the normal selection but becomes home on first run.
TEST(HomeLauncherScanSources, StoredSelectionParsesExactRawValuesOnly) {
    struct Case {
        std::optional<std::string_view> stored;
        Source selected;
        Source firstRun;
    };
    // The last three rows are near misses. Case is not folded and spaces are not trimmed, so
    // "Developer", "CUSTOM" and " custom" are unknown values and fall back to home, just as a
    // value that was not stored does.
    const std::array cases{
        Case{std::nullopt, Source::home, Source::home},
        Case{"home", Source::home, Source::home},
        Case{"developer", Source::developer, Source::developer},
        Case{"system", Source::system, Source::home},
        Case{"custom", Source::custom, Source::custom},
        Case{"", Source::home, Source::home},
        Case{"Developer", Source::home, Source::home},
        Case{"CUSTOM", Source::home, Source::home},
        Case{" custom", Source::home, Source::home},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.stored.value_or("<none>"));
        EXPECT_EQ(selectedScanSource(entry.stored), entry.selected);
        EXPECT_EQ(firstRunScanSource(entry.stored), entry.firstRun);
    }
    // The order matters as well as the members: the text test below pairs its expected rows with
    // this array by index.
    EXPECT_EQ(allHomeLauncherScanSources(),
              (std::array{Source::home, Source::developer, Source::system, Source::custom}));
}

TEST(HomeLauncherScanSources, TitlesSubtitlesAndHintsAreRussianForRussian) {
    struct Expected {
        const char* title;
        const char* subtitle;
        const char* hint;
    };
    LocalizationLookup english("en_US", testing::noLocalizationTable);
    const std::array<Expected, 4> englishTexts{{
        {"Home Folder", "Recommended default. Fast and safe first scan.", "/Users/ana"},
        {"Developer Folder", "Targets ~/Library/Developer for SDK and build caches.",
         "/Users/ana/Library/Developer"},
        {"System Volume", "Full root scan for advanced deep cleanup.", "/"},
        {"Custom Folder", "Pick any folder path using the file manager panel.",
         "Select in file manager"},
    }};
    // Position links each source to its row, so index 2 must be the system volume in both arrays.
    // A reordering of the sources would show up here as wrong texts.
    for (std::size_t index = 0; index < 4; ++index) {
        const Source source = allHomeLauncherScanSources()[index];
        SCOPED_TRACE(index);
        EXPECT_EQ(scanSourceTitle(source, english), englishTexts[index].title);
        EXPECT_EQ(scanSourceSubtitle(source, english), englishTexts[index].subtitle);
        EXPECT_EQ(scanSourcePathHint(source, "/Users/ana", english), englishTexts[index].hint);
    }

    LocalizationLookup russian("ru_RU");
    EXPECT_EQ(scanSourceTitle(Source::home, russian), "Домашняя папка");
    EXPECT_EQ(scanSourceTitle(Source::developer, russian), "Папка разработчика");
    EXPECT_EQ(scanSourceTitle(Source::system, russian), "Системный том");
    EXPECT_EQ(scanSourceTitle(Source::custom, russian), "Своя папка");
    EXPECT_EQ(scanSourcePathHint(Source::custom, "/Users/ana", russian),
              "Выберите в файловом менеджере");
    // Subtitles are only compared with the English ones, which catches an untranslated subtitle
    // without fixing its Russian wording.
    for (const Source source : allHomeLauncherScanSources())
        EXPECT_NE(scanSourceSubtitle(source, russian), scanSourceSubtitle(source, english));
}

// The developer hint is the home path plus "/Library/Developer", with a slash at the end of the
// home path dropped first. "/Users/ana/" therefore gives one slash at the join and not two.
TEST(HomeLauncherScanSources, DeveloperHintAppendsToTheGivenHomeWithoutTrailingSlash) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    EXPECT_EQ(scanSourcePathHint(Source::developer, "/Users/ana/", lookup),
              "/Users/ana/Library/Developer");
    // For the root the dropped slash leaves nothing, so the result starts with the single slash of
    // the suffix.
    EXPECT_EQ(scanSourcePathHint(Source::developer, "/", lookup), "/Library/Developer");
    EXPECT_EQ(scanSourcePathHint(Source::home, "/home/ana", lookup), "/home/ana");
}

TEST(HomeLauncherScanSources, TintsAndSymbols) {
    struct Case {
        Source source;
        std::array<float, 3> rgb;
        const char* symbol;
    };
    const std::array cases{
        Case{Source::home, {0.25F, 0.66F, 0.43F}, "house.fill"},
        Case{Source::developer, {0.21F, 0.52F, 0.92F}, "hammer.fill"},
        Case{Source::system, {0.91F, 0.57F, 0.24F}, "internaldrive.fill"},
        Case{Source::custom, {0.14F, 0.67F, 0.73F}, "folder.fill.badge.plus"},
    };
    for (const Case& entry : cases) {
        const QColor tint = scanSourceTint(entry.source);
        // QColor stores its channels as integers, so the expected colour goes through the same
        // float conversion. Comparing the raw floats with the stored channels could fail on
        // rounding.
        EXPECT_EQ(tint, QColor::fromRgbF(entry.rgb[0], entry.rgb[1], entry.rgb[2]));
        EXPECT_EQ(tint.alphaF(), 1.0F);
        EXPECT_EQ(scanSourceSystemImage(entry.source), entry.symbol);
    }
}

TEST(HomeLauncherScanSources, DeveloperSignalFromProfilesOrTheSessionRoot) {
    // Builds a session in which just the root path is set, because the signal looks at nothing
    // else here. It returns an optional so that it can be passed where std::nullopt also stands.
    const auto session = [](std::string root) {
        ScanSession value;
        value.rootPath = std::move(root);
        return std::optional(value);
    };
    // Detected profiles are enough by themselves: the signal holds without a session and with a
    // session rooted somewhere unrelated.
    EXPECT_TRUE(hasDeveloperSignal(true, std::nullopt));
    EXPECT_TRUE(hasDeveloperSignal(true, session("/Users/ana/Music")));
    EXPECT_TRUE(hasDeveloperSignal(false, session("/Users/ana/Library/Developer/Xcode")));
    EXPECT_TRUE(hasDeveloperSignal(false, session("/Users/ana/Library/Developer")));
    // Without profiles the root has to lie at or under Library/Developer. A folder merely named
    // Developer does not count, and the lower-case path shows that the comparison is
    // case-sensitive.
    EXPECT_FALSE(hasDeveloperSignal(false, session("/Users/ana/Developer")));
    EXPECT_FALSE(hasDeveloperSignal(false, session("/Users/ana/library/developer")));
    EXPECT_FALSE(hasDeveloperSignal(false, std::nullopt));
}

TEST(HomeLauncherScanSources, CustomPathBadgeOnlyWhileCustomIsStored) {
    // The language is Russian but the table is empty, so the badges come out in their English
    // fallback texts.
    LocalizationLookup lookup("ru_RU", testing::noLocalizationTable);
    const CustomScanPathState ready{PathKind::ready, "/data"};
    const CustomScanPathState missing{PathKind::unavailable, "/gone"};
    const CustomScanPathState none;
    EXPECT_EQ(customPathBadge("custom", ready, lookup), "Path Ready");
    EXPECT_EQ(customPathBadge("custom", missing, lookup), "Path Missing");
    EXPECT_EQ(customPathBadge("custom", none, lookup), "Path Required");
    // The badge depends on the stored selection first. A missing path gives no badge while home is
    // stored, and "Custom" is not the exact raw value, so it gives none either.
    EXPECT_EQ(customPathBadge("home", missing, lookup), std::nullopt);
    EXPECT_EQ(customPathBadge("Custom", missing, lookup), std::nullopt);
    EXPECT_EQ(customPathBadge(std::nullopt, none, lookup), std::nullopt);
}

TEST(HomeLauncherActionFeedback, EveryBannerGetsAFreshId) {
    const HomeLauncherActionFeedback first =
        makeActionFeedback(KLFeedbackTone::warning, "Folder selection cancelled", "Pick a folder.");
    const HomeLauncherActionFeedback second =
        makeActionFeedback(KLFeedbackTone::warning, "Folder selection cancelled", "Pick a folder.");
    // Both banners have equal tone, title and message, so the fresh id is what makes them unequal.
    // Code that compares banners can thus tell a repeated message from the one already shown.
    EXPECT_NE(first.id, second.id);
    EXPECT_NE(first, second);
    EXPECT_EQ(first.tone, KLFeedbackTone::warning);
    EXPECT_EQ(first.title, "Folder selection cancelled");
    EXPECT_EQ(first.message, "Pick a folder.");
}

} // namespace
} // namespace kelvane
