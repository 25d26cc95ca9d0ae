#pragma once

#include "DuplicateEngine/DuplicateGroup.h"
#include "DuplicateEngine/DuplicateScanError.h"
#include "DuplicateEngine/DuplicateScanProgress.h"
#include "DuplicateEngine/DuplicateScanSummary.h"
#include "Support/Date.h"

#include <string>
#include <variant>

namespace kelvane {

/// One event of a file duplicate scan, in the order the scan sends them: started, stage
/// changes with their progress and issues, same-file groups, groups, finished. Events are
/// neither compared nor encoded.
struct DuplicateScanEvent {
    struct Started {
        std::string root;
        Date at;
    };
    struct StageChanged {
        DuplicateScanStage stage;
    };
    struct StageProgress {
        DuplicateScanProgress progress;
    };
    /// A path left out by a rule.
    struct Skipped {
        DuplicatePathIssue issue;
    };
    /// A path the scan failed to read or hash.
    struct Inaccessible {
        DuplicatePathIssue issue;
    };
    struct SameFileIdentity {
        DuplicateSameFileIdentityGroup group;
    };
    struct Group {
        DuplicateGroup group;
    };
    struct Finished {
        DuplicateScanSummary summary;
    };

    std::variant<Started, StageChanged, StageProgress, Skipped, Inaccessible, SameFileIdentity,
                 Group, Finished>
        value;
};

} // namespace kelvane
