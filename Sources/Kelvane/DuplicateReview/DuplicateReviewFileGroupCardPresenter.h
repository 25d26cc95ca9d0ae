#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewFileMemberListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewLabelListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSectionPresenter.h"

#include <QColor>
#include <QString>

namespace kelvane {

/// The card of one exact-file group of the current snapshot: its name, workflow line, header
/// chips, selection explanation, member rows and hidden-members note, and the row actions. The
/// actions take a row and act on that member's stored path.
class DuplicateReviewFileGroupCardPresenter : public DuplicateReviewSectionPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(QString, groupID, setGroupID, inputDidSet);

    Q_PROPERTY(QString name READ name NOTIFY outputsChanged)
    Q_PROPERTY(QString workflowText READ workflowText NOTIFY outputsChanged)
    Q_PROPERTY(QString workflowSymbol READ workflowSymbol NOTIFY outputsChanged)
    Q_PROPERTY(QColor workflowTint READ workflowTint NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewLabelListModel* headerChips READ headerChips CONSTANT)
    Q_PROPERTY(QString selectionExplanation READ selectionExplanation NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewFileMemberListModel* members READ members CONSTANT)
    Q_PROPERTY(bool showsHiddenNote READ showsHiddenNote NOTIFY outputsChanged)
    Q_PROPERTY(QString hiddenNoteText READ hiddenNoteText NOTIFY outputsChanged)
    Q_PROPERTY(QString hiddenNoteSymbol READ hiddenNoteSymbol NOTIFY outputsChanged)
    Q_PROPERTY(QColor hiddenNoteTint READ hiddenNoteTint NOTIFY outputsChanged)

public:
    explicit DuplicateReviewFileGroupCardPresenter(QObject* parent = nullptr);

    QString name() const { return name_; }
    QString workflowText() const { return qmlText(workflow_.title); }
    QString workflowSymbol() const { return qmlText(workflow_.symbol); }
    QColor workflowTint() const { return systemColor(workflow_.tint, colorScheme()); }
    DuplicateReviewLabelListModel* headerChips() { return &headerChips_; }
    QString selectionExplanation() const { return explanation_; }
    DuplicateReviewFileMemberListModel* members() { return &members_; }
    bool showsHiddenNote() const { return hiddenNote_.has_value(); }
    QString hiddenNoteText() const { return hiddenNote_ ? qmlText(hiddenNote_->title) : QString(); }
    QString hiddenNoteSymbol() const {
        return hiddenNote_ ? qmlText(hiddenNote_->symbol) : QString();
    }
    QColor hiddenNoteTint() const;

    /// One toggle of the member's stored selection; the checkbox then shows the stored value.
    Q_INVOKABLE void toggle(int row);
    Q_INVOKABLE void keep(int row);
    /// Shows the member in the file manager.
    Q_INVOKABLE void showInFiles(int row);

protected:
    std::initializer_list<SliceSignal> followedSignals() const override;
    void refresh() override;

private:
    void inputDidSet(const QString&) { DuplicateReviewSectionPresenter::inputDidSet(); }
    const std::string* pathAt(int row) const { return members_.pathAt(row); }

    QString name_;
    DuplicateReviewLabel workflow_;
    DuplicateReviewLabelListModel headerChips_;
    QString explanation_;
    DuplicateReviewFileMemberListModel members_;
    std::optional<DuplicateReviewLabel> hiddenNote_;
};

} // namespace kelvane
