#pragma once

#include "Kelvane/AppUninstaller/AppUninstallPlanDisplayState.h"
#include "Kelvane/AppUninstaller/AppUninstallerLayoutClass.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/PermissionRecovery.h"
#include "Kelvane/DesignSystem/PermissionActionPlanPanelPresenter.h"
#include "Kelvane/Onboarding/OnboardingCoachMark.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>

namespace kelvane {

/// The App Uninstaller workspace around its two columns: the layout class of the area, the
/// header and its two buttons, the mode switch, the introduction slot, the permission next
/// step, the last-refresh line and refresh progress, what the plan column shows (keeping the
/// previous plan while another application's plan builds) and the administrator-delete
/// confirmation.
class AppUninstallerWorkspacePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    KELVANE_PROPERTY(UninstallerSlice*, uninstaller, setUninstaller, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, localizationDidSet);
    KELVANE_PROPERTY(OnboardingSlice*, onboarding, setOnboarding, onboardingDidSet) = nullptr;
    /// The size of the workspace area, which picks the layout class.
    KELVANE_PROPERTY(double, areaWidth, setAreaWidth, inputDidSet) = 0;
    KELVANE_PROPERTY(double, areaHeight, setAreaHeight, inputDidSet) = 0;
    /// The header's title block and its two buttons at their natural widths, measured from
    /// their words.
    KELVANE_PROPERTY(double, headerTitleNaturalWidth, setHeaderTitleNaturalWidth,
                     headerMeasureDidSet) = 0;
    KELVANE_PROPERTY(double, headerButtonsNaturalWidth, setHeaderButtonsNaturalWidth,
                     headerMeasureDidSet) = 0;
    /// The stored "hide the introduction" flag; the presenter writes it through
    /// introDismissedWritten.
    KELVANE_PROPERTY(bool, isIntroDismissed, setIsIntroDismissed, inputDidSet) = false;
    /// A removal waits in its confirmation sheet; the review-plan tip stays hidden meanwhile.
    KELVANE_PROPERTY(bool, hasPendingApplyAction, setHasPendingApplyAction, inputDidSet) = false;
    /// The administrator-delete confirmation is open: the running copies of the bundles it
    /// deletes are read meanwhile, and its message names them.
    KELVANE_PROPERTY(bool, isAdministratorDeleteShown, setIsAdministratorDeleteShown,
                     administratorDeleteShownDidSet) = false;

    // ---- Layout
    Q_PROPERTY(AppUninstallerLayoutClass layoutClass READ layoutClass NOTIFY outputsChanged)
    Q_PROPERTY(double columnSpacing READ columnSpacing NOTIFY outputsChanged)
    Q_PROPERTY(double outerMargin READ outerMargin NOTIFY outputsChanged)
    Q_PROPERTY(double titleSize READ titleSize NOTIFY outputsChanged)
    Q_PROPERTY(double areaSpacing READ areaSpacing NOTIFY outputsChanged)
    Q_PROPERTY(double inventoryColumnWidth READ inventoryColumnWidth NOTIFY outputsChanged)
    Q_PROPERTY(double inventoryStackSpacing READ inventoryStackSpacing NOTIFY outputsChanged)
    Q_PROPERTY(double modeTabSpacing READ modeTabSpacing NOTIFY outputsChanged)
    Q_PROPERTY(bool isSideBySide READ isSideBySide NOTIFY outputsChanged)
    Q_PROPERTY(bool isSpacious READ isSpacious NOTIFY outputsChanged)
    Q_PROPERTY(double stackedListHeight READ stackedListHeight NOTIFY outputsChanged)
    Q_PROPERTY(double minimumInventoryListHeight READ minimumInventoryListHeight CONSTANT)

    // ---- Header and mode switch
    Q_PROPERTY(QString title READ title NOTIFY outputsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY outputsChanged)
    Q_PROPERTY(QString firstButtonTitle READ firstButtonTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString secondButtonTitle READ secondButtonTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool secondButtonEnabled READ secondButtonEnabled NOTIFY outputsChanged)
    /// The buttons beside the title block, else under it.
    Q_PROPERTY(bool isHeaderInOneRow READ isHeaderInOneRow NOTIFY headerRowChanged)
    Q_PROPERTY(double headerColumnSpacing READ headerColumnSpacing CONSTANT)
    Q_PROPERTY(QString modeTitle READ modeTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString installedModeTitle READ installedModeTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString removedModeTitle READ removedModeTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool isRemovedMode READ isRemovedMode NOTIFY outputsChanged)

