/*
 * Carries a cleanup from request to execution: make stamps a request with an identifier, derive
 * picks the one state the collector is in, and confirmedCleanup turns a confirmed request into the
 * targets to act on.
 */
#include "Kelvane/Cleanup/CleanupActionRequest.h"

namespace kelvane {

CleanupActionRequest CleanupActionRequest::make(CleanupActionKind action, Target target) {
    return {UUID::random(), action, std::move(target)};
}

CollectorWorkflowState CollectorWorkflowState::derive(
    bool isCleanupRunning, bool collectorIsEmpty,
    const std::function<std::optional<CleanupGuardrailBlock>()>& guardrailBlock) {
    if (isCleanupRunning)
        return {Kind::running, std::nullopt};
    if (collectorIsEmpty)
        return {Kind::empty, std::nullopt};
    if (auto block = guardrailBlock())
        return {Kind::blocked, std::move(block)};
    return {Kind::ready, std::nullopt};
}

std::optional<CleanupExecution>
confirmedCleanup(const CleanupActionRequest& request, const std::vector<FileNode>& collectorNodes,
                 const std::function<bool(CleanupActionKind)>& canStartCollectorCleanup) {
    // A single request carries its own copy of the node, so neither the start check nor
    // collectorNodes plays a part in it.
    if (const auto* single = std::get_if<CleanupActionRequest::Single>(&request.target))
        return CleanupExecution{request.action, {single->node}, false};
    if (!canStartCollectorCleanup(request.action))
        return std::nullopt;
    return CleanupExecution{request.action, collectorNodes, true};
}

} // namespace kelvane
