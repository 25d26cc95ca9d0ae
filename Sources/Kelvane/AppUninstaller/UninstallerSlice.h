#pragma once

#include "Kelvane/App/ObservableProperty.h"
#include "Kelvane/App/TextListModel.h"
#include "Kelvane/AppUninstaller/AppInventorySort.h"
#include "Kelvane/AppUninstaller/AppUninstallCompletionState.h"
#include "Kelvane/AppUninstaller/AppUninstallTargetMode.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// The application uninstaller: inventory, plans, removal and leftovers.
class UninstallerSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    KELVANE_PROPERTY(QString, appInventorySearchQuery, setAppInventorySearchQuery);
    KELVANE_PROPERTY(AppInventorySort, appInventorySort,
                     setAppInventorySort) = AppInventorySort::footprintDescending;
    KELVANE_PROPERTY(bool, appInventoryShowOnlyAdditionalRoots,
                     setAppInventoryShowOnlyAdditionalRoots) = false;
    KELVANE_PROPERTY(AppUninstallTargetMode, appUninstallTargetMode,
                     setAppUninstallTargetMode) = AppUninstallTargetMode::installedApp;
    KELVANE_STATE(std::optional<QString>, selectedInstalledAppID, setSelectedInstalledAppID);
    KELVANE_PROPERTY(QString, appUninstallStatusMessage, setAppUninstallStatusMessage);
    KELVANE_STATE(std::optional<AppUninstallPartialSuccessState>, appUninstallPartialSuccessState,
                  setAppUninstallPartialSuccessState);
    KELVANE_STATE(std::optional<AppUninstallCompletionState>, appUninstallCompletionState,
                  setAppUninstallCompletionState);
    /// The extra folders the inventory searches.
    Q_PROPERTY(TextListModel* appInventorySelectedPaths READ appInventorySelectedPaths CONSTANT)
    KELVANE_PROPERTY(qint64, appInventoryDisplayRevision, setAppInventoryDisplayRevision) = 0;
    KELVANE_PROPERTY(bool, isAppInventoryRefreshing, setIsAppInventoryRefreshing) = false;
    KELVANE_PROPERTY(bool, isAppInventoryLoadingSizes, setIsAppInventoryLoadingSizes) = false;
    KELVANE_PROPERTY(bool, isAppUninstallPlanBuilding, setIsAppUninstallPlanBuilding) = false;
    KELVANE_PROPERTY(bool, isAppUninstallDryRunRunning, setIsAppUninstallDryRunRunning) = false;
    KELVANE_PROPERTY(bool, isAppUninstallApplyRunning, setIsAppUninstallApplyRunning) = false;
    KELVANE_PROPERTY(bool, isAppUninstallAccessRefreshing,
                     setIsAppUninstallAccessRefreshing) = false;
    KELVANE_PROPERTY(bool, appUninstallSettingsReturnPending,
                     setAppUninstallSettingsReturnPending) = false;
    KELVANE_PROPERTY(bool, appUninstallDidRefreshAfterSettingsReturn,
                     setAppUninstallDidRefreshAfterSettingsReturn) = false;

public:
    static constexpr std::string_view appInventoryPathsDefaultsKey =
        "kelvane.appuninstaller.searchroots.v1";
    static constexpr std::string_view appInventoryBookmarksDefaultsKey =
        "kelvane.appuninstaller.searchroots.bookmarks.v1";

    explicit UninstallerSlice(LocalizationLookup& localization, QObject* parent = nullptr);

    TextListModel* appInventorySelectedPaths() { return &appInventorySelectedPaths_; }
    const TextListModel* appInventorySelectedPaths() const { return &appInventorySelectedPaths_; }

private:
    TextListModel appInventorySelectedPaths_{this};
};

} // namespace kelvane
