#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewLabelListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSectionPresenter.h"

#include <QString>

namespace kelvane {

/// The selection section of the exact-files review: the workflow steps, the selection figures,
/// the selection status line, Preview Removal and Move selected to Trash, and the apply status
/// panel's message, warnings and errors.
class DuplicateReviewFileSelectionPresenter : public DuplicateReviewSectionPresenter {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(DuplicateReviewLabelListModel* steps READ steps CONSTANT)
    Q_PROPERTY(DuplicateReviewLabelListModel* metrics READ metrics CONSTANT)
    Q_PROPERTY(QString selectionStatus READ selectionStatus NOTIFY outputsChanged)
    Q_PROPERTY(QString savingsCaveat READ savingsCaveat NOTIFY outputsChanged)
    /// Empty unless the selection spans two or more volumes.
    Q_PROPERTY(QString perVolumeSavings READ perVolumeSavings NOTIFY outputsChanged)
    Q_PROPERTY(bool isPreviewEnabled READ isPreviewEnabled NOTIFY outputsChanged)
    Q_PROPERTY(bool isMoveEnabled READ isMoveEnabled NOTIFY outputsChanged)
    Q_PROPERTY(bool showsSpinner READ showsSpinner NOTIFY outputsChanged)
    Q_PROPERTY(QString applyStatus READ applyStatus NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewLabelListModel* statusRows READ statusRows CONSTANT)
    Q_PROPERTY(bool showsStatusPanel READ showsStatusPanel NOTIFY outputsChanged)

public:
    explicit DuplicateReviewFileSelectionPresenter(QObject* parent = nullptr);

    DuplicateReviewLabelListModel* steps() { return &steps_; }
    DuplicateReviewLabelListModel* metrics() { return &metrics_; }
    QString selectionStatus() const { return selectionStatus_; }
    QString savingsCaveat() const { return savingsCaveat_; }
    QString perVolumeSavings() const { return perVolumeSavings_; }
    bool isPreviewEnabled() const { return previewEnabled_; }
    bool isMoveEnabled() const { return moveEnabled_; }
    bool showsSpinner() const { return spinner_; }
    QString applyStatus() const { return applyStatus_; }
    DuplicateReviewLabelListModel* statusRows() { return &statusRows_; }
    bool showsStatusPanel() const { return !applyStatus_.isEmpty() || statusRows_.count() > 0; }

    Q_INVOKABLE void previewRemoval();

protected:
    std::initializer_list<SliceSignal> followedSignals() const override;
    void refresh() override;

private:
    DuplicateReviewLabelListModel steps_;
    DuplicateReviewLabelListModel metrics_;
    QString selectionStatus_;
    QString savingsCaveat_;
    QString perVolumeSavings_;
    bool previewEnabled_ = false;
    bool moveEnabled_ = false;
    bool spinner_ = false;
    QString applyStatus_;
    DuplicateReviewLabelListModel statusRows_;
};

} // namespace kelvane
