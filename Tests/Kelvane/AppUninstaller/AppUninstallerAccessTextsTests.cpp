/*
 * Checks what the access banner and the troubleshooting section say and offer in the different
 * states of app removal access. Builder functions produce facts for common situations, such as a
 * denied bundle, a developer run or a partial removal, and the tests adjust copies of them. The
 * text functions turn those facts into titles, messages, recovery lines and buttons, mostly
 * compared through tables of facts and expected results. Since several conditions can hold at
 * once, many rows exist to pin down which one wins. Selected rows are repeated in Russian to
 * separate translated text from text carried in the facts.
 */
#include "Kelvane/AppUninstaller/AppUninstallFixtures.h"
#include "Kelvane/AppUninstaller/AppUninstallerAccessTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using State = AppUninstallAccessState;
using Kind = AppUninstallAccessActionKind;
using Mechanism = PermissionGrantMechanism;
using Mode = AppUninstallTargetMode;
using testing::uninstallUserHome;

// Stands in the facts as ready-made lines. The tests expect them back unchanged, so their wording
// only has to be recognisable.
const std::vector<std::string> appManagementLines{"1. Open the app's folder in the file manager.",
                                                  "2. …", "3. Return to Kelvane.",
                                                  "4. Click Re-check Access.", "5. Retry Removal."};

// Builds a step with the neutral label "Primary", so an expected text shows whether a title was
// taken from the step or derived from its folder.
PermissionActionStep step(Mechanism mechanism, std::optional<std::string> root = std::nullopt,
                          std::optional<Mechanism> secondary = std::nullopt) {
    PermissionActionStep s;
    s.mechanism = mechanism;
    s.recommendedRootPath = std::move(root);
    s.ctaLabel = "Primary";
    s.secondaryMechanism = secondary;
    // The secondary label is set only along with a secondary mechanism. Tests that later remove
    // the mechanism decide for themselves whether to clear the label too.
    if (secondary)
        s.secondaryCTALabel = "Re-check";
    s.isBlockingCurrentAction = true;
    return s;
}

/// A packaged bundle run from /Applications, access being checked.
AppUninstallAccessFacts facts(State state = State::checking) {
    AppUninstallAccessFacts f;
    f.state = state;
    f.home = uninstallUserHome;
    f.currentAppBundlePath = "/Applications/Kelvane.app";
    f.isCurrentAppInApplicationsFolder = true;
    f.permissionTargetAppName = "Kelvane";
    f.appManagementRuntimeHint = "Kelvane has the access of the user account that runs it.";
    f.appManagementRecoverySteps = appManagementLines;
    return f;
}

// Describes a removal the system refused although Kelvane already had access to the folder. The
// label is the folder name as shown to the user, such as ~/Applications, and is passed separately
// from the full path.
AppUninstallAccessFacts deniedBundle(std::string path, std::string label) {
    AppUninstallAccessFacts f = facts(State::needsConsent);
    f.deniedApplicationBundlePath = std::move(path);
    f.deniedApplicationsFolderLabel = std::move(label);
    f.hasPermissionDeniedPaths = true;
    // Reads the path back from the facts, because the path parameter has already been moved from.
    f.blockingStep =
        step(Mechanism::manualFallback, f.deniedApplicationBundlePath, Mechanism::recheck);
    f.blockingStep->ctaLabel = "Show in Files";
    return f;
}

// Models a bare executable in a build folder, started with or without a known host application.
// Passing std::nullopt makes it count as outside Applications; passing "Terminal" does not.
AppUninstallAccessFacts developerRun(std::optional<std::string> host) {
    AppUninstallAccessFacts f = facts(State::needsConsent);
    f.currentAppBundlePath = "/home/ada/src/build/kelvane";
    f.isCurrentAppInApplicationsFolder = false;
    f.hostApplicationName = std::move(host);
    // Outside only when no host application stands in for the executable.
    f.isAppOutsideApplicationsFolder = !f.hostApplicationName;
    f.appManagementRuntimeHint = "Kelvane is running as a developer executable.";
    return f;
}

