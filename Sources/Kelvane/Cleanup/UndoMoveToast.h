#pragma once

#include "Kelvane/Core/Records/SidebarDestination.h"
#include "Support/Date.h"
#include "Support/UUID.h"

#include <cstdint>
#include <optional>
#include <vector>

#ifndef Q_MOC_RUN
#include "ActionsEngine/TrashUndoRecord.h"
#endif

namespace kelvane {

/// The offer to put back what the last move to the Trash moved, for ten seconds.
struct UndoMoveToast {
    /// New for every offer, so a countdown can tell its own offer from a later one.
    UUID id;
    Date createdAt;
    Date expiresAt;
    std::vector<TrashUndoRecord> records;
    std::int64_t movedItemsCount = 0;
    std::int64_t movedBytes = 0;
    /// The cleanup history's entry of the move, which an undo makes count less; none when the
    /// move recorded none.
    std::optional<UUID> historyEntryID;
    /// The workspace the move was made on, which shows the offer.
    SidebarDestination origin = SidebarDestination::storageCleanup;

    friend bool operator==(const UndoMoveToast&, const UndoMoveToast&) = default;
};

} // namespace kelvane
