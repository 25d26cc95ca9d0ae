#pragma once

#include "QueryEngine/LargestQuery.h"
#include "QueryEngine/LargestQueryResult.h"
#include "Support/UUID.h"

#include <optional>
#include <vector>

namespace kelvane {

/// Answers paged largest-items requests over stored scan sessions. Every operation may be
/// called from any thread and never throws; a session the store does not know gives an empty
/// page.
class QueryEngineType {
public:
    virtual ~QueryEngineType() = default;

    /// The `nodes` of what `largest` gives for the same arguments.
    virtual std::vector<FileNode> largestNodes(const UUID& sessionID,
                                               const LargestQuery& query) = 0;
    virtual LargestQueryResult largest(const UUID& sessionID, const LargestQuery& query) = 0;
    /// Drops the cached state of one session, or of every session when none is given. Callers
    /// that replace or remove a session's nodes in the store call this for that session.
    virtual void invalidate(const std::optional<UUID>& sessionID = std::nullopt) = 0;
};

} // namespace kelvane
