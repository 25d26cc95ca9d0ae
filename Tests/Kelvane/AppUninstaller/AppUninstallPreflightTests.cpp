/*
 * Checks the summary that the preflight step builds from an uninstall plan and the user's
 * selection: counts, a byte total and an ordered list of warnings. Small helpers build candidates
 * and plans from plain values, and the fixture hands them to makeAppUninstallPreflight together
 * with the acknowledgement, the last dry run and the running flag. The fixture reaches its
 * language through a pointer, so a test can switch languages between two calls. The closing test
 * calls the path and store receipt rules directly, without a plan.
 */
#include "AppUninstallFixtures.h"
#include "Kelvane/AppUninstaller/AppUninstallPreflight.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kelvane {
namespace {

using testing::uninstallUserHome;

// The defaults describe a safe, reachable candidate, so a test spells out only the property it is
// about. The category stays caches unless given, even for a Group Containers path, so the privacy
// count expected below follows from the path and not from the category.
UninstallCandidate
matchedCandidate(std::string path, RiskLevel risk = RiskLevel::safe,
                 PermissionAccessStatus access = PermissionAccessStatus::accessible,
                 std::int64_t bytes = 100,
                 UninstallCandidateCategory category = UninstallCandidateCategory::caches) {
    return {std::move(path), category, risk, 0.9, bytes, access, "name match"};
}

// The bundle is not added to the candidates by itself. A test that needs it in the plan lists it
// as a candidate and passes the same path as bundlePath.
AppUninstallPlan preflightPlanOf(std::vector<UninstallCandidate> candidates,
                                 std::string bundlePath = "/home/ada/Apps/Writer.app") {
    return {{"Writer", "com.example.writer", "1.0", std::move(bundlePath), 0, "/home/ada/Apps"},
            std::move(candidates),
            Date(0)};
}

class AppUninstallPreflightTests : public ::testing::Test {
protected:
    AppUninstallPreflight preflight(const AppUninstallPlan& plan,
                                    const std::vector<UninstallCandidate>& selected,
                                    bool acknowledged = false,
                                    const std::set<std::string>& lastDryRun = {},
                                    bool running = false) {
        return makeAppUninstallPreflight(
            {plan, selected, acknowledged, lastDryRun, running, uninstallUserHome}, *localization);
    }

