#include "Kelvane/Cleanup/CleanupSlice.h"

#include "Kelvane/App/LocalizationLookup.h"

namespace kelvane {

CleanupSlice::CleanupSlice(LocalizationLookup& localization, QObject* parent)
    : QObject(parent), cleanupStatusMessage_(QString::fromStdString(localization.localizedString(
                           "collector.status.empty", "Collector is empty."))) {}

} // namespace kelvane
