#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewLabelListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSectionPresenter.h"

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

struct DuplicateReviewApplyWarning;
struct DuplicateReviewSelectionSection;

/// What the selection presenters of both modes publish alike: the selection figures, the
/// selection status line, Preview Removal and Move to Trash, and the apply status panel's
/// message, warnings and errors.
class DuplicateReviewSelectionSectionPresenter : public DuplicateReviewSectionPresenter {
    Q_OBJECT
    QML_ANONYMOUS

    Q_PROPERTY(DuplicateReviewLabelListModel* metrics READ metrics CONSTANT)
    Q_PROPERTY(QString selectionStatus READ selectionStatus NOTIFY outputsChanged)
    Q_PROPERTY(bool isPreviewEnabled READ isPreviewEnabled NOTIFY outputsChanged)
    Q_PROPERTY(bool isMoveEnabled READ isMoveEnabled NOTIFY outputsChanged)
    Q_PROPERTY(bool showsSpinner READ showsSpinner NOTIFY outputsChanged)
    Q_PROPERTY(QString applyStatus READ applyStatus NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewLabelListModel* statusRows READ statusRows CONSTANT)
    Q_PROPERTY(bool showsStatusPanel READ showsStatusPanel NOTIFY outputsChanged)

public:
    explicit DuplicateReviewSelectionSectionPresenter(QObject* parent = nullptr);

    DuplicateReviewLabelListModel* metrics() { return &metrics_; }
    QString selectionStatus() const { return selectionStatus_; }
    bool isPreviewEnabled() const { return previewEnabled_; }
    bool isMoveEnabled() const { return moveEnabled_; }
    bool showsSpinner() const { return spinner_; }
    QString applyStatus() const { return applyStatus_; }
    DuplicateReviewLabelListModel* statusRows() { return &statusRows_; }
    bool showsStatusPanel() const { return !applyStatus_.isEmpty() || statusRows_.count() > 0; }

    /// Starts the mode's removal preview while it may be pressed.
    Q_INVOKABLE void previewRemoval();

protected:
    /// The mode's slice call behind Preview Removal.
    virtual void startRemovalPreview(DuplicatesSlice& slice) = 0;
    void showSelection(const DuplicateReviewSelectionSection& section,
                       const std::optional<std::string>& selectionStatus, QString applyStatus,
                       const std::vector<DuplicateReviewApplyWarning>& warnings,
                       const std::vector<std::string>& errorMessages);

private:
    DuplicateReviewLabelListModel metrics_;
    QString selectionStatus_;
    bool previewEnabled_ = false;
    bool moveEnabled_ = false;
    bool spinner_ = false;
    QString applyStatus_;
    DuplicateReviewLabelListModel statusRows_;
};

} // namespace kelvane
