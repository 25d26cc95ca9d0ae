#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewGroupsSectionPresenter.h"

namespace kelvane {

/// The exact folder groups section: the compact card while a folder scan confirms groups, the
/// snapshot's groups in confirmation order with the hidden-groups note, else the empty text of
/// the folder scan state.
class DuplicateReviewFolderGroupsPresenter : public DuplicateReviewGroupsSectionPresenter {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DuplicateReviewFolderGroupsPresenter(QObject* parent = nullptr)
        : DuplicateReviewGroupsSectionPresenter(parent) {}

protected:
    std::initializer_list<SliceSignal> followedSignals() const override;
    void refresh() override;
    void showMoreGroups(DuplicatesSlice& slice) override {
        slice.showMoreDuplicateFolderReviewGroups();
    }
};

} // namespace kelvane
