/*
 * Assembles the application from a configuration, loads its QML window and takes everything down
 * again. The constructor builds the container, moves it into the view model and gives the
 * delegate, the updater and the text helpers what they share with it. Launching runs the
 * delegate's start actions first and only then creates the engine. The window and the theme are
 * looked up through that engine, so both are null until it exists. The destructor removes the
 * window first, then stops the tasks, then shuts the pool down.
 */
#include "Kelvane/App/KelvaneApp.h"

#include "Kelvane/App/AppContainer.h"
#include "Kelvane/AppUninstaller/AppIconImageProvider.h"
#include "Kelvane/Core/AppIdentity.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/DesignTheme.h"
#include "Kelvane/DesignSystem/InterfaceFont.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "Kelvane/Shell/RootShell/ApplicationIcon.h"
#include "Kelvane/Shell/RootShell/FileIconCache.h"
#include "Kelvane/Shell/RootShell/FileIconImageProvider.h"
#include "Platform/SessionCredentialStore.h"
#include "Support/Logging.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

namespace kelvane {
namespace {

const QUrl windowURL(QStringLiteral("qrc:/qt/qml/Kelvane/KelvaneWindow.qml"));

/// The theme takes the stored appearance now and on every change; `settings` outlives it.
void followAppearancePreference(DesignTheme& theme, const SettingsSlice& settings) {
    // The connection below reports only later changes, so the stored value has to be applied once
    // by hand.
    theme.setAppearancePreference(settings.appAppearancePreference());
    QObject::connect(
        &settings, &SettingsSlice::appAppearancePreferenceChanged, &theme,
        [&theme, &settings] { theme.setAppearancePreference(settings.appAppearancePreference()); });
}

} // namespace

KelvaneApp::Configuration KelvaneApp::Configuration::current() {
    AppContainer::Configuration container = AppContainer::Configuration::current();
    return {std::move(container.directories), std::move(container.settings),
            processEnvironmentVariable, AppBundle::main(), ShellViewModel::Environment::current()};
}

KelvaneApp::KelvaneApp(Configuration configuration) : crashReporting_(appVersionString()) {
    ShellViewModel::Environment environment = std::move(configuration.viewModelEnvironment);
    environment.environmentVariables = configuration.environment;
    environment.bundle = std::make_shared<const AppBundle>(std::move(configuration.bundle));
    // The client is a member declared before the delegate and the view model, so it is destroyed
    // after them and this bare pointer stays valid for both.
    environment.crashReporting = &crashReporting_;
    // Refers to the object behind the pointer, not to environment, which is moved into the view
    // model before the reference is last used.
    LocalizationLookup& localization = *environment.localization;
    AppContainer::Configuration container{std::move(configuration.directories),
                                          configuration.settings};
    container.configureApplicationAnalytics(*environment.bundle, configuration.environment);
    // The session's store, found through the application's environment: a test's has no bus,
    // so its token stays in the test's data folder.
    container.credentialStore =
        SessionCredentialStore::makeDefault(container.directories, configuration.environment);
    // Copied out now because the next statement moves the container's configuration away.
    const std::string temporaryFolder = container.directories.temporaryFolderPath();
    AppContainer built = AppContainer::make(std::move(container));
    if (configuration.adjustContainer)
        configuration.adjustContainer(built);
    // Comes before the view model because it copies the bundle and the store out of environment
    // and built, and both of those are moved from in the next statement.
    delegate_ = std::make_unique<KelvaneAppDelegate>(KelvaneAppDelegate::Dependencies{
        configuration.settings, *environment.bundle, configuration.environment, &crashReporting_,
        temporaryFolder, built.store});
    viewModel_ = std::make_unique<ShellViewModel>(
        std::move(built), configuration.bootstrapDevProfilesRefreshDelay, std::move(environment));
    updater_ = std::make_unique<UpdaterController>(localization);
    qtDialogTexts_ = std::make_unique<QtDialogTranslation>(localization);
    // After the view model, which applied the stored language, and before any view is made.
    interfaceFont_ = std::make_unique<InterfaceFontFollower>(localization);
    QObject::connect(&terminationSignals_, &TerminationSignalWatcher::terminationRequested, qGuiApp,
                     &QGuiApplication::quit);
}

KelvaneApp::~KelvaneApp() {
    // The handler reaches into the view model, and closing the window can change the application's
    // state, so it is cut off before the teardown begins.
    QObject::disconnect(activation_);
    // The QML objects were given bare pointers to the view model and the updater, so the engine
    // has to go while both still exist.
    engine_.reset();
    viewModel_->stopTasks();
    // Members are destroyed only after this body, so the view model is still whole while the pool
    // finishes.
    viewModel_->container().taskPool->shutdown();
}

bool KelvaneApp::launch() {
    // Runs before the engine exists, so the leftover files are cleared before anything in the
    // window can start a scan.
    delegate_->applicationDidFinishLaunching();
    // Every window and dialog takes it: task switchers and docks show it.
    QGuiApplication::setWindowIcon(applicationIcon());
    engine_ = std::make_unique<QQmlApplicationEngine>();
    // The engine owns the provider; QML asks for image://fileicon/<percent-encoded path>.
    engine_->addImageProvider(QStringLiteral("fileicon"),
                              new FileIconImageProvider(fileIconCache()));
    engine_->addImageProvider(QStringLiteral("appicon"), new AppIconImageProvider);
    // Initial properties are applied while the root object is being created, so they must be set
    // before the load.
    engine_->setInitialProperties({
        {QStringLiteral("viewModel"), QVariant::fromValue(viewModel_.get())},
        {QStringLiteral("updater"), QVariant::fromValue(updater_.get())},
    });
    engine_->load(windowURL);
    // The load returns no result: a failure shows as an empty root list, for which window()
    // answers null, as it does for a root that is not a QQuickWindow.
    QQuickWindow* shown = window();
    if (shown == nullptr)
        return false;
    // The module's types exist once the window has imported it; the first frame is drawn later,
    // from the event loop, so it already has the chosen appearance.
    followAppearancePreference(*theme(), *viewModel_->settings());
    // With the view model as context the connection also ends when that object is destroyed; the
    // kept handle lets the destructor end it sooner.
    activation_ = QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged,
                                   viewModel_.get(), [this](Qt::ApplicationState state) {
                                       if (state == Qt::ApplicationActive)
                                           applicationDidBecomeActive();
                                   });
    shown->requestActivate();
    return true;
}

void KelvaneApp::bringWindowForward() {
    QQuickWindow* shown = window();
    if (shown == nullptr)
        return;
    logLine("KelvaneApp", "another start asked to show the window");
    if (shown->windowStates() & Qt::WindowMinimized)
        shown->showNormal();
    else
        shown->show();
    shown->raise();
    shown->requestActivate();
}

DesignTheme* KelvaneApp::theme() const {
    if (!engine_)
        return nullptr;
    // The instance is the one tied to this engine, so a pointer obtained here must not be used
    // after the engine is reset.
    return engine_->singletonInstance<DesignTheme*>(qmlTypeId("Kelvane", 1, 0, "Theme"));
}

QQuickWindow* KelvaneApp::window() const {
    if (!engine_ || engine_->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow*>(engine_->rootObjects().constFirst());
}

void KelvaneApp::applicationDidBecomeActive() {
    viewModel_->refreshSystemDiskSpace();
    viewModel_->uninstaller()->applicationDidBecomeActive();
}

} // namespace kelvane
