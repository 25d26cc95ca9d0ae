/*
 * Pins the two short texts that show a scan's progress: the status sentence with its counts and
 * sizes, and the label that is either a percentage or a word. Both are called directly with plain
 * values and the English lookup, so no scan runs.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/EnglishTexts.h"
#include "Kelvane/ScanPipeline/ScanProgressTexts.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>

namespace kelvane {
namespace {

using testing::englishLookup;

TEST(ScanningStatusMessage, AnEstimateBelowOneIsNoEstimate) {
    EXPECT_EQ(scanningStatusMessage(12'345, std::nullopt, 1'500'000, englishLookup),
              "Scanned 12,345 items · 1.5\u00a0MB discovered.");
    // An estimate of 0 reads like a missing one, so "3 / 0" never appears.
    EXPECT_EQ(scanningStatusMessage(3, 0, 0, englishLookup),
              "Scanned 3 items · Zero\u00a0KB discovered.");
    // An estimate of 1 is kept even though the 3 scanned items already exceed it: the two counts
    // are not reconciled.
    EXPECT_EQ(scanningStatusMessage(3, 1, 2'000, englishLookup),
              "Scanned 3 / 1 · 2\u00a0KB discovered.");
    EXPECT_EQ(scanningStatusMessage(1'000, 250'000, 1, englishLookup),
              "Scanned 1,000 / 250,000 · 1\u00a0byte discovered.");
}

TEST(ProgressLabel, RoundsHalvesAwayFromZeroAndFallsBackWithoutAFiniteFraction) {
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        bool isActive;
        std::optional<double> fraction;
        const char* label;
    };
    // 0.425 gives 42.5 and so 43%, where rounding halves to even would give 42%. Fractions outside
    // 0 to 1 are clamped: 1.7 shows 100% and -0.2 shows 0%. Infinities and NaN count as no
    // fraction, and then isActive picks LIVE or READY.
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
    // A failing case prints its fraction, with -1 standing for a missing one.
    for (const Case& expected : cases)
        EXPECT_EQ(progressLabel(expected.isActive, expected.fraction, englishLookup),
                  expected.label)
            << expected.fraction.value_or(-1);
}

} // namespace
} // namespace kelvane
