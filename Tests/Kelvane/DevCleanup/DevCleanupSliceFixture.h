/*
 * Provides the view model on which the dev cleanup tests run, with profile refreshes, folder
 * diagnostics, the Docker estimate and the container tool under the test's control. The fixture's
 * constructor installs a hook that puts these into the environment, and makeSlice() then builds
 * the view model and returns its slice. Tests can change the fakes, or wrap the hook, before that
 * call. The fakes implement const interfaces, so what they record is mutable and guarded by a
 * mutex.
 */
#pragma once

#include "DevProfiles/DefaultDevProfilesProvider.h"
#include "DevProfiles/DevProfilesProviding.h"
#include "DevProfiles/PermissionsDiagnosticsProviding.h"
#include "Kelvane/DevCleanupSlice/ContainerRuntimeCLI.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/ViewModelFixture.h"
#include "Platform/CrashReportingClient.h"

#include <QTest>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kelvane::testing {

/// A profile provider whose refreshes send canned events. Each refresh takes the next script;
/// a script that is not to be finished leaves its stream open, so a test can send more or see
/// the producer told to stop.
class ScriptedDevProfilesProvider : public DevProfilesProviding {
public:
    struct Script {
        std::vector<DevProfileRefreshEvent> events;
        bool finish = true;
    };

    // Returns the real catalogue, so ids, risk and guidance in tests are those of the real
    // profiles.
    std::vector<DevProfile> profiles() const override {
        return DefaultDevProfilesProvider::catalog();
    }

    DevProfileRefreshStream
    refreshEvents(const std::optional<std::string>& homeDirectory) const override {
        auto [producer, consumer] = AsyncChannel<DevProfileRefreshEvent>::make();
        const std::lock_guard lock(mutex);
        requestedHomes.push_back(homeDirectory);
        // With no script queued, the default one applies: no events and `finish` true. An
        // unplanned refresh therefore ends at once and does not hang the test.
        Script script = scripts.empty() ? Script{} : std::move(scripts.front());
        if (!scripts.empty())
            scripts.pop_front();
        // The events are sent before the consumer is handed out, so this relies on the channel
        // keeping them until somebody reads.
        for (DevProfileRefreshEvent& event : script.events)
            producer.send(std::move(event));
        if (script.finish)
            producer.finish();
        // The producer is stored even when its stream is finished, so there is one entry per
        // refresh and the index is the refresh number. Storing it also keeps the sending end of an
        // open stream alive after this function returns.
        producers.push_back(
            std::make_shared<AsyncChannel<DevProfileRefreshEvent>::Producer>(std::move(producer)));
        // A structured binding is not moved implicitly on return, so the std::move has to be
        // written out.
        return std::move(consumer);
    }

    // Scripts are taken in the order they were queued, so queue one before the refresh that should
    // use it.
    void enqueue(Script script) {
        const std::lock_guard lock(mutex);
        scripts.push_back(std::move(script));
    }

    // Counts from 0 in the order of the refreshes and gives null for one that has not started. The
    // shared pointer stays usable when later refreshes make the vector grow.
    std::shared_ptr<AsyncChannel<DevProfileRefreshEvent>::Producer> producer(std::size_t index) {
        const std::lock_guard lock(mutex);
        return index < producers.size() ? producers[index] : nullptr;
    }

    std::size_t refreshCount() const {
        const std::lock_guard lock(mutex);
        return producers.size();
    }

    mutable std::mutex mutex;
    mutable std::deque<Script> scripts;
    mutable std::vector<std::shared_ptr<AsyncChannel<DevProfileRefreshEvent>::Producer>> producers;
    mutable std::vector<std::optional<std::string>> requestedHomes;
};

/// Diagnostics from a table of statuses by path (accessible when a path is not listed). While
/// `holdNextCall` is set, the next call waits until `release()`.
class TableDiagnosticsProvider : public PermissionsDiagnosticsProviding {
public:
    // The hold comes before the lock because waitIfHeld() takes the same non-recursive mutex. As a
    // result a held call is not yet counted in `diagnosticsCalls`. The answer is `builtIn`
    // followed by one entry per selected path, in order.
    std::vector<PermissionDiagnostic>
    diagnostics(const std::optional<std::string>&,
                const std::vector<std::string>& selectedPaths) const override {
        waitIfHeld();
        const std::lock_guard lock(mutex);
        ++diagnosticsCalls;
        std::vector<PermissionDiagnostic> result = builtIn;
        for (const std::string& path : selectedPaths)
            result.push_back(
                diagnosticOf("User Selected " + path, path, PermissionRecoveryHint::chooseFolder));
        return result;
    }

    // Looks up the path template exactly as written, without expanding it, so `statusByPath` needs
    // that same text as its key. These calls can be held too but do not add to `diagnosticsCalls`.
    std::vector<PermissionDiagnostic>
    diagnosticsForProbes(const std::optional<std::string>&,
                         const std::vector<PermissionProbeDescriptor>& probes,
                         const std::vector<std::string>&) const override {
        waitIfHeld();
        const std::lock_guard lock(mutex);
        std::vector<PermissionDiagnostic> result;
        for (const PermissionProbeDescriptor& probe : probes)
            result.push_back(diagnosticOf(probe.title, probe.pathTemplate, probe.blockedHint));
        return result;
    }

