/*
 * Checks how permission steps and plans become button titles, panel messages and choices of which
 * step or panel to show. Most tests build a small plan from folder steps and pass it, with a mode,
 * home path or access state, to a free function. The fixture holds an English and a Russian text
 * object, so the same step can be worded in both languages.
 */
#include "Kelvane/AppUninstaller/AppUninstallFixtures.h"
#include "Kelvane/AppUninstaller/AppUninstallerPermissionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using Mechanism = PermissionGrantMechanism;
using Workflow = PermissionWorkflowContext;
using Mode = AppUninstallTargetMode;
using testing::uninstallUserHome;

// Builds a folder-choosing step. A null root means no folder is recommended, and the label "Grant"
// shows up in a title only when the folder's own name is not used.
PermissionActionStep folderStep(std::optional<std::string> root, bool blocking = true) {
    PermissionActionStep step;
    step.mechanism = Mechanism::chooseFolder;
    step.recommendedRootPath = std::move(root);
    step.ctaLabel = "Grant";
    step.isBlockingCurrentAction = blocking;
    return step;
}

class AppUninstallerPermissionTextsTests : public ::testing::Test {
protected:
    // Members are constructed in declaration order, so both lookups must stay above the text
    // objects built from them.
    LocalizationLookup english{"en_US", kelvane::testing::noLocalizationTable};
    LocalizationLookup russian{"ru_RU"};
    AppUninstallerText text{english};
    AppUninstallerText russianText{russian};
};

TEST_F(AppUninstallerPermissionTextsTests, HomePathsAreAbbreviatedAfterStandardising) {
    const std::string& home = uninstallUserHome;
    EXPECT_EQ(abbreviatedHomePath(home, home), "~");
    EXPECT_EQ(abbreviatedHomePath(home + "/", home), "~");
    EXPECT_EQ(abbreviatedHomePath(home + "/Applications", home), "~/Applications");
    // Dot components are resolved before the home prefix is compared: "/./" disappears and
    // "Library/.." cancels out, leaving Library/Caches under home.
    EXPECT_EQ(abbreviatedHomePath(home + "/./Library/../Library/Caches", home), "~/Library/Caches");
    // The path begins with the same characters as home but names a sibling directory, so the
    // prefix may match only at a component boundary.
    EXPECT_EQ(abbreviatedHomePath(home + "2/Library", home), home + "2/Library");
    // A path outside home stays absolute but still loses its trailing slashes.
    EXPECT_EQ(abbreviatedHomePath("/Applications//", home), "/Applications");
}

TEST_F(AppUninstallerPermissionTextsTests, AFolderStepIsTitledWithItsAbbreviatedFolder) {
    PermissionActionStep step = folderStep(uninstallUserHome + "/Applications");
    EXPECT_EQ(permissionStepButtonTitle(step, true, uninstallUserHome, text),
              "Choose ~/Applications");
    EXPECT_EQ(permissionStepButtonTitle(step, true, uninstallUserHome, russianText),
              "Выбрать ~/Applications");
    // Without a secondary mechanism or label the secondary title is the primary one.
    EXPECT_EQ(permissionStepButtonTitle(step, false, uninstallUserHome, text),
              "Choose ~/Applications");

    // The recommended root is still set here, yet the title becomes the plain label: only a
    // folder-choosing step is titled by its folder.
    step.mechanism = Mechanism::appManagement;
    EXPECT_EQ(permissionStepButtonTitle(step, true, uninstallUserHome, text), "Grant");
    step.secondaryMechanism = Mechanism::recheck;
    step.secondaryCTALabel = "Re-check";
    EXPECT_EQ(permissionStepButtonTitle(step, false, uninstallUserHome, text), "Re-check");
    // With no root there is nothing to name, so even a folder step falls back to its label.
    EXPECT_EQ(permissionStepButtonTitle(folderStep(std::nullopt), true, uninstallUserHome, text),
              "Grant");
    EXPECT_EQ(permissionStepButtonTitle(folderStep("/opt/Apps"), true, uninstallUserHome, text),
              "Choose /opt/Apps");
}

TEST_F(AppUninstallerPermissionTextsTests, TheSecondaryStepSwapsInItsMechanismAndLabel) {
    PermissionActionStep step = folderStep("/Applications");
    // A step without a secondary mechanism yields no secondary step at all, rather than a copy of
    // itself.
    EXPECT_FALSE(secondaryPermissionStep(step));
    step.secondaryMechanism = Mechanism::recheck;
    const auto secondary = secondaryPermissionStep(step);
    ASSERT_TRUE(secondary);
    EXPECT_EQ(secondary->mechanism, Mechanism::recheck);
    // No secondary label was set, so the primary one carries over.
    EXPECT_EQ(secondary->ctaLabel, "Grant");
    // The derived step drops its own secondary mechanism, so asking it for a further secondary
    // step yields nothing.
    EXPECT_FALSE(secondary->secondaryMechanism);
    EXPECT_EQ(secondary->recommendedRootPath, step.recommendedRootPath);
}

