/*
 * Checks the texts and buttons shown with the issues of a removal preview after the system refused
 * to remove an app. Tests start from one set of facts, change the few fields they are about, and
 * compare the resulting actions, count line, tip or hint. The main split is between direct builds,
 * which offer administrator removal, and other builds, which point to the file manager instead.
 */
#include "Kelvane/AppUninstaller/AppUninstallFixtures.h"
#include "Kelvane/AppUninstaller/AppUninstallPreviewIssuesTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerAccessTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using Kind = AppUninstallAccessActionKind;

/// A build in /Applications after the system refused to remove /Applications/Tool.app.
AppUninstallAccessFacts deniedTool(bool direct) {
    AppUninstallAccessFacts f;
    f.state = AppUninstallAccessState::needsConsent;
    f.home = testing::uninstallUserHome;
    f.currentAppBundlePath = "/Applications/Kelvane.app";
    f.isCurrentAppInApplicationsFolder = true;
    f.isDirectBuild = direct;
    f.hasPermissionDeniedPaths = true;
    f.hasErrorMessages = true;
    f.deniedAppBundlePathForFinder = "/Applications/Tool.app";
    return f;
}

// Reduces the actions to their kinds so that one comparison covers both which actions appear and
// their order. Titles and flags are checked separately where they matter.
std::vector<Kind> guidanceKinds(const std::vector<AppUninstallAccessAction>& actions) {
    std::vector<Kind> out;
    for (const AppUninstallAccessAction& action : actions)
        out.push_back(action.kind);
    return out;
}

class AppUninstallPreviewIssuesTextsTests : public ::testing::Test {
protected:
    // Members are initialised in declaration order, so both lookups have to stay above the text
    // objects constructed from them.
    LocalizationLookup english{"en_US", kelvane::testing::noLocalizationTable};
    LocalizationLookup russian{"ru_RU"};
    AppUninstallerText text{english};
    AppUninstallerText russianText{russian};
};

TEST_F(AppUninstallPreviewIssuesTextsTests, GuidanceOffersAdministratorRemovalOnlyInDirectBuilds) {
    const std::vector<AppUninstallAccessAction> store =
        accessGuidanceActions(deniedTool(false), text);
    EXPECT_EQ(guidanceKinds(store),
              (std::vector<Kind>{Kind::openAppManagement, Kind::recheck, Kind::copyDiagnostics,
                                 Kind::revealDeniedBundle}));
    EXPECT_EQ(store.back().title, "Show in Files");

    const std::vector<AppUninstallAccessAction> direct =
        accessGuidanceActions(deniedTool(true), text);
    // An ASSERT, so that front() is never called on an empty list. The five actions are one more
    // than in the store list above, and administrator removal leads them.
    ASSERT_EQ(direct.size(), 5u);
    EXPECT_EQ(direct.front().kind, Kind::deleteAsAdministrator);
    EXPECT_EQ(direct.front().title, "Delete with Administrator Privileges");
    EXPECT_TRUE(direct.front().isProminent);

    // Clearing the error messages and the denied bundle path leaves only the first two of the four
    // store actions. The refresh does not hide the re-check button but disables it.
    AppUninstallAccessFacts rechecking = deniedTool(false);
    rechecking.isRefreshing = true;
    rechecking.hasErrorMessages = false;
    rechecking.deniedAppBundlePathForFinder.reset();
    const std::vector<AppUninstallAccessAction> plain = accessGuidanceActions(rechecking, text);
    EXPECT_EQ(guidanceKinds(plain), (std::vector<Kind>{Kind::openAppManagement, Kind::recheck}));
    EXPECT_FALSE(plain[1].isEnabled);
}

