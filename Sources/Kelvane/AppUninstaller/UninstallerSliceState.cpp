#include "Kelvane/AppUninstaller/UninstallerSlice.h"

#include "Kelvane/App/LocalizationLookup.h"

namespace kelvane {

UninstallerSlice::UninstallerSlice(LocalizationLookup& localization, QObject* parent)
    : QObject(parent),
      appUninstallStatusMessage_(QString::fromStdString(localization.localizedString(
          "app_uninstaller.status.select_app", "Select an app to build an uninstall plan."))) {}

} // namespace kelvane
