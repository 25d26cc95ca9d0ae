#pragma once

#include "Kelvane/AppUninstaller/AppUninstallAccessState.h"
#include "Kelvane/AppUninstaller/AppUninstallTargetMode.h"

#include <optional>
#include <string>

#ifndef Q_MOC_RUN
#include "DomainModels/PermissionActionPlan.h"
#include "DomainModels/PermissionActionStep.h"
#include "DomainModels/PermissionWorkflowContext.h"
#endif

namespace kelvane {

class AppUninstallerText;

/// The standardised path with the real home written as "~" ("~/Applications", "~/Library/…").
std::string abbreviatedHomePath(const std::string& path, const std::string& home);

/// "size unavailable", by the interface language.
std::string sizeUnavailableText(const AppUninstallerText& text);

/// "Unknown", by the interface language: a size that blocked files keep from being measured.
std::string unknownSizeText(const AppUninstallerText& text);

/// The title of a step's primary or secondary button: "Choose <folder>" for a folder step with
/// a recommended root, else the step's label.
std::string permissionStepButtonTitle(const PermissionActionStep& step, bool primary,
                                      const std::string& home, const AppUninstallerText& text);

/// The step with its secondary mechanism and label in place of the primary ones; none when it
/// has no secondary mechanism.
std::optional<PermissionActionStep> secondaryPermissionStep(const PermissionActionStep& step);

/// The first step of the plan that blocks the current action, whatever its mechanism.
std::optional<PermissionActionStep>
blockingPermissionStep(const std::optional<PermissionActionPlan>& plan);

/// The plan's workflow; without a plan the workflow of the mode.
PermissionWorkflowContext permissionWorkflowContext(const std::optional<PermissionActionPlan>& plan,
                                                    AppUninstallTargetMode mode);

/// The blocking step of the displayed plan, only for the inventory and removal workflows.
std::optional<PermissionActionStep>
installedAccessStep(const std::optional<PermissionActionPlan>& displayedPlan);

/// In removed-app mode the blocking step when it asks for a folder; else none.
std::optional<PermissionActionStep> removedScanStep(const std::optional<PermissionActionPlan>& plan,
                                                    AppUninstallTargetMode mode);

/// Whether the permission next-step panel shows the displayed plan: not while access is not
/// ready for a removal plan, whose guidance the access banner carries.
bool showsPermissionPanel(const std::optional<PermissionActionPlan>& displayedPlan,
                          AppUninstallAccessState accessState);

/// "Permission Next Step", by the interface language.
std::string permissionPanelTitle(const AppUninstallerText& text);

/// What the panel says about the plan's folder steps, by the interface language.
std::string permissionPanelMessage(const PermissionActionPlan& plan, AppUninstallTargetMode mode,
                                   const std::string& home, const AppUninstallerText& text);

} // namespace kelvane
