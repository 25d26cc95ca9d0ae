/*
 * Shows the preview the slice holds, as values for QML. refresh() reads the slice's preview
 * controller and either builds content_ or clears it; the getters answer from content_, and its
 * presence is what isPresented() reports. Closing runs through the slice and not through content_,
 * so the slice remains the one owner of the preview state.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewMemberPreviewPresenter.h"

namespace kelvane {

std::initializer_list<DuplicateReviewSectionPresenter::SliceSignal>
DuplicateReviewMemberPreviewPresenter::followedSignals() const {
    static const std::initializer_list<SliceSignal> signals = {
        &DuplicatesSlice::duplicateReviewQuickLookPreviewControllerChanged,
    };
    return signals;
}

QString DuplicateReviewMemberPreviewPresenter::kind() const {
    if (!content_)
        return {};
    switch (content_->kind) {
    case DuplicateReviewPreviewKind::image:
        return QStringLiteral("image");
    case DuplicateReviewPreviewKind::text:
        return QStringLiteral("text");
    case DuplicateReviewPreviewKind::other:
        return QStringLiteral("other");
    }
    return {};
}

QUrl DuplicateReviewMemberPreviewPresenter::imageSource() const {
    if (!content_ || content_->kind != DuplicateReviewPreviewKind::image)
        return {};
    // fromLocalFile treats the text as a path, so a "#" or "?" in a file name stays part of the
    // name instead of starting a fragment or query.
    return QUrl::fromLocalFile(QString::fromStdString(content_->path));
}

QStringList DuplicateReviewMemberPreviewPresenter::metadata() const {
    QStringList lines;
    if (content_)
        for (const std::string& line : content_->metadata)
            lines.append(qmlText(line));
    return lines;
}

// Leaves content_ alone: the window counts as presented until refresh() finds the slice without a
// preview.
void DuplicateReviewMemberPreviewPresenter::close() {
    if (hasInputs())
        duplicates()->closeDuplicateReviewQuickLookPreview();
}

void DuplicateReviewMemberPreviewPresenter::refresh() {
    // The qualifier is needed because this class's own text() getter hides the base function of
    // that name.
    closeTitle_ = DuplicateReviewSectionPresenter::text("duplicate_review.preview.close", "Close");
    const DuplicateReviewQuickLookPreviewController* controller =
        duplicates()->duplicateReviewQuickLookPreviewController();
    // A controller without content counts as no preview, so the window is not presented until
    // there is content to show.
    if (controller == nullptr || !controller->content()) {
        content_.reset();
        return;
    }
    content_ = DuplicateReviewPreviewWindowContent::make(controller->item(), *controller->content(),
                                                         lookup());
}

} // namespace kelvane
