#include "Kelvane/App/FrameSlice.h"

#include "Kelvane/App/AppContainer.h"
#include "Kelvane/App/LocalizationLookup.h"

namespace kelvane {

FrameSlice::FrameSlice(LocalizationLookup& localization, std::int64_t activeProcessorCount,
                       QObject* parent)
    : QObject(parent),
      benchmarkMaxParallelWorkers_(AppContainer::scannerWorkerCount(activeProcessorCount)),
      benchmarkStatusMessage_(QString::fromStdString(localization.localizedString(
          "prototype_lab.benchmark.status.ready", "Ready for benchmark runs."))),
      hybridProbeMessage_(QString::fromStdString(localization.localizedString(
          "prototype_lab.hybrid_probe.status.idle", "Hybrid cache probe is idle."))),
      hybridFSEventsProbeMessage_(QString::fromStdString(localization.localizedString(
          "prototype_lab.hybrid_fsevents_probe.status.idle", "Hybrid + FSEvents probe is idle."))),
      turboProbeMessage_(QString::fromStdString(localization.localizedString(
          "prototype_lab.turbo_probe.status.idle", "Turbo cold probe is idle."))) {}

} // namespace kelvane