// The app is gone and count leftovers remain. The fixed size of 2,500,000 bytes appears as 2.5 MB
// in the messages, unless a test marks the plan size as blocked.
AppUninstallAccessFacts partial(std::int64_t count) {
    AppUninstallAccessFacts f = facts(State::partialSuccess);
    f.partialSuccess = AppUninstallPartialSuccessState{"Tool", count, 2'500'000};
    return f;
}

// Pairs kind and title so that a mismatch in either, or in the order, fails one comparison.
// Enabled, prominent and lock flags are not part of it and need their own checks.
std::vector<std::pair<Kind, std::string>>
described(const std::vector<AppUninstallAccessAction>& a) {
    std::vector<std::pair<Kind, std::string>> out;
    for (const AppUninstallAccessAction& action : a)
        out.emplace_back(action.kind, action.title);
    return out;
}

class AppUninstallerAccessTextsTests : public ::testing::Test {
protected:
    // The lookups are declared first because the text objects below are constructed from them, and
    // members are initialised in declaration order.
    LocalizationLookup english{"en_US", kelvane::testing::noLocalizationTable};
    LocalizationLookup russian{"ru_RU"};
    AppUninstallerText text{english};
    AppUninstallerText russianText{russian};
};

TEST_F(AppUninstallerAccessTextsTests, TheToneAndTitleFollowTheAccessState) {
    struct Case {
        AppUninstallAccessFacts facts;
        bool warning;
        std::string title;
    };
    // The denied bundle and the plain needsConsent row share the same state but expect different
    // titles: the tone depends on the state alone, while the title also looks at the denied
    // bundle.
    const std::vector<Case> cases{
        {facts(State::idle), false, "Checking access for app removal"},
        {facts(State::checking), false, "Checking access for app removal"},
        {deniedBundle("/Applications/Example.app", "/Applications"), true,
         "The system still blocked app removal"},
        {facts(State::needsConsent), true, "Protected files still need write access"},
        {facts(State::returnedFromSettings), true, "Return here and re-check access"},
        {facts(State::retryReady), true, "Access refreshed. Retry the removal flow"},
        {partial(2), true, "The app bundle moved, but leftovers remain"},
    };
    for (const Case& c : cases) {
        // The title is streamed into the failure message because the loop would otherwise not tell
        // which row failed.
        EXPECT_EQ(isAccessBannerWarning(c.facts.state), c.warning) << c.title;
        EXPECT_EQ(accessBannerTitle(c.facts, text), c.title);
    }
    EXPECT_EQ(
        accessBannerTitle(deniedBundle("/Applications/Example.app", "/Applications"), russianText),
        "Система всё ещё блокирует удаление приложения");
}

