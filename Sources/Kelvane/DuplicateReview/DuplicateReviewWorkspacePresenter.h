#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewLabelListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSectionPresenter.h"

#include <QString>
#include <QVariantMap>

#ifndef Q_MOC_RUN
#include "Kelvane/DuplicatesSlice/DuplicateReviewScreenRules.h"
#endif

namespace kelvane {

/// The Duplicate Review screen's frame and setup: the header and mode selector, which sections
/// stand, the scan setup's disclosure, the scope chips with the volume picker and custom folder,
/// the scan options with Start Scan and Cancel, and the two confirmations.
class DuplicateReviewWorkspacePresenter : public DuplicateReviewSectionPresenter {
    Q_OBJECT
    QML_ELEMENT

    // ---- Frame
    /// 0 for exact files, 1 for exact folders.
    Q_PROPERTY(int mode READ mode NOTIFY outputsChanged)
    Q_PROPERTY(bool isActiveScanRunning READ isActiveScanRunning NOTIFY outputsChanged)
    Q_PROPERTY(bool showsProgressSection READ showsProgressSection NOTIFY outputsChanged)
    /// The view's own flag, kept here so the disclosure's rules decide it.
    Q_PROPERTY(bool isScanSetupExpanded READ isScanSetupExpanded WRITE setScanSetupExpanded NOTIFY
                   outputsChanged)
    Q_PROPERTY(QString summaryBarTitle READ summaryBarTitle NOTIFY outputsChanged)

    // ---- Header and mode selector
    Q_PROPERTY(DuplicateReviewLabelListModel* badges READ badges CONSTANT)
    Q_PROPERTY(DuplicateReviewLabelListModel* modeSegments READ modeSegments CONSTANT)
    Q_PROPERTY(bool isModeSelectorEnabled READ isModeSelectorEnabled NOTIFY outputsChanged)

    // ---- Scope
    Q_PROPERTY(DuplicateReviewLabelListModel* scopeChips READ scopeChips CONSTANT)
    Q_PROPERTY(int scope READ scope NOTIFY outputsChanged)
    Q_PROPERTY(bool showsExternalVolumePanel READ showsExternalVolumePanel NOTIFY outputsChanged)
    Q_PROPERTY(bool showsCustomFolderRow READ showsCustomFolderRow NOTIFY outputsChanged)
    /// The picker's entries: the volumes (id the path), or the one "No external volumes" entry
    /// of the empty path.
    Q_PROPERTY(DuplicateReviewLabelListModel* volumes READ volumes CONSTANT)
    Q_PROPERTY(QString selectedVolumePath READ selectedVolumePath NOTIFY outputsChanged)
    Q_PROPERTY(bool hasVolumes READ hasVolumes NOTIFY outputsChanged)
    Q_PROPERTY(bool isRefreshEnabled READ isRefreshEnabled NOTIFY outputsChanged)
    Q_PROPERTY(QString customFolderText READ customFolderText NOTIFY outputsChanged)
    Q_PROPERTY(bool hasCustomFolder READ hasCustomFolder NOTIFY outputsChanged)

    // ---- Options and scan actions
    Q_PROPERTY(DuplicateReviewLabelListModel* minimumSizes READ minimumSizes CONSTANT)
    Q_PROPERTY(int minimumSizeIndex READ minimumSizeIndex NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewLabelListModel* fileTypes READ fileTypes CONSTANT)
    Q_PROPERTY(QString fileType READ fileType NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewLabelListModel* packageHandlings READ packageHandlings CONSTANT)
    Q_PROPERTY(int packageHandlingIndex READ packageHandlingIndex NOTIFY outputsChanged)
    Q_PROPERTY(bool excludesAppContainers READ excludesAppContainers NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewLabelListModel* cloudHandlings READ cloudHandlings CONSTANT)
    Q_PROPERTY(int cloudHandlingIndex READ cloudHandlingIndex NOTIFY outputsChanged)
    Q_PROPERTY(QString cloudSummary READ cloudSummary NOTIFY outputsChanged)
    Q_PROPERTY(bool showsCloudWarning READ showsCloudWarning NOTIFY outputsChanged)
    Q_PROPERTY(bool isCloudAcknowledged READ isCloudAcknowledged NOTIFY outputsChanged)
    Q_PROPERTY(bool isStartEnabled READ isStartEnabled NOTIFY outputsChanged)

    /// The fixed texts of every section, by name ("title", "startScan", …).
    Q_PROPERTY(QVariantMap texts READ texts NOTIFY outputsChanged)

    // ---- Confirmations
    Q_PROPERTY(QString moveToTrashMessage READ moveToTrashMessage NOTIFY outputsChanged)
    Q_PROPERTY(bool isPresetPreviewPresented READ isPresetPreviewPresented NOTIFY outputsChanged)
    Q_PROPERTY(QString presetPreviewMessage READ presetPreviewMessage NOTIFY outputsChanged)

public:
    explicit DuplicateReviewWorkspacePresenter(QObject* parent = nullptr);

