/*
 * Names the workflows a permission plan can serve and gives each a text that is separate from its
 * C++ name.
 */
#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// The workflow a permission plan serves.
enum class PermissionWorkflowContext {
    scan,
    appInventory,
    appUninstallApply,
    removedLeftovers,
    devCleanup,
    permissionsReview
};

template <>
struct RawEnumTraits<PermissionWorkflowContext> {
    // A new workflow needs an enumerator, a row and a higher count. Too low a count does not
    // compile; too high a one adds pairs of scan and an empty text.
    static constexpr std::array<std::pair<PermissionWorkflowContext, std::string_view>, 6> cases{{
        {PermissionWorkflowContext::scan, "scan"},
        {PermissionWorkflowContext::appInventory, "appInventory"},
        {PermissionWorkflowContext::appUninstallApply, "appUninstallApply"},
        {PermissionWorkflowContext::removedLeftovers, "removedLeftovers"},
        {PermissionWorkflowContext::devCleanup, "devCleanup"},
        {PermissionWorkflowContext::permissionsReview, "permissionsReview"},
    }};
};

} // namespace kelvane
