/*
 * Exposes one stored section value to QML as text properties and two list models. The text getters
 * convert from section_ at each read, and the text properties share the outputsChanged signal that
 * the base class emits after refresh. The models are constant properties whose rows are set by
 * refresh.
 */
#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewLabelListModel.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSectionPresenter.h"

#include <QString>

#ifndef Q_MOC_RUN
#include "Kelvane/DuplicateReview/DuplicateReviewProgressSection.h"
#endif

namespace kelvane {

/// The progress section of the active mode: its subtitle, and the snapshot's figures, stages
/// and root, or the failure callout, or the ready note.
class DuplicateReviewProgressPresenter : public DuplicateReviewSectionPresenter {
    Q_OBJECT
    QML_ELEMENT

    /// "snapshot", "failure" or "ready".
    Q_PROPERTY(QString content READ content NOTIFY outputsChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY outputsChanged)
    Q_PROPERTY(DuplicateReviewLabelListModel* metrics READ metrics CONSTANT)
    Q_PROPERTY(DuplicateReviewLabelListModel* stages READ stages CONSTANT)
    Q_PROPERTY(QString rootName READ rootName NOTIFY outputsChanged)
    Q_PROPERTY(QString rootPath READ rootPath NOTIFY outputsChanged)
    Q_PROPERTY(QString failureTitle READ failureTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString failureMessage READ failureMessage NOTIFY outputsChanged)
    Q_PROPERTY(QString failureRecovery READ failureRecovery NOTIFY outputsChanged)
    Q_PROPERTY(QString readyText READ readyText NOTIFY outputsChanged)
    Q_PROPERTY(QString readySymbol READ readySymbol NOTIFY outputsChanged)

public:
    explicit DuplicateReviewProgressPresenter(QObject* parent = nullptr);

    QString content() const;
    QString subtitle() const { return qmlText(section_.subtitle); }
    // The pointer stays the same for the presenter's lifetime, which CONSTANT requires; the model
    // is a member, so it must not be deleted by the caller or used after the presenter is gone.
    DuplicateReviewLabelListModel* metrics() { return &metrics_; }
    DuplicateReviewLabelListModel* stages() { return &stages_; }
    QString rootName() const { return qmlText(section_.rootName); }
    QString rootPath() const { return qmlText(section_.rootPath); }
    QString failureTitle() const { return qmlText(section_.failure.title); }
    QString failureMessage() const { return qmlText(section_.failure.message); }
    QString failureRecovery() const { return qmlText(section_.failure.recovery); }
    QString readyText() const { return qmlText(section_.readyText); }
    QString readySymbol() const { return qmlText(section_.readySymbol); }

protected:
    std::initializer_list<SliceSignal> followedSignals() const override;
    void refresh() override;

private:
    // Written as a whole by refresh; before the first refresh it is the default section, with
    // ready content and empty texts.
    DuplicateReviewProgressSection section_;
    // Filled from section_.metrics together with the colour scheme, so a change of scheme needs
    // another refresh even when the scan state is unchanged.
    DuplicateReviewLabelListModel metrics_;
    DuplicateReviewLabelListModel stages_;
};

} // namespace kelvane
