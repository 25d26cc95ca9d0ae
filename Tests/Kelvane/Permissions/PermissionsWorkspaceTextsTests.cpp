/*
 * Checks the sentences, row buttons and notes derived from permission diagnostics, mostly by
 * feeding hand-built diagnostics to free functions and comparing the exact wording. Several tests
 * are tables: a local struct pairs an input with its expected output, and a loop runs the rows.
 * The fixture's lookup serves the English wordings, while the Russian, German and Japanese checks
 * build lookups of their own. One test takes its diagnostics from real folders with changed modes,
 * probed in a child process and sent back as tab-separated lines. Those results then pass through
 * the same note function as the hand-built ones.
 */
#include "DevProfiles/DefaultPermissionsDiagnosticsProvider.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/Permissions/PermissionsWorkspaceTexts.h"
#include "Support/RawEnum.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"

#include <grp.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using Status = PermissionAccessStatus;
using Hint = PermissionRecoveryHint;
using Action = PermissionRowAction;
using Group = PermissionDiagnosticGroup;

// The summary is left empty, so a row built here suits functions that work from title, path,
// status and hint. Tests of the summary text need a row with a real sentence in it.
PermissionDiagnostic diagnostic(std::string title, std::string path, Status status,
                                Hint hint = Hint::none) {
    return {std::move(title), std::move(path), status, "", hint};
}

// A blocked status alone does not decide how a row counts: the home folder counts as a blocked
// location, Mail and Caches as supplemental ones. The tables below rely on that split, so changing
// a title or path here can move a row to another group and alter the expected counts.
const PermissionDiagnostic homeBlocked =
    diagnostic("Home Folder", "/home/ada", Status::blocked, Hint::chooseFolder);
const PermissionDiagnostic mailBlocked =
    diagnostic("Mail", "/home/ada/Library/Mail", Status::blocked, Hint::appManagement);
const PermissionDiagnostic cachesBlocked =
    diagnostic("Caches", "/home/ada/Library/Caches", Status::blocked, Hint::privacySecurity);
const PermissionDiagnostic desktopAccessible =
    diagnostic("Desktop", "/home/ada/Desktop", Status::accessible);

class PermissionsWorkspaceTextsTests : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so a lookup is not shared between
    // tests. The expected strings are English and depend on this locale, including the comma in
    // "1,234".
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
};

TEST_F(PermissionsWorkspaceTextsTests, TheSeverityDecidesTheSummary) {
    struct Case {
        std::vector<PermissionDiagnostic> diagnostics;
        PermissionsSeverity severity;
        std::string eyebrow;
        std::string title;
        std::string metricTitle;
        std::string metricValue;
        bool focused;
    };
    // The rows climb from no diagnostics to a blocked required area. In the last one three areas
    // are blocked, yet the title and metric say 1: the home folder counts, while Mail and Caches
    // are supplemental and drop out once a required area is blocked. With Mail alone the
    // supplemental count takes over the metric, under another metric title.
    const Case cases[] = {
        {{},
         PermissionsSeverity::notChecked,
         "Permissions Health",
         "Run access diagnostics before you trust scan and cleanup results.",
         "Needs Attention",
         "0",
         false},
        {{desktopAccessible},
         PermissionsSeverity::clear,
         "Permissions Health",
         "Permissions look ready for scanning, cleanup and reports.",
         "Needs Attention",
         "0",
         false},
        {{desktopAccessible, mailBlocked},
         PermissionsSeverity::supplementalOnly,
         "Coverage Note",
         "1 supplemental protected location is still outside the overview.",
         "Limited Areas",
         "1",
         true},
        {{mailBlocked, homeBlocked, cachesBlocked},
         PermissionsSeverity::blocked,
         "Blocker Resolution",
         "1 blocked location needs attention before you trust the next scan.",
         "Needs Attention",
         "1",
         true},
    };
    for (const Case& c : cases) {
        // The title is printed on failure because it tells the rows apart; two of them share the
        // same eyebrow and metric.
        EXPECT_EQ(permissionsSeverity(c.diagnostics), c.severity) << c.title;
        const PermissionsSummaryTexts summary = permissionsSummaryTexts(lookup, c.diagnostics);
        EXPECT_EQ(summary.eyebrow, c.eyebrow);
        EXPECT_EQ(summary.title, c.title);
        EXPECT_EQ(summary.attentionMetricTitle, c.metricTitle);
        EXPECT_EQ(summary.attentionMetricValue, c.metricValue);
        EXPECT_EQ(summary.attentionFocused, c.focused);
    }
    // One number covers both the plural wording and the thousands separator. The copies are
    // identical, so this also fixes that diagnostics are counted one by one and not merged by
    // path.
    std::vector<PermissionDiagnostic> many(1234, mailBlocked);
    EXPECT_EQ(permissionsSummaryTexts(lookup, many).title,
              "1,234 supplemental protected locations are still outside the overview.");
    // The message speaks of one area as one.
    EXPECT_EQ(permissionsSummaryTexts(lookup, {desktopAccessible, mailBlocked}).message,
              "Core scan coverage already looks healthy. This protected area stays outside the "
              "general picture until you explicitly decide to include it.");
    EXPECT_EQ(permissionsSummaryTexts(lookup, many).message,
              "Core scan coverage already looks healthy. These protected areas stay outside the "
              "general picture until you explicitly decide to include them.");
}

