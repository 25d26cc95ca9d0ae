#pragma once

#include "Kelvane/App/ShellViewModel.h"

#include <QObject>
#include <QString>

namespace kelvane::testing {

/// Dev Cleanup states for its tests (`DevCleanupFixture`, import KelvaneTesting), set on a view
/// model of `RootShellFixture.makeViewModel()`: what a profile refresh, an access check and a
/// dry run would have written. The access check is recorded as finished, so the screen's
/// appearance starts no refresh of its own.
class DevCleanupFixture : public QObject {
    Q_OBJECT

public:
    /// Two ready safe caches and one still sizing, a caution cache with a dry run and a
    /// preflight with a warning, and the container runtime's data.
    Q_INVOKABLE void showProfiles(kelvane::ShellViewModel* viewModel) const;
    /// The caches with the longest titles, ready, in place of `showProfiles`'s.
    Q_INVOKABLE void showLongTitledProfiles(kelvane::ShellViewModel* viewModel) const;
    /// Seven ready safe caches, two caution caches and the container runtime's data, each a folder
    /// with one file in the view model's home, in place of `showProfiles`'s: what a batch apply
    /// moves to the fixture home's Trash.
    Q_INVOKABLE void showSafeCachesOnDisk(kelvane::ShellViewModel* viewModel) const;
    /// After `showProfiles`: the container runtime's estimate could not be refined, so its card
    /// carries the longest size caption.
    Q_INVOKABLE void showFailedContainerEstimate(kelvane::ShellViewModel* viewModel) const;
    /// A refresh measuring its third of seven profiles, after `showProfiles`.
    Q_INVOKABLE void showRefreshMidway(kelvane::ShellViewModel* viewModel) const;
    /// After `showProfiles`: the Android virtual devices, two of three ticked in their review.
    Q_INVOKABLE void showVirtualDeviceReview(kelvane::ShellViewModel* viewModel) const;
    /// After `showProfiles`: the guided review states of the sheet's tests. Docker's preflight
    /// read its image and build-cache usage and found no CLI; the emulators a.avd and b.avd with
    /// their .ini files, both ticked; two Xcode archives; the Cargo registry's preflight lists its
    /// cache and index folders, one ticked; the Podman runtime's preflight is blocked by a running
    /// container.
    Q_INVOKABLE void showGuidedReviews(kelvane::ShellViewModel* viewModel) const;
    /// After `showProfiles`: the simulator and device-support reviews, with no selection changed.
    /// Two simulator devices under iOS 17.2 and one under iOS 16.4, and a support folder; two
    /// iPhone15,2 support versions, one iPad14,1 version and a metadata file.
    Q_INVOKABLE void showXcodeDeviceReviews(kelvane::ShellViewModel* viewModel) const;
    /// A dry run of the profile's current selection, as if it had just finished.
    Q_INVOKABLE void confirmDryRun(kelvane::ShellViewModel* viewModel,
                                   const QString& profileID) const;
    /// Tips off, so that no tip covers the screen.
    Q_INVOKABLE void hideTips(kelvane::ShellViewModel* viewModel) const;
    /// A finished access check that found the first profile root blocked.
    Q_INVOKABLE void showBlockedAccess(kelvane::ShellViewModel* viewModel) const;
    /// Selects the Dev Cleanup destination, as its sidebar row does.
    Q_INVOKABLE void openDevCleanup(kelvane::ShellViewModel* viewModel) const;
};

} // namespace kelvane::testing
