#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewLabelListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSectionPresenter.h"

#include <QString>

namespace kelvane {

struct DuplicateReviewGroupsSection;

/// What the groups presenters of both modes publish alike: the content choice, its texts and
/// the listed groups.
class DuplicateReviewGroupsSectionPresenter : public DuplicateReviewSectionPresenter {
    Q_OBJECT
    QML_ANONYMOUS

    /// "compact", "list" or "empty".
    Q_PROPERTY(QString content READ content NOTIFY outputsChanged)
    Q_PROPERTY(QString compactText READ compactText NOTIFY outputsChanged)
    /// Empty without hidden groups; the compact card's second line, else the list's note.
    Q_PROPERTY(QString hiddenText READ hiddenText NOTIFY outputsChanged)
    /// The Show More button's text under the list; empty hides the button.
    Q_PROPERTY(QString showMoreText READ showMoreText NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY outputsChanged)
    /// id the group's id, title its name.
    Q_PROPERTY(DuplicateReviewLabelListModel* groups READ groups CONSTANT)

public:
    explicit DuplicateReviewGroupsSectionPresenter(QObject* parent = nullptr);

    QString content() const { return content_; }
    QString compactText() const { return compactText_; }
    QString hiddenText() const { return hiddenText_; }
    QString showMoreText() const { return showMoreText_; }
    QString emptyText() const { return emptyText_; }
    DuplicateReviewLabelListModel* groups() { return &groups_; }

    /// Lists the next hidden groups of the finished scan.
    Q_INVOKABLE void showMore();

protected:
    void showGroups(const DuplicateReviewGroupsSection& section);
    virtual void showMoreGroups(DuplicatesSlice& slice) = 0;

private:
    QString content_;
    QString compactText_;
    QString hiddenText_;
    QString showMoreText_;
    QString emptyText_;
    DuplicateReviewLabelListModel groups_;
};

} // namespace kelvane
