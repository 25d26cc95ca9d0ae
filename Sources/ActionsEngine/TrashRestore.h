#pragma once

#include "ActionsEngine/CleanupResult.h"
#include "ActionsEngine/TrashRecycler.h"

#include <vector>

namespace kelvane {

/// The records an undo works on: both paths standardised, later records with a trashed path
/// already seen dropped, input order kept.
std::vector<TrashUndoRecord> normalizedUndoRecords(const std::vector<TrashUndoRecord>& records);

/// Moves each trashed item back to its original path, one record after another, never
/// replacing what is there (also what appears there meanwhile), and removes the description
/// `trash` keeps of each item put back.
CleanupUndoResult restoreFromTrash(const std::vector<TrashUndoRecord>& records,
                                   const TrashRecycler& trash);

} // namespace kelvane