TEST_F(AppUninstallerPermissionTextsTests, BlockingStepsAndWorkflowsFollowThePlanAndMode) {
    // Left at the default, this step is blocking, while the folder step placed before it in the
    // plan is not. The lookup therefore has to pass over the first step to reach this one.
    PermissionActionStep manual = folderStep(std::nullopt);
    manual.mechanism = Mechanism::manualFallback;
    const PermissionActionPlan removal{Workflow::appUninstallApply,
                                       {folderStep("/Applications", false), manual}};
    // Manual-fallback steps are not skipped.
    EXPECT_EQ(blockingPermissionStep(removal)->mechanism, Mechanism::manualFallback);
    EXPECT_FALSE(blockingPermissionStep(std::nullopt));
    // A plan's own workflow outranks the mode: this removal plan keeps its context in leftovers
    // mode. The mode decides only when there is no plan, as the next two checks show.
    EXPECT_EQ(permissionWorkflowContext(removal, Mode::removedAppLeftovers),
              Workflow::appUninstallApply);
    EXPECT_EQ(permissionWorkflowContext(std::nullopt, Mode::removedAppLeftovers),
              Workflow::removedLeftovers);
    EXPECT_EQ(permissionWorkflowContext(std::nullopt, Mode::installedApp),
              Workflow::appUninstallApply);

    EXPECT_TRUE(installedAccessStep(removal));
    // The same blocking step as before, but in a leftovers plan, so it is the workflow that rules
    // it out.
    EXPECT_FALSE(installedAccessStep(PermissionActionPlan{Workflow::removedLeftovers, {manual}}));
    // The removed-app scan button takes over only a folder step.
    EXPECT_FALSE(removedScanStep(removal, Mode::removedAppLeftovers));
    const PermissionActionPlan library{Workflow::removedLeftovers, {folderStep("/x")}};
    EXPECT_TRUE(removedScanStep(library, Mode::removedAppLeftovers));
    // The plan is unchanged from the check above; switching to installed-app mode alone withdraws
    // the step from the scan button.
    EXPECT_FALSE(removedScanStep(library, Mode::installedApp));
}

TEST_F(AppUninstallerPermissionTextsTests, TheBannerCarriesARemovalPlanUntilAccessIsReady) {
    // Both plans have no steps, so the panel's visibility here is decided by the workflow and the
    // access state alone.
    const PermissionActionPlan removal{Workflow::appUninstallApply, {}};
    const PermissionActionPlan leftovers{Workflow::removedLeftovers, {}};
    // A removal plan stays out of the panel until access is ready, whereas the leftovers plan
    // below is shown even while consent is missing.
    EXPECT_FALSE(showsPermissionPanel(removal, AppUninstallAccessState::needsConsent));
    EXPECT_TRUE(showsPermissionPanel(removal, AppUninstallAccessState::ready));
    EXPECT_TRUE(showsPermissionPanel(leftovers, AppUninstallAccessState::needsConsent));
    EXPECT_FALSE(showsPermissionPanel(std::nullopt, AppUninstallAccessState::ready));
}

TEST_F(AppUninstallerPermissionTextsTests, ThePanelMessageNamesTheFoldersStillToChoose) {
    const std::string apps = "/Applications";
    const std::string homeApps = uninstallUserHome + "/Applications";
    // The trailing slash is deliberate input: the message must recognise the Library folder
    // written this way.
    const std::string library = uninstallUserHome + "/Library/";
    struct Case {
        std::vector<std::string> roots;
        const char* startsWith;
    };
    // The wording depends on which of the three folders are still needed. The third and fifth rows
    // share a long opening and part only at "and" versus "such as", so their prefixes must run
    // that far to tell the two messages apart.
    const Case cases[] = {
        {{apps, homeApps, library}, "Finish the access steps below in order"},
        {{library, apps}, "Finish the permission steps in order below"},
        {{homeApps, library},
         "Kelvane can already work with the selected bundle, but it still "
         "needs ~/Applications to discover user-installed bundles and"},
        {{library}, "Kelvane can already see the app bundle"},
        {{apps, homeApps},
         "Kelvane can already work with the selected bundle, but it still "
         "needs ~/Applications to discover user-installed bundles such as"},
        {{apps}, "The app is listed, but sandboxed removal"},
        {{}, "Use the next step below before retrying removal"},
    };
    for (const Case& c : cases) {
        PermissionActionPlan plan{Workflow::appUninstallApply, {}};
        for (const std::string& root : c.roots)
            plan.steps.push_back(folderStep(root));
        EXPECT_TRUE(permissionPanelMessage(plan, Mode::installedApp, uninstallUserHome, text)
                        .starts_with(c.startsWith))
            << c.startsWith;
    }
    // The leftovers workflow decides the message even though the mode passed in is installed apps.
    const PermissionActionPlan removed{Workflow::removedLeftovers, {folderStep(library)}};
    EXPECT_TRUE(permissionPanelMessage(removed, Mode::installedApp, uninstallUserHome, text)
                    .starts_with("The app bundle is already handled."));
    // In installed-app mode a plan asking for this folder alone says that the app is listed; in
    // leftovers mode the same steps get the general message.
    const PermissionActionPlan inRemovedMode{Workflow::appUninstallApply, {folderStep(apps)}};
    EXPECT_TRUE(
        permissionPanelMessage(inRemovedMode, Mode::removedAppLeftovers, uninstallUserHome, text)
            .starts_with("Use the next step below"));
    EXPECT_EQ(permissionPanelTitle(russianText), "Следующий шаг по доступу");
    EXPECT_EQ(sizeUnavailableText(text), "size unavailable");
    EXPECT_EQ(sizeUnavailableText(russianText), "размер недоступен");
}

} // namespace
} // namespace kelvane