TEST_F(PermissionsWorkspaceTextsTests, RowsGoToTheirGroupWithTheirTexts) {
    struct Case {
        PermissionDiagnostic diagnostic;
        Group group;
        std::string reason;
        std::string impact;
        std::string nextStep;
    };
    // Sentences shared by several rows are named once, so a row that spells out its own text
    // stands out as the special case.
    const std::string genericReason =
        "The system is blocking this location until you grant broader access.";
    const std::string supplementalImpact = "This protected area stays outside the baseline "
                                           "overview until you explicitly decide to include it.";
    const std::string protectedImpact = "Protected app data from this area stays out of scan "
                                        "totals, cleanup decisions and reports.";
    const std::string supplementalNext =
        "Optional: grant access only if you want this protected area included in future scans.";
    // The User Selected Mail row has the path, status and hint of mailBlocked and differs in its
    // title alone, yet it lands in blockedRequired and mailBlocked in blockedSupplemental. Group
    // and impact are also judged separately: the chosen folder is required but gets the app data
    // sentence, not the one about incomplete totals that Downloads gets.
    const Case cases[] = {
        {homeBlocked, Group::blockedRequired,
         "The system requires explicit folder-scoped approval for this protected location.",
         "Kelvane will skip this path, so totals and cleanup recommendations remain incomplete.",
         "Click Choose Folder, approve this location, then refresh diagnostics."},
        {diagnostic("Downloads", "/srv/Downloads", Status::blocked), Group::blockedRequired,
         genericReason,
         "Kelvane will skip this path, so totals and cleanup recommendations remain incomplete.",
         "Make this location readable for your user account: change its owner or permissions, or "
         "choose it again with Choose Folder, then refresh diagnostics."},
        // A chosen folder inside a Library folder is required, so its impact names app data.
        {diagnostic("User Selected Mail", "/home/ada/Library/Mail", Status::blocked,
                    Hint::appManagement),
         Group::blockedRequired, genericReason, protectedImpact,
         "Give your user account read access to this folder by changing its owner or "
         "permissions, or choose the folder again, then refresh diagnostics."},
        // A built-in probe there is supplemental, and that case is tested first.
        {mailBlocked, Group::blockedSupplemental, genericReason, supplementalImpact,
         supplementalNext},
        {desktopAccessible, Group::accessible,
         "The system currently allows Kelvane to read this path.",
         "Scans, cleanup checks and reports can include this area.",
         "No action needed right now. Recheck after changing the folder's owner or permissions."},
        {diagnostic("Backup", "/media/backup", Status::missing), Group::missing,
         "This path is not currently available on this computer.",
         "Nothing is scanned here until the location returns or you replace it with a different "
         "folder.",
         "Reconnect the device or folder before expecting it to appear in scans."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(permissionDiagnosticGroup(c.diagnostic), c.group) << c.diagnostic.title;
        EXPECT_EQ(permissionReasonText(lookup, c.diagnostic), c.reason) << c.diagnostic.title;
        EXPECT_EQ(permissionImpactText(lookup, c.diagnostic), c.impact) << c.diagnostic.title;
        EXPECT_EQ(permissionNextStepText(lookup, c.diagnostic, false), c.nextStep)
            << c.diagnostic.title;
    }
    // The last argument marks a folder the user has granted. For the same missing status it swaps
    // the advice: with false the Backup row above speaks of reconnecting the device, with true the
    // text also offers removal from the granted list.
    EXPECT_EQ(permissionNextStepText(lookup, diagnostic("X", "/x", Status::missing), true),
              "Reconnect the location or remove it from the granted folders list.");

    // This lookup is built without the fixture's empty table argument, so the text has to come
    // from the real Russian translations, found from an identifier that carries a region.
    LocalizationLookup russian("ru_RU");
    EXPECT_EQ(permissionNextStepText(russian, mailBlocked, false),
              "Необязательно: выдавайте доступ, только если хотите включить эту защищённую область "
              "в будущие сканирования.");
}

// The probes' own English names and sentences are what English shows; the standard ones are in
// the interface language, a probe's own sentence and an unknown name stay as the probe wrote them.
TEST_F(PermissionsWorkspaceTextsTests, StandardNamesAndSentencesFollowTheInterfaceLanguage) {
    using Provider = DefaultPermissionsDiagnosticsProvider;
    // The summary comes from the provider's own standardSummary for the same status and hint, so a
    // reworded standard sentence reaches this test without a change here.
    const auto probed = [](const std::string& title, Status status, Hint hint) {
        return PermissionDiagnostic{title, "/home/ada/x", status,
                                    Provider::standardSummary(status, hint), hint};
    };
    // All 12 pairs of 3 statuses and 4 hints are tried, including odd ones such as accessible with
    // chooseFolder. In English each standard sentence must come back unchanged, which breaks if
    // the provider's wording and the text lookup drift apart.
    for (const Status status : {Status::missing, Status::accessible, Status::blocked})
        for (const Hint hint :
             {Hint::none, Hint::chooseFolder, Hint::appManagement, Hint::privacySecurity}) {
            const PermissionDiagnostic row = probed("Desktop", status, hint);
            EXPECT_EQ(permissionSummaryText(lookup, row), row.summary);
        }
    // Each default probe title must also survive the English lookup unchanged.
    for (const PermissionProbeDescriptor& probe : Provider::defaultProbes())
        EXPECT_EQ(permissionLocationTitle(lookup, probed(probe.title, Status::missing, Hint::none)),
                  probe.title);

    LocalizationLookup german("de");
    EXPECT_EQ(permissionLocationTitle(german, probed("Home Folder", Status::missing, Hint::none)),
              "Persönlicher Ordner");
    // The number inside the title is formatted anew for the language: 1200 becomes "1.200" in
    // German, with a point as the separator.
    EXPECT_EQ(permissionLocationTitle(german, probed(Provider::selectedLocationTitle(1200),
                                                     Status::missing, Hint::none)),
              "Vom Benutzer gewählt 1.200");
    EXPECT_EQ(permissionSummaryText(german, probed("Desktop", Status::accessible, Hint::none)),
              "Kelvane kann diesen Ort lesen.");
    // The prefix matches a numbered title but "x" is not a number, so the whole title counts as
    // unknown and stays as it is.
    EXPECT_EQ(
        permissionLocationTitle(german, probed("User Selected x", Status::missing, Hint::none)),
        "User Selected x");
    // Title, status and hint fit a chooseFolder row, and the summary alone is foreign. Translating
    // by status and hint without looking at the sentence would replace the probe's own words and
    // fail here.
    PermissionDiagnostic own = probed("Gradle", Status::blocked, Hint::chooseFolder);
    own.summary = "Gradle's cache is owned by another user.";
    EXPECT_EQ(permissionSummaryText(german, own), own.summary);
}

// Every location a screen probes has a name in the interface language; only a product's own
// name, and a word the language writes as English does, may read as in English.
TEST_F(PermissionsWorkspaceTextsTests, EveryProbedLocationIsNamedInGermanAndJapanese) {
    std::vector<PermissionProbeDescriptor> probes =
        DefaultPermissionsDiagnosticsProvider::defaultProbes();
    // The reference is non-const so that each descriptor can be moved into the combined list. A
    // title found in both lists is simply checked twice.
    for (PermissionProbeDescriptor& probe : UninstallerSlice::appUninstallerAccessProbes())
        probes.push_back(std::move(probe));
    const struct {
        std::string language;
        std::set<std::string> sameAsEnglish;
    } cases[] = {{"de", {"Downloads", "Xcode DerivedData"}}, {"ja", {"Xcode DerivedData"}}};
    // The exception sets suppress the check; they do not demand equality. "Downloads" in German is
    // skipped, so a later translation of it would still pass, while a new probe without a
    // translated name fails until it is translated or listed.
    for (const auto& [language, sameAsEnglish] : cases) {
        LocalizationLookup translated(language);
        for (const PermissionProbeDescriptor& probe : probes) {
            // The summary is left empty since the title is what gets looked up here.
            const PermissionDiagnostic row{
                probe.title, "/home/ada/x", Status::missing, {}, Hint::none};
            if (!sameAsEnglish.contains(probe.title)) {
                EXPECT_NE(permissionLocationTitle(translated, row), probe.title)
                    << language << ": " << probe.title;
            }
        }
    }
}

TEST_F(PermissionsWorkspaceTextsTests, EachStatusAndHintHasItsRowButtons) {
    struct Case {
        PermissionDiagnostic diagnostic;
        bool userSelected;
        PermissionRowActions actions;
    };
    // Each pair holds the first and second button. The two missing rows differ in userSelected
    // alone, which turns the first button from remove into none. Among blocked rows the hint
    // chooses: chooseFolder gives refresh with no second button, while no hint at all gives
    // refresh plus showInFiles.
    const Case cases[] = {
        {desktopAccessible, false, {Action::showInFiles, Action::none}},
        {diagnostic("X", "/x", Status::missing), true, {Action::remove, Action::showInFiles}},
        {diagnostic("X", "/x", Status::missing), false, {Action::none, Action::showInFiles}},
        {homeBlocked, false, {Action::refresh, Action::none}},
        {mailBlocked, false, {Action::openAppManagement, Action::showInFiles}},
        {cachesBlocked, false, {Action::privacySecurity, Action::showInFiles}},
        {diagnostic("X", "/x", Status::blocked), false, {Action::refresh, Action::showInFiles}},
    };
    // Several rows share the title X, so the status is printed as well to tell which one failed.
    for (const Case& c : cases)
        EXPECT_EQ(permissionRowActions(c.diagnostic, c.userSelected), c.actions)
            << c.diagnostic.title << " " << rawValue(c.diagnostic.status);
    EXPECT_EQ(permissionRowActionLabel(lookup, Action::showInFiles), "Show in Files");
    // The none action has an empty label, not a missing one, so callers can ask for a label
    // without testing the action first.
    EXPECT_EQ(permissionRowActionLabel(lookup, Action::none), "");
}

TEST_F(PermissionsWorkspaceTextsTests, ChangedPathsNameThreeAndCountTheRest) {
    // No changed paths means no message at all, not an empty one.
    EXPECT_FALSE(permissionsChangedPathsMessage(lookup, {}));
    // Three paths still fit and are named in full. From the fourth on, the first three are named
    // and the rest counted: five paths give "2 more", four give "1 more" with the singular "path".
    EXPECT_EQ(permissionsChangedPathsMessage(lookup, {"/a", "/b", "/c"}),
              "Access changed for /a · /b · /c. Refresh to confirm the latest access state.");
    EXPECT_EQ(permissionsChangedPathsMessage(lookup, {"/a", "/b", "/c", "/d", "/e"}),
              "/a · /b · /c and 2 more changed paths. Refresh to confirm the latest access "
              "state.");
    EXPECT_EQ(permissionsChangedPathsMessage(lookup, {"/a", "/b", "/c", "/d"}),
              "/a · /b · /c and 1 more changed path. Refresh to confirm the latest access state.");
}

TEST_F(PermissionsWorkspaceTextsTests, TheLatestScanNoteReconcilesSkipsWithBlockedAreas) {
    ScanSession session;
    session.finishedAt = Date(100);
    session.stats.inaccessibleItemsCount = 1200;
    const std::vector three = {homeBlocked, mailBlocked, cachesBlocked};

    // The diagnostics carry the same date as the end of the scan, which is recent enough. The
    // 1,200 skipped entries outnumber the 3 blocked areas, so the note can explain the first by
    // the second; supplemental areas count here too.
    const auto grouped = permissionsLatestScanNote(lookup, session, Date(100), three);
    ASSERT_TRUE(grouped);
    EXPECT_EQ(grouped->title, "The latest scan skipped 1,200 raw entries");
    EXPECT_TRUE(grouped->message.starts_with(
        "Permissions groups those scan skips into 3 protected areas below."));
    EXPECT_FALSE(grouped->isCleared);

    // Nothing is blocked any more although the scan skipped entries, so the note turns into the
    // cleared form.
    const auto cleared = permissionsLatestScanNote(lookup, session, Date(101), {desktopAccessible});
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->title, "The latest scan skipped 1,200 entries, but access now looks clear");
    EXPECT_TRUE(cleared->isCleared);

    // Each of these takes away one condition for a note. 1500 blocked areas exceed 1200 skips,
    // date 99 lies before the scan's end at 100, then come no date, no diagnostics and, last, no
    // skipped entries.
    EXPECT_FALSE(
        permissionsLatestScanNote(lookup, session, Date(100), std::vector(1500, mailBlocked)));
    EXPECT_FALSE(permissionsLatestScanNote(lookup, session, Date(99), three));
    EXPECT_FALSE(permissionsLatestScanNote(lookup, session, std::nullopt, three));
    EXPECT_FALSE(permissionsLatestScanNote(lookup, session, Date(100), {}));
    session.stats.inaccessibleItemsCount = 0;
    EXPECT_FALSE(permissionsLatestScanNote(lookup, session, Date(100), three));
}