    LocalizationLookup english{"en_US", testing::noLocalizationTable};
    LocalizationLookup russian{"ru_RU"};
    // preflight() dereferences this at the time of the call, so pointing it at russian changes
    // later results only. GoogleTest builds a new fixture object for each test, which puts the
    // language back to English.
    LocalizationLookup* localization = &english;
};

TEST_F(AppUninstallPreflightTests, CountsTheSelectionAndThePlanSeparately) {
    const UninstallCandidate safe = matchedCandidate("/home/ada/.cache/writer", RiskLevel::safe,
                                                     PermissionAccessStatus::accessible, 300);
    // The negative size must not lower the total: 300 and -50 are expected to give 300, not 250.
    const UninstallCandidate caution =
        matchedCandidate("/home/ada/Library/Group Containers/x", RiskLevel::caution,
                         PermissionAccessStatus::accessible, -50);
    // Three candidates stay unselected, so the numbers show which list is counted: the safe and
    // caution counts of 1 come from the selection, while one dangerous and two blocked come from
    // the plan.
    const AppUninstallPlan plan = preflightPlanOf({
        safe,
        caution,
        matchedCandidate("/d", RiskLevel::dangerous),
        matchedCandidate("/b1", RiskLevel::safe, PermissionAccessStatus::blocked),
        matchedCandidate("/b2", RiskLevel::safe, PermissionAccessStatus::blocked),
    });
    const AppUninstallPreflight result = preflight(plan, {safe, caution});
    EXPECT_EQ(result.selectedCount, 2);
    EXPECT_EQ(result.selectedBytes, 300);
    EXPECT_EQ(result.selectedSafeCount, 1);
    EXPECT_EQ(result.selectedCautionCount, 1);
    EXPECT_EQ(result.dangerousCount, 1);
    EXPECT_EQ(result.blockedCount, 2);
    EXPECT_EQ(result.missingCount, 0);
    EXPECT_EQ(result.privacySensitiveSelectedCount, 1);
    EXPECT_EQ(result.sipProtectedCount, 0);
    // The whole vector is compared, so the order of the warnings is fixed along with their text.
    // The single caution path yields three lines because nothing is acknowledged and the last dry
    // run is empty.
    EXPECT_EQ(result.warningMessages,
              (std::vector<std::string>{
                  "Selected caution paths: 1. Double-check these targets before apply.",
                  "Caution paths require explicit acknowledgement before apply.",
                  "Run dry run for the current caution selection before apply.",
                  "Dangerous candidates detected: 1. MVP keeps them read-only.",
                  "Unreachable paths: blocked 2 · missing 0. They will be skipped.",
                  "App bundles and containers selected: 1. Permanent delete is unavailable for "
                  "them.",
              }));
}

TEST_F(AppUninstallPreflightTests, WarningsFollowTheStateOfTheSelection) {
    const UninstallCandidate caution =
        matchedCandidate("/home/ada/.config/writer", RiskLevel::caution);
    const AppUninstallPlan plan = preflightPlanOf({caution});
    const std::string cautionSelected =
        "Selected caution paths: 1. Double-check these targets before apply.";

    // With the acknowledgement given and a last dry run holding exactly the selected path, two of
    // the three caution lines go away and only the count remains.
    EXPECT_EQ(preflight(plan, {caution}, true, {caution.path}).warningMessages,
              std::vector<std::string>{cautionSelected});
    // The caution candidate is still in the plan, but without being selected it produces no
    // caution line. The running notice comes ahead of the empty selection notice.
    EXPECT_EQ(preflight(plan, {}, false, {}, true).warningMessages,
              (std::vector<std::string>{
                  "Writer is currently running. It will be quit automatically before removal.",
                  "No selected candidates. Choose at least one accessible path.",
              }));

    const AppUninstallPlan systemApp =
        preflightPlanOf({matchedCandidate("/System/Applications/Chess.app", RiskLevel::safe,
                                          PermissionAccessStatus::accessible, 0,
                                          UninstallCandidateCategory::appBundle)},
                        "/System/Applications/Chess.app");
    // Nothing is selected, yet the protected count is 1, so protection is judged from the plan.
    // The notice about it has to come first in the list.
    const AppUninstallPreflight unselected = preflight(systemApp, {});
    EXPECT_EQ(unselected.sipProtectedCount, 1);
    EXPECT_EQ(unselected.warningMessages.front(),
              "This is a system app that the system protects. It cannot be removed.");
}

TEST_F(AppUninstallPreflightTests, StoreReceiptWarningIsGivenOnceInTheInterfaceLanguage) {
    testing::TemporaryFolder folder;
    const std::string bundle = folder.path() + "/Store.app";
    // The receipt lies under WrappedBundle here, while the rules test below uses Contents;
    // detection has to accept both layouts.
    std::filesystem::create_directories(bundle + "/WrappedBundle/_MASReceipt");
    std::ofstream(bundle + "/WrappedBundle/_MASReceipt/receipt") << "r";
    const UninstallCandidate bundleCandidate =
        matchedCandidate(bundle, RiskLevel::safe, PermissionAccessStatus::accessible, 10,
                         UninstallCandidateCategory::appBundle);
    const AppUninstallPlan plan = preflightPlanOf({bundleCandidate}, bundle);

    // The literal is exactly 40 characters long, matching the substr length; changing one means
    // changing the other.
    EXPECT_EQ(preflight(plan, {bundleCandidate}).warningMessages.back().substr(0, 40),
              "This app looks like an app store install");
    localization = &russian;
    const auto inRussian = preflight(plan, {bundleCandidate}).warningMessages;
    // Stops the test before inRussian[0] could be read from an empty vector, and proves that the
    // receipt warning is not repeated.
    ASSERT_EQ(inRussian.size(), 1u);
    EXPECT_TRUE(inRussian[0].starts_with("Похоже")) << inRussian[0];
}

TEST(AppUninstallPreflightRulesTests, PrivacySensitivePathsAndStoreReceipts) {
    EXPECT_TRUE(isPrivacySensitivePath("/Applications/Foo.app", uninstallUserHome));
    EXPECT_TRUE(isPrivacySensitivePath("/home/ada/Applications/Foo.app", uninstallUserHome));
    EXPECT_TRUE(isPrivacySensitivePath("/home/ada/Library/Containers/com.foo", uninstallUserHome));
    EXPECT_TRUE(
        isPrivacySensitivePath("/home/ada/Library/Group Containers/g.foo", uninstallUserHome));
    EXPECT_FALSE(isPrivacySensitivePath("/home/ada/Library/Caches/com.foo", uninstallUserHome));
    // The per-user Applications folder counts only below the home that is passed in, so another
    // user's folder does not match.
    EXPECT_FALSE(isPrivacySensitivePath("/home/bob/Applications/Foo.app", uninstallUserHome));

    testing::TemporaryFolder folder;
    const std::string withFolderOnly = folder.path() + "/Folder.app";
    std::filesystem::create_directories(withFolderOnly + "/Contents/_MASReceipt");
    // An empty _MASReceipt folder is not enough; the result turns true only once the receipt file
    // exists.
    EXPECT_FALSE(isMacAppStoreApp(withFolderOnly));
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the next check looks for it. That check also adds a trailing slash, which must not change
    // the answer.
    std::ofstream(withFolderOnly + "/Contents/_MASReceipt/receipt") << "r";
    EXPECT_TRUE(isMacAppStoreApp(withFolderOnly + "/"));
}

} // namespace
} // namespace kelvane
