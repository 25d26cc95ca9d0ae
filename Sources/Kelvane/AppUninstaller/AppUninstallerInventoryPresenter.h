#pragma once

#include "Kelvane/AppUninstaller/AppUninstallerRowListModels.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>

namespace kelvane {

/// The uninstaller's inventory column: the installed-app list with its search, sort, added-folder
/// filter, sizing progress and count, or the removed-app leftovers with their search, summary,
/// cards, scan prompt and manual search. Rows are chosen by their row number, so a name that is
/// not valid UTF-8 still selects its own application.
class AppUninstallerInventoryPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    KELVANE_PROPERTY(UninstallerSlice*, uninstaller, setUninstaller, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, localizationDidSet);

    // ---- Installed apps
    Q_PROPERTY(QString installedTitle READ installedTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString installedSubtitle READ installedSubtitle NOTIFY outputsChanged)
    Q_PROPERTY(
        QString installedSearchPlaceholder READ installedSearchPlaceholder NOTIFY outputsChanged)
    Q_PROPERTY(QString sortTitle READ sortTitle NOTIFY outputsChanged)
    Q_PROPERTY(QStringList sortTitles READ sortTitles NOTIFY outputsChanged)
    Q_PROPERTY(int sortIndex READ sortIndex NOTIFY outputsChanged)
    Q_PROPERTY(bool showsAddedFoldersSwitch READ showsAddedFoldersSwitch NOTIFY outputsChanged)
    Q_PROPERTY(QString addedFoldersTitle READ addedFoldersTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool isLoadingSizes READ isLoadingSizes NOTIFY outputsChanged)
    Q_PROPERTY(QString sizingBadgeText READ sizingBadgeText NOTIFY outputsChanged)
    Q_PROPERTY(QString sizingProgressText READ sizingProgressText NOTIFY outputsChanged)
    /// The status header's sizing block: its title and the "completed / total" counter (empty
    /// while the total is unknown).
    Q_PROPERTY(QString sizingHeaderTitle READ sizingHeaderTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString sizingCounterText READ sizingCounterText NOTIFY outputsChanged)
    /// -1 while the total is unknown (an indeterminate bar).
    Q_PROPERTY(double sizingProgress READ sizingProgress NOTIFY outputsChanged)
    Q_PROPERTY(QString installedCountText READ installedCountText NOTIFY outputsChanged)
    Q_PROPERTY(QString installedEmptyTitle READ installedEmptyTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString installedEmptyMessage READ installedEmptyMessage NOTIFY outputsChanged)
    Q_PROPERTY(InstalledAppRowDisplayListModel* installedRows READ installedRows CONSTANT)
    /// The row of the selected application, -1 when the list does not show it.
    Q_PROPERTY(int selectedInstalledRow READ selectedInstalledRow NOTIFY outputsChanged)

    // ---- Extra search folders and the removed-app summary tiles
    Q_PROPERTY(QString extraFoldersTitle READ extraFoldersTitle NOTIFY outputsChanged)
    Q_PROPERTY(QStringList extraFolders READ extraFolders NOTIFY outputsChanged)
    /// The number of extra folders, for the condensed header's tile and badge.
    Q_PROPERTY(QString extraFoldersCountText READ extraFoldersCountText NOTIFY outputsChanged)
    Q_PROPERTY(QString removeTitle READ removeTitle NOTIFY outputsChanged)
    /// Title and value of each removed-app tile: apps, reclaimable, safe, review.
    Q_PROPERTY(QStringList summaryTileTitles READ summaryTileTitles NOTIFY outputsChanged)
    Q_PROPERTY(QStringList summaryTileValues READ summaryTileValues NOTIFY outputsChanged)

    // ---- Removed-app leftovers
    Q_PROPERTY(QString removedTitle READ removedTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString removedSubtitle READ removedSubtitle NOTIFY outputsChanged)
    Q_PROPERTY(QString removedSearchPlaceholder READ removedSearchPlaceholder NOTIFY outputsChanged)
    Q_PROPERTY(bool isScanningLeftovers READ isScanningLeftovers NOTIFY outputsChanged)
    Q_PROPERTY(QString scanningText READ scanningText NOTIFY outputsChanged)
    Q_PROPERTY(bool showsReclaimable READ showsReclaimable NOTIFY outputsChanged)
    Q_PROPERTY(QString reclaimableTitle READ reclaimableTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString reclaimableText READ reclaimableText NOTIFY outputsChanged)
    Q_PROPERTY(QString removedCountText READ removedCountText NOTIFY outputsChanged)
    /// "list", "scanning", "prompt" or "empty".
    Q_PROPERTY(QString removedContent READ removedContent NOTIFY outputsChanged)
    Q_PROPERTY(QString removedStateTitle READ removedStateTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString removedStateMessage READ removedStateMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString promptPrimaryTitle READ promptPrimaryTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool promptPrimaryEnabled READ promptPrimaryEnabled NOTIFY outputsChanged)
    Q_PROPERTY(bool showsPromptSecondary READ showsPromptSecondary NOTIFY outputsChanged)
    Q_PROPERTY(QString promptSecondaryTitle READ promptSecondaryTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool promptSecondaryEnabled READ promptSecondaryEnabled NOTIFY outputsChanged)
    Q_PROPERTY(RemovedAppCardListModel* removedCards READ removedCards CONSTANT)
    /// The card of the selected plan, -1 when the list does not show it.
    Q_PROPERTY(int selectedRemovedRow READ selectedRemovedRow NOTIFY outputsChanged)