/// The diagnostics of the folders a scan could not read, probed by the system's own rules. Root
/// reads every folder, so as root the probe runs in a child that drops to "nobody". None when
/// that child cannot drop its privileges.
std::optional<std::vector<PermissionDiagnostic>>
unreadableFolderDiagnostics(const std::string& home, const std::vector<std::string>& folders) {
    // A process cannot return objects to its parent, so each diagnostic crosses as one line of
    // five fields parted by tabs. The parsing below has to keep the same field order, and a tab or
    // line break inside a field would shift the rest.
    const std::vector<std::string> lines = testing::linesFromChild([&]() {
        // The order matters: clearing the groups and setting the group id need root's rights,
        // which setuid gives up, so it comes last. A run that is not root skips all three calls
        // and probes as the current user.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
            return std::vector<std::string>{"cannot drop privileges"};
        std::vector<std::string> described;
        for (const PermissionDiagnostic& found :
             DefaultPermissionsDiagnosticsProvider().diagnosticsForProbes(
                 home, DefaultPermissionsDiagnosticsProvider::unreadableFolderProbes(folders), {}))
            described.push_back(found.title + "\t" + found.path + "\t" +
                                std::string(rawValue(found.status)) + "\t" +
                                std::string(rawValue(found.hint)) + "\t" + found.summary);
        return described;
    });
    std::vector<PermissionDiagnostic> diagnostics;
    for (const std::string& line : lines) {
        std::istringstream fields(line);
        PermissionDiagnostic read;
        std::string status;
        std::string hint;
        // The child's failure line holds no tab, so the first getline takes all of it as a title
        // and the second fails, which yields none. An empty summary ends the same way, because the
        // final getline finds no characters to read.
        if (!std::getline(fields, read.title, '\t') || !std::getline(fields, read.path, '\t') ||
            !std::getline(fields, status, '\t') || !std::getline(fields, hint, '\t') ||
            !std::getline(fields, read.summary))
            return std::nullopt;
        // The dereference relies on the child having written these strings with rawValue for the
        // same two enums.
        read.status = *fromRawValue<PermissionAccessStatus>(status);
        read.hint = *fromRawValue<PermissionRecoveryHint>(hint);
        diagnostics.push_back(std::move(read));
    }
    return diagnostics;
}

