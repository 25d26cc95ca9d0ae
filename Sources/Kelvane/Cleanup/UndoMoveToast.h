#pragma once

#include "Kelvane/Core/Records/SidebarDestination.h"
#include "Support/Date.h"
#include "Support/UUID.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#ifndef Q_MOC_RUN
#include "ActionsEngine/TrashUndoRecord.h"
#endif

namespace kelvane {

/// One move of an offer: the next `recordsCount` of the offer's records, and the move's entry in
/// the cleanup history, which an undo makes count less; none when the move recorded none.
struct UndoMovePart {
    std::size_t recordsCount = 0;
    std::optional<UUID> historyEntryID;

    friend bool operator==(const UndoMovePart&, const UndoMovePart&) = default;
};

/// The offer to put back what the last move to the Trash moved, for ten seconds. The moves of
/// one batch share an offer, each keeping its own history entry.
struct UndoMoveToast {
    /// New for every offer, so a countdown can tell its own offer from a later one.
    UUID id;
    Date createdAt;
    Date expiresAt;
    std::vector<TrashUndoRecord> records;
    std::int64_t movedItemsCount = 0;
    std::int64_t movedBytes = 0;
    /// The moves whose records `records` holds, in their order.
    std::vector<UndoMovePart> parts;
    /// The workspace the move was made on, which shows the offer.
    SidebarDestination origin = SidebarDestination::storageCleanup;

    friend bool operator==(const UndoMoveToast&, const UndoMoveToast&) = default;
};

} // namespace kelvane
