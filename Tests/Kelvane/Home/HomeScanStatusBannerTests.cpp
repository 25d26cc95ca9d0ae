/*
 * Checks the banner that scanStatusBanner builds from a scan state, an optional session, an access
 * summary and a lookup: its tone, title, message and buttons. The tests make states inline and
 * completed sessions through sessionSkipping, whose fixed figures reappear in the expected
 * messages; actionsOf then reduces the buttons to their actions so a whole list is compared at
 * once. The English texts come from the fixture's lookup, which has no translation table, while
 * the last test makes its own Russian lookup. A separate check covers when the feedback is shown
 * at all.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Home/HomeScanStatusBanner.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using BannerAction = HomeScanStatusAction;
using Tone = KLFeedbackTone;

// Only the skipped count varies. The other figures are written out in the completed cases below as
// "48,213 items" and "12 GB", so a change here has to be made there too; 12'000'000'000 bytes read
// as 12 GB because sizes are counted in powers of ten.
ScanSession sessionSkipping(std::int64_t inaccessible) {
    ScanSession session;
    session.rootPath = "/home/user";
    session.stats = {.scannedItemsCount = 48'213,
                     .inaccessibleItemsCount = inaccessible,
                     .discoveredBytes = 12'000'000'000};
    return session;
}

// Keeps the order of the buttons, so a comparison fixes which come first as well as which are
// there.
std::vector<BannerAction> actionsOf(const HomeScanStatusBanner& banner) {
    std::vector<BannerAction> actions;
    for (const HomeScanStatusButton& button : banner.buttons)
        actions.push_back(button.action);
    return actions;
}

class HomeScanStatusBannerTests : public ::testing::Test {
protected:
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
};

TEST_F(HomeScanStatusBannerTests, TheFeedbackShowsOnlyWhileScanning) {
    // The progress values are the root path, the items scanned, the estimated total if there is
    // one, and the bytes discovered.
    const ScanState scanning{ScanState::Scanning{{"/home/user", 1, std::nullopt, 0}}};
    // Both conditions have to hold: the state is Scanning and the flag is true.
    EXPECT_TRUE(showsScanStatusFeedback(scanning, true));
    EXPECT_FALSE(showsScanStatusFeedback(scanning, false));
    // The flag stays true here, so it is the state alone that keeps the feedback hidden.
    for (const ScanState& other :
         {ScanState{}, ScanState{ScanState::Failed{"x"}},
          ScanState{ScanState::Cancelled{{"/home/user", 1, std::nullopt, 0}}},
          ScanState{ScanState::Completed{sessionSkipping(0)}}})
        EXPECT_FALSE(showsScanStatusFeedback(other, true));
}

TEST_F(HomeScanStatusBannerTests, EachStateHasItsToneTitleMessageAndButtons) {
    // A state other than Completed is given no session: the figures come from the progress inside
    // the state itself.
    const HomeScanStatusBanner scanning = scanStatusBanner(
        ScanState{ScanState::Scanning{{"/home/user", 1'200, 4'800, 3'200'000'000}}}, nullptr, {},
        lookup);
    EXPECT_EQ(scanning.tone, Tone::info);
    EXPECT_EQ(scanning.title, "Scan in progress");
    EXPECT_EQ(scanning.message, "Scanned 1,200 / 4,800 · 3.2\u00a0GB discovered.");
    EXPECT_EQ(actionsOf(scanning),
              (std::vector{BannerAction::cancel, BannerAction::openDiskAnalysis}));
    EXPECT_EQ(scanning.buttons[0].title, "Cancel");
    EXPECT_FALSE(scanning.buttons[0].prominent);
    EXPECT_EQ(scanning.buttons[1].title, "Open Disk Analysis");
    EXPECT_TRUE(scanning.buttons[1].prominent);

    // An estimate of 0 must not read as "1,200 / 0": the message falls back to the plain item
    // count. Zero bytes are spelled out as "Zero KB" rather than "0 KB".
    const HomeScanStatusBanner noEstimate = scanStatusBanner(
        ScanState{ScanState::Scanning{{"/home/user", 1'200, 0, 0}}}, nullptr, {}, lookup);
    EXPECT_EQ(noEstimate.message, "Scanned 1,200 items · Zero\u00a0KB discovered.");

    const HomeScanStatusBanner cancelled =
        scanStatusBanner(ScanState{ScanState::Cancelled{{"/home/user", 12'345, std::nullopt, 0}}},
                         nullptr, {}, lookup);
    EXPECT_EQ(cancelled.tone, Tone::warning);
    EXPECT_EQ(cancelled.title, "Scan cancelled");
    EXPECT_EQ(cancelled.message, "Stopped at 12,345 items. You can retry with the same source.");
    EXPECT_EQ(actionsOf(cancelled), std::vector{BannerAction::retry});
    EXPECT_TRUE(cancelled.buttons[0].prominent);

    // The reason inside Failed becomes the message unchanged, so whoever makes that state supplies
    // text ready for the user.
    const std::string failure = "Home Folder access is required before this scan can start.";
    const HomeScanStatusBanner failed =
        scanStatusBanner(ScanState{ScanState::Failed{failure}}, nullptr, {}, lookup);
    EXPECT_EQ(failed.tone, Tone::error);
    EXPECT_EQ(failed.title, "Scan failed");
    EXPECT_EQ(failed.message, failure);
    EXPECT_EQ(actionsOf(failed), (std::vector{BannerAction::retry, BannerAction::permissions}));
    EXPECT_EQ(failed.buttons[1].title, "Permissions");

    // A default ScanState is the idle one; it offers no action in the banner.
    const HomeScanStatusBanner idle = scanStatusBanner(ScanState{}, nullptr, {}, lookup);
    EXPECT_EQ(idle.tone, Tone::info);
    EXPECT_EQ(idle.title, "Ready to scan");
    EXPECT_TRUE(idle.buttons.empty());
}

// Each case varies only the skipped count and the access flags; the state and the items scanned
// stay the same.
TEST_F(HomeScanStatusBannerTests, CompletedToneTitleAndMessageFollowTheAccessSituation) {
    struct Case {
        const char* name;
        std::int64_t inaccessible;
        HomeDisplayedSessionAccess access;
        Tone tone;
        const char* title;
        const char* message;
    };
    // No skips give success. With 37 skips and no flag the tone is info, with
    // hasBlockedPathsAttention it is a warning, and with isSkippedAccessResolvedSinceScan it
    // returns to success. In that last case the message drops the figures and explains that a new
    // scan is optional.
    const std::array cases{
        Case{"nothing skipped",
             0,
             {},
             Tone::success,
             "Scan completed",
             "Scanned 48,213 items · 12\u00a0GB discovered · blocked 0."},
        Case{"skips, no permission needs attention",
             37,
             {},
             Tone::info,
             "Scan completed with a few skipped locations",
             "Scanned 48,213 items · 12\u00a0GB discovered · skipped 37 limited paths."},
        Case{"skips with blocked paths",
             1'234,
             {.hasBlockedPathsAttention = true},
             Tone::warning,
             "Completed with blocked paths",
             "Scanned 48,213 items · 12\u00a0GB discovered · blocked 1,234."},
        Case{"skips resolved since the scan",
             37,
             {.isSkippedAccessResolvedSinceScan = true},
             Tone::success,
             "Scan completed",
             "Permissions were already re-checked successfully after this scan. Start a fresh "
             "scan only if you want to recalculate the paths that were skipped earlier."},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // The same session goes in twice, inside the state and as the displayed session, and must
        // outlive the call because the second is passed by address.
        const ScanSession session = sessionSkipping(entry.inaccessible);
        const HomeScanStatusBanner banner = scanStatusBanner(
            ScanState{ScanState::Completed{session}}, &session, entry.access, lookup);
        EXPECT_EQ(banner.tone, entry.tone);
        EXPECT_EQ(banner.title, entry.title);
        EXPECT_EQ(banner.message, entry.message);
        EXPECT_EQ(actionsOf(banner), std::vector{BannerAction::openDiskMap});
        EXPECT_EQ(banner.buttons[0].title, "Open Disk Map");
    }
}

TEST_F(HomeScanStatusBannerTests, TheRussianInterfaceGetsTheRussianTexts) {
    // No table source is passed, so the lookup uses its default one, unlike the fixture's.
    LocalizationLookup russian("ru_RU");
    const ScanSession session = sessionSkipping(37);
    const HomeScanStatusBanner skipped =
        scanStatusBanner(ScanState{ScanState::Completed{session}}, &session, {}, russian);
    EXPECT_EQ(skipped.title, "Сканирование завершено, несколько мест пропущено");
    // Russian nouns change with the number: 37 takes "путей", where 1 would take "путь" and 2
    // "пути". Only this part is searched for, so the rest of the sentence can be reworded.
    EXPECT_NE(skipped.message.find("пропущено 37 путей"), std::string::npos);
}

} // namespace
} // namespace kelvane
