#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewFileMemberListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewLabelListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewMenuListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSectionPresenter.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"

#include <QColor>
#include <QString>

#ifndef Q_MOC_RUN
#include "Kelvane/DuplicateReview/DuplicateReviewGroupDetails.h"
#endif

namespace kelvane {

/// The card of one exact-file group of the current snapshot: its name and metrics, workflow line
/// with the Auto-select and Status menus, header chips, selection strip, explanation and savings
/// caveat, the verification and recommendation panel, member rows and hidden-members note, and
/// the row actions. The actions take a row and act on that member's stored path.
class DuplicateReviewFileGroupCardPresenter : public DuplicateReviewSectionPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(QString, groupID, setGroupID, inputDidSet);
    /// Whose disk map decides which members offer Reveal in Disk Map.
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, inputDidSet) = nullptr;

    Q_PROPERTY(QString name READ name NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewLabelListModel* wideMetrics READ wideMetrics CONSTANT)
    Q_PROPERTY(DuplicateReviewLabelListModel* compactMetrics READ compactMetrics CONSTANT)
    Q_PROPERTY(QString workflowText READ workflowText NOTIFY outputsChanged)
    Q_PROPERTY(QString workflowSymbol READ workflowSymbol NOTIFY outputsChanged)
    Q_PROPERTY(QColor workflowTint READ workflowTint NOTIFY outputsChanged)
    Q_PROPERTY(QString presetMenuTitle READ presetMenuTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool isAutoSelectEnabled READ isAutoSelectEnabled NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewMenuListModel* presetMenu READ presetMenu CONSTANT)
    Q_PROPERTY(QString queueMenuTitle READ queueMenuTitle NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewMenuListModel* queueMenu READ queueMenu CONSTANT)
    Q_PROPERTY(DuplicateReviewLabelListModel* headerChips READ headerChips CONSTANT)
    Q_PROPERTY(QString stripTitle READ stripTitle NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewLabelListModel* strip READ strip CONSTANT)
    Q_PROPERTY(QString selectionExplanation READ selectionExplanation NOTIFY outputsChanged)
    Q_PROPERTY(QString savingsCaveat READ savingsCaveat NOTIFY outputsChanged)
    Q_PROPERTY(QString detailsTitle READ detailsTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString proofTitle READ proofTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString proofLabel READ proofLabel NOTIFY outputsChanged)
    Q_PROPERTY(QString proofSentence READ proofSentence NOTIFY outputsChanged)
    Q_PROPERTY(QString recommendationTitle READ recommendationTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString riskBadgeTitle READ riskBadgeTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString riskBadgeSymbol READ riskBadgeSymbol NOTIFY outputsChanged)
    Q_PROPERTY(QColor riskBadgeTint READ riskBadgeTint NOTIFY outputsChanged)
    Q_PROPERTY(QString keeperText READ keeperText NOTIFY outputsChanged)
    Q_PROPERTY(QString recommendationReason READ recommendationReason NOTIFY outputsChanged)
    Q_PROPERTY(QString advisory READ advisory NOTIFY outputsChanged)
    Q_PROPERTY(QString skippedReasons READ skippedReasons NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewFileMemberListModel* members READ members CONSTANT)
    Q_PROPERTY(bool showsHiddenNote READ showsHiddenNote NOTIFY outputsChanged)
    Q_PROPERTY(QString hiddenNoteText READ hiddenNoteText NOTIFY outputsChanged)
    Q_PROPERTY(QString hiddenNoteSymbol READ hiddenNoteSymbol NOTIFY outputsChanged)
    Q_PROPERTY(QColor hiddenNoteTint READ hiddenNoteTint NOTIFY outputsChanged)

