/*
 * Checks how performPermissionRecoveryAction turns a step's mechanism, its recommended folder and
 * the workflow into a handler call, and what it answers. RecordingHandlers takes the place of the
 * app: each handler adds an entry to a list, and those that return a bool return a value the test
 * sets. The first test sends a table of steps through a fresh recorder for each row. The second
 * sets the answer to false, to tell the handlers whose answer is passed on from those that leave
 * the result at true.
 */
#include "Kelvane/App/PermissionRecoveryAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelvane {
namespace {

using Mechanism = PermissionGrantMechanism;
using Workflow = PermissionWorkflowContext;

/// Records which handler ran, with its folder, and answers `answer` where a handler answers.
struct RecordingHandlers {
    // Holds one entry for each handler call, in order. A folder follows the name after a colon,
    // and "-" stands for no folder.
    std::vector<std::string> calls;
    // Read when a handler runs, not when handlers() is called, because the lambdas reach it
    // through this.
    bool answer = true;

    // The handlers keep a pointer to this object, so it has to outlive them and stay where it is.
    PermissionRecoveryHandlers handlers() {
        // Makes a handler that takes nothing and returns nothing. The name is captured by value
        // because the parameter is gone once the outer lambda returns.
        const auto record = [this](std::string name) {
            return [this, name] { calls.push_back(name); };
        };
        // Does the same for handlers that are given a folder, so "/srv" is recorded as
        // "devCleanupFolder:/srv".
        const auto recordFolder = [this](std::string name) {
            return [this, name](const std::optional<std::string>& folder) {
                calls.push_back(name + ":" + folder.value_or("-"));
            };
        };
        // Designated initializers have to follow the order in which the fields are declared, so
        // these entries cannot be reordered freely.
        return {
            .home = "/home/ada",
            .requestHomeFolderAccess =
                [this] {
                    calls.push_back("homeAccess");
                    return answer;
                },
            .chooseCustomScanFolder =
                [this](const std::optional<std::string>& folder) {
                    calls.push_back("customScan:" + folder.value_or("-"));
                    return answer;
                },
            .chooseUninstallerFolder =
                [this](Workflow workflow, const std::optional<std::string>& folder) {
                    // The workflow is part of the entry because three workflows share this handler
                    // and could not be told apart otherwise.
                    calls.push_back("uninstaller:" + std::string(rawValue(workflow)) + ":" +
                                    folder.value_or("-"));
                },
            .requestDevCleanupFolderAccess = recordFolder("devCleanupFolder"),
            .chooseFolderForAccessDiagnostics = recordFolder("diagnosticsFolder"),
            .openAppManagement =
                [this] {
                    calls.push_back("appManagement");
                    return answer;
                },
            .openPrivacySecurity =
                [this] {
                    calls.push_back("privacy");
                    return answer;
                },
            .refreshInstalledAppInventory = record("inventory"),
            .refreshAppUninstaller = record("uninstaller"),
            .refreshAppUninstallAccess = record("uninstallAccess"),
            .refreshDevCleanupAccessAndProfiles = record("devCleanup"),
            .refreshPermissionDiagnostics = record("diagnostics"),
            .revealInFileManager =
                [this](const std::string& path) {
                    calls.push_back("reveal:" + path);
                    return answer;
                },
        };
    }
};

// Sets just the two fields that the table varies and leaves the rest at their defaults. Without a
// root the step has no recommended folder.
PermissionActionStep step(Mechanism mechanism, std::optional<std::string> root = std::nullopt) {
    PermissionActionStep result;
    result.mechanism = mechanism;
    result.recommendedRootPath = std::move(root);
    return result;
}

TEST(PermissionRecoveryActionTests, EachMechanismAndWorkflowReachesItsHandler) {
    struct Case {
        PermissionActionStep step;
        Workflow workflow;
        std::string call;
    };
    // For a scan, the home folder "/home/ada" or a folder above it, such as "/home" or "/", leads
    // to the home access request. Anything else goes to the custom folder picker: "/home/adam"
    // shares the text "/home/ada" but is another folder, so whole path components must be
    // compared. A step without a folder also goes to the picker. A re-check under scan or
    // permissionsReview ends in the same diagnostics refresh.
    const Case cases[] = {
        {step(Mechanism::chooseFolder, "/home"), Workflow::scan, "homeAccess"},
        {step(Mechanism::chooseFolder, "/home/ada"), Workflow::scan, "homeAccess"},
        {step(Mechanism::chooseFolder, "/"), Workflow::scan, "homeAccess"},
        {step(Mechanism::chooseFolder, "/home/ada/Projects"), Workflow::scan,
         "customScan:/home/ada/Projects"},
        {step(Mechanism::chooseFolder, "/home/adam"), Workflow::scan, "customScan:/home/adam"},
        {step(Mechanism::chooseFolder), Workflow::scan, "customScan:-"},
        {step(Mechanism::chooseFolder, "/Applications"), Workflow::appInventory,
         "uninstaller:appInventory:/Applications"},
        {step(Mechanism::chooseFolder, "/home/ada/Library"), Workflow::appUninstallApply,
         "uninstaller:appUninstallApply:/home/ada/Library"},
        {step(Mechanism::chooseFolder), Workflow::removedLeftovers,
         "uninstaller:removedLeftovers:-"},
        {step(Mechanism::chooseFolder, "/srv"), Workflow::devCleanup, "devCleanupFolder:/srv"},
        {step(Mechanism::chooseFolder, "/srv"), Workflow::permissionsReview,
         "diagnosticsFolder:/srv"},
        {step(Mechanism::appManagement), Workflow::appUninstallApply, "appManagement"},
        {step(Mechanism::fullDiskAccess), Workflow::scan, "privacy"},
        {step(Mechanism::recheck), Workflow::appInventory, "inventory"},
        {step(Mechanism::recheck), Workflow::appUninstallApply, "uninstaller"},
        {step(Mechanism::recheck), Workflow::removedLeftovers, "uninstallAccess"},
        {step(Mechanism::recheck), Workflow::devCleanup, "devCleanup"},
        {step(Mechanism::recheck), Workflow::scan, "diagnostics"},
        {step(Mechanism::recheck), Workflow::permissionsReview, "diagnostics"},
        {step(Mechanism::manualFallback, "/Applications/Tool.app"), Workflow::appUninstallApply,
         "reveal:/Applications/Tool.app"},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each row keeps earlier calls out. The comparison with a list of one
        // entry also fails if a second handler runs.
        RecordingHandlers recording;
        EXPECT_TRUE(performPermissionRecoveryAction(recording.handlers(), c.step, c.workflow));
        EXPECT_EQ(recording.calls, std::vector<std::string>{c.call}) << c.call;
    }
}

TEST(PermissionRecoveryActionTests, OpenersAndRevealAnswerWhetherTheyDidSomething) {
    RecordingHandlers failing;
    // Affects just the handlers that return a bool; the others have no answer to give.
    failing.answer = false;
    EXPECT_FALSE(performPermissionRecoveryAction(failing.handlers(), step(Mechanism::appManagement),
                                                 Workflow::appUninstallApply));
    EXPECT_FALSE(performPermissionRecoveryAction(
        failing.handlers(), step(Mechanism::manualFallback, "/gone"), Workflow::scan));
    // A manual step without a folder has nothing to show.
    RecordingHandlers recording;
    // This recorder answers true, so the false can come only from the missing folder. The empty
    // list below confirms that no handler was asked.
    EXPECT_FALSE(performPermissionRecoveryAction(recording.handlers(),
                                                 step(Mechanism::manualFallback), Workflow::scan));
    EXPECT_TRUE(recording.calls.empty());
    // The scan's pickers answer what the user did; the other folder steps and the re-checks
    // answer true even when the user cancels.
    EXPECT_FALSE(performPermissionRecoveryAction(failing.handlers(), step(Mechanism::chooseFolder),
                                                 Workflow::scan));
    // The handlers behind these five workflows return nothing, so the failing answer has no way
    // into the result.
    for (const Workflow workflow :
         {Workflow::appInventory, Workflow::appUninstallApply, Workflow::removedLeftovers,
          Workflow::devCleanup, Workflow::permissionsReview})
        EXPECT_TRUE(performPermissionRecoveryAction(failing.handlers(),
                                                    step(Mechanism::chooseFolder), workflow))
            << rawValue(workflow);
    EXPECT_TRUE(performPermissionRecoveryAction(failing.handlers(), step(Mechanism::recheck),
                                                Workflow::devCleanup));
}

} // namespace
} // namespace kelvane
