/*
 * Writes ready-made App Uninstaller states straight into a view model's slices, so that a test
 * sees lists, plans, banners and completions without a scan or a preview having run. The helpers
 * at the top build descriptors, candidates and plans. The show methods combine them, and several
 * start from the installed or the removed-app list and then overwrite parts of it, so the order of
 * the setters matters. An application's bundle path serves as its id throughout: selection,
 * footprint sizes and plan have to carry the same string. Most states are data only, while the
 * icon, undo and removal states also write real bundles to disk, and the removal state can keep a
 * process running between calls.
 */
#include "KelvaneQuick/AppUninstallerFixture.h"

#include "ActionsEngine/TrashUndoRecord.h"
#include "AppUninstaller/BundleFixtures.h"
#include "AppUninstaller/IcnsFixtures.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Platform/FreedesktopTrash.h"
#include "Platform/MountTable.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace kelvane::testing {

namespace {

// "Caf\xE9": a Latin-1 name that is not valid UTF-8.
const std::string undecodableAppPath = "/Applications/Caf\xE9.app";

// The source root is fixed to "/Applications" whatever the path says. Callers whose bundles sit in
// a temporary or home folder, such as showRemovalPlan, set sourceRootPath again after the call.
InstalledAppDescriptor app(std::string name, std::optional<std::string> bundleID,
                           std::optional<std::string> version, std::string path,
                           std::int64_t bytes) {
    InstalledAppDescriptor descriptor;
    descriptor.displayName = std::move(name);
    descriptor.bundleID = std::move(bundleID);
    descriptor.version = std::move(version);
    descriptor.bundlePath = std::move(path);
    descriptor.sourceRootPath = "/Applications";
    descriptor.bundleSizeBytes = bytes;
    return descriptor;
}

// With the two defaults a call of three arguments gives an accessible cache entry. Other kinds
// pass a category and status, or change the fields on the returned copy.
UninstallCandidate
candidate(const std::string& path, RiskLevel risk, std::int64_t bytes,
          UninstallCandidateCategory category = UninstallCandidateCategory::caches,
          PermissionAccessStatus access = PermissionAccessStatus::accessible) {
    UninstallCandidate c;
    c.path = path;
    c.category = category;
    c.risk = risk;
    c.estimatedBytes = bytes;
    c.accessStatus = access;
    return c;
}

// One candidate for each case a plan has to tell apart. Safe and accessible are 84,000,000 +
// 12,500,000 + 4,000 = 96,504,000 bytes, and 7,000,000 are caution. The blocked and the missing
// entry carry 0, so they add nothing to a total. Only the paths are composed here; no file is
// created.
AppUninstallPlan toolPlan(const std::string& home) {
    using Category = UninstallCandidateCategory;
    const std::string library = home + "/Library";
    AppUninstallPlan plan;
    plan.app = app("Tool", "com.example.tool", "2.1", "/Applications/Tool.app", 84'000'000);
    plan.candidates = {
        candidate("/Applications/Tool.app", RiskLevel::safe, 84'000'000, Category::appBundle),
        candidate(library + "/Caches/com.example.tool", RiskLevel::safe, 12'500'000),
        candidate(library + "/Preferences/com.example.tool.plist", RiskLevel::safe, 4'000,
                  Category::preferences),
        candidate(library + "/Group Containers/group.com.example", RiskLevel::caution, 7'000'000,
                  Category::groupContainers),
        candidate(library + "/Logs/Tool", RiskLevel::safe, 0, Category::logs,
                  PermissionAccessStatus::blocked),
        candidate(library + "/Saved Application State/com.example.tool.savedState", RiskLevel::safe,
                  0, Category::savedState, PermissionAccessStatus::missing),
    };
    // A fixed date in place of the current time, so that each run yields the same plan.
    plan.generatedAt = Date(788'000'000);
    return plan;
}

// The bundle path, and with it the id, is derived from the name: "Gone" becomes
// "/Applications/Gone.app". Two plans of one list therefore need different names. Version and
// bundle size stay at their defaults, and callers that use this for an installed application fill
// them in or replace the whole descriptor.
AppUninstallPlan leftovers(std::string name, std::string bundleID, std::string source,
                           std::vector<UninstallCandidate> candidates) {
    AppUninstallPlan plan;
    plan.app.displayName = std::move(name);
    plan.app.bundlePath = "/Applications/" + plan.app.displayName + ".app";
    plan.app.bundleID = std::move(bundleID);
    plan.app.sourceRootPath = std::move(source);
    plan.candidates = std::move(candidates);
    plan.generatedAt = Date(788'000'000);
    return plan;
}

// Show methods run this before their own changes. A state in which access is not ready has to be
// set after it, as showAccessBanner does.
void markAccessChecked(UninstallerSlice& slice) {
    // A probe on record keeps the state ready when the slice derives it again.
    PermissionDiagnostic applications;
    applications.path = "/Applications";
    applications.status = PermissionAccessStatus::accessible;
    slice.setAppUninstallAccessDiagnostics({applications});
    slice.setAppUninstallAccessLastCheckedAt(Date(788'000'000));
    slice.setAppUninstallAccessState(AppUninstallAccessState::ready);
}

// A rounded square in `colour`, the way application icons are drawn, as PNG bytes.
std::string iconPng(int side, const QColor& colour) {
    // A new QImage holds undefined pixels, so it is filled before painting. The format has an
    // alpha channel, which keeps the area outside the rounded corners transparent.
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The painter's default pen would draw a dark outline around the shape.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // The corner radius follows the size, 6.4 pixels at side 32 and 25.6 at side 128, so each size
    // shows the same shape.
    painter.drawRoundedRect(QRectF(0, 0, side, side), side * 0.2, side * 0.2);
    // Painting has to be over before the image is encoded below.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The conversion goes by length, so the zero bytes inside the PNG data survive.
    return bytes.toStdString();
}

// Each entry is drawn at its own pixel size instead of being scaled from one picture, so whichever
// entry a reader picks has sharp edges and the same colour.
std::string iconContainer(const QColor& colour) {
    return icnsContainer({icnsEntry("ic11", iconPng(32, colour)),
                          icnsEntry("ic12", iconPng(64, colour)),
                          icnsEntry("ic07", iconPng(128, colour))});
}

} // namespace