// The folders the latest scan could not read are probed as the system judges them, by owner and
// mode, so the note says access looks clear only once every one of them is readable again.
TEST_F(PermissionsWorkspaceTextsTests, TheScansUnreadableFoldersDecideTheLatestScanNote) {
    namespace fs = std::filesystem;
    const testing::TemporaryFolder home("kelvane-unreadable-folders");
    // These bits add up to 0755: everything for the owner, reading and entering for the others.
    // The child running as another user needs that to get in.
    const fs::perms open = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec;
    // One folder lies inside Documents and one directly under home, so neither is home or
    // Documents itself.
    const std::vector<std::string> folders = {home.path() + "/Documents/Private",
                                              home.path() + "/own"};
    // The parents are opened too, since entering a folder requires execute rights on each folder
    // above it. With a closed parent both folders would look unreadable whatever their own mode.
    fs::permissions(home.path(), open);
    for (const std::string& folder : folders)
        fs::create_directories(folder);
    fs::permissions(home.path() + "/Documents", open);

    ScanSession session;
    session.finishedAt = Date(100);
    session.stats.inaccessibleItemsCount = 2;
    struct Case {
        std::vector<fs::perms> modes;
        std::vector<Status> statuses;
        /// None: no note, since the blocked areas are no fewer than the skipped entries.
        std::optional<std::string> noteTitle;
        std::string noteMessageStart;
    };
    // With 2 skipped entries, two blocked folders give no note because 2 is not fewer than 2. One
    // blocked folder gives the grouped note with its singular "1 protected area", and none gives
    // the cleared note.
    const std::vector<Case> cases = {
        {{fs::perms::none, fs::perms::none}, {Status::blocked, Status::blocked}, std::nullopt, ""},
        {{open, fs::perms::none},
         {Status::accessible, Status::blocked},
         "The latest scan skipped 2 raw entries",
         "Permissions groups those scan skips into 1 protected area below."},
        {{open, open},
         {Status::accessible, Status::accessible},
         "The latest scan skipped 2 entries, but access now looks clear",
         "Those skips came from the last analysis run."},
    };
    for (const Case& item : cases) {
        for (std::size_t index = 0; index < folders.size(); ++index)
            fs::permissions(folders[index], item.modes[index]);
        const auto diagnostics = unreadableFolderDiagnostics(home.path(), folders);
        // The modes are opened again before any assertion or skip can leave the test, so no folder
        // stays locked when the temporary folder is to be removed.
        for (const std::string& folder : folders)
            fs::permissions(folder, open);
        if (!diagnostics)
            GTEST_SKIP() << "the probe cannot run as a user who lacks root's right to read all";
        // The sizes are compared with ASSERT because the loop below indexes the diagnostics by
        // folder position.
        ASSERT_EQ(diagnostics->size(), folders.size());
        for (std::size_t index = 0; index < folders.size(); ++index) {
            const PermissionDiagnostic& found = (*diagnostics)[index];
            SCOPED_TRACE(found.path);
            EXPECT_EQ(found.path, folders[index]);
            // The title is the last part of the path.
            EXPECT_EQ(found.title, index == 0 ? "Private" : "own");
            EXPECT_EQ(found.status, item.statuses[index]);
            // Neither is the home or a core folder: each is an optional protected area.
            EXPECT_EQ(found.isBlockedSupplemental(), found.status == Status::blocked);
            if (found.status == Status::blocked) {
                EXPECT_EQ(found.hint, Hint::chooseFolder);
                EXPECT_EQ(permissionSummaryText(lookup, found),
                          "Your user account cannot read this folder. Change the folder's owner "
                          "or permissions, or choose another folder, then refresh.");
            }
        }
        // Date 101 lies after the scan's end at 100, so the number of blocked folders alone
        // decides the outcome.
        const auto note = permissionsLatestScanNote(lookup, session, Date(101), *diagnostics);
        // This must stop the test on a mismatch, as the block below dereferences noteTitle
        // whenever there is a note.
        ASSERT_EQ(note.has_value(), item.noteTitle.has_value());
        if (note) {
            EXPECT_EQ(note->title, *item.noteTitle);
            EXPECT_TRUE(note->message.starts_with(item.noteMessageStart)) << note->message;
        }
    }

    // A folder deleted since the scan keeps its place in the results but is reported as missing,
    // not blocked. It is the second in the list, hence back().
    fs::remove_all(folders[1]);
    const auto afterRemoval = unreadableFolderDiagnostics(home.path(), folders);
    ASSERT_TRUE(afterRemoval);
    EXPECT_EQ(afterRemoval->back().status, Status::missing);
}

TEST_F(PermissionsWorkspaceTextsTests, GrantedFoldersAreInPathOrderWithTheirSources) {
    const auto folder = [](std::string path) {
        GrantedRootAccess access;
        access.rootPath = std::move(path);
        return access;
    };
    std::vector<std::string> paths;
    // The input is out of order on purpose; a parent has to come before the folder inside it.
    for (const GrantedRootAccess& access :
         grantedFoldersInPathOrder({folder("/b"), folder("/a/x"), folder("/a")}))
        paths.push_back(access.rootPath);
    EXPECT_EQ(paths, (std::vector<std::string>{"/a", "/a/x", "/b"}));

    const std::vector sources = {GrantedRootAccessSource::scan,
                                 GrantedRootAccessSource::devCleanup};
    // The sources appear in the order given, and both the lead-in and the source names are
    // translated.
    EXPECT_EQ(grantedFolderSourcesText(lookup, sources), "Reused by: Scan · Dev Cleanup");
    LocalizationLookup russian("ru_RU");
    EXPECT_EQ(grantedFolderSourcesText(russian, sources),
              "Используется: Сканирование · Очистка для разработчиков");
}

} // namespace
} // namespace kelvane
