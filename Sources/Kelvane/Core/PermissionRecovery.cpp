/*
 * Turns requests for a settings pane or a file reveal into steps and sends them through the one
 * dispatch function given at construction. The openers differ in mechanism and root path alone;
 * they meet in performMechanism(), which calls perform(), and the dispatcher's answer comes back
 * unchanged.
 */
#include "Kelvane/Core/PermissionRecovery.h"

namespace kelvane {

PermissionRecovery::PermissionRecovery(Dispatch dispatch, QObject* parent)
    : QObject(parent), dispatch_(std::move(dispatch)) {}

bool PermissionRecovery::perform(const PermissionActionStep& step,
                                 PermissionWorkflowContext workflow) const {
    // An empty dispatcher answers false here; calling it would throw std::bad_function_call.
    return dispatch_ && dispatch_(step, workflow);
}

bool PermissionRecovery::openAppManagement() const {
    return performMechanism(PermissionGrantMechanism::appManagement);
}

bool PermissionRecovery::openPrivacySecurity() const {
    return performMechanism(PermissionGrantMechanism::fullDiskAccess);
}

bool PermissionRecovery::revealInFiles(const std::string& path) const {
    return performMechanism(PermissionGrantMechanism::manualFallback, path);
}

bool PermissionRecovery::performMechanism(PermissionGrantMechanism mechanism,
                                          std::optional<std::string> root) const {
    PermissionActionStep step;
    step.mechanism = mechanism;
    step.recommendedRootPath = std::move(root);
    return perform(step, PermissionWorkflowContext::permissionsReview);
}

} // namespace kelvane
