#pragma once

#include "Kelvane/App/ActiveOperations.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/PermissionRecovery.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Integrations/McpSlice.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/Reports/ReportsSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "Support/Environment.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace kelvane {

enum class AppleDistributionChannel;
struct AppBundle;
struct AppContainer;
class ContainerRuntimeCLI;
class CrashReportingClient;
class DevProfilesProviding;
class DuplicatesSlice;
class ElevatedRemoving;
class FolderPicker;
class FreedesktopTrash;
class ItemRevealer;
class LocalizationLookup;
class PermissionsDiagnosticsProviding;
class RunningApplications;
class SaveFilePicker;
class ShellViewModelBootstrap;
struct PermissionActionStep;
enum class PermissionWorkflowContext;
class SystemSettingsOpener;

/// The one view model every screen binds to, confined to the main thread. It holds the
/// container and one slice per area of the application; slices reach each other through it.
class ShellViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created once by the application")
    Q_PROPERTY(FrameSlice* frame READ frame CONSTANT)
    Q_PROPERTY(ScanSlice* scan READ scan CONSTANT)
    Q_PROPERTY(CleanupSlice* cleanup READ cleanup CONSTANT)
    Q_MOC_INCLUDE("Kelvane/DuplicatesSlice/DuplicatesSlice.h")
    Q_PROPERTY(DuplicatesSlice* duplicates READ duplicates CONSTANT)
    Q_PROPERTY(UninstallerSlice* uninstaller READ uninstaller CONSTANT)
    Q_PROPERTY(DevCleanupSlice* devCleanup READ devCleanup CONSTANT)
    Q_PROPERTY(ReportsSlice* reports READ reports CONSTANT)
    Q_PROPERTY(McpSlice* mcp READ mcp CONSTANT)
    Q_PROPERTY(SettingsSlice* settings READ settings CONSTANT)
    Q_PROPERTY(OnboardingSlice* onboarding READ onboarding CONSTANT)
    Q_PROPERTY(Localizer* localization READ localization CONSTANT)
    Q_PROPERTY(ActiveOperations* activeOperations READ activeOperations CONSTANT)
    Q_PROPERTY(PermissionRecovery* permissionRecovery READ permissionRecovery CONSTANT)