TEST_F(AppUninstallerAccessTextsTests, TheMessageIsTheFirstRowThatMatches) {
    // Runs from Downloads with no denied bundle, so the runtime hint carried in the facts replaces
    // the general App Management text.
    AppUninstallAccessFacts outside = facts(State::needsConsent);
    outside.currentAppBundlePath = "/home/ada/Downloads/Kelvane.app";
    outside.isCurrentAppInApplicationsFolder = false;
    outside.appManagementRuntimeHint = "Not running from Applications.";
    // Has a denied path and a blocking step but no folder label. The denial message names that
    // folder, so it cannot be used without the label.
    AppUninstallAccessFacts unlabelled = deniedBundle("/Applications/Example.app", "");
    unlabelled.deniedApplicationsFolderLabel.reset();
    // Separates the two retryReady messages: with a removal set that can be retried the text names
    // Retry Removal, otherwise it points to Preview Removal or Move to Trash.
    AppUninstallAccessFacts retry = facts(State::retryReady);
    retry.canRetryMoveToTrash = true;
    // A folder step for ~/Library takes precedence over the count, so the expected message
    // mentions neither the 2 leftovers nor their size.
    AppUninstallAccessFacts libraryStep = partial(2);
    libraryStep.blockingStep = step(Mechanism::chooseFolder, uninstallUserHome + "/Library");
    // A count of 1 covers the singular wording, "1 leftover file" with "remains". The blocked size
    // replaces the 2.5 MB that the facts still carry.
    AppUninstallAccessFacts sizeBlocked = partial(1);
    sizeBlocked.isPlanSizeBlocked = true;

    const std::vector<std::pair<AppUninstallAccessFacts, std::string>> cases{
        {facts(State::checking),
         "Kelvane is checking whether protected app folders are reachable on this computer."},
        {deniedBundle("/Applications/Example.app", "/Applications"),
         "Kelvane already has folder access to /Applications, but the system still denied "
         "removing Example.app. Open it in the file manager and delete it manually; if the file "
         "manager asks for administrator approval, approve it. Then return here to clean "
         "leftovers."},
        {deniedBundle(uninstallUserHome + "/Applications/Example.app", "~/Applications"),
         "Kelvane already has folder access to ~/Applications, but the system still denied "
         "removing Example.app. Open it in the file manager and delete it manually; if the file "
         "manager asks for administrator approval, approve it. Then return here to clean "
         "leftovers."},
        // A denied bundle without a folder label falls through to the App Management text.
        {unlabelled,
         "You can inspect the uninstall plan immediately, but protected bundles and containers may "
         "still fail until the user account that runs Kelvane may write to them."},
        {outside, "Not running from Applications."},
        {facts(State::returnedFromSettings),
         "Once the folders' owner or permissions are changed, return here and run Re-check Access "
         "before the next preview or removal."},
        {retry, "Kelvane refreshed the access probe after your changes. Review the remaining files "
                "and use Retry Removal to re-run the same confirmed removal set."},
        {facts(State::retryReady),
         "Kelvane refreshed the access probe after your changes. Review the current plan, then "
         "continue with Preview Removal or Move to Trash."},
        {facts(State::partialSuccess), "The main app bundle is already gone, but some leftovers "
                                       "still need follow-up cleanup."},
        {libraryStep, "Tool was already removed, but the remaining leftovers are still inside "
                      "~/Library. Use the folder-access step below, then re-check access before "
                      "cleanup."},
        {partial(3), "Tool was already removed, but 3 leftover files (2.5\u00a0MB) remain for "
                     "follow-up cleanup. Protected leftovers can still need write access."},
        {sizeBlocked, "Tool was already removed, but 1 leftover file (size unavailable) remains "
                      "for follow-up cleanup. Protected leftovers can still need write "
                      "access."},
    };
    for (const auto& [f, expected] : cases)
        EXPECT_EQ(accessBannerMessage(f, text), expected);
    // Both sets of facts carry a hint text, so its presence does not decide. The hint shows for
    // the copy in Downloads and not for the one in /Applications.
    EXPECT_TRUE(showsAppManagementRuntimeHint(outside));
    EXPECT_FALSE(showsAppManagementRuntimeHint(facts(State::needsConsent)));
}

// Russian has three plural forms here, covered by 1, 3 and 5, and the verb changes along with the
// noun. The test builds its own lookup on the installed catalogue instead of using the fixture.
TEST(AppUninstallerAccessTextsRussianTests, TheRemainingLeftoversTakeTheRussianPluralForms) {
    LocalizationLookup russian{"ru_RU", installedLocalizationCatalogue};
    const AppUninstallerText text(russian);
    const std::vector<std::pair<std::int64_t, std::string>> cases{
        {1, "Приложение Tool уже удалено, но остался 1 файл (%) для дальнейшей очистки."},
        {3, "Приложение Tool уже удалено, но остались 3 файла (%) для дальнейшей очистки."},
        {5, "Приложение Tool уже удалено, но осталось 5 файлов (%) для дальнейшей очистки."},
    };
    for (const auto& [count, start] : cases) {
        AppUninstallAccessFacts f = partial(count);
        // Puts fixed words in place of the size, so the expected text depends on the plural form
        // and not on number formatting.
        f.isPlanSizeBlocked = true;
        std::string expected = start;
        // Fills the one-character placeholder of the row. For the count 1 the expected start then
        // contains "1 файл (размер недоступен)".
        expected.replace(expected.find('%'), 1, "размер недоступен");
        // Only the start is compared, since the message continues after this sentence. The full
        // message is printed on failure.
        EXPECT_TRUE(accessBannerMessage(f, text).starts_with(expected))
            << accessBannerMessage(f, text);
    }
}

