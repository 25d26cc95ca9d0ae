#pragma once

#include "Kelvane/Cleanup/UndoOfferPresenter.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"

namespace kelvane {

/// Duplicate Review's undo offer, which also names each moved copy by its path below the
/// scanned root, since two copies share their names.
class DuplicateReviewUndoOfferPresenter : public UndoOfferPresenter {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(DuplicatesSlice*, duplicates, setDuplicates, duplicatesDidSet) = nullptr;

public:
    explicit DuplicateReviewUndoOfferPresenter(QObject* parent = nullptr)
        : UndoOfferPresenter(parent) {}

    /// "Moved ~/Music/album, ~/Videos/linked." of the live offer.
    QString names() const override;

private:
    void duplicatesDidSet(const QObject*);

    FollowedConnections duplicatesConnections_;
};

} // namespace kelvane
