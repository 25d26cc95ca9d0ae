#pragma once

#include "DomainModels/AggregatedItem.h"
#include "Support/UUID.h"

#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

/// The session's category figures without what cleanups took from it. The session's categories
/// count every stored node at its own path, so what a cleaned folder held counts under the
/// categories of its contents (a video under "Media", the folder itself under another): only the
/// stored nodes can say how much of each category went with it. Plain functions of their inputs;
/// the reading one is meant for a pool task.
namespace kelvane {

class IndexStoreType;

/// The category rows of the session's stored nodes at or below any of `paths`, counted as the
/// session's aggregates count them (each node once). Read from the session's node file, else
/// from its stored nodes; none when the file cannot be read or `stop` is requested meanwhile.
std::optional<std::vector<AggregatedItem>>
categoriesAtOrBelow(IndexStoreType& store, const UUID& sessionID,
                    const std::vector<std::string>& paths, const std::string& homePath,
                    const std::stop_token& stop = {});

/// `scanned` less `cleaned`, key by key, each figure at least 0, heaviest first; a category left
/// with no item is dropped.
std::vector<AggregatedItem> categoriesWithout(std::vector<AggregatedItem> scanned,
                                              const std::vector<AggregatedItem>& cleaned);

/// `categories` with each change of `sizeChanges` (a path and the bytes it grew by, negative when
/// it shrank) added to the category of its path, each figure at least 0, heaviest first. An undo
/// measures only the whole item it brings back, so a folder's change counts under the folder's
/// own category.
std::vector<AggregatedItem>
categoriesWithSizeChanges(std::vector<AggregatedItem> categories,
                          const std::vector<std::pair<std::string, std::int64_t>>& sizeChanges);

} // namespace kelvane
