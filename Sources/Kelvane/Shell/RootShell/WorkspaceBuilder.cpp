/*
 * Holds one fixed table that says which view each sidebar destination opens and what that view
 * starts with. A private builder fills the table, and the lookup keeps it and hands out references
 * into it. The lookup goes by position alone, so the order of the rows matters as much as their
 * content.
 */
#include "Kelvane/Shell/RootShell/WorkspaceBuilder.h"

#include <array>

namespace kelvane {

namespace {

using D = SidebarDestination;

// Rows must stand in the order of the enum's numeric values, because the lookup never compares the
// destination field. A missing row would still compile and leave an empty spec at the end. Numbers
// are written as doubles, such as 2000.0, since WorkspaceValue has no integer alternative. Rows
// that leave out the last field get isResumedWhereLeft false; storage cleanup alone sets it.
std::array<WorkspaceBuildSpec, 9> makeSpecs() {
    return {{
        {D::home,
         "HomeDashboardView",
         {},
         {{"actionFeedback", std::string_view{}},
          {"isFirstSessionRevealPending", false},
          {"previousLatestSessionID", std::string_view{}},
          {"hasSeededInitialSessionState", false}},
         {{"selectedScanSourceRawValue", "kelvane.home.launcher.selected.source.v1",
           std::string_view{"home"}},
          {"hasDismissedFirstRunWelcome", "kelvane.home.first_run.dismissed.v1", false}}},
        {D::storageCleanup,
         "StorageCleanupWorkspaceView",
         {},
         {},
         {{"selectedTabRawValue", "kelvane.storageCleanup.activeWorkspaceTab.v1",
           std::string_view{"scan"}}},
         true},
        {D::duplicates,
         "DuplicateReviewWorkspaceView",
         {},
         {{"isMoveToTrashConfirmationPresented", false}, {"isScanSetupExpanded", true}},
         {}},
        {D::appUninstaller,
         "AppUninstallerWorkspaceView",
         {{"isPreviewIssuesExpanded", false}},
         {{"pendingApplyAction", std::string_view{}},
          {"isAccessTroubleshootingExpanded", false},
          {"isCompactInventoryRootsExpanded", false},
          {"hasCachedDisplayPlan", false},
          {"isAdministratorDeleteConfirmationShown", false}},
         {{"isAppUninstallerIntroDismissed", "kelvane.appuninstaller.intro.dismissed.v1", false}}},
        {D::devCleanup,
         "DevCleanupWorkspaceView",
         {},
         {{"expandedProfileIDs", std::string_view{}},
          {"explanationPopoverProfileID", std::string_view{}},
          {"ecosystemFilter", std::string_view{"all"}},
          {"guidedConfirmationProfileID", std::string_view{}},
          {"isGuidedConfirmationAcknowledged", false},
          {"isGuidedTechnicalDetailsExpanded", false},
          {"isGuidedConsequencesExpanded", false},
          {"isGuidedPathsExpanded", false},
          {"isBatchSafeApplyRunning", false}},
         {}},
        {D::reports,
         "ReportsWorkspaceView",
         {},
         {{"snapshotPendingDeletionID", std::string_view{}}},
         {}},
        {D::permissions, "PermissionsWorkspaceView", {}, {}, {}},
        {D::integrations, "IntegrationsView", {{"refreshRuntimeOnAppear", true}}, {}, {}},
        {D::settings,
         "SettingsView",
         {},
         {{"isCrashReportFeedbackFormShown", false},
          {"crashReportFeedbackMessage", std::string_view{}},
          {"crashReportFeedbackName", std::string_view{}},
          {"crashReportFeedbackEmail", std::string_view{}},
          {"isAdvancedSettingsExpanded", false},
          {"feedbackMessageLimit", 2000.0}},
         {{"minimumVisibleSharePercent", "kelvane.diskmap.minimumVisibleSharePercent.v1", 0.2},
          {"topLevelCutStyle", "kelvane.diskmap.topLevelCutStyle.v1", std::string_view{"thin"}},
          {"treemapGapScale", "kelvane.diskmap.treemapGapScale.v1", 10.0}}},
    }};
}

} // namespace

const WorkspaceBuildSpec& workspaceBuildSpec(SidebarDestination destination) {
    // Built on the first call, and only once even when several threads arrive together; the
    // returned references stay valid until static objects are destroyed at exit.
    static const std::array<WorkspaceBuildSpec, 9> specs = makeSpecs();
    // The enum value is the index, so 0 picks the home row. operator[] checks no range: the value
    // must be from 0 to 8.
    return specs[static_cast<std::size_t>(destination)];
}

} // namespace kelvane
