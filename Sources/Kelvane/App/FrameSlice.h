#pragma once

#include "Kelvane/App/ObservableProperty.h"
#include "Kelvane/App/Records/SidebarDestination.h"
#include "Kelvane/App/Records/SystemDiskSpaceStatus.h"
#include "ScannerEngine/ScannerPrototypeConfiguration.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// The frame of the window: navigation, the system status of the titlebar, application-level
/// flags and the prototype lab.
class FrameSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    KELVANE_PROPERTY(SidebarDestination, selectedDestination,
                     setSelectedDestination) = SidebarDestination::home;
    KELVANE_PROPERTY(std::optional<SidebarDestination>, lastTrackedWorkspaceDestination,
                     setLastTrackedWorkspaceDestination);
    KELVANE_PROPERTY(std::optional<SystemDiskSpaceStatus>, systemDiskSpaceStatus,
                     setSystemDiskSpaceStatus);
    KELVANE_PROPERTY(std::int64_t, systemDiskSpaceRefreshGeneration,
                     setSystemDiskSpaceRefreshGeneration) = 0;
    KELVANE_PROPERTY(bool, hasTrackedAppOpened, setHasTrackedAppOpened) = false;

    KELVANE_PROPERTY(QString, benchmarkRootPath, setBenchmarkRootPath) = "~/Library/Developer";
    KELVANE_PROPERTY(std::int64_t, benchmarkIterations, setBenchmarkIterations) = 1;
    KELVANE_PROPERTY(std::int64_t, benchmarkMaxParallelWorkers, setBenchmarkMaxParallelWorkers);
    KELVANE_PROPERTY(std::vector<ScanPrototype>, benchmarkSelectedPrototypes,
                     setBenchmarkSelectedPrototypes) = allCases<ScanPrototype>();
    KELVANE_PROPERTY(QString, benchmarkStatusMessage, setBenchmarkStatusMessage);
    KELVANE_PROPERTY(std::optional<QString>, benchmarkErrorMessage, setBenchmarkErrorMessage);
    KELVANE_PROPERTY(bool, isBenchmarkRunning, setIsBenchmarkRunning) = false;
    KELVANE_PROPERTY(QString, hybridProbeMessage, setHybridProbeMessage);
    KELVANE_PROPERTY(QString, hybridFSEventsProbeMessage, setHybridFSEventsProbeMessage);
    KELVANE_PROPERTY(QString, turboProbeMessage, setTurboProbeMessage);
    KELVANE_PROPERTY(QString, turboProbeDetailMessage, setTurboProbeDetailMessage);
    KELVANE_PROPERTY(bool, isHybridProbeRunning, setIsHybridProbeRunning) = false;
    KELVANE_PROPERTY(bool, isHybridFSEventsProbeRunning, setIsHybridFSEventsProbeRunning) = false;
    KELVANE_PROPERTY(bool, isTurboProbeRunning, setIsTurboProbeRunning) = false;

public:
    FrameSlice(LocalizationLookup& localization, std::int64_t activeProcessorCount,
               QObject* parent = nullptr);
};

} // namespace kelvane
