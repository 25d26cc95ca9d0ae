#pragma once

#include "Kelvane/AppUninstaller/AppUninstallPlanActionTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerRowListModels.h"
#include "Kelvane/AppUninstaller/AppUninstallerWorkspacePresenter.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

namespace kelvane {

/// The action block under the plan: the "Next Step" panel with its message, preview badge,
/// primary and secondary buttons (with their running labels), the App Management button beside
/// a manual step and the "More" menu; then the spinner, the hint and the status line. Everything
/// is computed from one reading of the slice and of the plan the column shows.
class AppUninstallPlanActionsPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(UninstallerSlice*, uninstaller, setUninstaller, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, localizationDidSet);
    /// The plan the column shows and the layout class.
    KELVANE_PROPERTY(AppUninstallerWorkspacePresenter*, workspace, setWorkspace,
                     workspaceDidSet) = nullptr;

    Q_PROPERTY(bool hasPlan READ hasPlan NOTIFY outputsChanged)
    Q_PROPERTY(QString sectionTitle READ sectionTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString footerMessage READ footerMessage NOTIFY outputsChanged)
    /// 0: as many lines as the text needs.
    Q_PROPERTY(bool isPreviewReady READ isPreviewReady NOTIFY outputsChanged)
    Q_PROPERTY(QString previewBadgeTitle READ previewBadgeTitle NOTIFY outputsChanged)

    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool isPrimaryEnabled READ isPrimaryEnabled NOTIFY outputsChanged)
    Q_PROPERTY(bool isPrimaryRunning READ isPrimaryRunning NOTIFY outputsChanged)
    Q_PROPERTY(bool hasSecondary READ hasSecondary NOTIFY outputsChanged)
    Q_PROPERTY(QString secondaryTitle READ secondaryTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool isSecondaryEnabled READ isSecondaryEnabled NOTIFY outputsChanged)
    Q_PROPERTY(bool isSecondaryRunning READ isSecondaryRunning NOTIFY outputsChanged)
    /// Beside a manual step as the primary action, always enabled.
    Q_PROPERTY(bool showsAppManagementButton READ showsAppManagementButton NOTIFY outputsChanged)
    Q_PROPERTY(QString appManagementTitle READ appManagementTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString moreTitle READ moreTitle NOTIFY outputsChanged)
    Q_PROPERTY(AppUninstallMoreMenuListModel* moreItems READ moreItems CONSTANT)

    Q_PROPERTY(bool showsSpinner READ showsSpinner NOTIFY outputsChanged)
    /// Empty when the slice has no hint.
    Q_PROPERTY(QString hint READ hint NOTIFY outputsChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY outputsChanged)

public:
    explicit AppUninstallPlanActionsPresenter(QObject* parent = nullptr);

    bool hasPlan() const { return plan_.has_value(); }
    QString sectionTitle() const;
    QString footerMessage() const;
    bool isPreviewReady() const { return facts_.hasPreviewResult; }
    QString previewBadgeTitle() const;

    QString primaryTitle() const;
    bool isPrimaryEnabled() const { return hasPlan() && isPrimaryActionEnabled(primary_, facts_); }
    bool isPrimaryRunning() const;
    bool hasSecondary() const { return hasPlan() && secondary_.has_value(); }
    QString secondaryTitle() const;
    bool isSecondaryEnabled() const;
    bool isSecondaryRunning() const;
    bool showsAppManagementButton() const;
    QString appManagementTitle() const;
    QString moreTitle() const;
    AppUninstallMoreMenuListModel* moreItems() { return &moreItems_; }

    bool showsSpinner() const;
    QString hint() const;
    QString statusMessage() const;

    /// What the block reads of the slice and of `plan` at this moment.
    static AppUninstallActionFacts actionFacts(const UninstallerSlice& slice,
                                               const AppUninstallPlan& plan,
                                               const AppUninstallerText& text);

    Q_INVOKABLE void performPrimary();
    Q_INVOKABLE void performSecondary();
    Q_INVOKABLE void performAppManagement();
    Q_INVOKABLE void performMoreItem(int row);

Q_SIGNALS:
    void outputsChanged();

private:
    void sliceDidSet(const UninstallerSlice*) { followInputs(); }
    void localizationDidSet(const Localizer*) { refresh(); }
    void workspaceDidSet(const AppUninstallerWorkspacePresenter*) { followInputs(); }
    void followInputs();
    void refresh();
    bool isReady() const;
    QString text(std::string_view key, std::string_view english) const;
    template <typename Compute>
    QString withText(Compute compute) const;
    void performStep(const PermissionActionStep& step);
    void rescanFullList();
    void requestConfirmation(CleanupActionKind action);

    std::optional<AppUninstallPlan> plan_;
    AppUninstallActionFacts facts_;
    AppUninstallPrimaryAction primary_;
    std::optional<AppUninstallSecondaryAction> secondary_;
    AppUninstallMoreMenuListModel moreItems_;
    FollowedConnections connections_;
};

} // namespace kelvane