    // Call this once `held` is true. An earlier release has no effect, because the arriving call
    // sets `held` itself and then waits. The inner scope gives up the mutex before notifying, so
    // the woken thread can take it at once.
    void release() {
        {
            const std::lock_guard lock(mutex);
            held = false;
        }
        changed.notify_all();
    }

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    // Set by a test to catch one call; the caught call clears it again.
    mutable bool holdNextCall = false;
    // True while a call is waiting, so a test can tell that it has arrived.
    mutable bool held = false;
    mutable int diagnosticsCalls = 0;
    std::map<std::string, PermissionAccessStatus> statusByPath;
    std::vector<PermissionDiagnostic> builtIn;

private:
    void waitIfHeld() const {
        std::unique_lock lock(mutex);
        if (!holdNextCall)
            return;
        // Cleared before waiting, so that one call is held and later ones pass straight through.
        holdNextCall = false;
        held = true;
        // The wait gives up the mutex, which lets release() and other calls proceed, and the
        // predicate keeps a spurious wake-up from ending the hold.
        changed.wait(lock, [this] { return !held; });
    }

    // Takes no lock itself; both callers already hold the mutex. The recovery hint is passed on
    // just for a blocked path, and any other status gets `none`.
    PermissionDiagnostic diagnosticOf(std::string title, const std::string& path,
                                      PermissionRecoveryHint hint) const {
        const auto found = statusByPath.find(path);
        const PermissionAccessStatus status =
            found == statusByPath.end() ? PermissionAccessStatus::accessible : found->second;
        return {std::move(title), path, status, "",
                status == PermissionAccessStatus::blocked ? hint : PermissionRecoveryHint::none};
    }
};

// The id must be in the catalogue, as the search result is dereferenced unchecked. The profile is
// returned as a copy because the catalogue is local.
inline DevProfile catalogueProfile(DevProfileID id) {
    const std::vector<DevProfile> catalogue = DefaultDevProfilesProvider::catalog();
    return *std::find_if(catalogue.begin(), catalogue.end(),
                         [id](const DevProfile& profile) { return profile.id == id; });
}

inline DevProfileDetection detectionOf(DevProfileID id, std::vector<std::string> existingPaths,
                                       std::int64_t bytes = 0) {
    return {catalogueProfile(id), std::move(existingPaths), bytes};
}

/// A review item titled by its id that removes `removalPaths`.
inline DevProfileGuidedReviewItem reviewItem(std::string id, std::vector<std::string> removalPaths,
                                             std::int64_t bytes = 1) {
    DevProfileGuidedReviewItem item;
    // The id is copied here and moved into the title on the next line; in the other order the item
    // would be left with a moved-from id.
    item.id = id;
    item.title = std::move(id);
    item.removalPaths = std::move(removalPaths);
    item.bytes = bytes;
    return item;
}

/// A view model over the fixture home with a scripted profile provider, a diagnostics table
/// and a crash-reporting client that runs (sending nowhere), so its breadcrumbs can be read.
/// Tests that check a translated text pass `installedLocalizationCatalogue`.
class DevCleanupSliceFixture : public ViewModelFixture {
public:
    explicit DevCleanupSliceFixture(
        LocalizationLookup::CatalogueSource catalogues = noLocalizationTable)
        : ViewModelFixture(std::move(catalogues)) {
        crashReporting.start(
            [](CrashReportingOptions& options) { options.dsn = "http://key@127.0.0.1:1/1"; });
        // The members are read when the hook runs and not here, so a test may still replace
        // `dockerEstimate` or another fake before makeSlice().
        adjustEnvironment = [this](ShellViewModel::Environment& environment) {
            environment.devProfiles = devProfiles;
            environment.permissions = permissions;
            environment.crashReporting = &crashReporting;
            environment.dockerEstimate = dockerEstimate;
            // No tool of this computer is ever run: tests that need one bring a fake.
            environment.containerCLI = std::make_shared<const ContainerRuntimeCLI>(
                ProcessRunner(fakeEnvironment({{"PATH", ""}})), CLIFallbackPaths{});
        };
    }

    // A second call replaces the view model and destroys the old one, which invalidates slice
    // references taken earlier.
    DevCleanupSlice& makeSlice() {
        viewModel = makeViewModel();
        return *viewModel->devCleanup();
    }

    // Keeps the event loop running for up to 5 seconds and returns false if the refresh is still
    // going then.
    bool waitUntilRefreshEnded(const DevCleanupSlice& slice) {
        return QTest::qWaitFor([&] { return !slice.hasRunningDevProfilesRefresh(); }, 5000);
    }

    std::vector<std::string> breadcrumbCategories() const {
        std::vector<std::string> categories;
        for (const CrashReportBreadcrumb& breadcrumb : crashReporting.breadcrumbs())
            categories.push_back(breadcrumb.category);
        return categories;
    }

    std::shared_ptr<ScriptedDevProfilesProvider> devProfiles =
        std::make_shared<ScriptedDevProfilesProvider>();
    std::shared_ptr<TableDiagnosticsProvider> permissions =
        std::make_shared<TableDiagnosticsProvider>();
    CrashReportingClient crashReporting{"1.0", [](std::string_view) {}};
    /// Learns nothing, so Docker keeps its measured size; no test runs the real tool.
    DevCleanupSlice::DockerEstimator dockerEstimate = [](std::stop_token) {
        return DevCleanupDockerEstimate{};
    };
    // Declared last so that it is destroyed first: the environment holds a plain pointer to
    // `crashReporting`, which must outlive the view model.
    std::unique_ptr<ShellViewModel> viewModel;
};

} // namespace kelvane::testing
