#pragma once

#include "Kelvane/Core/Records/SidebarDestination.h"

#include <string_view>
#include <variant>
#include <vector>

namespace kelvane {

using WorkspaceValue = std::variant<bool, double, std::string_view>;

/// A property of the workspace view and the value it starts with.
struct WorkspaceInitialValue {
    std::string_view property;
    WorkspaceValue value;
};

/// A property of the workspace view kept in the user defaults under `key`.
struct WorkspaceSettingBinding {
    std::string_view property;
    std::string_view key;
    WorkspaceValue defaultValue;
};

/// How the root shell builds the workspace of one destination: its view, the further inputs
/// and initial view state it starts with (given back on every return to the kept view), and its
/// settings. A view without a starting state of its own may be resumed where it was left
/// instead: on a return it shows what it showed, its page where the user left it.
struct WorkspaceBuildSpec {
    SidebarDestination destination;
    std::string_view viewName;
    std::vector<WorkspaceInitialValue> inputs;
    std::vector<WorkspaceInitialValue> initialState;
    std::vector<WorkspaceSettingBinding> settings;
    bool isResumedWhereLeft = false;
};

const WorkspaceBuildSpec& workspaceBuildSpec(SidebarDestination destination);

} // namespace kelvane
