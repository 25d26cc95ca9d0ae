/*
 * Takes requests that name a profile by text, turns the text into a DevProfileID and forwards it
 * to the typed methods, and reveals paths through a peer callback. A text that matches no profile
 * is ignored silently.
 */
#include "Kelvane/DevCleanup/DevCleanupSlice.h"

#include <algorithm>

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
    // The order matters: the null test guards the access to the paths, and the sign test comes
    // before the cast to an unsigned index. With two paths, 0 and 1 pass while -1 and 2 do
    // nothing.
    if (detection == nullptr || index < 0 ||
        index >= static_cast<int>(detection->existingPaths.size()) || !peers_.revealInFinder)
        return;
    peers_.revealInFinder(detection->existingPaths[static_cast<std::size_t>(index)]);
}

void DevCleanupSlice::revealGuidedReviewItem(DevProfileID id, const std::string& itemID) {
    const std::vector<DevProfileGuidedReviewItem> items = guidedReviewItems(id);
    const auto item =
        std::find_if(items.begin(), items.end(),
                     [&](const DevProfileGuidedReviewItem& entry) { return entry.id == itemID; });
    // An item that is no longer in the list, or an unset callback, makes this a no-op.
    if (item != items.end() && peers_.revealInFinder)
        peers_.revealInFinder(item->primaryPath);
}

} // namespace kelvane
