#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewLabelListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSectionPresenter.h"

#include <QString>

namespace kelvane {

/// The exact folder groups section: the compact card while a folder scan confirms groups, the
/// snapshot's groups in confirmation order with the hidden-groups note, else the empty text of
/// the folder scan state.
class DuplicateReviewFolderGroupsPresenter : public DuplicateReviewSectionPresenter {
    Q_OBJECT
    QML_ELEMENT

    /// "compact", "list" or "empty".
    Q_PROPERTY(QString content READ content NOTIFY outputsChanged)
    Q_PROPERTY(QString compactText READ compactText NOTIFY outputsChanged)
    /// Empty without hidden groups; the compact card's second line, else the list's note.
    Q_PROPERTY(QString hiddenText READ hiddenText NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY outputsChanged)
    /// id the group's id, title its name.
    Q_PROPERTY(DuplicateReviewLabelListModel* groups READ groups CONSTANT)

public:
    explicit DuplicateReviewFolderGroupsPresenter(QObject* parent = nullptr);

    QString content() const { return content_; }
    QString compactText() const { return compactText_; }
    QString hiddenText() const { return hiddenText_; }
    QString emptyText() const { return emptyText_; }
    DuplicateReviewLabelListModel* groups() { return &groups_; }

protected:
    std::initializer_list<SliceSignal> followedSignals() const override;
    void refresh() override;

private:
    QString content_;
    QString compactText_;
    QString hiddenText_;
    QString emptyText_;
    DuplicateReviewLabelListModel groups_;
};

} // namespace kelvane
