#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewSelectionSectionPresenter.h"

#include <QString>

namespace kelvane {

/// The selection section of the exact-folders review: the selection figures, the folder
/// selection's status line, the risk caveat, Preview Removal and Move selected folders to Trash,
/// and the folder apply status panel's message, warnings and errors.
class DuplicateReviewFolderSelectionPresenter : public DuplicateReviewSelectionSectionPresenter {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QString caveat READ caveat NOTIFY outputsChanged)

public:
    explicit DuplicateReviewFolderSelectionPresenter(QObject* parent = nullptr)
        : DuplicateReviewSelectionSectionPresenter(parent) {}

    QString caveat() const { return caveat_; }

protected:
    std::initializer_list<SliceSignal> followedSignals() const override;
    void refresh() override;
    void startRemovalPreview(DuplicatesSlice& slice) override;

private:
    QString caveat_;
};

} // namespace kelvane