    int mode() const { return static_cast<int>(mode_); }
    QVariantMap texts() const { return texts_; }
    bool isActiveScanRunning() const { return activeScanRunning_; }
    bool showsProgressSection() const { return showsProgress_; }
    bool isScanSetupExpanded() const { return disclosure_.isExpanded(); }
    void setScanSetupExpanded(bool expanded);
    QString summaryBarTitle() const { return summaryBarTitle_; }
    DuplicateReviewLabelListModel* badges() { return &badges_; }
    DuplicateReviewLabelListModel* modeSegments() { return &modeSegments_; }
    bool isModeSelectorEnabled() const { return modeSelectorEnabled_; }
    DuplicateReviewLabelListModel* scopeChips() { return &scopeChips_; }
    int scope() const { return scope_; }
    bool showsExternalVolumePanel() const;
    bool showsCustomFolderRow() const;
    DuplicateReviewLabelListModel* volumes() { return &volumes_; }
    QString selectedVolumePath() const { return selectedVolumePath_; }
    bool hasVolumes() const { return hasVolumes_; }
    bool isRefreshEnabled() const { return refreshEnabled_; }
    QString customFolderText() const { return customFolderText_; }
    bool hasCustomFolder() const { return hasCustomFolder_; }
    DuplicateReviewLabelListModel* minimumSizes() { return &minimumSizes_; }
    int minimumSizeIndex() const { return minimumSizeIndex_; }
    DuplicateReviewLabelListModel* fileTypes() { return &fileTypes_; }
    QString fileType() const { return fileType_; }
    DuplicateReviewLabelListModel* packageHandlings() { return &packageHandlings_; }
    int packageHandlingIndex() const { return packageHandlingIndex_; }
    bool excludesAppContainers() const { return excludesAppContainers_; }
    DuplicateReviewLabelListModel* cloudHandlings() { return &cloudHandlings_; }
    int cloudHandlingIndex() const { return cloudHandlingIndex_; }
    QString cloudSummary() const { return cloudSummary_; }
    bool showsCloudWarning() const { return cloudHandlingIndex_ == 1; }
    bool isCloudAcknowledged() const { return cloudAcknowledged_; }
    bool isStartEnabled() const { return startEnabled_; }
    QString moveToTrashMessage() const { return moveToTrashMessage_; }
    bool isPresetPreviewPresented() const { return presetPreviewPresented_; }
    QString presetPreviewMessage() const { return presetPreviewMessage_; }

    /// Each time the screen comes on display.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void showScanSettings();
    Q_INVOKABLE void selectMode(int mode);
    /// Stores the scope (an equal one is not written again); the External Volumes chip also
    /// refreshes the volumes, every time.
    Q_INVOKABLE void selectScope(int scope);
    Q_INVOKABLE void refreshVolumes();
    /// The empty path stores none.
    Q_INVOKABLE void pickVolume(const QString& path);
    Q_INVOKABLE void chooseCustomFolder();
    Q_INVOKABLE void pickMinimumSize(int index);
    Q_INVOKABLE void pickFileType(const QString& preset);
    Q_INVOKABLE void pickPackageHandling(int index);
    Q_INVOKABLE void setExcludesAppContainers(bool excluded);
    Q_INVOKABLE void pickCloudHandling(int index);
    Q_INVOKABLE void setCloudAcknowledged(bool acknowledged);
    /// The active mode's start and cancel.
    Q_INVOKABLE void startScan();
    Q_INVOKABLE void cancelScan();
    /// The alert's Move to Trash: the active mode's removal.
    Q_INVOKABLE void confirmMoveToTrash();
    Q_INVOKABLE void applyPresetPreview();
    /// Any closing of the preset dialog; cancels only a preview still pending.
    Q_INVOKABLE void dismissPresetPreview();

protected:
    std::initializer_list<SliceSignal> followedSignals() const override;
    void refresh() override;
    void followSlice(DuplicatesSlice& slice, FollowedConnections& connections) override;

private:
    void refreshScope(LocalizationLookup& lookup);
    void refreshOptions(LocalizationLookup& lookup);
    void afterScanStateChange();
    DuplicateReviewScanStates scanStates() const;
    void writeOptions(const std::function<void(DuplicateReviewOptions&)>& change);

    /// The names of the active mode's selected members, in group and row order.
    std::vector<std::string> selectedNames(DuplicatesSlice& slice) const;
    void refreshTexts();

    QVariantMap texts_;
    DuplicateReviewScanSetupDisclosure disclosure_;
    DuplicateReviewMode mode_ = DuplicateReviewMode::exactFiles;
    bool activeScanRunning_ = false;
    bool showsProgress_ = false;
    bool modeSelectorEnabled_ = true;
    QString summaryBarTitle_;
    DuplicateReviewLabelListModel badges_;
    DuplicateReviewLabelListModel modeSegments_;
    DuplicateReviewLabelListModel scopeChips_;
    int scope_ = 0;
    DuplicateReviewLabelListModel volumes_;
    QString selectedVolumePath_;
    bool hasVolumes_ = false;
    bool refreshEnabled_ = false;
    QString customFolderText_;
    bool hasCustomFolder_ = false;
    DuplicateReviewLabelListModel minimumSizes_;
    int minimumSizeIndex_ = 0;
    DuplicateReviewLabelListModel fileTypes_;
    QString fileType_;
    DuplicateReviewLabelListModel packageHandlings_;
    int packageHandlingIndex_ = 0;
    bool excludesAppContainers_ = true;
    DuplicateReviewLabelListModel cloudHandlings_;
    int cloudHandlingIndex_ = 0;
    QString cloudSummary_;
    bool cloudAcknowledged_ = false;
    bool startEnabled_ = false;
    QString moveToTrashMessage_;
    bool presetPreviewPresented_ = false;
    QString presetPreviewMessage_;
    FollowedConnections scanStateConnections_;
};

} // namespace kelvane