    // ---- Manual search
    Q_PROPERTY(QString manualSearchTitle READ manualSearchTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString namePlaceholder READ namePlaceholder NOTIFY outputsChanged)
    Q_PROPERTY(QString bundleIDPlaceholder READ bundleIDPlaceholder NOTIFY outputsChanged)
    Q_PROPERTY(QString aliasesPlaceholder READ aliasesPlaceholder NOTIFY outputsChanged)
    Q_PROPERTY(QString aliasesHint READ aliasesHint NOTIFY outputsChanged)
    Q_PROPERTY(QString findLeftoversTitle READ findLeftoversTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canFindLeftovers READ canFindLeftovers NOTIFY outputsChanged)

public:
    explicit AppUninstallerInventoryPresenter(QObject* parent = nullptr);

    QString installedTitle() const {
        return text("app_uninstaller.inventory.title", "Installed Apps by Space Used");
    }
    QString installedSubtitle() const;
    QString installedSearchPlaceholder() const;
    QString sortTitle() const { return text("common.sort", "Sort"); }
    QStringList sortTitles() const;
    int sortIndex() const;
    bool showsAddedFoldersSwitch() const;
    QString addedFoldersTitle() const;
    bool isLoadingSizes() const;
    QString sizingBadgeText() const;
    QString sizingProgressText() const;
    QString sizingHeaderTitle() const {
        return text("app_uninstaller.inventory_sizes_loading", "Calculating app sizes…");
    }
    QString sizingCounterText() const;
    double sizingProgress() const;
    QString installedCountText() const;
    int selectedInstalledRow() const;
    QString installedEmptyTitle() const;
    QString installedEmptyMessage() const;
    InstalledAppRowDisplayListModel* installedRows() { return &installedRows_; }

    QString extraFoldersTitle() const {
        return text("app_uninstaller.additional_roots.title", "Extra folders included in search");
    }
    QStringList extraFolders() const;
    QString extraFoldersCountText() const;
    QString removeTitle() const { return text("common.remove", "Remove"); }
    QStringList summaryTileTitles() const;
    QStringList summaryTileValues() const;
    /// Removes the extra folder of that row, by its bytes.
    Q_INVOKABLE void removeExtraFolder(int row);

    QString removedTitle() const;
    QString removedSubtitle() const;
    QString removedSearchPlaceholder() const;
    bool isScanningLeftovers() const;
    QString scanningText() const;
    bool showsReclaimable() const;
    QString reclaimableTitle() const;
    QString reclaimableText() const;
    QString removedCountText() const;
    QString removedContent() const;
    QString removedStateTitle() const;
    QString removedStateMessage() const;
    QString promptPrimaryTitle() const;
    bool promptPrimaryEnabled() const;
    bool showsPromptSecondary() const;
    QString promptSecondaryTitle() const;
    bool promptSecondaryEnabled() const;
    RemovedAppCardListModel* removedCards() { return &removedCards_; }
    int selectedRemovedRow() const;

    QString manualSearchTitle() const;
    QString namePlaceholder() const;
    QString bundleIDPlaceholder() const;
    QString aliasesPlaceholder() const;
    QString aliasesHint() const;
    QString findLeftoversTitle() const;
    bool canFindLeftovers() const;

    Q_INVOKABLE void selectSort(int index);
    /// Selects the application of that row; a row the list does not have does nothing.
    Q_INVOKABLE void selectInstalledRow(int row);
    /// Selects the row `step` rows from the selected one, kept within the list; without a
    /// selected row a step down selects the first row and a step up the last.
    Q_INVOKABLE void moveInstalledSelection(int step);
    /// Selects the plan of that card, clearing its review state also when it is the selected one.
    Q_INVOKABLE void selectRemovedCard(int row);
    /// As moveInstalledSelection, over the removed apps' cards.
    Q_INVOKABLE void moveRemovedSelection(int step);
    Q_INVOKABLE void findLeftovers();
    Q_INVOKABLE void performPromptPrimary();
    Q_INVOKABLE void performPromptSecondary();

Q_SIGNALS:
    void outputsChanged();

private:
    void sliceDidSet(const UninstallerSlice*) { followSlice(); }
    void localizationDidSet(const Localizer*) { refresh(); }
    void followSlice();
    void refresh();
    void refreshInstalledRows();
    void refreshRemovedCards();
    QString text(std::string_view key, std::string_view english) const;
    std::optional<PermissionActionStep> promptStep() const;
    /// The folder the scan prompt asks for, "~" when the step names none.
    std::string promptFolderLabel() const;

    InstalledAppRowDisplayListModel installedRows_{this};
    RemovedAppCardListModel removedCards_{this};
    std::vector<AppUninstallPlan> filteredRemovedPlans_;
    FollowedConnections connections_;
};

} // namespace kelvane
