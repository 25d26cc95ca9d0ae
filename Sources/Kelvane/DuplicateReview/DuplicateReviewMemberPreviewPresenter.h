#pragma once

#include "Kelvane/DuplicateReview/DuplicateReviewSectionPresenter.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#ifndef Q_MOC_RUN
#include "Kelvane/DuplicateReview/DuplicateReviewPreviewWindowContent.h"
#endif

namespace kelvane {

/// The screen's preview window of one copy, open while the slice holds a preview: its title,
/// the image, the first lines of text or only the metadata. Nothing is handed to another
/// application.
class DuplicateReviewMemberPreviewPresenter : public DuplicateReviewSectionPresenter {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool isPresented READ isPresented NOTIFY outputsChanged)
    Q_PROPERTY(QString title READ title NOTIFY outputsChanged)
    /// "image", "text" or "other".
    Q_PROPERTY(QString kind READ kind NOTIFY outputsChanged)
    Q_PROPERTY(QUrl imageSource READ imageSource NOTIFY outputsChanged)
    Q_PROPERTY(QString text READ text NOTIFY outputsChanged)
    Q_PROPERTY(QStringList metadata READ metadata NOTIFY outputsChanged)
    Q_PROPERTY(QString note READ note NOTIFY outputsChanged)
    Q_PROPERTY(QString closeTitle READ closeTitle NOTIFY outputsChanged)

public:
    explicit DuplicateReviewMemberPreviewPresenter(QObject* parent = nullptr)
        : DuplicateReviewSectionPresenter(parent) {}

    bool isPresented() const { return content_.has_value(); }
    QString title() const { return content_ ? qmlText(content_->title) : QString(); }
    QString kind() const;
    QUrl imageSource() const;
    QString text() const { return content_ ? qmlText(content_->text) : QString(); }
    QStringList metadata() const;
    QString note() const { return content_ ? qmlText(content_->note) : QString(); }
    QString closeTitle() const { return closeTitle_; }

    /// Every way the window goes away ends the preview.
    Q_INVOKABLE void close();

protected:
    std::initializer_list<SliceSignal> followedSignals() const override;
    void refresh() override;

private:
    std::optional<DuplicateReviewPreviewWindowContent> content_;
    QString closeTitle_;
};

} // namespace kelvane
