#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewLabelListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSectionPresenter.h"

#include <QString>

namespace kelvane {

/// The selection section of the exact-folders review: the selection figures, the folder
/// selection's status line, the risk caveat, Preview Removal and Move selected folders to Trash,
/// and the folder apply status panel's message, warnings and errors.
class DuplicateReviewFolderSelectionPresenter : public DuplicateReviewSectionPresenter {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(DuplicateReviewLabelListModel* metrics READ metrics CONSTANT)
    Q_PROPERTY(QString selectionStatus READ selectionStatus NOTIFY outputsChanged)
    Q_PROPERTY(QString caveat READ caveat NOTIFY outputsChanged)
    Q_PROPERTY(bool isPreviewEnabled READ isPreviewEnabled NOTIFY outputsChanged)
    Q_PROPERTY(bool isMoveEnabled READ isMoveEnabled NOTIFY outputsChanged)
    Q_PROPERTY(bool showsSpinner READ showsSpinner NOTIFY outputsChanged)
    Q_PROPERTY(QString applyStatus READ applyStatus NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewLabelListModel* statusRows READ statusRows CONSTANT)
    Q_PROPERTY(bool showsStatusPanel READ showsStatusPanel NOTIFY outputsChanged)

public:
    explicit DuplicateReviewFolderSelectionPresenter(QObject* parent = nullptr);

    DuplicateReviewLabelListModel* metrics() { return &metrics_; }
    QString selectionStatus() const { return selectionStatus_; }
    QString caveat() const { return caveat_; }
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
    DuplicateReviewLabelListModel metrics_;
    QString selectionStatus_;
    QString caveat_;
    bool previewEnabled_ = false;
    bool moveEnabled_ = false;
    bool spinner_ = false;
    QString applyStatus_;
    DuplicateReviewLabelListModel statusRows_;
};

} // namespace kelvane
