/*
 * Holds the observable state of the developer-tool clean-up for QML: progress flags, Docker
 * options, the last refresh time, the reclaimable status and the list of detected profile names.
 * QML can read an instance but not create one; C++ constructs it and owns the list model through
 * it.
 */
#pragma once

#include "Kelvane/App/ObservableProperty.h"
#include "Kelvane/App/TextListModel.h"
#include "Kelvane/DevCleanup/DevCleanupReclaimableStatus.h"
#include "Kelvane/DevCleanup/DockerCleanupPreset.h"
#include "Support/Date.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <optional>

namespace kelvane {

/// Developer-tool caches: detection, sizing, dry runs and guided clean-up.
class DevCleanupSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    /// The names of the developer-tool profiles found on this computer.
    Q_PROPERTY(TextListModel* detectedProfiles READ detectedProfiles CONSTANT)
    KELVANE_PROPERTY(bool, isDockerStopInProgress, setIsDockerStopInProgress) = false;
    KELVANE_PROPERTY(bool, isDevProfilesRefreshing, setIsDevProfilesRefreshing) = false;
    // Optional, so that an absent time can be told from a real one.
    KELVANE_STATE(std::optional<Date>, devProfilesLastRefreshedAt, setDevProfilesLastRefreshedAt);
    KELVANE_PROPERTY(DockerCleanupPreset, dockerCleanupPreset,
                     setDockerCleanupPreset) = DockerCleanupPreset::conservative;
    KELVANE_PROPERTY(bool, dockerIncludeStoppedContainerPrune,
                     setDockerIncludeStoppedContainerPrune) = false;
    KELVANE_PROPERTY(bool, dockerIncludeVolumePrune, setDockerIncludeVolumePrune) = false;
    KELVANE_PROPERTY(bool, isDevCleanupAccessRefreshing, setIsDevCleanupAccessRefreshing) = false;
    KELVANE_STATE(std::optional<DevCleanupReclaimableStatus>, devCleanupReclaimableStatus,
                  setDevCleanupReclaimableStatus);

public:
    explicit DevCleanupSlice(QObject* parent = nullptr) : QObject(parent) {}

    // The property is CONSTANT because this address never changes; changes to the names have to be
    // announced by the model itself.
    TextListModel* detectedProfiles() { return &detectedProfiles_; }
    const TextListModel* detectedProfiles() const { return &detectedProfiles_; }

private:
    // Held by value, so the model lives exactly as long as the slice and callers must not delete
    // the pointer they get.
    TextListModel detectedProfiles_{this};
};

} // namespace kelvane
