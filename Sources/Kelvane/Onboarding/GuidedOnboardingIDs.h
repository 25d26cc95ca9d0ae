/*
 * Defines the fixed sets of identifiers that the guided onboarding works with and pairs each
 * enumeration with a table of string names. GuidedOnboardingSnapshot collects screens, steps and
 * checklist items in sets and holds the active coach mark and tour step as optionals, while
 * GuidedOnboardingPersistence reports its load and reset outcomes through the two status types.
 * Each table lists its enumerators in declaration order under their own spelling, so an
 * enumeration and the table below it have to change together.
 */
#pragma once

#include "Support/RawEnum.h"

namespace kelvane {

/// A screen whose first visit the guided onboarding remembers.
enum class GuidedOnboardingScreenID {
    home,
    // The storage cleanup views count as separate screens: marking storageCleanupScan as seen
    // leaves storageCleanup unseen, so each keeps its own first visit.
    storageCleanup,
    storageCleanupScan,
    storageCleanupDiskMap,
    storageCleanupLargest,
    duplicateReview,
    appUninstaller,
    devCleanup,
    reports,
    permissions,
    integrations,
    settings,
    prototypeLab
};

template <>
struct RawEnumTraits<GuidedOnboardingScreenID> {
    // The size is part of the type. With 14 entries the initialiser would not compile; with 12 it
    // would, and the last element would be a value-initialised pair of home and an empty name.
    // Change the number together with the entries.
    static constexpr std::array<std::pair<GuidedOnboardingScreenID, std::string_view>, 13> cases{{
        {GuidedOnboardingScreenID::home, "home"},
        {GuidedOnboardingScreenID::storageCleanup, "storageCleanup"},
        {GuidedOnboardingScreenID::storageCleanupScan, "storageCleanupScan"},
        {GuidedOnboardingScreenID::storageCleanupDiskMap, "storageCleanupDiskMap"},
        {GuidedOnboardingScreenID::storageCleanupLargest, "storageCleanupLargest"},
        {GuidedOnboardingScreenID::duplicateReview, "duplicateReview"},
        {GuidedOnboardingScreenID::appUninstaller, "appUninstaller"},
        {GuidedOnboardingScreenID::devCleanup, "devCleanup"},
        {GuidedOnboardingScreenID::reports, "reports"},
        {GuidedOnboardingScreenID::permissions, "permissions"},
        {GuidedOnboardingScreenID::integrations, "integrations"},
        {GuidedOnboardingScreenID::settings, "settings"},
        {GuidedOnboardingScreenID::prototypeLab, "prototypeLab"},
    }};
};

/// A step of the guided onboarding.
enum class GuidedOnboardingStepID {
    welcome,
    chooseScanSource,
    runFirstScan,
    reviewDiskAnalysis,
    reviewPermissionsIfNeeded,
    previewCleanupPlan,
    optionalCaptureSnapshot,
    openSettings,
    storageCleanupWorkflow,
    scan,
    diskMap,
    largest,
    collector
};

// The same string may occur in another table, as runFirstScan does in the checklist's, because
// each table belongs to one type. Within this table a repeated string would make two steps
// indistinguishable in text.
template <>
struct RawEnumTraits<GuidedOnboardingStepID> {
    static constexpr std::array<std::pair<GuidedOnboardingStepID, std::string_view>, 13> cases{{
        {GuidedOnboardingStepID::welcome, "welcome"},
        {GuidedOnboardingStepID::chooseScanSource, "chooseScanSource"},
        {GuidedOnboardingStepID::runFirstScan, "runFirstScan"},
        {GuidedOnboardingStepID::reviewDiskAnalysis, "reviewDiskAnalysis"},
        {GuidedOnboardingStepID::reviewPermissionsIfNeeded, "reviewPermissionsIfNeeded"},
        {GuidedOnboardingStepID::previewCleanupPlan, "previewCleanupPlan"},
        {GuidedOnboardingStepID::optionalCaptureSnapshot, "optionalCaptureSnapshot"},
        {GuidedOnboardingStepID::openSettings, "openSettings"},
        {GuidedOnboardingStepID::storageCleanupWorkflow, "storageCleanupWorkflow"},
        {GuidedOnboardingStepID::scan, "scan"},
        {GuidedOnboardingStepID::diskMap, "diskMap"},
        {GuidedOnboardingStepID::largest, "largest"},
        {GuidedOnboardingStepID::collector, "collector"},
    }};
};

/// An item of the Home screen's first-run checklist.
enum class GuidedOnboardingChecklistItemID {
    // Enumerators take the values 0 to 4 in this order and std::set sorts by them, so
    // completedChecklistItemIDs iterates in declaration order whatever the order of completion:
    // finishing previewCleanupPlan before runFirstScan still yields runFirstScan first.
    runFirstScan,
    reviewDiskAnalysis,
    reviewPermissionsIfNeeded,
    previewCleanupPlan,
    optionalCaptureSnapshot
};

template <>
struct RawEnumTraits<GuidedOnboardingChecklistItemID> {
    static constexpr std::array<std::pair<GuidedOnboardingChecklistItemID, std::string_view>, 5>
        cases{{
            {GuidedOnboardingChecklistItemID::runFirstScan, "runFirstScan"},
            {GuidedOnboardingChecklistItemID::reviewDiskAnalysis, "reviewDiskAnalysis"},
            {GuidedOnboardingChecklistItemID::reviewPermissionsIfNeeded,
             "reviewPermissionsIfNeeded"},
            {GuidedOnboardingChecklistItemID::previewCleanupPlan, "previewCleanupPlan"},
            {GuidedOnboardingChecklistItemID::optionalCaptureSnapshot, "optionalCaptureSnapshot"},
        }};
};

/// A coach mark: a tip bubble anchored to a control.
enum class GuidedOnboardingCoachMarkID {
    // A snapshot has at most one active coach mark: while homeChecklist is active, offersScreenTip
    // turns down every other one, even for an unseen screen.
    homeScanSource,
    homeStartScan,
    homeChecklist,
    sidebarDiskAnalysis,
    sidebarPermissions,
    sidebarSettings,
    diskAnalysisTabs,
    scanSource,
    scanStart,
    diskMapInspect,
    diskMapCollector,
    largestFilters,
    largestSelection,
    collectorBridge,
    duplicatePreviewRemoval,
    appUninstallerReviewPlan,
    devCleanupRiskReview,
    reportsSnapshot,
    permissionsGrantAccess,
    settingsReset
};

// These strings are used beyond the table: OnboardingCoachMarkAnchorID names a tip's anchor with
// them, and OnboardingCoachMarkContent::animationKey uses them to tell one tip from the next. The
// anchor scope matches names by exact, case-sensitive comparison, so a changed string also has to
// change wherever an element publishes it.
template <>
struct RawEnumTraits<GuidedOnboardingCoachMarkID> {
    static constexpr std::array<std::pair<GuidedOnboardingCoachMarkID, std::string_view>, 20> cases{
        {
            {GuidedOnboardingCoachMarkID::homeScanSource, "homeScanSource"},
            {GuidedOnboardingCoachMarkID::homeStartScan, "homeStartScan"},
            {GuidedOnboardingCoachMarkID::homeChecklist, "homeChecklist"},
            {GuidedOnboardingCoachMarkID::sidebarDiskAnalysis, "sidebarDiskAnalysis"},
            {GuidedOnboardingCoachMarkID::sidebarPermissions, "sidebarPermissions"},
            {GuidedOnboardingCoachMarkID::sidebarSettings, "sidebarSettings"},
            {GuidedOnboardingCoachMarkID::diskAnalysisTabs, "diskAnalysisTabs"},
            {GuidedOnboardingCoachMarkID::scanSource, "scanSource"},
            {GuidedOnboardingCoachMarkID::scanStart, "scanStart"},
            {GuidedOnboardingCoachMarkID::diskMapInspect, "diskMapInspect"},
            {GuidedOnboardingCoachMarkID::diskMapCollector, "diskMapCollector"},
            {GuidedOnboardingCoachMarkID::largestFilters, "largestFilters"},
            {GuidedOnboardingCoachMarkID::largestSelection, "largestSelection"},
            {GuidedOnboardingCoachMarkID::collectorBridge, "collectorBridge"},
            {GuidedOnboardingCoachMarkID::duplicatePreviewRemoval, "duplicatePreviewRemoval"},
            {GuidedOnboardingCoachMarkID::appUninstallerReviewPlan, "appUninstallerReviewPlan"},
            {GuidedOnboardingCoachMarkID::devCleanupRiskReview, "devCleanupRiskReview"},
            {GuidedOnboardingCoachMarkID::reportsSnapshot, "reportsSnapshot"},
            {GuidedOnboardingCoachMarkID::permissionsGrantAccess, "permissionsGrantAccess"},
            {GuidedOnboardingCoachMarkID::settingsReset, "settingsReset"},
        }};
};

/// A step of the guided tour; stored and logged, never set by the application.
enum class GuidedOnboardingTourStepID {
    // reportsSnapshot and settingsReset are also coach marks, but a tour step has its own type and
    // its own field, activeTourStepID, which starts empty and is empty again after a reset.
    homeStart,
    diskAnalysisReview,
    permissionsReview,
    cleanupPreview,
    reportsSnapshot,
    settingsReset
};

template <>
struct RawEnumTraits<GuidedOnboardingTourStepID> {
    static constexpr std::array<std::pair<GuidedOnboardingTourStepID, std::string_view>, 6> cases{{
        {GuidedOnboardingTourStepID::homeStart, "homeStart"},
        {GuidedOnboardingTourStepID::diskAnalysisReview, "diskAnalysisReview"},
        {GuidedOnboardingTourStepID::permissionsReview, "permissionsReview"},
        {GuidedOnboardingTourStepID::cleanupPreview, "cleanupPreview"},
        {GuidedOnboardingTourStepID::reportsSnapshot, "reportsSnapshot"},
        {GuidedOnboardingTourStepID::settingsReset, "settingsReset"},
    }};
};

/// How the stored onboarding record was found at start.
enum class GuidedOnboardingPersistenceLoadStatus {
    // GuidedOnboardingPersistence::load settles on these in a fixed order: no stored data, then a
    // decoding error, then a schema version other than the current one. All but loaded come with a
    // default snapshot, so the status is what tells a first start from an unreadable record.
    loaded,
    missingKeyDefaulted,
    corruptedDataDefaulted,
    unsupportedSchemaDefaulted
};

template <>
struct RawEnumTraits<GuidedOnboardingPersistenceLoadStatus> {
    static constexpr std::array<std::pair<GuidedOnboardingPersistenceLoadStatus, std::string_view>,
                                4>
        cases{{
            {GuidedOnboardingPersistenceLoadStatus::loaded, "loaded"},
            {GuidedOnboardingPersistenceLoadStatus::missingKeyDefaulted, "missingKeyDefaulted"},
            {GuidedOnboardingPersistenceLoadStatus::corruptedDataDefaulted,
             "corruptedDataDefaulted"},
            {GuidedOnboardingPersistenceLoadStatus::unsupportedSchemaDefaulted,
             "unsupportedSchemaDefaulted"},
        }};
};

/// How a reset of the onboarding record ended.
enum class GuidedOnboardingPersistenceResetStatus {
    removedKey,
    removedKeyAndSavedPreservedTips,
    // The key is gone and no record has taken its place, so the next load reports
    // missingKeyDefaulted with tips on, even if the user had switched them off. The caller of the
    // reset still receives the fresh snapshot with the switch preserved.
    removedKeyAndFailedToSavePreservedTips
};

template <>
struct RawEnumTraits<GuidedOnboardingPersistenceResetStatus> {
    static constexpr std::array<std::pair<GuidedOnboardingPersistenceResetStatus, std::string_view>,
                                3>
        cases{{
            {GuidedOnboardingPersistenceResetStatus::removedKey, "removedKey"},
            {GuidedOnboardingPersistenceResetStatus::removedKeyAndSavedPreservedTips,
             "removedKeyAndSavedPreservedTips"},
            {GuidedOnboardingPersistenceResetStatus::removedKeyAndFailedToSavePreservedTips,
             "removedKeyAndFailedToSavePreservedTips"},
        }};
};

} // namespace kelvane