TEST_F(AppUninstallerAccessTextsTests, TheBlockedSummaryShowsWhileAnythingIsBlocked) {
    // Waiting for consent is not enough for the summary: with nothing counted as blocked there is
    // no line.
    EXPECT_EQ(accessBlockedSummary(facts(State::needsConsent), text), std::nullopt);
    // A partial removal shows the line even with nothing counted.
    EXPECT_EQ(accessBlockedSummary(partial(1), text),
              "Protected locations still blocked: 0. Blocked files in the selected app: 0.");
    AppUninstallAccessFacts blocked = facts(State::needsConsent);
    // One non-zero count brings up the whole line, including the zero for protected locations.
    // 1200 is written as 1,200 in the English locale.
    blocked.blockedCandidateCount = 1200;
    EXPECT_EQ(accessBlockedSummary(blocked, text),
              "Protected locations still blocked: 0. Blocked files in the selected app: 1,200.");
}

TEST_F(AppUninstallerAccessTextsTests, TheBannerOffersTheStepsForTheSituation) {
    // Differs from storeBuild only in the direct build flag, so the single extra row in its
    // expected list is the administrator removal.
    AppUninstallAccessFacts direct = deniedBundle("/Applications/Example.app", "/Applications");
    direct.isDirectBuild = true;
    AppUninstallAccessFacts storeBuild = deniedBundle("/Applications/Example.app", "/Applications");
    // The step is labelled "Primary", but the button is expected to read "Choose ~/Library": for a
    // folder step with a known root the title is derived from the path. This situation also gets
    // no App Management button.
    AppUninstallAccessFacts library = facts(State::needsConsent);
    library.blockingStep =
        step(Mechanism::chooseFolder, uninstallUserHome + "/Library", Mechanism::recheck);

    using Actions = std::vector<std::pair<Kind, std::string>>;
    // The order in each row is the order of the buttons. A blocking step puts its own buttons
    // first and takes the place of the general re-check, which leads the rows without such a step.
    const std::vector<std::pair<AppUninstallAccessFacts, Actions>> cases{
        {facts(State::checking), {{Kind::recheck, "Re-check Access"}}},
        {direct,
         {{Kind::performStep, "Show in Files"},
          {Kind::performSecondaryStep, "Re-check"},
          {Kind::deleteAsAdministrator, "Delete with Administrator Privileges"},
          {Kind::openAppManagement, "How to Grant Access"}}},
        {storeBuild,
         {{Kind::performStep, "Show in Files"},
          {Kind::performSecondaryStep, "Re-check"},
          {Kind::openAppManagement, "How to Grant Access"}}},
        {library,
         {{Kind::performStep, "Choose ~/Library"}, {Kind::performSecondaryStep, "Re-check"}}},
        // A found host stands in for the executable: no reveal of the executable itself.
        {developerRun("Terminal"),
         {{Kind::recheck, "Re-check Access"},
          {Kind::revealHost, "Reveal Host (Terminal)"},
          {Kind::openAppManagement, "How to Grant Access"}}},
        {developerRun(std::nullopt),
         {{Kind::recheck, "Re-check Access"}, {Kind::revealRuntime, "Reveal kelvane"}}},
    };
    for (const auto& [f, expected] : cases)
        EXPECT_EQ(described(accessBannerActions(f, text)), expected);

    // The titles were compared above, so this looks at the flags. The main step and the
    // administrator removal are both prominent, the re-check between them is not, and the lock is
    // checked on the administrator button.
    const std::vector<AppUninstallAccessAction> directActions = accessBannerActions(direct, text);
    EXPECT_TRUE(directActions[0].isProminent);
    EXPECT_FALSE(directActions[1].isProminent);
    EXPECT_TRUE(directActions[2].isProminent && directActions[2].showsLock);
}