// The bundles are written first and the list is set afterwards, so that whatever looks for an icon
// once the list changes finds the files in place.
void AppUninstallerFixture::showInstalledAppsWithIcons(ShellViewModel* viewModel) {
    UninstallerSlice& slice = *viewModel->uninstaller();
    markAccessChecked(slice);
    const std::string root = bundles_.path().toStdString();
    // Tool names its icon file without the extension and Broken names it with one, so the list
    // covers both spellings of the key.
    makeBundle(root + "/Tool.app", {{"CFBundleIconFile", "Tool"}});
    writeFile(root + "/Tool.app/Contents/Resources/Tool.icns", iconContainer(QColor(iconColour())));
    makeBundle(root + "/Broken.app", {{"CFBundleIconFile", "Broken.icns"}});
    // Forty bytes end inside the first picture. The icns header and the first entry's header take
    // 8 bytes each, which leaves 24, while a PNG needs 33 for its signature and IHDR chunk alone.
    // The file thus begins like an icon but holds no complete image.
    writeFile(root + "/Broken.app/Contents/Resources/Broken.icns",
              iconContainer(Qt::blue).substr(0, 40));
    makeFolder(root + "/Plain.app/Contents");
    std::vector<InstalledAppDescriptor> apps = {
        app("Tool", "com.example.tool", "2.1", root + "/Tool.app", 84'000'000),
        app("Broken", "com.example.broken", "1.0", root + "/Broken.app", 12'000'000),
        app("Plain", std::nullopt, std::nullopt, root + "/Plain.app", 3'000'000),
    };
    // The helper wrote "/Applications" as the source; these bundles lie in the temporary folder.
    for (InstalledAppDescriptor& descriptor : apps)
        descriptor.sourceRootPath = root;
    slice.setInstalledApps(apps);
    slice.setAppInventoryLastRefreshedAt(Date(788'000'000));
}

