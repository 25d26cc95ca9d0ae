#pragma once

#include "Kelvane/App/AppBundle.h"
#include "Kelvane/App/KelvaneAppDelegate.h"
#include "Kelvane/App/ShellViewModel.h"
#include "Kelvane/App/TerminationSignalWatcher.h"
#include "Kelvane/App/UpdaterController.h"
#include "Kelvane/Core/QtDialogTranslation.h"
#include "Platform/AppDirectories.h"
#include "Platform/CrashReportingClient.h"
#include "Support/Environment.h"

#include <QMetaObject>
#include <chrono>
#include <functional>
#include <memory>

class QQmlApplicationEngine;
class QQuickWindow;

namespace kelvane {

struct AppContainer;
class DesignTheme;
class InterfaceFontFollower;
class Settings;

/// The application: its container, its one view model, the update controller, the delegate and
/// the one window. Main thread only; a QGuiApplication must exist.
///
/// Quitting ends the application's event loop (the last window closed, Qt.quit(), or SIGTERM,
/// SIGINT and SIGHUP, which the application watches while it exists); the caller then destroys
/// the application, which stops the tasks and joins the pool.
class KelvaneApp {
public:
    struct Configuration {
        AppDirectories directories;
        std::shared_ptr<Settings> settings;
        EnvironmentLookup environment;
        AppBundle bundle;
        /// The view model's surroundings; its environment, bundle and crash-reporting client
        /// are set by the application.
        ShellViewModel::Environment viewModelEnvironment;
        std::chrono::seconds bootstrapDevProfilesRefreshDelay{120};
        /// Changes the container before the view model takes it; none keeps it as built.
        std::function<void(AppContainer&)> adjustContainer = nullptr;

        /// The current user's folders and settings, this process's environment and bundle.
        static Configuration current();
    };

    /// Builds the container and the view model, starts nothing and watches the termination
    /// signals.
    explicit KelvaneApp(Configuration configuration);
    /// Closes the window, stops every running task and joins the task pool before the view
    /// model goes.
    ~KelvaneApp();
    KelvaneApp(const KelvaneApp&) = delete;
    KelvaneApp& operator=(const KelvaneApp&) = delete;

    /// Runs the launch actions and shows the window; false when the window could not be loaded.
    /// Only the session's one Kelvane launches: the launch actions clear what other runs left.
    bool launch();
    /// Shows the window (restoring it when minimised), raises it and asks for the focus, as a
    /// second start of the application asks; does nothing before `launch`.
    void bringWindowForward();

    ShellViewModel& viewModel() { return *viewModel_; }
    UpdaterController& updater() { return *updater_; }
    /// Null before `launch`.
    QQuickWindow* window() const;
    /// The design system's theme of the window's engine, following the stored appearance; null
    /// before `launch`.
    DesignTheme* theme() const;

    static constexpr int defaultWindowWidth = 1440;
    static constexpr int defaultWindowHeight = 900;

private:
    void applicationDidBecomeActive();

    TerminationSignalWatcher terminationSignals_;
    CrashReportingClient crashReporting_;
    std::unique_ptr<KelvaneAppDelegate> delegate_;
    std::unique_ptr<ShellViewModel> viewModel_;
    std::unique_ptr<UpdaterController> updater_;
    std::unique_ptr<QtDialogTranslation> qtDialogTexts_;
    std::unique_ptr<InterfaceFontFollower> interfaceFont_;
    std::unique_ptr<QQmlApplicationEngine> engine_;
    QMetaObject::Connection activation_;
};

} // namespace kelvane