// The same facts are changed step by step, so each check builds on the fields set before it. A
// running check may disable buttons that would start another check, but not those that do
// something else.
TEST_F(AppUninstallerAccessTextsTests, OnlyReCheckButtonsWaitForTheRunningCheck) {
    AppUninstallAccessFacts f = facts(State::checking);
    f.isRefreshing = true;
    EXPECT_FALSE(accessBannerActions(f, text)[0].isEnabled);
    // A re-check is disabled here too when it is the blocking step itself and not the general
    // button.
    f.blockingStep = step(Mechanism::recheck);
    EXPECT_FALSE(accessBannerActions(f, text)[0].isEnabled);
    // With a folder step as the primary action, the first button stays usable while its secondary
    // re-check waits.
    f.blockingStep = step(Mechanism::chooseFolder, std::nullopt, Mechanism::recheck);
    const std::vector<AppUninstallAccessAction> folder = accessBannerActions(f, text);
    EXPECT_TRUE(folder[0].isEnabled);
    EXPECT_FALSE(folder[1].isEnabled);
    // Ending the refresh is enough to enable the secondary button again; the step itself is
    // unchanged.
    f.isRefreshing = false;
    EXPECT_TRUE(accessBannerActions(f, text)[1].isEnabled);
}

TEST_F(AppUninstallerAccessTextsTests, RecoveryLinesFollowTheBlockingStep) {
    // A direct build with denied paths gets the two administrator lines, even though its blocking
    // step is the manual one.
    AppUninstallAccessFacts direct = deniedBundle("/Applications/Example.app", "/Applications");
    direct.isDirectBuild = true;
    AppUninstallAccessFacts noDenials = direct;
    // Without denied paths the direct build falls back to the manual instructions of its blocking
    // step.
    noDenials.hasPermissionDeniedPaths = false;
    AppUninstallAccessFacts manualWithoutSecondary = noDenials;
    manualWithoutSecondary.blockingStep->secondaryMechanism.reset();
    manualWithoutSecondary.blockingStep->secondaryCTALabel.reset();
    AppUninstallAccessFacts library = facts(State::needsConsent);
    library.blockingStep =
        step(Mechanism::chooseFolder, uninstallUserHome + "/Library", Mechanism::recheck);
    // Changes two things: the mode, which turns the closing line from a retry into leftovers
    // cleanup, and the secondary mechanism. The secondary label stays set, yet no line naming the
    // Re-check button is expected.
    AppUninstallAccessFacts removedLibrary = library;
    removedLibrary.mode = Mode::removedAppLeftovers;
    removedLibrary.blockingStep->secondaryMechanism.reset();
    // Without a root path there is no folder name to show, so the button keeps its own label
    // "Primary" and the dialog line speaks of the required folder.
    AppUninstallAccessFacts noRoot = facts(State::needsConsent);
    noRoot.blockingStep = step(Mechanism::chooseFolder);
    // An App Management step gives the same lines as having no blocking step at all.
    AppUninstallAccessFacts settings = facts(State::needsConsent);
    settings.blockingStep = step(Mechanism::appManagement);
    // The partial removal details are still present, but the ready state alone empties the list.
    AppUninstallAccessFacts readyAfterPartial = partial(1);
    readyAfterPartial.state = State::ready;

    using Lines = std::vector<std::string>;
    const std::vector<std::pair<AppUninstallAccessFacts, Lines>> cases{
        {facts(State::needsConsent), appManagementLines},
        {settings, appManagementLines},
        {direct,
         {"1. Click 'Delete with Administrator Privileges' below.",
          "2. Enter your administrator password when prompted."}},
        {noDenials,
         {"1. Click Show in Files.", "2. Remove the app manually in the file manager.",
          "3. Return to Kelvane.", "4. Click Re-check."}},
        // Without a secondary step the last line names the primary button again.
        {manualWithoutSecondary,
         {"1. Click Show in Files.", "2. Remove the app manually in the file manager.",
          "3. Return to Kelvane.", "4. Click Show in Files."}},
        {library,
         {"1. Click Choose ~/Library.", "2. In the system dialog, confirm ~/Library.",
          "3. Return to Kelvane.", "4. Click Re-check.", "5. Retry Removal."}},
        {removedLibrary,
         {"1. Click Choose ~/Library.", "2. In the system dialog, confirm ~/Library.",
          "3. Return to Kelvane.", "5. Continue with leftovers cleanup."}},
        {noRoot,
         {"1. Click Primary.", "2. In the system dialog, confirm the required folder.",
          "3. Return to Kelvane.", "5. Retry Removal."}},
        {readyAfterPartial, {}},
    };
    for (const auto& [f, expected] : cases)
        EXPECT_EQ(accessRecoverySteps(f, text), expected);

    // The button name inside the first line has to be translated as well, so that it matches the
    // button the user sees.
    EXPECT_EQ(accessRecoverySteps(direct, russianText),
              (Lines{"1. Нажмите 'Удалить с правами администратора' ниже.",
                     "2. Введите пароль администратора по запросу."}));
    // The folder button is translated because its title is derived, while "Re-check" stays English
    // because it is the label stored in the step.
    EXPECT_EQ(accessRecoverySteps(library, russianText),
              (Lines{"1. Нажмите Выбрать ~/Library.", "2. В системном окне подтвердите ~/Library.",
                     "3. Вернитесь в Kelvane.", "4. Нажмите Re-check.", "5. Повторите удаление."}));
    // The App Management list is the one the facts carry, whatever the language.
    EXPECT_EQ(accessRecoverySteps(facts(State::needsConsent), russianText), appManagementLines);
}