void AppUninstallerFixture::openWorkspace(ShellViewModel* viewModel) const {
    viewModel->frame()->setSelectedDestination(SidebarDestination::appUninstaller);
}

void AppUninstallerFixture::hideTips(ShellViewModel* viewModel) const {
    viewModel->onboarding()->setTipsEnabled(false);
}

// The base of showSizing, showPlan, showCompletion, showAccessBanner and showOverviewPlan, which
// call it before their own setters. A change to the paths here has to be repeated there, since
// they select Tool and Helper by these exact strings.
void AppUninstallerFixture::showInstalledApps(ShellViewModel* viewModel) const {
    UninstallerSlice& slice = *viewModel->uninstaller();
    markAccessChecked(slice);
    // The second entry has the stray byte in its name as well as in its path. The path comes from
    // the shared constant, because selectedTheUndecodableApp compares against the same bytes.
    slice.setInstalledApps({
        app("Tool", "com.example.tool", "2.1", "/Applications/Tool.app", 84'000'000),
        app("Caf\xE9", "com.example.cafe", "1.0", undecodableAppPath, 12'000'000),
        app("Helper", std::nullopt, std::nullopt, "/Applications/Helper.app", 3'000'000),
    });
    // Helper's data outweighs its bundle: its row splits the size in two.
    slice.setAppInventoryEstimatedFootprintBytesByID({{"/Applications/Helper.app", 10'100'000}});
    slice.setAppInventoryLastRefreshedAt(Date(788'000'000));
    slice.setAppInventorySelectedPaths({"/opt/Extra Apps"});
}

