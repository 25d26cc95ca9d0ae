#pragma once

#include "Support/RecordFields.h"

#include <string>

namespace kelvane {

/// One item moved to the Trash: where it was and where it lies in the Trash now.
struct TrashUndoRecord {
    std::string originalPath;
    std::string trashedPath;

    friend bool operator==(const TrashUndoRecord&, const TrashUndoRecord&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"originalPath", &TrashUndoRecord::originalPath},
            Field{"trashedPath", &TrashUndoRecord::trashedPath},
        };
    }
};

} // namespace kelvane
