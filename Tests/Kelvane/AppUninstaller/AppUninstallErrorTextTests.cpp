/*
 * Checks which sentence a user reads when an item could not be removed, and which denied paths are
 * collected afterwards. The sentence depends on the error's reason, its path and a set of facts
 * about the user, the app and the build, so a table pairs each path with a small change to common
 * facts. One case needs a real receipt on disk and brings its own home folder. The second test
 * filters a mixed list of errors down to the denials that matter.
 */
#include "AppUninstallFixtures.h"
#include "Kelvane/AppUninstaller/AppUninstallErrorText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kelvane {
namespace {

using testing::uninstallUserHome;

// The message is one that no expected sentence contains, so a denial that merely passed it on
// would fail.
CleanupItemError denied(std::string path) {
    return {std::move(path), CleanupErrorReason::permissionDenied, "engine text", std::nullopt};
}

// The starting point for the table: an administrator, with folder labels available. Cases change
// what they need on their own copy.
AppUninstallErrorTextFacts facts(const std::string& homePath = uninstallUserHome) {
    AppUninstallErrorTextFacts facts;
    facts.homePath = homePath;
    facts.isCurrentUserAdmin = true;
    facts.targetAppName = "Writer";
    facts.permissionTargetAppName = "Kelvane";
    // Captures the home path by value because the function outlives this call, and its argument
    // may be a temporary. The return type is spelled out since the branches return string literals
    // and std::nullopt, from which no common type can be deduced.
    facts.applicationsFolderLabel =
        [homePath](const std::string& path) -> std::optional<std::string> {
        if (path.starts_with("/Applications/"))
            return "/Applications";
        // For the home /home/ada, /home/ada/Applications/Foo.app is labelled "~/Applications",
        // while a path under /home/ada/Library gets no label. The closing slash keeps out folders
        // whose names merely begin the same way.
        if (path.starts_with(homePath + "/Applications/"))
            return "~/Applications";
        return std::nullopt;
    };
    return facts;
}

TEST(AppUninstallErrorTextTests, EachRuleGivesItsSentence) {
    testing::TemporaryFolder folder;
    // A bundle with a store receipt under the home Applications folder is only reachable through
    // a real file, so that row uses a home made of the temporary folder.
    const std::string storeHome = folder.path();
    const std::string storeBundle = storeHome + "/Applications/Store.app";
    // The folders have to exist first, as opening a file for writing does not create them.
    std::filesystem::create_directories(storeBundle + "/Contents/_MASReceipt");
    // The temporary stream closes at the end of this statement, so the receipt is on disk before a
    // message is asked for.
    std::ofstream(storeBundle + "/Contents/_MASReceipt/receipt") << "r";

    struct Case {
        std::string name;
        std::string path;
        // Null means the common facts fit as they are. The loop tests for it, because calling an
        // empty std::function throws.
        std::function<void(AppUninstallErrorTextFacts&)> adjust;
        std::string expected;
        // Last and with a default, so that just the store receipt row has to name a home.
        std::string homePath = uninstallUserHome;
    };
    // Path and facts alone pick the sentence, as the reason is the same throughout.
    // Library/Containers leads to advice on re-checking access, while Library/Caches is put down
    // to the folder's owner or permissions. /Applications/Foo.app gives three different sentences,
    // depending on whether the user is no administrator, the app is running or the build is
    // direct.
    const std::vector<Case> cases{
        {"system protected", "/System/Applications/Chess.app", nullptr,
         "/System/Applications/Chess.app: this is a system app that the system protects. It "
         "cannot be removed by any application."},
        {"not an administrator", "/Applications/Foo.app",
         [](auto& f) { f.isCurrentUserAdmin = false; },
         "/Applications/Foo.app: your user account does not have administrator privileges. Apps "
         "in /Applications require an admin account to remove."},
        {"containers", "/home/ada/Library/Containers/com.foo", nullptr,
         "/home/ada/Library/Containers/com.foo: permission denied. Make sure the user account that "
         "runs Kelvane may write there, then return here, Re-check Access, and Retry Removal."},
        {"elsewhere", "/home/ada/Library/Caches/com.foo", nullptr,
         "/home/ada/Library/Caches/com.foo: permission denied. Your user account may not write "
         "there: the folder's owner or permissions decide. Change them or remove the item as its "
         "owner, then re-check access before retrying."},
        {"running", "/Applications/Foo.app", [](auto& f) { f.isTargetAppRunning = true; },
         "Writer is currently running. Quit the app and try again."},
        {"direct build", "/Applications/Foo.app", [](auto& f) { f.isDirectBuild = true; },
         "/Applications/Foo.app: permission denied. Click 'Delete with Administrator "
         "Privileges' below to remove this app."},
        {"store receipt", storeBundle, nullptr,
         storeBundle + ": this looks like an app store install. Kelvane already has folder "
                       "access to ~/Applications, but the system still denied in-app removal. "
                       "Delete the app manually in the file manager, then return to Kelvane to "
                       "clean any remaining leftovers.",
         storeHome},
        {"labelled folder", "/Applications/Foo.app/Contents", nullptr,
         "/Applications/Foo.app/Contents: the system still denied moving this app to the Trash "
         "even though Kelvane already has folder access to /Applications. Open it in the file "
         "manager and delete it manually. If the file manager asks for administrator approval, "
         "approve it, then return to Kelvane to clean leftovers."},
        {"no label", "/home/ada/Applications/Foo.app",
         [](auto& f) { f.applicationsFolderLabel = nullptr; },
         "/home/ada/Applications/Foo.app: permission denied. Make sure the user account that runs "
         "Kelvane may write there, or ask an administrator, then return here, Re-check Access, and "
         "Retry Removal. If the system shows an admin prompt, approve it."},
    };
    LocalizationLookup localization{"en_US", testing::noLocalizationTable};
    for (const Case& testCase : cases) {
        // Built anew for each row, so an adjustment can't leak into the next.
        AppUninstallErrorTextFacts caseFacts = facts(testCase.homePath);
        if (testCase.adjust)
            testCase.adjust(caseFacts);
        EXPECT_EQ(appUninstallErrorMessage(denied(testCase.path), caseFacts, localization),
                  testCase.expected)
            << testCase.name;
    }

    // A reason other than a denial keeps the error's own message, with no path put in front.
    const CleanupItemError busy{"/x", CleanupErrorReason::resourceBusy, "busy", std::nullopt};
    EXPECT_EQ(appUninstallErrorMessage(busy, facts(), localization), "busy");

    LocalizationLookup russian{"ru_RU"};
    AppUninstallErrorTextFacts direct = facts();
    direct.isDirectBuild = true;
    EXPECT_TRUE(appUninstallErrorMessage(denied("/Applications/Foo.app"), direct, russian)
                    .starts_with("/Applications/Foo.app: доступ запрещён"));
}

TEST(AppUninstallErrorTextTests, DeniedPathsAreThePrivacySensitiveDenialsUniqueAndSorted) {
    CleanupResult result;
    // Two of five entries remain. The Caches path is not privacy-sensitive, the busy app failed
    // for another reason, and the second A.app is a duplicate. The expected order is sorted, not
    // that of the input, where Containers came first.
    result.itemErrors = {denied("/home/ada/Library/Containers/b"),
                         denied("/Applications/A.app"),
                         denied("/home/ada/Library/Caches/c"),
                         {"/Applications/Busy.app", CleanupErrorReason::resourceBusy, "", {}},
                         denied("/Applications/A.app")};
    EXPECT_EQ(appUninstallPermissionDeniedPaths(result, uninstallUserHome),
              (std::vector<std::string>{"/Applications/A.app", "/home/ada/Library/Containers/b"}));
}

} // namespace
} // namespace kelvane
