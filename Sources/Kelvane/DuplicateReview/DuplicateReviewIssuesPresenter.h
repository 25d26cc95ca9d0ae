/*
 * Publishes one stored section to QML as plain properties plus a card model. The text getters
 * convert from the section at each read, so they change together when refresh() replaces it. QML
 * picks what to show by the content word, and the texts that belong to another choice may be
 * empty.
 */
#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewIssueCardListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSectionPresenter.h"

#include <QString>

namespace kelvane {

/// The access and policy notes of the active mode: its subtitle, and the issue cards with the
/// hidden-groups note, or the failure callout, or the empty note.
class DuplicateReviewIssuesPresenter : public DuplicateReviewSectionPresenter {
    Q_OBJECT
    QML_ELEMENT

    /// "issues", "failure" or "empty".
    Q_PROPERTY(QString content READ content NOTIFY outputsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewIssueCardListModel* cards READ cards CONSTANT)
    Q_PROPERTY(QString hiddenNote READ hiddenNote NOTIFY outputsChanged)
    Q_PROPERTY(QString failureTitle READ failureTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString failureRecovery READ failureRecovery NOTIFY outputsChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY outputsChanged)

public:
    explicit DuplicateReviewIssuesPresenter(QObject* parent = nullptr);

    // Maps the enum to the word QML compares with; a value outside the enumerators gives an empty
    // string.
    QString content() const;
    QString subtitle() const { return qmlText(section_.subtitle); }
    // The pointer stays the same for the presenter's life, which lets the property be CONSTANT;
    // new cards show up as changes inside the model.
    DuplicateReviewIssueCardListModel* cards() { return &cards_; }
    QString hiddenNote() const { return qmlText(section_.hiddenNote); }
    QString failureTitle() const { return qmlText(section_.failure.title); }
    QString failureMessage() const { return qmlText(section_.failure.message); }
    QString failureRecovery() const { return qmlText(section_.failure.recovery); }
    QString emptyText() const { return qmlText(section_.emptyText); }

protected:
    // A state read in refresh() needs its change signal in this list, or the outputs would go
    // stale.
    std::initializer_list<SliceSignal> followedSignals() const override;
    void refresh() override;

private:
    // The source of the text properties; replaced as a whole, so texts of an earlier state do not
    // linger.
    DuplicateReviewIssuesSection section_;
    DuplicateReviewIssueCardListModel cards_;
};

} // namespace kelvane