TEST_F(AppUninstallerAccessTextsTests, TroubleshootingNamesWhereTheAppRuns) {
    AppUninstallAccessFacts denied = deniedBundle("/Applications/Example.app", "/Applications");
    // Set to ready to show that the denial text of this section depends on the denied bundle and
    // not on a state that asks for consent.
    denied.state = State::ready;
    // Runs from Downloads and is marked as outside Applications. The message expected for it
    // equals the one for a copy in /Applications; the difference shows in the actions, which gain
    // a reveal button.
    AppUninstallAccessFacts downloads = facts(State::ready);
    downloads.currentAppBundlePath = "/home/ada/Downloads/Kelvane.app";
    downloads.isCurrentAppInApplicationsFolder = false;
    downloads.isAppOutsideApplicationsFolder = true;
    // A developer run under Terminal with a check in progress. The host selects the wording for
    // developer builds, and the refresh is there for the disabled button checked at the end.
    AppUninstallAccessFacts hosted = developerRun("Terminal");
    hosted.state = State::ready;
    hosted.isRefreshing = true;

    EXPECT_EQ(accessTroubleshootingMessage(denied, text),
              "Kelvane already has folder access to /Applications, but the system still denied "
              "removing Example.app. Repeating Choose Folder is unlikely to change this result. "
              "Reveal the app in the file manager, delete it manually, approve any administrator "
              "prompt, then return here to clean leftovers.");
    EXPECT_EQ(accessTroubleshootingMessage(downloads, text),
              "Use these actions when protected files stay unavailable. Make sure the user account "
              "that runs Kelvane may write to them, then return here and run Re-check Access.");
    EXPECT_EQ(accessTroubleshootingMessage(facts(State::ready), text),
              "Use these actions when protected files stay unavailable. Make sure the user account "
              "that runs Kelvane may write to them, then return here and run Re-check Access.");
    EXPECT_EQ(accessTroubleshootingMessage(hosted, text),
              "Use these actions only if protected files stay unavailable. A developer build has "
              "the access of the user account that started it.");

    using Actions = std::vector<std::pair<Kind, std::string>>;
    // Unlike the banner, a bundle outside Applications is revealed too, and no second App
    // Management button follows the host.
    EXPECT_EQ(described(accessTroubleshootingActions(downloads, text)),
              (Actions{{Kind::openAppManagement, "How to Grant Access"},
                       {Kind::recheck, "Re-check Access"},
                       {Kind::revealRuntime, "Reveal Kelvane.app"}}));
    const std::vector<AppUninstallAccessAction> hostedActions =
        accessTroubleshootingActions(hosted, text);
    EXPECT_EQ(described(hostedActions), (Actions{{Kind::openAppManagement, "How to Grant Access"},
                                                 {Kind::recheck, "Re-check Access"},
                                                 {Kind::revealHost, "Reveal Host (Terminal)"}}));
    // Index 1 is the re-check in the list compared just above; it waits for the running check here
    // as it does in the banner.
    EXPECT_FALSE(hostedActions[1].isEnabled);
    // No button in this section may stand out. The member pointer is the projection, so none_of
    // tests the flag of each action.
    EXPECT_TRUE(std::ranges::none_of(hostedActions, &AppUninstallAccessAction::isProminent));
}

} // namespace
} // namespace kelvane
