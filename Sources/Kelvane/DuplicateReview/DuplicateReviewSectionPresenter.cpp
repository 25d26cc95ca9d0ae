/*
 * Rebuilds the slice connections when an input changes, so that a followed signal runs refresh and
 * then emits outputsChanged.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewSectionPresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

QString DuplicateReviewSectionPresenter::text(const char* key, const char* english) const {
    return qmlText(lookup().localizedString(key, english));
}

void DuplicateReviewSectionPresenter::follow() {
    // Done before the input check, so clearing an input also stops updates from the previous
    // slice.
    connections_.disconnectAll();
    if (!hasInputs())
        return;
    for (SliceSignal changed : followedSignals())
        connections_.add(connect(duplicates_, changed, this, [this] {
            refresh();
            Q_EMIT outputsChanged();
        }));
    followSlice(*duplicates_, connections_);
    refresh();
    Q_EMIT outputsChanged();
}

} // namespace kelvane
