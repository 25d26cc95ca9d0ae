#pragma once

#include "Kelvane/App/ShellViewModel.h"
#include "TestSupport/SleepingApplication.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace kelvane::testing {

/// App Uninstaller states for its tests (`AppUninstallerFixture`, import KelvaneTesting), set on
/// a view model of `RootShellFixture.makeViewModel()` before the workspace is built: what an
/// inventory, a leftovers scan or a removal would have written.
class AppUninstallerFixture : public QObject {
    Q_OBJECT

public:
    /// Three applications under /Applications, one with a name that is not valid UTF-8 and one
    /// without a bundle ID or version whose data outweighs its bundle, sized, with a refresh time
    /// and one extra search folder; access checked and ready.
    Q_INVOKABLE void showInstalledApps(kelvane::ShellViewModel* viewModel) const;
    /// Applications whose names hold long words (PixelForge, ChatterBox and a one-word German
    /// name), each with more data than bundle so that its row splits its size in two, and
    /// PixelForge's plan on screen with every composition group filled; in the removed-app mode
    /// (`removed`) the leftovers of two removed applications with such names instead.
    Q_INVOKABLE void showLongNames(kelvane::ShellViewModel* viewModel, bool removed) const;
    /// The installed list while sizes load, `completed` of `total` measured.
    Q_INVOKABLE void showSizing(kelvane::ShellViewModel* viewModel, int completed, int total) const;
    /// The installed list of real fixture bundles in a folder of the fixture's own: Tool with an
    /// orange icon (`iconColour`), Broken with a truncated icon file and Plain without a property
    /// list, which both show the theme's application icon.
    Q_INVOKABLE void showInstalledAppsWithIcons(kelvane::ShellViewModel* viewModel);
    Q_INVOKABLE QString iconColour() const { return QStringLiteral("#ff8800"); }
    /// The shell shows the App Uninstaller.
    Q_INVOKABLE void openWorkspace(kelvane::ShellViewModel* viewModel) const;
    /// Tips off, so that the review-plan tip covers nothing of the screen under test.
    Q_INVOKABLE void hideTips(kelvane::ShellViewModel* viewModel) const;
    /// Two removed apps' leftovers, one found by the scan and one by Manual Search, in the
    /// removed-app mode, with the manual search open and filled.
    Q_INVOKABLE void showRemovedLeftovers(kelvane::ShellViewModel* viewModel) const;
    /// The same leftovers before any scan of remaining files, as after removing an app here.
    Q_INVOKABLE void showLeftoversOfAppsRemovedHere(kelvane::ShellViewModel* viewModel) const;
    /// Tool's plan on the installed list: "groups" (the bundle, caches, a shared group container
    /// to review, a blocked and a missing file), "large" (20,000 caches in one group), or, in the
    /// removed-app mode, "removed" (the selected leftovers of Gone, two of them to review).
    Q_INVOKABLE void showPlan(kelvane::ShellViewModel* viewModel, const QString& kind) const;
    /// Helper is selected and its plan builds; a workspace on screen keeps Tool's plan meanwhile.
    Q_INVOKABLE void startBuildingHelpersPlan(kelvane::ShellViewModel* viewModel) const;
    /// A finished removal of Tool: "trash" (with a live undo offer), or "permanent".
    Q_INVOKABLE void showCompletion(kelvane::ShellViewModel* viewModel,
                                    const QString& outcome) const;
    /// Tool and Helper, real bundles in the fixture home's Applications folder, right after Tool
    /// was moved to the home's Trash: Helper listed, Tool's completion on screen with a live undo
    /// offer whose undo puts Tool back, so that the list finds it again and its plan is rebuilt.
    Q_INVOKABLE void showUndoableRemoval(kelvane::ShellViewModel* viewModel) const;
    /// The installed list while access is not ready: "checking" (a re-check running) or "denied"
    /// (the system refused to remove /Applications/Tool.app).
    Q_INVOKABLE void showAccessBanner(kelvane::ShellViewModel* viewModel,
                                      const QString& situation) const;
    /// The selected application's bundle path of the installed list, as bytes read back.
    Q_INVOKABLE QString selectedInstalledAppID(kelvane::ShellViewModel* viewModel) const;
    /// Whether the selected application's id is exactly the non-UTF-8 fixture path.
    Q_INVOKABLE bool selectedTheUndecodableApp(kelvane::ShellViewModel* viewModel) const;
    /// The plan of a real fixture Tool.app with a store receipt, selected with its caution
    /// path, one candidate of each skipped kind (system-protected, without access, already
    /// removed); with `running` a copy of Tool runs, ignoring SIGTERM, until
    /// stopRunningCopies. Tests that may run at the same time give their Tool identifiers of
    /// their own, so that neither counts the other's running copy as one of its own; with a
    /// running copy the identifier also carries this process's id, since another test run on the
    /// same machine (another build's) runs the same test. The application may show another name
    /// than Tool.
    Q_INVOKABLE void showRemovalPlan(
        kelvane::ShellViewModel* viewModel, bool running,
        const QString& bundleIdentifier = QStringLiteral("com.example.confirmation.tool"),
        const QString& displayName = QStringLiteral("Tool"));
    /// What the removal plan's selected paths take on disk now, in the sheet's format, counted
    /// apart from the engine: the plan itself names larger sizes than the disk holds.
    Q_INVOKABLE QString removalSelectionBytesOnDiskText(kelvane::ShellViewModel* viewModel) const;
    /// The bundle identifier the last removal plan gave Tool.
    Q_INVOKABLE QString removalPlanIdentifier() const;
    Q_INVOKABLE void stopRunningCopies();
    /// The process id of the running copy; 0 when none runs.
    Q_INVOKABLE int runningCopyProcessID() const;
    Q_INVOKABLE bool isRunningCopyAlive() const;
    /// Whether the removal plan's Tool.app is still in its folder.
    Q_INVOKABLE bool removalBundleExists() const;

    /// Tool's plan on screen in the installed list: "groups" (files to remove, to review and
    /// blocked), "dominant" (900 MB to review against 20 MB removable) or "preview" (the groups
    /// after a preview that met two issues); or "removed", Gone's leftovers in the removed-app
    /// mode.
    Q_INVOKABLE void showOverviewPlan(kelvane::ShellViewModel* viewModel,
                                      const QString& situation) const;

private:
    QTemporaryDir bundles_;
    std::unique_ptr<SleepingApplication> runningCopy_;
    QString removalPlanIdentifier_;
};

} // namespace kelvane::testing