TEST_F(AppUninstallPreviewIssuesTextsTests, GuidanceRevealsTheRunningCopyOrItsHost) {
    AppUninstallAccessFacts buildFolder = deniedTool(false);
    buildFolder.currentAppBundlePath = "/home/ada/src/build/Kelvane.app";
    buildFolder.isCurrentAppInApplicationsFolder = false;
    buildFolder.isAppOutsideApplicationsFolder = true;
    const std::vector<AppUninstallAccessAction> fromBuild =
        accessGuidanceActions(buildFolder, text);
    // Index 2 is where copyDiagnostics stood in the plain store list, so the reveal action has to
    // come directly after the re-check. Its title takes the last component of the running path.
    EXPECT_EQ(fromBuild[2].kind, Kind::revealRuntime);
    EXPECT_EQ(fromBuild[2].title, "Reveal Kelvane.app");

    AppUninstallAccessFacts terminal = deniedTool(false);
    terminal.currentAppBundlePath = "/home/ada/src/build/kelvane";
    // Naming a host is enough to switch the button: the title shows Terminal, although the path
    // still names the kelvane executable.
    terminal.hostApplicationName = "Terminal";
    const std::vector<AppUninstallAccessAction> fromTerminal =
        accessGuidanceActions(terminal, text);
    EXPECT_EQ(fromTerminal[2].kind, Kind::revealHost);
    EXPECT_EQ(fromTerminal[2].title, "Reveal Host (Terminal)");
}

TEST_F(AppUninstallPreviewIssuesTextsTests, TheCountLineAppearsAboveFourIssues) {
    // Collapsed, the list shows at most four issues: 6 becomes 4, while 2 stays 2. Expanding lifts
    // the limit.
    EXPECT_EQ(shownPreviewIssueCount(6, false), 4);
    EXPECT_EQ(shownPreviewIssueCount(6, true), 6);
    EXPECT_EQ(shownPreviewIssueCount(2, false), 2);
    // Four issues fit without expanding, so there is no line even when the flag is true. With six,
    // the line stays after expanding and reads 6 of 6.
    EXPECT_EQ(previewIssuesCountLine(4, true, text), std::nullopt);
    EXPECT_EQ(previewIssuesCountLine(6, true, text), "Showing 6 of 6 issues.");
    EXPECT_EQ(previewIssuesCountLine(6, false, text), "Showing 4 of 6 issues.");
    // The total gets the digit grouping of the en_US lookup.
    EXPECT_EQ(previewIssuesCountLine(1'200, false, text), "Showing 4 of 1,200 issues.");
}

TEST_F(AppUninstallPreviewIssuesTextsTests,
       TheFileManagerTipIsForBuildsWithoutAdministratorRemoval) {
    EXPECT_EQ(fileManagerRemovalTip(deniedTool(false), text),
              "Tip: drag the app to the Trash in the file manager — the system will ask for your "
              "administrator password if needed.");
    // The tip needs two things at once: a build that is not direct and a denied bundle path. Each
    // of these two checks takes away one of them.
    EXPECT_EQ(fileManagerRemovalTip(deniedTool(true), text), std::nullopt);
    AppUninstallAccessFacts nothingDenied = deniedTool(false);
    nothingDenied.deniedAppBundlePathForFinder.reset();
    EXPECT_EQ(fileManagerRemovalTip(nothingDenied, text), std::nullopt);
}

TEST_F(AppUninstallPreviewIssuesTextsTests, TheBroaderAccessHintShowsInTheInterfaceLanguage) {
    EXPECT_EQ(broaderAccessHint(deniedTool(false), text), std::nullopt);
    // The store facts alone give no hint; setting this one flag is what brings it up.
    AppUninstallAccessFacts store = deniedTool(false);
    store.showsBroaderAccessHint = true;
    const std::optional<AppUninstallBroaderAccessHint> hint = broaderAccessHint(store, text);
    // Stops here when there is no hint, because the lines below dereference the optional.
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->title, "Need broader system access?");
    EXPECT_EQ(hint->buttonTitle, "Learn about Direct build");
    EXPECT_NE(hint->explanation.find("runs inside a sandbox"), std::string::npos);
    EXPECT_EQ(broaderAccessHint(store, russianText)->buttonTitle, "Подробнее о сборке Direct");
}

} // namespace
} // namespace kelvane
