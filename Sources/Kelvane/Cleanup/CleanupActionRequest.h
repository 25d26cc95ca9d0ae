#pragma once

#include "DomainModels/CleanupActionKind.h"
#include "DomainModels/FileNode.h"
#include "Support/UUID.h"

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kelvane {

/// A cleanup waiting for the user's confirmation. Every request has its own identifier, so two
/// requests for the same thing are different requests.
struct CleanupActionRequest {
    /// Exactly this one item.
    struct Single {
        FileNode node;
        friend bool operator==(const Single&, const Single&) = default;
    };
    /// Every item the collector holds when the confirmed request is carried out.
    struct Collector {
        friend bool operator==(const Collector&, const Collector&) = default;
    };
    using Target = std::variant<Single, Collector>;

    UUID id;
    CleanupActionKind action;
    Target target;

    /// A new request with a fresh random identifier.
    static CleanupActionRequest make(CleanupActionKind action, Target target);

    friend bool operator==(const CleanupActionRequest&, const CleanupActionRequest&) = default;
};

/// A collected item that is itself a protected location, so the collector's cleanup is refused.
struct CleanupGuardrailBlock {
    std::string blockedPath;
    std::string displayPath;
    std::string message;

    friend bool operator==(const CleanupGuardrailBlock&, const CleanupGuardrailBlock&) = default;
};

/// What the collector bar can offer now.
struct CollectorWorkflowState {
    enum class Kind { blocked, empty, ready, running };

    Kind kind;
    /// Present exactly for `blocked`.
    std::optional<CleanupGuardrailBlock> block;

    /// A running cleanup wins, then an empty collector, then a block over the collected items
    /// (asked for only when it can matter), else ready.
    static CollectorWorkflowState
    derive(bool isCleanupRunning, bool collectorIsEmpty,
           const std::function<std::optional<CleanupGuardrailBlock>()>& guardrailBlock);

    friend bool operator==(const CollectorWorkflowState&, const CollectorWorkflowState&) = default;
};

/// What a confirmed request hands to the view model's cleanup.
struct CleanupExecution {
    CleanupActionKind action;
    std::vector<FileNode> targets;
    bool isCollectorCleanup;

    friend bool operator==(const CleanupExecution&, const CleanupExecution&) = default;
};

/// The cleanup a confirmed request runs: for one item that item; for the collector the items it
/// holds now, only when `canStartCollectorCleanup` still passes for the request's action (none
/// otherwise).
std::optional<CleanupExecution>
confirmedCleanup(const CleanupActionRequest& request, const std::vector<FileNode>& collectorNodes,
                 const std::function<bool(CleanupActionKind)>& canStartCollectorCleanup);

} // namespace kelvane
