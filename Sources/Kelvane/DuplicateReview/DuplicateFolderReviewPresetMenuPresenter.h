#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewMenuListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSectionPresenter.h"

#include <QString>

namespace kelvane {

/// The Auto-select menu of one exact-folder group card: "Select safe-ish only" and "Clear
/// selection", both acting at once, without a preview.
class DuplicateFolderReviewPresetMenuPresenter : public DuplicateReviewSectionPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(QString, groupID, setGroupID, inputDidSet);

    Q_PROPERTY(QString title READ title NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewMenuListModel* entries READ entries CONSTANT)

public:
    explicit DuplicateFolderReviewPresetMenuPresenter(QObject* parent = nullptr)
        : DuplicateReviewSectionPresenter(parent), entries_(this) {}

    QString title() const { return title_; }
    DuplicateReviewMenuListModel* entries() { return &entries_; }

    /// Runs the entry with the raw value of a DuplicateFolderReviewPresetAction on the group.
    Q_INVOKABLE void choose(const QString& action);

protected:
    std::initializer_list<SliceSignal> followedSignals() const override { return {}; }
    void refresh() override;

private:
    void inputDidSet(const QString&) { DuplicateReviewSectionPresenter::inputDidSet(); }

    QString title_;
    DuplicateReviewMenuListModel entries_;
};

} // namespace kelvane
