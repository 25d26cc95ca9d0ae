#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewSelectionSectionPresenter.h"

#include <QString>

namespace kelvane {

/// The selection section of the exact-files review: the workflow steps, the selection figures,
/// the selection status line, the savings caveat, Preview Removal and Move selected to Trash,
/// and the apply status panel's message, warnings and errors.
class DuplicateReviewFileSelectionPresenter : public DuplicateReviewSelectionSectionPresenter {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(DuplicateReviewLabelListModel* steps READ steps CONSTANT)
    Q_PROPERTY(QString savingsCaveat READ savingsCaveat NOTIFY outputsChanged)
    /// Empty unless the selection spans two or more volumes.
    Q_PROPERTY(QString perVolumeSavings READ perVolumeSavings NOTIFY outputsChanged)

public:
    explicit DuplicateReviewFileSelectionPresenter(QObject* parent = nullptr);

    DuplicateReviewLabelListModel* steps() { return &steps_; }
    QString savingsCaveat() const { return savingsCaveat_; }
    QString perVolumeSavings() const { return perVolumeSavings_; }

protected:
    std::initializer_list<SliceSignal> followedSignals() const override;
    void refresh() override;
    void startRemovalPreview(DuplicatesSlice& slice) override;

private:
    DuplicateReviewLabelListModel steps_;
    QString savingsCaveat_;
    QString perVolumeSavings_;
};

} // namespace kelvane
