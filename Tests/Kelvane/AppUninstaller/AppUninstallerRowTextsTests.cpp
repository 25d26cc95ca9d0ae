/*
 * Checks the wording that the uninstaller's app rows and leftover cards show, by calling the text
 * functions directly and comparing whole strings. One fixture supplies an en_US lookup and the
 * text object built on it, and the tests pass that object to the wording functions. Small builders
 * make plans out of candidates with a chosen risk, size and access, so that a card's status, total
 * and breakdown can be checked against the same plan. No files are touched, as the paths are only
 * strings.
 */
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/AppUninstaller/InstalledAppRowTexts.h"
#include "Kelvane/AppUninstaller/RemovedAppLeftoverCardTexts.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

#include <string>

namespace kelvane {
namespace {

class AppUninstallerRowTextsTests : public ::testing::Test {
protected:
    LocalizationLookup english{"en_US", kelvane::testing::noLocalizationTable};
    // Built from `english`, so it must stay declared after it: members are initialised in
    // declaration order.
    AppUninstallerText text{english};
};

// A split as shown: "_" stands for a no-break space, so that a line breaks only after a bullet.
std::string split(std::string shown) {
    std::string result;
    // Going byte by byte is fine for the UTF-8 bullet, since no byte of a multi-byte character
    // equals '_'. "App_2_MB" comes out with two no-break spaces, while the plain space after "•"
    // stays breakable.
    for (const char c : shown)
        result.append(c == '_' ? "\u00A0" : std::string(1, c));
    return result;
}

TEST_F(AppUninstallerRowTextsTests, TheDetailsLineJoinsIdentifierVersionAndSearchRoot) {
    InstalledAppRow row;
    row.bundleID = "com.example.tool";
    row.version = "2.1";
    row.sourceRootPath = "/Applications";
    EXPECT_EQ(installedAppDetailsText(row, text), "com.example.tool • Version 2.1 • /Applications");
    // An empty version and a missing one both drop out together with their bullet. A missing
    // bundle ID gets a placeholder instead.
    row.version = "";
    EXPECT_EQ(installedAppDetailsText(row, text), "com.example.tool • /Applications");
    row.bundleID.reset();
    row.version.reset();
    EXPECT_EQ(installedAppDetailsText(row, text), "Bundle ID unavailable • /Applications");
}

TEST_F(AppUninstallerRowTextsTests, TheBreakdownShowsDataFromOneByteOn) {
    EXPECT_EQ(installedAppSizeBreakdownText(2'000'000, 0, text), split("App_2_MB"));
    EXPECT_EQ(installedAppSizeBreakdownText(2'000'000, 1, text), split("App_2_MB_• Data_1_byte"));
    // A negative bundle size counts as nothing.
    EXPECT_EQ(installedAppSizeBreakdownText(-5, 0, text), split("App_Zero_KB"));
}

TEST_F(AppUninstallerRowTextsTests, CountsSortTitlesAndSizingProgressAreWordedForTheList) {
    EXPECT_EQ(inventoryCountText(1, text), "1 app");
    EXPECT_EQ(inventoryCountText(1200, text), "1,200 apps");
    EXPECT_EQ(appInventorySortTitle(AppInventorySort::nameAscending, text), "Name (A → Z)");
    EXPECT_EQ(appInventorySortTitle(AppInventorySort::sourceRootAscending, text), "Source root");
    // A total of zero is shown as 1, so the text never reads "0 / 0".
    EXPECT_EQ(inventorySizingProgressText(0, 0, text), "Sizing 0 / 1");
    EXPECT_EQ(inventorySizingProgressText(7, 20, text), "Sizing 7 / 20");
}

UninstallCandidate candidate(RiskLevel risk, std::int64_t bytes,
                             PermissionAccessStatus access = PermissionAccessStatus::accessible) {
    UninstallCandidate c;
    // The path is derived from the size, so two candidates of equal size share a path. The blocked
    // case below has two of size 0 and still expects "2 files".
    c.path = "/home/ada/Library/Caches/" + std::to_string(bytes);
    c.risk = risk;
    c.estimatedBytes = bytes;
    c.accessStatus = access;
    return c;
}

// The default source marks the plan as found by the scan; the badge test passes another one to get
// "Search".
AppUninstallPlan leftovers(std::vector<UninstallCandidate> candidates,
                           std::string source = std::string(removedAppScanSourceRoot)) {
    AppUninstallPlan plan;
    plan.app.displayName = "Gone";
    plan.app.bundlePath = "/Applications/Gone.app";
    plan.app.sourceRootPath = std::move(source);
    plan.candidates = std::move(candidates);
    return plan;
}

TEST_F(AppUninstallerRowTextsTests, LeftoverCardsSayStatusSizeAndBreakdown) {
    const auto blocked = PermissionAccessStatus::blocked;
    struct Case {
        const char* name;
        AppUninstallPlan plan;
        const char* meta;
        const char* size;
        std::string breakdown;
    };
    // Blocked outranks the other states in the meta line, and review outranks safe. Sizes add up,
    // 1000 + 2000 giving 3 KB, and negative ones count as zero. A zero total reads "Unknown" when
    // something is blocked. An empty plan is the odd one: its meta line says Blocked, but its
    // breakdown says Safe.
    const Case cases[] = {
        {"review only", leftovers({candidate(RiskLevel::caution, 3000)}),
         "1 file detected • Review", "3\u00a0KB", split("Review_3_KB")},
        {"safe and review",
         leftovers({candidate(RiskLevel::safe, 1000), candidate(RiskLevel::caution, 2000)}),
         "2 files detected • Review", "3\u00a0KB", split("Safe_1_KB_• Review_2_KB")},
        {"blocked, nothing measured",
         leftovers({candidate(RiskLevel::safe, 0, blocked), candidate(RiskLevel::dangerous, 0)}),
         "2 files detected • Blocked", "Unknown", split("Blocked_Unknown")},
        {"blocked, measured", leftovers({candidate(RiskLevel::safe, 4000, blocked)}),
         "1 file detected • Blocked", "4\u00a0KB", split("Blocked_4_KB")},
        {"no candidates", leftovers({}), "0 files detected • Blocked", "Zero\u00a0KB",
         split("Safe_Zero_KB")},
        {"negative sizes", leftovers({candidate(RiskLevel::safe, -50)}), "1 file detected • Safe",
         "Zero\u00a0KB", split("Safe_Zero_KB")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(removedAppLeftoverMetaText(c.plan, text), c.meta) << c.name;
        EXPECT_EQ(removedAppPlanSizeText(c.plan, text), c.size) << c.name;
        EXPECT_EQ(removedAppStatusBreakdownText(c.plan, text), c.breakdown) << c.name;
    }
}

TEST_F(AppUninstallerRowTextsTests, TheBadgeTellsScannedPlansFromSearchedOnes) {
    EXPECT_EQ(removedAppSourceBadgeText(leftovers({}), text), "Auto");
    EXPECT_EQ(removedAppSourceBadgeText(leftovers({}, "Removed app leftovers search"), text),
              "Search");
}

TEST_F(AppUninstallerRowTextsTests, ManualSearchNeedsANameOrABundleID) {
    EXPECT_FALSE(canSearchRemovedApp("", ""));
    // Whitespace alone, newlines and tabs included, counts as no input.
    EXPECT_FALSE(canSearchRemovedApp(" \n\t", "  "));
    EXPECT_TRUE(canSearchRemovedApp("", "com.example.gone"));
    EXPECT_TRUE(canSearchRemovedApp(" Gone ", ""));
}

} // namespace
} // namespace kelvane
