#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewFolderMemberListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewLabelListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSectionPresenter.h"

#include <QColor>
#include <QString>

namespace kelvane {

/// The card of one exact-folder group of the current folder snapshot: its name, metrics, proof,
/// chips, recommendation, member rows and hidden-members note, and the row actions. The actions
/// take a row and act on that member's stored path.
class DuplicateReviewFolderGroupCardPresenter : public DuplicateReviewSectionPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(QString, groupID, setGroupID, inputDidSet);

    Q_PROPERTY(QString name READ name NOTIFY outputsChanged)
    /// Copies, Tree, Logical and Selected (title the label, detail the value) for a wide card.
    Q_PROPERTY(DuplicateReviewLabelListModel* wideMetrics READ wideMetrics CONSTANT)
    /// Copies with the tree's file count, and Logical, for a narrow one.
    Q_PROPERTY(DuplicateReviewLabelListModel* narrowMetrics READ narrowMetrics CONSTANT)
    Q_PROPERTY(QString proofLabel READ proofLabel NOTIFY outputsChanged)
    Q_PROPERTY(QString proofCaveat READ proofCaveat NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewLabelListModel* chips READ chips CONSTANT)
    Q_PROPERTY(QString recommendationTitle READ recommendationTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString recommendationText READ recommendationText NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewFolderMemberListModel* members READ members CONSTANT)
    Q_PROPERTY(bool showsHiddenNote READ showsHiddenNote NOTIFY outputsChanged)
    Q_PROPERTY(QString hiddenNoteText READ hiddenNoteText NOTIFY outputsChanged)
    Q_PROPERTY(QColor hiddenNoteTint READ hiddenNoteTint NOTIFY outputsChanged)

public:
    explicit DuplicateReviewFolderGroupCardPresenter(QObject* parent = nullptr);

    QString name() const { return qmlText(card_.name); }
    DuplicateReviewLabelListModel* wideMetrics() { return &wideMetrics_; }
    DuplicateReviewLabelListModel* narrowMetrics() { return &narrowMetrics_; }
    QString proofLabel() const { return qmlText(card_.proofLabel); }
    QString proofCaveat() const { return qmlText(card_.proofCaveat); }
    DuplicateReviewLabelListModel* chips() { return &chips_; }
    QString recommendationTitle() const { return qmlText(card_.recommendationTitle); }
    QString recommendationText() const { return qmlText(card_.recommendationText); }
    DuplicateReviewFolderMemberListModel* members() { return &members_; }
    bool showsHiddenNote() const { return card_.hiddenNote.has_value(); }
    QString hiddenNoteText() const;
    QColor hiddenNoteTint() const;

    /// One toggle of the member's stored selection; the checkbox then shows the stored value.
    Q_INVOKABLE void toggle(int row);
    Q_INVOKABLE void keep(int row);
    /// Shows the member in the file manager; a folder gone since the scan says so in the folder
    /// selection's status line.
    Q_INVOKABLE void showInFiles(int row);

protected:
    std::initializer_list<SliceSignal> followedSignals() const override;
    void refresh() override;

private:
    void inputDidSet(const QString&) { DuplicateReviewSectionPresenter::inputDidSet(); }

    DuplicateReviewFolderGroupCard card_;
    DuplicateReviewLabelListModel wideMetrics_;
    DuplicateReviewLabelListModel narrowMetrics_;
    DuplicateReviewLabelListModel chips_;
    DuplicateReviewFolderMemberListModel members_;
};

} // namespace kelvane
