#pragma once

#include "DomainModels/PermissionActionStep.h"
#include "DomainModels/PermissionWorkflowContext.h"

#include <vector>

namespace kelvane {

/// The steps, in the order the user is to take them, that grant what one workflow needs.
struct PermissionActionPlan {
    PermissionWorkflowContext workflow = PermissionWorkflowContext::scan;
    std::vector<PermissionActionStep> steps;

    friend bool operator==(const PermissionActionPlan&, const PermissionActionPlan&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"workflow", &PermissionActionPlan::workflow},
            Field{"steps", &PermissionActionPlan::steps},
        };
    }
};

} // namespace kelvane