public:
    /// What the view model takes from its surroundings besides the container; tests give their
    /// own.
    struct Environment {
        /// The lookup whose interface language the view model sets; must outlive it.
        LocalizationLookup* localization;
        /// The desktop's language identifiers, most preferred first.
        std::vector<std::string> systemPreferredLanguages;
        AppleDistributionChannel distributionChannel;
        /// The minimum level of the view model's diagnostic lines; none silences them.
        std::optional<LogLevel> logMinimumLevel;
        LogSink logSink;
        /// The environment variables the start-up reads.
        EnvironmentLookup environmentVariables = processEnvironmentVariable;
        /// The running application's bundle; none means this build's.
        std::shared_ptr<const AppBundle> bundle = nullptr;
        /// The application's crash-reporting client, null when there is none; must outlive the
        /// view model.
        CrashReportingClient* crashReporting = nullptr;
        /// Reads the free space of the home folder's volume.
        VolumeSpaceReader volumeSpaceReader = readVolumeSpaceCounts;
        /// Asks the user for a folder; none means the desktop's chooser.
        std::shared_ptr<FolderPicker> folderPicker = nullptr;
        /// Asks the user where a file is saved; none means the desktop's save dialog.
        std::shared_ptr<SaveFilePicker> saveFilePicker = nullptr;
        /// The current date of the records that keep times (usage metrics, review prompt,
        /// onboarding).
        std::function<Date()> now = Date::now;
        /// Opens URLs on the desktop, such as the feedback mail.
        UrlOpener openUrl = openWithDesktopHandler;
        /// Shows files in the file manager; none means the desktop's.
        std::shared_ptr<ItemRevealer> itemRevealer = nullptr;
        /// The trashes Empty Trash empties and Open Trash shows; none means the user's, under
        /// the data folder of the container's application folder.
        std::shared_ptr<const FreedesktopTrash> trash = nullptr;
        /// Finds and sizes the developer profiles; none means the catalogue's own provider over
        /// the container's home.
        std::shared_ptr<const DevProfilesProviding> devProfiles = nullptr;
        /// Probes folder access; none means the default probes over the container's home.
        std::shared_ptr<const PermissionsDiagnosticsProviding> permissions = nullptr;
        /// Refines the Docker estimate of a profile refresh; none asks `docker system df`.
        DevCleanupSlice::DockerEstimator dockerEstimate = nullptr;
        /// Runs the container tools of the Dev Cleanup dry run, preflight, apply and container
        /// stop; none finds them on `environmentVariables`' PATH and at their install locations.
        std::shared_ptr<const ContainerRuntimeCLI> containerCLI = nullptr;
        /// Finds and quits the application being uninstalled; none means the processes under
        /// "/proc".
        std::shared_ptr<const RunningApplications> runningApplications = nullptr;
        /// The clock the grace period of quitting that application runs on.
        std::function<std::chrono::steady_clock::time_point()> monotonicNow =
            std::chrono::steady_clock::now;
        /// Removes protected bundles with administrator rights; none means the actions engine's.
        std::shared_ptr<const ElevatedRemoving> elevatedRemover = nullptr;
        /// Places the uninstaller's diagnostics report on the clipboard; none means the
        /// desktop's clipboard.
        std::function<void(const std::string&)> copyToClipboard = nullptr;
        /// The file whose PRETTY_NAME names the operating system in that report.
        std::string osReleasePath = "/etc/os-release";
        /// Opens System Settings panes; none means the Linux opener, which opens nothing.
        std::shared_ptr<SystemSettingsOpener> settingsOpener = nullptr;
        /// The port the MCP endpoint binds; 0 lets the system choose one (tests).
        std::uint16_t mcpServerPort = McpSlice::mcpDefaultPort;

        /// The application's lookup, the process's languages (`LANGUAGE`, then the locale),
        /// this build's channel, and diagnostic lines to standard output from LOG_LEVEL.
        static Environment current();
    };

    /// Sets the initial state, reads the stored preferences (writing both back and applying the
    /// interface language), loads the onboarding state and starts nothing.
    ShellViewModel(AppContainer container, std::chrono::seconds bootstrapDevProfilesRefreshDelay,
                   Environment environment = Environment::current(), QObject* parent = nullptr);
    ~ShellViewModel() override;

    const AppContainer& container() const { return *container_; }
    std::chrono::seconds bootstrapDevProfilesRefreshDelay() const {
        return bootstrapDevProfilesRefreshDelay_;
    }
    AppleDistributionChannel distributionChannel() const { return distributionChannel_; }

    /// Brings back the stored state and starts the first background reads. Called each time the
    /// root view appears; only the first call of a process does anything.
    Q_INVOKABLE void bootstrap();
    /// Reads the free space of the home folder's volume in the background.
    void refreshSystemDiskSpace();
    /// Stops the view model's running tasks and waits for them to return.
    void stopTasks();
    /// True while a cleanup, an app uninstall or its dry run, or a duplicate removal or its
    /// preview runs: no review prompt may appear then.
    bool hasReviewFriction() const;
    /// Shows the file or folder at `path` selected in the file manager when it exists (a
    /// dangling link counts); answers whether it exists and the file manager (or the folder
    /// opener) could be asked to show it. An empty path is false.
    bool revealInFinder(const std::string& path);
    /// Carries out a permission step for its workflow through the slices that own it; answers
    /// whether it did something (pickers and re-checks always do).
    bool performPermissionRecoveryAction(const PermissionActionStep& step,
                                         PermissionWorkflowContext workflow);
    /// Tracks through the container's analytics service, then refreshes the settings' copy.
    void trackAnalytics(AnalyticsEvent event, const AnalyticsTrackedProperties& properties = {});

    FrameSlice* frame() { return &frame_; }
    ScanSlice* scan() { return &scan_; }
    CleanupSlice* cleanup() { return &cleanup_; }
    DuplicatesSlice* duplicates() { return duplicates_.get(); }
    const DuplicatesSlice* duplicates() const { return duplicates_.get(); }
    UninstallerSlice* uninstaller() { return &uninstaller_; }
    DevCleanupSlice* devCleanup() { return &devCleanup_; }
    ReportsSlice* reports() { return &reports_; }
    McpSlice* mcp() { return &mcp_; }
    SettingsSlice* settings() { return &settings_; }
    OnboardingSlice* onboarding() { return &onboarding_; }
    /// The lookup the view model sets the interface language of, for the presenters of the views.
    Localizer* localization() { return &localization_; }
    /// The running operations the titlebar strip lists, and its stop button.
    ActiveOperations* activeOperations() { return &activeOperations_; }
    /// performPermissionRecoveryAction, as the screens' presenters reach it.
    PermissionRecovery* permissionRecovery() { return &permissionRecovery_; }

private:
    /// Shows the stores whose background writes failed, now and on every change of that list.
    void showBackgroundSaveFailures();
    // Held apart so that this header, which moc reads, stays clear of the engines' headers.
    std::unique_ptr<const AppContainer> container_;
    std::chrono::seconds bootstrapDevProfilesRefreshDelay_;
    AppleDistributionChannel distributionChannel_;
    std::shared_ptr<ItemRevealer> itemRevealer_;
    FrameSlice frame_;
    ScanSlice scan_;
    CleanupSlice cleanup_;
    // Held apart so that the slice's header reaches only the files that use it.
    std::unique_ptr<DuplicatesSlice> duplicates_;
    UninstallerSlice uninstaller_;
    DevCleanupSlice devCleanup_;
    ReportsSlice reports_;
    McpSlice mcp_;
    SettingsSlice settings_;
    OnboardingSlice onboarding_;
    Localizer localization_;
    ActiveOperations activeOperations_;
    PermissionRecovery permissionRecovery_;
    // Declared last: its tasks end before the slices they write to go.
    std::unique_ptr<ShellViewModelBootstrap> bootstrap_;
};

} // namespace kelvane
