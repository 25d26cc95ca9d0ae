#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewLabelListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSectionPresenter.h"

#include <QString>

namespace kelvane {

/// The confirmed file groups section: the compact card while a scan confirms groups, the review
/// list (queue filter, summary chips, the visible groups, the filtered-empty card and the hidden
/// groups note) once the snapshot has groups, else the empty text of the scan state.
class DuplicateReviewFileGroupsPresenter : public DuplicateReviewSectionPresenter {
    Q_OBJECT
    QML_ELEMENT

    /// "compact", "list" or "empty".
    Q_PROPERTY(QString content READ content NOTIFY outputsChanged)
    Q_PROPERTY(QString compactText READ compactText NOTIFY outputsChanged)
    /// Empty without hidden groups; the compact card's second line, else the list's note.
    Q_PROPERTY(QString hiddenText READ hiddenText NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewLabelListModel* filterSegments READ filterSegments CONSTANT)
    Q_PROPERTY(int filterIndex READ filterIndex NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewLabelListModel* summaryChips READ summaryChips CONSTANT)
    Q_PROPERTY(QString reviewNotice READ reviewNotice NOTIFY outputsChanged)
    /// The visible groups in review order: id the group's id, title its name.
    Q_PROPERTY(DuplicateReviewLabelListModel* groups READ groups CONSTANT)

public:
    explicit DuplicateReviewFileGroupsPresenter(QObject* parent = nullptr);

    QString content() const { return content_; }
    QString compactText() const { return compactText_; }
    QString hiddenText() const { return hiddenText_; }
    QString emptyText() const { return emptyText_; }
    DuplicateReviewLabelListModel* filterSegments() { return &filterSegments_; }
    int filterIndex() const { return filterIndex_; }
    DuplicateReviewLabelListModel* summaryChips() { return &summaryChips_; }
    QString reviewNotice() const { return reviewNotice_; }
    DuplicateReviewLabelListModel* groups() { return &groups_; }

    Q_INVOKABLE void pickFilter(int index);

protected:
    std::initializer_list<SliceSignal> followedSignals() const override;
    void refresh() override;

private:
    QString content_;
    QString compactText_;
    QString hiddenText_;
    QString emptyText_;
    DuplicateReviewLabelListModel filterSegments_;
    int filterIndex_ = 0;
    DuplicateReviewLabelListModel summaryChips_;
    QString reviewNotice_;
    DuplicateReviewLabelListModel groups_;
};

} // namespace kelvane