public:
    explicit DuplicateReviewFileGroupCardPresenter(QObject* parent = nullptr);

    QString name() const { return name_; }
    DuplicateReviewLabelListModel* wideMetrics() { return &wideMetrics_; }
    DuplicateReviewLabelListModel* compactMetrics() { return &compactMetrics_; }
    QString workflowText() const { return qmlText(workflow_.title); }
    QString workflowSymbol() const { return qmlText(workflow_.symbol); }
    QColor workflowTint() const { return systemColor(workflow_.tint, colorScheme()); }
    QString presetMenuTitle() const;
    bool isAutoSelectEnabled() const { return isAutoSelectEnabled_; }
    DuplicateReviewMenuListModel* presetMenu() { return &presetMenu_; }
    QString queueMenuTitle() const;
    DuplicateReviewMenuListModel* queueMenu() { return &queueMenu_; }
    DuplicateReviewLabelListModel* headerChips() { return &headerChips_; }
    QString stripTitle() const { return stripTitle_; }
    DuplicateReviewLabelListModel* strip() { return &strip_; }
    QString selectionExplanation() const { return explanation_; }
    QString savingsCaveat() const { return savingsCaveat_; }
    QString detailsTitle() const { return qmlText(details_.title); }
    QString proofTitle() const { return qmlText(details_.proofTitle); }
    QString proofLabel() const { return qmlText(details_.proofLabel); }
    QString proofSentence() const { return qmlText(details_.proofSentence); }
    QString recommendationTitle() const { return qmlText(details_.recommendationTitle); }
    QString riskBadgeTitle() const { return qmlText(details_.riskBadge.title); }
    QString riskBadgeSymbol() const { return qmlText(details_.riskBadge.symbol); }
    QColor riskBadgeTint() const { return systemColor(details_.riskBadge.tint, colorScheme()); }
    QString keeperText() const { return qmlText(details_.keeperText); }
    QString recommendationReason() const { return qmlText(details_.reasonText); }
    QString advisory() const { return qmlText(details_.advisory); }
    QString skippedReasons() const { return qmlText(details_.skippedReasonsText); }
    DuplicateReviewFileMemberListModel* members() { return &members_; }
    bool showsHiddenNote() const { return hiddenNote_.has_value(); }
    QString hiddenNoteText() const { return hiddenNote_ ? qmlText(hiddenNote_->title) : QString(); }
    QString hiddenNoteSymbol() const {
        return hiddenNote_ ? qmlText(hiddenNote_->symbol) : QString();
    }
    QColor hiddenNoteTint() const;

    /// One toggle of the member's stored selection; the checkbox then shows the stored value.
    Q_INVOKABLE void toggle(int row);
    Q_INVOKABLE void keep(int row);
    /// Shows the member in the file manager.
    Q_INVOKABLE void showInFiles(int row);
    /// Opens the screen's read-only preview of the member.
    Q_INVOKABLE void preview(int row);
    /// Opens the Disk Map on the member's folder, the member selected.
    Q_INVOKABLE void revealInDiskMap(int row);
    /// Files the group in the review queue by the raw value of a DuplicateReviewQueueAction.
    Q_INVOKABLE void performQueueAction(const QString& action);
    /// Builds the preview of a DuplicateReviewSelectionPreset, given by its raw value, for the
    /// group; the screen's preset dialog then asks to apply it.
    Q_INVOKABLE void choosePreset(const QString& preset);

protected:
    std::initializer_list<SliceSignal> followedSignals() const override;
    void followSlice(DuplicatesSlice& slice, FollowedConnections& connections) override;
    void refresh() override;

private:
    void inputDidSet(const QString&) { DuplicateReviewSectionPresenter::inputDidSet(); }
    void inputDidSet(ScanSlice*) { DuplicateReviewSectionPresenter::inputDidSet(); }
    const std::string* pathAt(int row) const { return members_.pathAt(row); }
    void clear();

    QString name_;
    DuplicateReviewLabelListModel wideMetrics_;
    DuplicateReviewLabelListModel compactMetrics_;
    DuplicateReviewLabel workflow_;
    bool isAutoSelectEnabled_ = false;
    DuplicateReviewMenuListModel presetMenu_;
    DuplicateReviewMenuListModel queueMenu_;
    DuplicateReviewLabelListModel headerChips_;
    QString stripTitle_;
    DuplicateReviewLabelListModel strip_;
    QString explanation_;
    QString savingsCaveat_;
    DuplicateReviewGroupDetails details_;
    DuplicateReviewFileMemberListModel members_;
    std::optional<DuplicateReviewLabel> hiddenNote_;
};

} // namespace kelvane
