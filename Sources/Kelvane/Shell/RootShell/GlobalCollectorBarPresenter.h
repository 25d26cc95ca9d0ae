#pragma once

#include "Kelvane/Cleanup/CleanupConfirmationPresenter.h"
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/TextListModel.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Onboarding/OnboardingCoachMarkPresenter.h"
#include "Kelvane/Onboarding/OnboardingCoachMarkTip.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "Kelvane/Shell/RootShell/GlobalCollectorChipListModel.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifndef Q_MOC_RUN
#include "Kelvane/Cleanup/CleanupActionRequest.h"
#include "Kelvane/DiskAnalysis/LargestItems/CollectorDragPayload.h"
#include "Kelvane/Onboarding/OnboardingCoachMark.h"
#endif

namespace kelvane {

/// The collector bar under the workspaces: its workflow state (running, empty, blocked by a
/// high-risk root, ready) derived from the slices at every change, the texts, colours and
/// enabling of each part, the compact form while Disk Analysis shows its Disk Map tab (the
/// stored tab followed live), the collector cleanups asked for through its confirmation, the
/// drops it accepts, and its coach mark. It holds no collector data of its own. Main thread only.
class GlobalCollectorBarPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    /// The cases of CollectorWorkflowState::Kind, for QML.
    enum class State { blocked, empty, ready, running };
    Q_ENUM(State)

private:
    // ---- What it depends on
    /// The collector it shows and cleans, the navigation and its own Disk Analysis tab (stored in
    /// the settings), the tour's collector tip, and the language preference it redraws on.
    KELVANE_PROPERTY(CleanupSlice*, cleanup, setCleanup, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(FrameSlice*, frame, setFrame, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(OnboardingSlice*, onboarding, setOnboarding, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(SettingsSlice*, settings, setSettings, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, sliceDidSet);
    KELVANE_PROPERTY(bool, dark, setDark, inputDidSet) = false;
    /// True while a collector payload is dragged over the bar.
    KELVANE_PROPERTY(bool, isDropTargeted, setIsDropTargeted, inputDidSet) = false;

    Q_PROPERTY(State workflowState READ workflowState NOTIFY outputsChanged)
    Q_PROPERTY(bool isCompact READ isCompact NOTIFY outputsChanged)
    Q_PROPERTY(qreal stackSpacing READ stackSpacing NOTIFY outputsChanged)
    Q_PROPERTY(qreal padding READ padding NOTIFY outputsChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius CONSTANT)
    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor outlineColor READ outlineColor NOTIFY outputsChanged)
    Q_PROPERTY(qreal outlineWidth READ outlineWidth NOTIFY outputsChanged)
    Q_PROPERTY(bool isOutlineDashed READ isOutlineDashed NOTIFY outputsChanged)

    Q_PROPERTY(QString title READ title NOTIFY outputsChanged)
    Q_PROPERTY(QString titleSymbol READ titleSymbol CONSTANT)
    Q_PROPERTY(QString statusBadgeTitle READ statusBadgeTitle NOTIFY outputsChanged)
    Q_PROPERTY(QColor badgeColor READ badgeColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor badgeFillColor READ badgeFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY outputsChanged)
    Q_PROPERTY(bool showsProgress READ showsProgress NOTIFY outputsChanged)
    Q_PROPERTY(QString bridgeMessage READ bridgeMessage NOTIFY outputsChanged)

    Q_PROPERTY(bool showsGuardrailCard READ showsGuardrailCard NOTIFY outputsChanged)
    Q_PROPERTY(QString guardrailSymbol READ guardrailSymbol CONSTANT)
    Q_PROPERTY(QString guardrailTitle READ guardrailTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString guardrailMessage READ guardrailMessage NOTIFY outputsChanged)
    Q_PROPERTY(QColor guardrailTint READ guardrailTint NOTIFY outputsChanged)

    Q_PROPERTY(bool showsDropHint READ showsDropHint NOTIFY outputsChanged)
    Q_PROPERTY(QString dropHintText READ dropHintText NOTIFY outputsChanged)
    Q_PROPERTY(QString dropHintSymbol READ dropHintSymbol NOTIFY outputsChanged)
    Q_PROPERTY(bool dropHintIsAccent READ isDropTargeted NOTIFY outputsChanged)
    /// The first 18 collected items (compact: 10), in collector order.
    Q_PROPERTY(GlobalCollectorChipListModel* chips READ chips CONSTANT)
    Q_PROPERTY(QColor chipFillColor READ chipFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QString chipRemoveSymbol READ chipRemoveSymbol CONSTANT)

    Q_PROPERTY(QString primaryActionTitle READ primaryActionTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool isPrimaryActionEnabled READ isPrimaryActionEnabled NOTIFY outputsChanged)
    Q_PROPERTY(bool showsReviewSelection READ showsReviewSelection NOTIFY outputsChanged)
    Q_PROPERTY(QString reviewSelectionTitle READ reviewSelectionTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool isReviewSelectionEnabled READ isReviewSelectionEnabled NOTIFY outputsChanged)
    Q_PROPERTY(QString moreTitle READ moreTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString moreSymbol READ moreSymbol CONSTANT)
    Q_PROPERTY(QString openDiskAnalysisTitle READ openDiskAnalysisTitle NOTIFY outputsChanged)
    /// The divider, Delete Collector Permanently and Clear Collector of the More menu.
    Q_PROPERTY(bool showsCollectorMenuItems READ showsCollectorMenuItems NOTIFY outputsChanged)
    Q_PROPERTY(QString deleteTitle READ deleteTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canApplyCollector READ canApplyCollector NOTIFY outputsChanged)
    Q_PROPERTY(QString clearTitle READ clearTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canClearCollector READ canClearCollector NOTIFY outputsChanged)

    /// The undo offer of the last move to the Trash, wherever it started; the workspace that made
    /// the move shows its own banner for it, so the bar leaves it out there.
    Q_PROPERTY(bool showsUndo READ showsUndo NOTIFY outputsChanged)
    Q_PROPERTY(QString undoSummaryText READ undoSummaryText NOTIFY outputsChanged)
    Q_PROPERTY(QString undoButtonTitle READ undoButtonTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY outputsChanged)
    /// Empty when compact, which shows no status line.
    Q_PROPERTY(QString statusMessage READ statusMessage NOTIFY outputsChanged)
    /// The first 4 error lines (compact: the first one).
    Q_PROPERTY(TextListModel* errorLines READ errorLines CONSTANT)

    /// The collector cleanup waiting for confirmation.
    Q_PROPERTY(CleanupConfirmationPresenter* confirmation READ confirmation CONSTANT)

    /// The bar's tip while it shows one, else null.
    Q_PROPERTY(OnboardingCoachMarkTip* coachMarkTip READ coachMarkTip NOTIFY coachMarkChanged)
    Q_PROPERTY(
        OnboardingCoachMarkPresenter::Placement coachMarkPlacement READ coachMarkPlacement CONSTANT)

public:
    static constexpr std::string_view storageCleanupTabKey =
        "kelvane.storageCleanup.activeWorkspaceTab.v1";
    static constexpr std::size_t chipLimit = 18;
    static constexpr std::size_t compactChipLimit = 10;
    static constexpr std::size_t errorLineLimit = 4;
    static constexpr std::string_view dragAndDropSourceTag = "drag-and-drop";

    explicit GlobalCollectorBarPresenter(QObject* parent = nullptr);
    ~GlobalCollectorBarPresenter() override;

    const CollectorWorkflowState& collectorWorkflowState() const { return state_; }
    State workflowState() const { return static_cast<State>(state_.kind); }
    /// The stored Disk Analysis tab, "scan" while none is stored.
    std::string selectedStorageCleanupTabRawValue() const;
    bool isCompact() const;
    qreal stackSpacing() const { return isCompact() ? 6 : 10; }
    qreal padding() const { return isCompact() ? 10 : 12; }
    static qreal cornerRadius() { return 12; }
    QColor fillColor() const;
    QColor outlineColor() const;
    qreal outlineWidth() const { return isDropTargeted_ ? 2 : 1; }
    bool isOutlineDashed() const { return isDropTargeted_; }

    QString title() const;
    static QString titleSymbol() { return QStringLiteral("tray.2.fill"); }
    QString statusBadgeTitle() const;
    QColor badgeColor() const;
    QColor badgeFillColor() const;
    QString summaryText() const;
    bool showsProgress() const { return state_.kind == CollectorWorkflowState::Kind::running; }
    QString bridgeMessage() const;

    bool showsGuardrailCard() const { return state_.block.has_value(); }
    static QString guardrailSymbol() { return QStringLiteral("exclamationmark.triangle.fill"); }
    QString guardrailTitle() const;
    QString guardrailMessage() const;
    QColor guardrailTint() const;

    bool showsDropHint() const;
    QString dropHintText() const;
    QString dropHintSymbol() const;
    GlobalCollectorChipListModel* chips() { return &chips_; }
    QColor chipFillColor() const;
    static QString chipRemoveSymbol() { return QStringLiteral("xmark.circle.fill"); }

    QString primaryActionTitle() const;
    bool isPrimaryActionEnabled() const;
    bool showsReviewSelection() const { return state_.kind == CollectorWorkflowState::Kind::ready; }
    QString reviewSelectionTitle() const;
    bool isReviewSelectionEnabled() const { return !isCleanupRunning(); }
    QString moreTitle() const;
    static QString moreSymbol() { return QStringLiteral("ellipsis.circle"); }
    QString openDiskAnalysisTitle() const;
    bool showsCollectorMenuItems() const { return collectorCount() > 0; }
    QString deleteTitle() const;
    bool canApplyCollector() const;
    QString clearTitle() const;
    bool canClearCollector() const;

    bool showsUndo() const;
    QString undoSummaryText() const;
    QString undoButtonTitle() const;
    bool canUndo() const { return showsUndo() && !isCleanupRunning(); }
    /// Puts back what the offer's move took to the Trash.
    Q_INVOKABLE void undo();

    QString statusMessage() const;
    TextListModel* errorLines() { return &errorLines_; }
    CleanupConfirmationPresenter* confirmation() { return &confirmation_; }

    bool isCoachMarkSuppressed() const;
    /// The tip's content when the bar shows it, else none.
    std::optional<OnboardingCoachMarkContent> coachMarkContent() const;
    OnboardingCoachMarkTip* coachMarkTip() const;
    static OnboardingCoachMarkPresenter::Placement coachMarkPlacement() {
        return OnboardingCoachMarkPresenter::Placement::top;
    }

    /// Running: nothing; ready: asks to confirm moving the collector to the Trash; empty and
    /// blocked: opens Disk Analysis.
    Q_INVOKABLE void performPrimaryAction();
    /// Shows Disk Analysis on the Disk Map or Large Files tab, Large Files unless the Disk Map is
    /// the stored tab.
    Q_INVOKABLE void openDiskAnalysis();
    Q_INVOKABLE void requestCollectorDeletion();
    Q_INVOKABLE void clearCollector();
    /// The remove button of the chip in `row`, which shows `path`: takes that item out of the
    /// collector, matched by the bytes of its path.
    Q_INVOKABLE void removeItem(int row, const QString& path);

    /// Skip, Next, Done and Close of the tip: the collector step is seen and no tip is active.
    Q_INVOKABLE void finishCoachMark();

    /// Whether a drag offering `formats` carries a collector payload, the only drag the bar
    /// shows as hovering.
    Q_INVOKABLE bool isPayloadDrag(const QStringList& formats) const;
    /// A drop's data in the order the bar takes it: the collector type, then JSON, then file
    /// URLs, then plain text; the first present decides, except JSON that is no payload, which
    /// is passed on. Answers whether the drop was accepted.
    Q_INVOKABLE bool handleDrop(const QStringList& formats, const QString& collectorItemData,
                                const QString& jsonData, const QList<QUrl>& urls,
                                const QString& text);
    bool handleDroppedPayloads(const std::vector<CollectorDragPayload>& payloads);
    bool handleDroppedFileURLs(const QList<QUrl>& urls);
    bool handleDroppedPaths(const std::vector<std::string>& texts);

Q_SIGNALS:
    void outputsChanged();
    void coachMarkChanged();

private:
    void sliceDidSet(const QObject*);
    bool hasSlices() const {
        return cleanup_ != nullptr && frame_ != nullptr && onboarding_ != nullptr &&
               settings_ != nullptr && localization_ != nullptr;
    }
    void inputDidSet(bool) { refresh(); }
    void followSlices();
    void refresh();
    void refreshChips();
    void refreshErrorLines();
    void refreshCoachMark();

    bool isCleanupRunning() const;
    qint64 collectorCount() const;
    bool isOnDiskAnalysis() const;
    bool isStepSeen(GuidedOnboardingStepID step) const;
    QString text(const char* key, const char* english) const;
    std::string displayPath() const;
    QColor stateColor() const;

    CollectorWorkflowState state_{CollectorWorkflowState::Kind::empty, std::nullopt};
    FollowedConnections connections_;
    struct SettingsObservation;
    std::unique_ptr<SettingsObservation> tabObservation_;
    GlobalCollectorChipListModel chips_{this};
    TextListModel errorLines_{this};
    CleanupConfirmationPresenter confirmation_{this};
    OnboardingCoachMarkTip tip_;
    std::optional<OnboardingCoachMarkContent> shownContent_;
    std::optional<OnboardingCoachMarkActionSet> shownActions_;
};

} // namespace kelvane
