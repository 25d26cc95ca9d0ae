#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewGroupsSectionPresenter.h"

#include <QString>

namespace kelvane {

/// The confirmed file groups section: the compact card while a scan confirms groups, the review
/// list (queue filter, summary chips, the visible groups in review order, the filtered-empty card
/// and the hidden groups note) once the snapshot has groups, else the empty text of the scan
/// state.
class DuplicateReviewFileGroupsPresenter : public DuplicateReviewGroupsSectionPresenter {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(DuplicateReviewLabelListModel* filterSegments READ filterSegments CONSTANT)
    Q_PROPERTY(int filterIndex READ filterIndex NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewLabelListModel* summaryChips READ summaryChips CONSTANT)
    Q_PROPERTY(QString reviewNotice READ reviewNotice NOTIFY outputsChanged)

public:
    explicit DuplicateReviewFileGroupsPresenter(QObject* parent = nullptr);

    DuplicateReviewLabelListModel* filterSegments() { return &filterSegments_; }
    int filterIndex() const { return filterIndex_; }
    DuplicateReviewLabelListModel* summaryChips() { return &summaryChips_; }
    QString reviewNotice() const { return reviewNotice_; }

    Q_INVOKABLE void pickFilter(int index);

protected:
    std::initializer_list<SliceSignal> followedSignals() const override;
    void refresh() override;
    void showMoreGroups(DuplicatesSlice& slice) override { slice.showMoreDuplicateReviewGroups(); }

private:
    DuplicateReviewLabelListModel filterSegments_;
    int filterIndex_ = 0;
    DuplicateReviewLabelListModel summaryChips_;
    QString reviewNotice_;
};

} // namespace kelvane