    // ---- Introduction slot: "none", "full" or "refresher"
    Q_PROPERTY(QString introSlot READ introSlot NOTIFY outputsChanged)
    /// The full introduction: title, summary, then each step's title and message, then the note.
    Q_PROPERTY(QStringList introTexts READ introTexts NOTIFY outputsChanged)
    Q_PROPERTY(QString hideTipsTitle READ hideTipsTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString refresherTitle READ refresherTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString refresherMessage READ refresherMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString showGuideTitle READ showGuideTitle NOTIFY outputsChanged)

    // ---- Permission next step
    Q_PROPERTY(bool showsPermissionPanel READ showsPermissionPanel NOTIFY outputsChanged)
    Q_PROPERTY(QString permissionPanelTitle READ permissionPanelTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString permissionPanelMessage READ permissionPanelMessage NOTIFY outputsChanged)
    /// The displayed plan in the shared panel; its steps go through the uninstaller.
    Q_PROPERTY(PermissionActionPlanPanelPresenter* permissionPlan READ permissionPlan CONSTANT)

    // ---- Status
    Q_PROPERTY(QString lastRefreshText READ lastRefreshText NOTIFY outputsChanged)
    Q_PROPERTY(bool showsRefreshProgress READ showsRefreshProgress NOTIFY outputsChanged)
    Q_PROPERTY(QString refreshStatusText READ refreshStatusText NOTIFY outputsChanged)
    /// -1 for an indeterminate bar.
    Q_PROPERTY(double refreshProgress READ refreshProgress NOTIFY outputsChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY outputsChanged)
    Q_PROPERTY(bool hasInventoryContent READ hasInventoryContent NOTIFY outputsChanged)

    // ---- Plan column
    /// "completion", "plan", "building" or "empty".
    Q_PROPERTY(QString planColumnContentName READ planColumnContentName NOTIFY outputsChanged)
    Q_PROPERTY(bool retainsPreviousPlan READ retainsPreviousPlan NOTIFY outputsChanged)
    Q_PROPERTY(QString visiblePlanTitle READ visiblePlanTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString visiblePlanSummary READ visiblePlanSummary NOTIFY outputsChanged)
    Q_PROPERTY(bool arePreviewIssuesExpanded READ arePreviewIssuesExpanded WRITE
                   setArePreviewIssuesExpanded NOTIFY arePreviewIssuesExpandedChanged)

    // ---- Review-plan tip, pointing at the plan column
    Q_PROPERTY(bool hasCoachMark READ hasCoachMark NOTIFY outputsChanged)
    Q_PROPERTY(bool suppressesCoachMark READ suppressesCoachMark NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkTitle READ coachMarkTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkBody READ coachMarkBody NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkProgressText READ coachMarkProgressText CONSTANT)
    Q_PROPERTY(QString coachMarkSkipTitle READ coachMarkSkipTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkDoneTitle READ coachMarkDoneTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString coachMarkCloseTitle READ coachMarkCloseTitle NOTIFY outputsChanged)

    // ---- Administrator-delete confirmation
    Q_PROPERTY(QString administratorDeleteTitle READ administratorDeleteTitle NOTIFY outputsChanged)
    Q_PROPERTY(
        QString administratorDeleteMessage READ administratorDeleteMessage NOTIFY outputsChanged)
    Q_PROPERTY(
        QString administratorDeleteConfirm READ administratorDeleteConfirm NOTIFY outputsChanged)
    Q_PROPERTY(QString cancelTitle READ cancelTitle NOTIFY outputsChanged)

public:
    explicit AppUninstallerWorkspacePresenter(QObject* parent = nullptr);

    AppUninstallerLayoutClass layoutClass() const;
    double columnSpacing() const { return metrics().columnSpacing; }
    double outerMargin() const { return metrics().outerMargin; }
    double titleSize() const { return metrics().titleSize; }
    double areaSpacing() const { return metrics().areaSpacing; }
    double inventoryColumnWidth() const { return metrics().inventoryColumnWidth; }
    double inventoryStackSpacing() const { return metrics().inventoryStackSpacing; }
    double modeTabSpacing() const { return metrics().modeTabSpacing; }
    bool isSideBySide() const { return metrics().isSideBySide; }
    bool isSpacious() const { return layoutClass() == AppUninstallerLayoutClass::spacious; }
    double stackedListHeight() const;
    /// The least height the inventory's list keeps beside the plan (about three rows); where the
    /// area is shorter, the page scrolls.
    double minimumInventoryListHeight() const { return 200; }