void AppUninstallerFixture::showLongNames(ShellViewModel* viewModel, bool removed) const {
    UninstallerSlice& slice = *viewModel->uninstaller();
    markAccessChecked(slice);
    // Set for both modes. A workspace whose installed list has never been read would read it
    // first, even when it opens on leftovers.
    slice.setAppInventoryLastRefreshedAt(Date(788'000'000));
    const std::string library = slice.home() + "/Library";
    if (removed) {
        slice.setRemovedAppInventoryPlans({
            leftovers(
                "AVeryVeryLongNamedApplication", "com.defunct.averyverylongnamedapplication",
                "Removed app leftovers inventory",
                {candidate(library + "/Caches/com.defunct.averyverylongnamedapplication",
                           RiskLevel::safe, 42'000'000),
                 candidate(library + "/Preferences/com.defunct.plist", RiskLevel::caution, 4'000)}),
            leftovers("Bildbearbeitungsprogramm", "net.oldvendor.photostudio",
                      "Removed app leftovers inventory",
                      {candidate(library + "/Application Support/PhotoStudio", RiskLevel::safe,
                                 2'500'000)}),
        });
        slice.setRemovedAppInventoryLastRefreshedAt(Date(788'000'000));
        slice.setAppUninstallTargetMode(AppUninstallTargetMode::removedAppLeftovers);
        // Taken back from the slice, so that the selected id and the plan on screen come from the
        // same list entry.
        const AppUninstallPlan& first = slice.removedAppInventoryPlans().front();
        slice.setSelectedRemovedAppInventoryID(first.app.bundlePath);
        slice.setCurrentAppUninstallPlan(first);
        return;
    }
    const std::vector<std::pair<std::string, std::string>> names = {
        {"PixelForge", "io.pixelforge.editor"},
        {"ChatterBox", "org.chatterbox.client"},
        {"Bildbearbeitungsprogramm", "de.example.bildbearbeitung"}};
    std::vector<InstalledAppDescriptor> apps;
    std::map<std::string, std::int64_t> footprints;
    for (const auto& [name, identifier] : names) {
        apps.push_back(
            app(name, identifier, "7.2", "/home/user/Applications/" + name + ".app", 2'200'000));
        // Keyed by bundle path, as the ids are. Of the 6,400,000 bytes 2,200,000 are the bundle,
        // which leaves 4,200,000 of data for the second part of the row. PixelForge's plan below
        // has the same split between its bundle and its caches.
        footprints[apps.back().bundlePath] = 6'400'000;
    }
    slice.setInstalledApps(apps);
    slice.setAppInventoryEstimatedFootprintBytesByID(footprints);
    AppUninstallPlan plan = leftovers(
        "PixelForge", "io.pixelforge.editor", "/home/user/Applications",
        {candidate(apps.front().bundlePath, RiskLevel::safe, 2'200'000,
                   UninstallCandidateCategory::appBundle),
         candidate(library + "/Caches/io.pixelforge.editor", RiskLevel::safe, 4'200'000),
         candidate(library + "/Preferences/io.pixelforge.editor.plist", RiskLevel::caution, 8'000,
                   UninstallCandidateCategory::preferences),
         candidate(library + "/Containers/io.pixelforge.editor", RiskLevel::safe, 0,
                   UninstallCandidateCategory::containers, PermissionAccessStatus::blocked)});
    // The plan helper derived "/Applications/PixelForge.app", but the listed application lies
    // under /home/user/Applications. Taking over the listed descriptor makes plan, selection and
    // list agree on one id, and brings in version and size.
    plan.app = apps.front();
    slice.setSelectedInstalledAppID(plan.app.bundlePath);
    slice.setCurrentAppUninstallPlan(plan);
}

// The list comes first and the loading state is laid over it, so the rows already have sizes. Both
// counts are passed on unchecked; a caller keeps `completed` within `total`.
void AppUninstallerFixture::showSizing(ShellViewModel* viewModel, int completed, int total) const {
    showInstalledApps(viewModel);
    UninstallerSlice& slice = *viewModel->uninstaller();
    slice.setIsAppInventoryLoadingSizes(true);
    slice.setAppInventorySizeHydrationCompletedCount(completed);
    slice.setAppInventorySizeHydrationTotalCount(total);
}

void AppUninstallerFixture::showRemovedLeftovers(ShellViewModel* viewModel) const {
    UninstallerSlice& slice = *viewModel->uninstaller();
    markAccessChecked(slice);
    const std::string library = slice.home() + "/Library";
    // The source text tells the two origins apart: "inventory" for the scan and "search" for
    // Manual Search.
    slice.setRemovedAppInventoryPlans({
        leftovers("Gone", "com.example.gone", "Removed app leftovers inventory",
                  {candidate(library + "/Caches/com.example.gone", RiskLevel::safe, 42'000'000),
                   candidate(library + "/Preferences/com.example.gone.plist", RiskLevel::caution,
                             4'000)}),
        leftovers(
            "Old Editor", "com.example.editor", "Removed app leftovers search",
            {candidate(library + "/Application Support/Old Editor", RiskLevel::safe, 2'500'000)}),
    });
    slice.setRemovedAppInventoryLastRefreshedAt(Date(788'000'000));
    // Read already: the workspace reads the installed list first when it has never been read.
    slice.setAppInventoryLastRefreshedAt(Date(788'000'000));
    // The same name as the second plan, so the open search form matches a result in the list.
    slice.setRemovedAppSearchDisplayName("Old Editor");
    slice.setIsRemovedAppManualSearchExpanded(true);
    slice.setAppUninstallTargetMode(AppUninstallTargetMode::removedAppLeftovers);
}

// Clearing the scan date has to follow the call, which sets it. The plans themselves stay.
void AppUninstallerFixture::showLeftoversOfAppsRemovedHere(ShellViewModel* viewModel) const {
    showRemovedLeftovers(viewModel);
    viewModel->uninstaller()->setRemovedAppInventoryLastRefreshedAt(std::nullopt);
}

// Any kind other than "removed" and "large" gives the plan with groups.
void AppUninstallerFixture::showPlan(ShellViewModel* viewModel, const QString& kind) const {
    UninstallerSlice& slice = *viewModel->uninstaller();
    if (kind == QLatin1String("removed")) {
        showRemovedLeftovers(viewModel);
        AppUninstallPlan gone = slice.removedAppInventoryPlans().front();
        // `gone` is a copy, so the third candidate is in the plan on screen but not in the
        // inventory entry. To review are then 4,000 + 900,000 = 904,000 bytes, beside 42,000,000
        // safe ones.
        gone.candidates.push_back(candidate(slice.home() + "/Library/Containers/com.example.gone",
                                            RiskLevel::caution, 900'000,
                                            UninstallCandidateCategory::containers));
        slice.setSelectedRemovedAppInventoryID(gone.app.bundlePath);
        slice.setCurrentAppUninstallPlan(gone);
        return;
    }
    showInstalledApps(viewModel);
    AppUninstallPlan plan = toolPlan(slice.home());
    if (kind == QLatin1String("large")) {
        // The bundle's own entry goes too, which leaves a single category. Paths and sizes are all
        // distinct, from 1,000 to 20,999 bytes, so sorting by either gives one definite order; the
        // total is 219,990,000.
        plan.candidates.clear();
        for (int i = 0; i < 20'000; ++i)
            plan.candidates.push_back(
                candidate(slice.home() + "/.cache/tool/item-" + std::to_string(i), RiskLevel::safe,
                          1'000 + i));
    }
    slice.setSelectedInstalledAppID(plan.app.bundlePath);
    slice.setCurrentAppUninstallPlan(plan);
}

// Sets no list of its own. Call showPlan before it, so that Helper's path is a listed id and there
// is a plan of Tool to replace.
void AppUninstallerFixture::startBuildingHelpersPlan(ShellViewModel* viewModel) const {
    UninstallerSlice& slice = *viewModel->uninstaller();
    slice.setSelectedInstalledAppID(std::string("/Applications/Helper.app"));
    slice.setIsAppUninstallPlanBuilding(true);
    slice.setCurrentAppUninstallPlan(std::nullopt);
}

// This method moves no file; the paths in the undo offer are only text. A test that carries out
// the undo uses showUndoableRemoval. Any outcome other than "trash" counts as permanent.
void AppUninstallerFixture::showCompletion(ShellViewModel* viewModel,
                                           const QString& outcome) const {
    UninstallerSlice& slice = *viewModel->uninstaller();
    showInstalledApps(viewModel);
    AppUninstallCompletionState completion;
    completion.id = UUID::random();
    completion.appName = "Tool";
    completion.bundlePath = "/Applications/Tool.app";
    completion.freedBytes = 96'000'000;
    completion.removedItemsCount = 5;
    completion.leftoverBytes = 4'000;
    completion.leftoverCount = 1;
    completion.completedAt = Date(788'000'000);
    if (outcome == QLatin1String("trash")) {
        viewModel->cleanup()->showUndoMoveToast(
            {{"/Applications/Tool.app", slice.home() + "/.local/share/Trash/files/Tool.app"}},
            96'000'000, std::nullopt, SidebarDestination::appUninstaller);
        // The completion refers to its undo offer by id, so the toast has to exist before the id
        // can be read.
        completion.undoToastID = viewModel->cleanup()->undoMoveToast()->id;
    } else {
        completion.outcome = AppUninstallCompletionOutcome::deletedPermanently;
    }
    // Set before the completion, so that it already applies when the completion appears.
    slice.setReduceMotionOverrideForSnapshot(true);
    slice.setAppUninstallCompletionState(completion);
}

// Builds Tool for real, moves it to the Trash and then writes the completion a removal would have
// left, so that an undo has files to bring back.
void AppUninstallerFixture::showUndoableRemoval(ShellViewModel* viewModel) const {
    UninstallerSlice& slice = *viewModel->uninstaller();
    markAccessChecked(slice);
    const std::string applications = slice.home() + "/Applications";
    const std::string tool = applications + "/Tool.app";
    makeBundle(tool, {{"CFBundleIdentifier", "com.example.tool"}, {"CFBundleName", "Tool"}});
    // These 40,000 bytes are the amount reported as freed below; the property list is not counted.
    // Change the numbers together.
    writeFile(tool + "/Contents/MacOS/Tool", std::string(40'000, 't'));
    makeBundle(applications + "/Helper.app",
               {{"CFBundleIdentifier", "com.example.helper"}, {"CFBundleName", "Helper"}});
    InstalledAppDescriptor helper =
        app("Helper", "com.example.helper", std::nullopt, applications + "/Helper.app", 4'096);
    helper.sourceRootPath = applications;
    // Tool is left out although it is still on disk at this point: the list already shows the
    // state after the move.
    slice.setInstalledApps({helper});

    // The Trash lies under the slice's home, beside the Applications folder used above, and not at
    // a path taken from the environment.
    const FreedesktopTrash trash(slice.home() + "/.local/share", MountTable(), ::geteuid());
    const TrashMoveResult moved = trash.moveToTrash(tool);
    AppUninstallCompletionState completion;
    completion.id = UUID::random();
    completion.appName = "Tool";
    completion.bundlePath = tool;
    completion.freedBytes = 40'000;
    completion.removedItemsCount = 1;
    completion.completedAt = Date(788'000'000);
    // The trashed path is the one the move reports. A Trash that already holds a Tool.app has to
    // store the new one under another name, so a path put together by hand could point the undo at
    // the wrong bundle.
    viewModel->cleanup()->showUndoMoveToast({{tool, moved.item.value().trashedPath}}, 40'000,
                                            std::nullopt, SidebarDestination::appUninstaller);
    completion.undoToastID = viewModel->cleanup()->undoMoveToast()->id;
    slice.setReduceMotionOverrideForSnapshot(true);
    slice.setAppUninstallCompletionState(completion);
}

void AppUninstallerFixture::showAccessBanner(ShellViewModel* viewModel,
                                             const QString& situation) const {
    UninstallerSlice& slice = *viewModel->uninstaller();
    // Runs before the state is chosen, because it marks access as ready. Any situation other than
    // "checking" ends as denied.
    showInstalledApps(viewModel);
    if (situation == QLatin1String("checking")) {
        slice.setIsAppUninstallAccessRefreshing(true);
        slice.setAppUninstallAccessState(AppUninstallAccessState::checking);
        return;
    }
    slice.setAppUninstallLastPermissionDeniedPaths({"/Applications/Tool.app"});
    slice.setAppUninstallAccessState(AppUninstallAccessState::needsConsent);
}

void AppUninstallerFixture::showOverviewPlan(ShellViewModel* viewModel,
                                             const QString& situation) const {
    UninstallerSlice& slice = *viewModel->uninstaller();
    if (situation == QLatin1String("removed")) {
        showRemovedLeftovers(viewModel);
        slice.setCurrentAppUninstallPlan(slice.removedAppInventoryPlans().front());
        return;
    }
    showInstalledApps(viewModel);
    const std::string library = slice.home() + "/Library";
    UninstallCandidate bundle = candidate("/Applications/Tool.app", RiskLevel::safe, 84'000'000);
    bundle.category = UninstallCandidateCategory::appBundle;
    std::vector<UninstallCandidate> candidates = {
        bundle, candidate(library + "/Caches/com.example.tool", RiskLevel::safe, 42'000'000)};
    if (situation == QLatin1String("dominant")) {
        // Index 1 is the caches entry of the list above, so the order there matters. The caution
        // entry of 900,000,000 bytes then far outweighs the safe ones of 84,000,000 and
        // 20,000,000.
        candidates[1].estimatedBytes = 20'000'000;
        candidates.push_back(candidate(library + "/Application Support/com.example.tool",
                                       RiskLevel::caution, 900'000'000));
    } else {
        // Shared by "groups" and "preview": 84,000,000 + 42,000,000 = 126,000,000 safe bytes,
        // 4,000 to review and one blocked entry of 0.
        candidates.push_back(
            candidate(library + "/Preferences/com.example.tool.plist", RiskLevel::caution, 4'000));
        UninstallCandidate blocked =
            candidate(library + "/Containers/com.example.tool", RiskLevel::safe, 0);
        blocked.accessStatus = PermissionAccessStatus::blocked;
        candidates.push_back(blocked);
    }
    // An identifier of its own: the fixture bundles of tests running beside this one say
    // "com.example.tool", and a running copy would turn the next step into "The app is running".
    AppUninstallPlan plan =
        leftovers("Tool", "com.example.overview.tool", "/Applications", candidates);
    // The plan helper leaves version and size unset. The path it derives from "Tool" is already
    // the listed "/Applications/Tool.app", so the selection below matches.
    plan.app.version = "2.1";
    plan.app.bundleSizeBytes = 84'000'000;
    slice.setSelectedInstalledAppID(std::string("/Applications/Tool.app"));
    slice.setCurrentAppUninstallPlan(plan);
    if (situation == QLatin1String("preview")) {
        CleanupResult preview;
        preview.attemptedItemsCount = 2;
        preview.successfulItemsCount = 1;
        preview.estimatedFreedBytes = 42'000'000;
        slice.setAppUninstallDryRunResult(preview);
        // The previewed paths are read from the slice, so the plan has to be set before this.
        // Recording the plan's own set marks the preview as belonging to the current plan.
        slice.setAppUninstallLastDryRunCandidatePaths(slice.appUninstallPlanPathSet());
        slice.setAppUninstallErrorMessages(
            {"Tool.app: the application is still running.", "Caches: permission denied."});
    }
}

// Gives an empty string when nothing is selected. The conversion reads the bytes as UTF-8 and
// cannot carry a stray Latin-1 byte, which is why selectedTheUndecodableApp compares the stored
// bytes instead.
QString AppUninstallerFixture::selectedInstalledAppID(ShellViewModel* viewModel) const {
    const std::optional<std::string>& id = viewModel->uninstaller()->selectedInstalledAppID();
    return id ? QString::fromStdString(*id) : QString();
}

// An empty selection compares unequal to the path, so the answer is then false.
bool AppUninstallerFixture::selectedTheUndecodableApp(ShellViewModel* viewModel) const {
    return viewModel->uninstaller()->selectedInstalledAppID() == undecodableAppPath;
}

// The selection is the bundle, the caches and, through the caution setting, the preferences:
// 84,000,000 + 12,000,000 + 4,000 = 96,004,000 planned bytes. The other three candidates are there
// to be skipped. Bundle, caches and preferences exist on disk, so a removal has something to work
// on.
void AppUninstallerFixture::showRemovalPlan(ShellViewModel* viewModel, bool running,
                                            const QString& bundleIdentifier,
                                            const QString& displayName) {
    UninstallerSlice& slice = *viewModel->uninstaller();
    markAccessChecked(slice);
    const std::string root = bundles_.path().toStdString() + "/Removal";
    const std::string bundle = root + "/Tool.app";
    // An identifier of its own, so that a running copy of another test's Tool (whose bundles say
    // "com.example.tool") is not counted as a copy of this one.
    const std::string identifier =
        bundleIdentifier.toStdString() + (running ? ".p" + std::to_string(::getpid()) : "");
    // Kept because a caller cannot foresee the suffix: with process id 4321 the default identifier
    // becomes "com.example.confirmation.tool.p4321".
    removalPlanIdentifier_ = QString::fromStdString(identifier);
    makeBundle(bundle, {{"CFBundleIdentifier", identifier}});
    writeFile(bundle + "/Contents/_MASReceipt/receipt", "receipt");
    InstalledAppDescriptor tool =
        app(displayName.toStdString(), identifier, "2.1", bundle, 84'000'000);
    tool.sourceRootPath = root;
    slice.setInstalledApps({tool});
    slice.setSelectedInstalledAppID(bundle);
    // The data paths say "com.example.tool" whatever identifier was passed;
    // removalSelectionBytesOnDiskText lists the same paths and has to change with them.
    const std::string library = slice.home() + "/Library";
    writeFile(library + "/Caches/com.example.tool/cache.db", std::string(300'000, 'c'));
    writeFile(library + "/Preferences/com.example.tool.plist", std::string(3'000, 'p'));
    UninstallCandidate bundleCandidate = candidate(bundle, RiskLevel::safe, 84'000'000);
    bundleCandidate.category = UninstallCandidateCategory::appBundle;
    UninstallCandidate protectedBundle =
        candidate("/System/Applications/Tool Agent.app", RiskLevel::dangerous, 1'000);
    protectedBundle.category = UninstallCandidateCategory::appBundle;
    // The size is not zero, so counting this entry by mistake would show: the total would be
    // 96,009,000 instead of 96,004,000.
    UninstallCandidate blocked =
        candidate(library + "/Containers/com.example.tool", RiskLevel::safe, 5'000);
    blocked.accessStatus = PermissionAccessStatus::blocked;
    UninstallCandidate missing = candidate(library + "/Logs/com.example.tool", RiskLevel::safe, 0);
    missing.accessStatus = PermissionAccessStatus::missing;
    AppUninstallPlan plan;
    plan.app = tool;
    plan.candidates = {
        bundleCandidate,
        candidate(library + "/Caches/com.example.tool", RiskLevel::safe, 12'000'000),
        candidate(library + "/Preferences/com.example.tool.plist", RiskLevel::caution, 4'000),
        protectedBundle,
        blocked,
        missing};
    plan.generatedAt = Date(788'000'000);
    slice.setCurrentAppUninstallPlan(plan);
    slice.setAppUninstallIncludeCautionPaths(true);
    // Lets go of the copy of an earlier call, also when this call wants none running.
    runningCopy_.reset();
    if (running) {
        // Clears the executable's place before SleepingApplication is set up with the same folder
        // and name. Removing a file that does not exist is no error here.
        std::filesystem::remove(bundle + "/Contents/MacOS/Tool");
        runningCopy_ = std::make_unique<SleepingApplication>(root, "Tool");
        runningCopy_->start(true);
    }
}

// Walks the three selected paths and adds up what their regular files occupy. Paths that are
// already gone add nothing, so after a complete removal the sum is 0.
QString
AppUninstallerFixture::removalSelectionBytesOnDiskText(kelvane::ShellViewModel* viewModel) const {
    const std::string library = viewModel->uninstaller()->home() + "/Library";
    std::int64_t total = 0;
    const auto add = [&total](const std::filesystem::path& path) {
        struct stat status {};
        // lstat does not follow links, so a link's target is not counted. st_blocks counts units
        // of 512 bytes whatever the file system's block size: with blocks of 4,096 bytes a file of
        // 3,000 bytes usually has 8 units and counts as 4,096.
        if (::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
            total += static_cast<std::int64_t>(status.st_blocks) * 512;
    };
    for (const std::string& selected :
         {bundles_.path().toStdString() + "/Removal/Tool.app", library + "/Caches/com.example.tool",
          library + "/Preferences/com.example.tool.plist"}) {
        // Counts a selected path that is itself a file, such as the preferences. For a folder it
        // adds nothing, and the loop below takes the contents.
        add(selected);
        if (std::filesystem::is_directory(selected))
            for (const auto& entry : std::filesystem::recursive_directory_iterator(selected))
                add(entry.path());
    }
    return QString::fromStdString(
        AppUninstallerText(viewModel->localization()->lookup()).bytes(total));
}

// Empty until showRemovalPlan has run. It outlives stopRunningCopies, so it can still be read once
// the copy is gone.
QString AppUninstallerFixture::removalPlanIdentifier() const {
    return removalPlanIdentifier_;
}

// Can be called when no copy runs. Afterwards runningCopyProcessID gives 0.
void AppUninstallerFixture::stopRunningCopies() {
    runningCopy_.reset();
}

int AppUninstallerFixture::runningCopyProcessID() const {
    return runningCopy_ ? runningCopy_->pid() : 0;
}

// Signal 0 delivers nothing and only asks whether the process exists. The pointer is tested first,
// so no process id is read without a copy.
bool AppUninstallerFixture::isRunningCopyAlive() const {
    return runningCopy_ && ::kill(runningCopy_->pid(), 0) == 0;
}

// Looks for the property list, not the folder, so an emptied Tool.app left behind counts as
// removed.
bool AppUninstallerFixture::removalBundleExists() const {
    return std::filesystem::exists(bundles_.path().toStdString() +
                                   "/Removal/Tool.app/Contents/Info.plist");
}

} // namespace kelvane::testing
