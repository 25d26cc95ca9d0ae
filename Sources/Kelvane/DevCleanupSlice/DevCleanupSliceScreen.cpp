/*
 * Entry points that take a profile as the QString form of its DevProfileID, convert it with
 * fromRawValue and pass it to the typed methods or, for revealing, to a peer callback. A string
 * that yields no id ends the call without effect.
 */
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"

namespace kelvane {

void DevCleanupSlice::runDevProfileDryRun(const QString& profileID) {
    if (const std::optional<DevProfileID> id = fromRawValue<DevProfileID>(profileID.toStdString()))
        runDevProfileDryRun(*id);
}

void DevCleanupSlice::runGuidedPreflight(const QString& profileID) {
    if (const std::optional<DevProfileID> id = fromRawValue<DevProfileID>(profileID.toStdString()))
        runGuidedPreflight(*id);
}

void DevCleanupSlice::applySafeDevProfile(const QString& profileID) {
    if (const std::optional<DevProfileID> id = fromRawValue<DevProfileID>(profileID.toStdString()))
        applyDevProfile(*id, false);
}

void DevCleanupSlice::revealDetectedPath(const QString& profileID, int index) {
    const std::optional<DevProfileID> id = fromRawValue<DevProfileID>(profileID.toStdString());
    const DevProfileDetection* detection = id ? devProfileDetection(*id) : nullptr;
    // The negative test comes before the cast to std::size_t, which would turn -1 into a huge
    // position. With three paths, 0 to 2 pass.
    if (detection == nullptr || index < 0 ||
        index >= static_cast<int>(detection->existingPaths.size()) || !peers_.revealInFinder)
        return;
    peers_.revealInFinder(detection->existingPaths[static_cast<std::size_t>(index)]);
}

} // namespace kelvane
