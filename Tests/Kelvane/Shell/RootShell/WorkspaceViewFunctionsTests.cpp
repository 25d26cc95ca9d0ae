/*
 * Checks the small functions and the icon cache that workspace views draw on: the buttons of a
 * coach mark, the scan status sentence, the progress label, and the icons looked up by file path.
 * The text functions receive the English lookup as an argument, so exact strings can be compared.
 * The cache tests pass in a source that records each path it is asked for, which shows whether an
 * icon came from the cache or was looked up again.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Shell/EnglishTexts.h"
#include "Kelvane/Shell/RootShell/FileIconCache.h"
#include "Kelvane/Shell/RootShell/WorkspaceViewFunctions.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace kelvane {
namespace {

using testing::englishLookup;

TEST(CoachMarkActionSet, NextWhenAnotherTipFollowsElseDone) {
    using Role = OnboardingCoachMarkActionRole;
    const OnboardingCoachMarkActionSet following = makeCoachMarkActionSet(true, englishLookup);
    // Next and done exclude each other, while skip and close are present in both sets. The
    // optional ones are asserted first because they are dereferenced below.
    ASSERT_TRUE(following.skip && following.next);
    EXPECT_FALSE(following.done);
    EXPECT_EQ(*following.skip, (OnboardingCoachMarkActionDescriptor{Role::skip, "Skip", true, false,
                                                                    std::nullopt, std::nullopt}));
    EXPECT_EQ(*following.next, (OnboardingCoachMarkActionDescriptor{Role::next, "Next", true, true,
                                                                    std::nullopt, std::nullopt}));
    EXPECT_EQ(following.close, (OnboardingCoachMarkActionDescriptor{
                                   Role::close, "Close", true, false, std::nullopt, std::nullopt}));

    const OnboardingCoachMarkActionSet last = makeCoachMarkActionSet(false, englishLookup);
    ASSERT_TRUE(last.skip && last.done);
    EXPECT_FALSE(last.next);
    EXPECT_EQ(*last.done, (OnboardingCoachMarkActionDescriptor{Role::done, "Done", true, true,
                                                               std::nullopt, std::nullopt}));
}

TEST(ScanningStatusMessage, AnEstimateBelowOneIsNoEstimate) {
    EXPECT_EQ(scanningStatusMessage(12'345, std::nullopt, 1'500'000, englishLookup),
              "Scanned 12,345 items · 1.5 MB discovered.");
    EXPECT_EQ(scanningStatusMessage(3, 0, 0, englishLookup),
              "Scanned 3 items · Zero KB discovered.");
    // The estimate is shown as given, even when it is lower than the number scanned: 3 of 1 is not
    // corrected. Only an estimate below one, such as the 0 above, switches to the wording with
    // "items".
    EXPECT_EQ(scanningStatusMessage(3, 1, 2'000, englishLookup),
              "Scanned 3 / 1 · 2 KB discovered.");
    EXPECT_EQ(scanningStatusMessage(1'000, 250'000, 1, englishLookup),
              "Scanned 1,000 / 250,000 · 1 byte discovered.");
}

TEST(ProgressLabel, RoundsHalvesAwayFromZeroAndFallsBackWithoutAFiniteFraction) {
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        bool isActive;
        std::optional<double> fraction;
        const char* label;
    };
    // The fraction is kept within 0 to 1 and then rounded: 0.425 is 42.5 % and becomes 43, 0.005
    // is 0.5 % and becomes 1, and 1.7 becomes 100. Infinity is not clamped to 100 or 0 but treated
    // like a missing fraction, so the label depends on whether the scan is active.
    const std::array cases{
        Case{true, 0.425, "43%"},
        Case{true, 1.7, "100%"},
        Case{true, -0.2, "0%"},
        Case{true, 0.995, "100%"},
        Case{true, 0.005, "1%"},
        Case{true, 0.004, "0%"},
        Case{false, 0.5, "50%"},
        Case{true, std::nullopt, "LIVE"},
        Case{false, std::nullopt, "READY"},
        Case{true, infinity, "LIVE"},
        Case{false, -infinity, "READY"},
        Case{false, std::numeric_limits<double>::quiet_NaN(), "READY"},
    };
    for (const Case& expected : cases)
        EXPECT_EQ(progressLabel(expected.isActive, expected.fraction, englishLookup),
                  expected.label)
            << expected.fraction.value_or(-1);
}

// Stands in for the real icon lookup. It holds the list by pointer, so the paths recorded by the
// source inside the cache arrive in the test's own vector, which must outlive the cache.
struct CountingSource {
    std::vector<QString>* asked;
    QIcon operator()(const QString& path) const {
        asked->push_back(path);
        return {};
    }
};

TEST(FileIconCache, StandardisedPathsShareOneEntry) {
    std::vector<QString> asked;
    FileIconCache cache(CountingSource{&asked});
    // The "." is dropped and "Tools/.." cancels out, leaving /Applications/Editor.app; the doubled
    // slash below collapses to the same path. The source is asked once although it returned a null
    // icon, so an empty result is cached as well.
    cache.icon("/Applications/./Tools/../Editor.app");
    cache.icon("/Applications/Editor.app");
    cache.icon("/Applications//Editor.app");
    EXPECT_EQ(asked, std::vector<QString>{"/Applications/Editor.app"});
    EXPECT_EQ(cache.count(), 1U);
}

TEST(FileIconCache, HoldsTheMostRecentlyUsedEntriesUpToItsLimit) {
    std::vector<QString> asked;
    FileIconCache cache(CountingSource{&asked});
    // Fills the cache exactly to its limit of 256 entries, /apps/0 being the oldest.
    for (int index = 0; index < 256; ++index)
        cache.icon(QStringLiteral("/apps/%1").arg(index));
    EXPECT_EQ(cache.count(), 256U);
    cache.icon("/apps/0"); // now the most recent: /apps/1 is the oldest
    // The 257th path pushes out one entry. Because /apps/0 was just used again, it is /apps/1 that
    // goes.
    cache.icon("/apps/256");
    EXPECT_EQ(cache.count(), 256U);
    asked.clear();
    cache.icon("/apps/0");
    EXPECT_TRUE(asked.empty());
    // Asking for the evicted path calls the source again and pushes out another entry, so the
    // count stays at 256.
    cache.icon("/apps/1");
    EXPECT_EQ(asked, std::vector<QString>{"/apps/1"});
    EXPECT_EQ(cache.count(), 256U);
}

TEST(FileIconCache, ThemeNamesEndInTheGenericFileIcon) {
    // The names run from the most specific to the generic one, so a theme without an image-png
    // icon can still supply the last. Neither path exists, so the name alone must be enough.
    const QStringList png = fileIconThemeNames("/nowhere/picture.png");
    EXPECT_EQ(png.first(), "image-png");
    EXPECT_EQ(png.last(), "text-x-generic");
    const QStringList unknown = fileIconThemeNames("/nowhere/no-such-file");
    EXPECT_EQ(unknown.last(), "text-x-generic");
    // For a file of unknown type the generic name may already come from the type itself; it must
    // not be listed a second time.
    EXPECT_EQ(unknown.count("text-x-generic"), 1);
}

} // namespace
} // namespace kelvane
