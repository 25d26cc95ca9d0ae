/*
 * Answers an update check with a localized message instead of contacting anything.
 */
#include "Kelvane/App/UpdaterController.h"

#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

UpdaterController::UpdaterController(LocalizationLookup& localization, QObject* parent)
    : QObject(parent), localization_(localization) {}

QString UpdaterController::checkForUpdatesTitle() const {
    return QString::fromStdString(
        localization_.localizedString("menu.check_for_updates", "Check for Updates…"));
}

void UpdaterController::checkForUpdates() {
    // Handed over as a function, so the wording is looked up whenever it is called. It is set
    // before checkFinished, so listeners find the message in place.
    setLastCheckMessage([=, this] {
        return QString::fromStdString(localization_.localizedString(
            "updates.package_manager",
            "Kelvane is installed and updated by your system's package manager."));
    });
    Q_EMIT checkFinished();
}

} // namespace kelvane