    QString title() const;
    QString subtitle() const;
    QString firstButtonTitle() const;
    QString secondButtonTitle() const;
    bool secondButtonEnabled() const;
    /// Decided from the page's width, which is known before its layouts run: the width the
    /// header's layout gives it would change as the header's wrapping texts reflow in that pass.
    bool isHeaderInOneRow() const;
    double headerColumnSpacing() const { return 12; }
    QString modeTitle() const;
    QString installedModeTitle() const;
    QString removedModeTitle() const;
    bool isRemovedMode() const;

    QString introSlot() const;
    QStringList introTexts() const;
    QString hideTipsTitle() const { return text("common.hide_tips", "Hide Tips"); }
    QString refresherTitle() const {
        return text("app_uninstaller.intro.compact.title", "Need a quick refresher?");
    }
    QString refresherMessage() const {
        return text("app_uninstaller.intro.compact.message",
                    "Choose an app, review the file groups, then run Preview Removal before the "
                    "final step.");
    }
    QString showGuideTitle() const {
        return text("app_uninstaller.intro.compact.show", "Show Guide");
    }

    bool showsPermissionPanel() const;
    QString permissionPanelTitle() const;
    QString permissionPanelMessage() const;
    PermissionActionPlanPanelPresenter* permissionPlan() { return &permissionPlan_; }

    QString lastRefreshText() const;
    bool showsRefreshProgress() const;
    QString refreshStatusText() const;
    double refreshProgress() const;
    QString statusMessage() const;
    bool hasInventoryContent() const;

    AppUninstallPlanColumnContent planColumnContent() const;
    QString planColumnContentName() const;
    bool retainsPreviousPlan() const;
    QString visiblePlanTitle() const;
    QString visiblePlanSummary() const;
    bool arePreviewIssuesExpanded() const { return arePreviewIssuesExpanded_; }
    void setArePreviewIssuesExpanded(bool expanded);

    bool suppressesCoachMark() const;
    bool hasCoachMark() const;
    QString coachMarkTitle() const;
    QString coachMarkBody() const;
    static QString coachMarkProgressText();
    QString coachMarkSkipTitle() const;
    QString coachMarkDoneTitle() const;
    QString coachMarkCloseTitle() const;

    QString administratorDeleteTitle() const;
    QString administratorDeleteMessage() const;
    QString administratorDeleteConfirm() const;
    QString cancelTitle() const;

    /// The plan display state of the moment, with the presenter's cached plan.
    AppUninstallPlanDisplayState displayState() const;
    std::optional<PermissionActionPlan> displayedPermissionActionPlan() const;

    Q_INVOKABLE void appear();
    /// 0: installed app, 1: removed-app leftovers; the selected mode changes nothing.
    Q_INVOKABLE void selectMode(int mode);
    Q_INVOKABLE void performFirstButton();
    Q_INVOKABLE void performSecondButton();
    Q_INVOKABLE void hideTips();
    Q_INVOKABLE void showGuide();
    Q_INVOKABLE void confirmAdministratorDelete();
    /// Skip, Done and Close of the tip: the screen counts as seen, the tip is gone for good.
    Q_INVOKABLE void dismissCoachMark();

Q_SIGNALS:
    void outputsChanged();
    /// Only the header's row: the header measures itself as it is built, and the rest of the
    /// outputs stays as it was meanwhile.
    void headerRowChanged();
    void arePreviewIssuesExpandedChanged();
    /// The stored introduction flag should become `dismissed`.
    void introDismissedWritten(bool dismissed);

private:
    void sliceDidSet(const UninstallerSlice*) { followSlice(); }
    void localizationDidSet(const Localizer*) { refresh(); }
    void onboardingDidSet(const OnboardingSlice*) { followSlice(); }
    void inputDidSet(double) { refresh(); }
    void inputDidSet(bool) { refresh(); }
    void headerMeasureDidSet(double) { Q_EMIT headerRowChanged(); }
    void administratorDeleteShownDidSet(bool shown);
    void followSlice();
    void refresh();
    void refreshPermissionPlan();
    void syncCachedPlan();
    void dryRunRunningDidChange();
    void lastSuccessfulApplyDidChange();
    AppUninstallerLayoutMetrics metrics() const;
    AppUninstallPlanDisplayInputs displayInputs() const;
    QString text(std::string_view key, std::string_view english) const;
    /// The running copies of the bundles the administrator removal deletes, one line each.
    std::string administratorDeleteRunningCopiesText() const;
    std::optional<PermissionActionStep> installedStep() const;
    std::optional<OnboardingCoachMarkActionSet> coachMarkActions() const;

    std::optional<AppUninstallPlan> cachedDisplayPlan_;
    bool arePreviewIssuesExpanded_ = false;
    FollowedConnections connections_;
    PermissionRecovery uninstallerSteps_;
    PermissionActionPlanPanelPresenter permissionPlan_;
};

} // namespace kelvane
