/*
 * Judges how risky it is to remove a duplicate folder, and whether it may be selected, from its
 * path and a few looks at the disk. classify standardises the path, gathers one flag per kind of
 * location, lets outcomeOf pick a single outcome and has classification turn that into risk,
 * eligibility and localized text. The outcomes are tried from the strictest to the mildest, so a
 * folder with several traits gets the most cautious one. No state is kept between calls apart from
 * constant name tables.
 */
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewRiskClassifier.h"

#include "AppUninstaller/VisibleFolderEntries.h"
#include "IndexStore/ExtensionKey.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPathClassifier.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <system_error>
#include <unordered_set>
#include <vector>

namespace kelvane {

namespace {

using FolderEligibility = DuplicateFolderReviewMemberSelectionEligibility;

// Entries are lower case and have no dot, because they are compared with the result of
// lowercasedExtension. The set is built once, on first use.
const std::unordered_set<std::string_view>& packageExtensions() {
    static const std::unordered_set<std::string_view> extensions{
        "app",           "appex",        "bundle", "framework", "kext",
        "photoslibrary", "musiclibrary", "pkg",    "rtfd"};
    return extensions;
}

// Looked up as direct children of the folder. Only existence counts, so .git matches whether it is
// a folder or a file.
constexpr std::array<std::string_view, 5> projectMarkerNames{
    ".git", "Package.swift", "package.json", "Cargo.toml", "go.mod"};

const std::unordered_set<std::string_view>& projectFileExtensions() {
    static const std::unordered_set<std::string_view> extensions{"xcodeproj", "xcworkspace"};
    return extensions;
}

// Compared with whole lower-cased components: "Exports" matches, "exports-old" does not.
const std::unordered_set<std::string>& tempOrExportComponents() {
    static const std::unordered_set<std::string> components{"downloads",      "tmp",     "temp",
                                                            "temporaryitems", "exports", "export"};
    return components;
}

/// The components after the leading "/" of a standardised path; the root component itself
/// matches none of the tests.
std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Empty parts are dropped, so "/a//b" gives "a" and "b". When no slash is left, the end of the
    // path stands in for it, and the next start lies past the end and stops the loop. The parts
    // are views into the path and must not outlive it.
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        if (slash > start)
            parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

// Matches a whole component with exact case, so "Documents" is not found in
// "/Users/x/MyDocuments".
bool hasComponent(std::string_view path, std::string_view name) {
    for (const std::string_view component : components(path))
        if (component == name)
            return true;
    return false;
}

bool containsIgnoringCase(std::string_view text, std::string_view needle) {
    return unicode::caseFolded(text).find(unicode::caseFolded(needle)) != std::string::npos;
}

std::string lowercasedExtension(std::string_view name) {
    return unicode::lowercased(pathExtension(name));
}

// lstat looks at the link itself, where stat would follow it to its target. A path that cannot be
// read gives false here, so outcomeOf also asks whether it is a folder.
bool isSymbolicLink(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// A link whose target is gone still counts as existing, since lstat does not follow it.
bool itemExists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// Looks at direct children only and stops at the first match. The error codes keep the iterator
// from throwing on file system errors; a folder that cannot be listed counts as holding no project
// file.
bool holdsProjectFile(std::string_view folder) {
    std::error_code error;
    std::filesystem::directory_iterator children(std::filesystem::path(folder), error);
    if (error)
        return false;
    for (; children != std::filesystem::directory_iterator(); children.increment(error)) {
        if (error)
            return false;
        if (projectFileExtensions().contains(
                lowercasedExtension(children->path().filename().native())))
            return true;
    }
    return false;
}

enum class Outcome {
    staleOrSymlink,
    partialOverlap,
    highRiskLocation,
    reviewLocation,
    safeishFolder,
    ordinaryFolderReview
};

// The first test that holds decides, so the order is the policy. A folder under
// "/Users/x/Library/Downloads" has both the library and the temp flag and ends up high risk; one
// under "/Users/x/Documents/exports" needs review although its name looks like an export. Moving
// the temp test up would make such folders selectable.
Outcome outcomeOf(const std::string& path, const DuplicateFolderReviewMemberFlags& flags,
                  DuplicateFolderOverlapKind overlapKind) {
    if (isSymbolicLink(path) || !isFolder(path))
        return Outcome::staleOrSymlink;
    if (overlapKind == DuplicateFolderOverlapKind::partialOverlap)
        return Outcome::partialOverlap;
    if (flags.isLibraryPath || flags.isPackagePath || flags.isCloudLocation)
        return Outcome::highRiskLocation;
    if (flags.isExternalVolume || flags.isProjectFolder || hasComponent(path, "Documents"))
        return Outcome::reviewLocation;
    if (flags.isTempOrExport)
        return Outcome::safeishFolder;
    return Outcome::ordinaryFolderReview;
}

// For outcomes where one sentence serves as the risk reason, the eligibility text and the closing
// text alike.
DuplicateFolderReviewRiskClassifier::Classification
uniformClassification(DuplicateFolderRisk risk, FolderEligibility::Kind kind, std::string reasonID,
                      const std::string& text, const DuplicateFolderReviewMemberFlags& flags) {
    return {risk, text, FolderEligibility{kind, std::move(reasonID), text}, flags, text};
}

DuplicateFolderReviewRiskClassifier::Classification
classification(Outcome outcome, const DuplicateFolderReviewMemberFlags& flags,
               LocalizationLookup& lookup) {
    using Risk = DuplicateFolderRisk;
    switch (outcome) {
    case Outcome::staleOrSymlink:
        return uniformClassification(
            Risk::blocked, FolderEligibility::Kind::blocked, "stale_or_symlink",
            lookup.localizedString("duplicate_folder_review.eligibility.blocked_stale",
                                   "Folder is stale, missing, replaced, or symlinked."),
            flags);
    case Outcome::partialOverlap:
        return uniformClassification(
            Risk::highRisk, FolderEligibility::Kind::reviewRequired, "partial_overlap",
            lookup.localizedString("duplicate_folder_review.eligibility.partial_overlap",
                                   "Partial overlap requires manual review before folder removal."),
            flags);
    case Outcome::highRiskLocation:
        return uniformClassification(
            Risk::highRisk, FolderEligibility::Kind::reviewRequired, "high_risk_location",
            lookup.localizedString("duplicate_folder_review.eligibility.high_risk",
                                   "Library, package, app container, or cloud-internal folder "
                                   "paths are high risk."),
            flags);
    case Outcome::reviewLocation:
    // Both outcomes share risk and wording; only the reason id tells them apart.
    case Outcome::ordinaryFolderReview:
        return uniformClassification(
            Risk::review, FolderEligibility::Kind::reviewRequired,
            outcome == Outcome::reviewLocation ? "review_location" : "ordinary_folder_review",
            lookup.localizedString("duplicate_folder_review.eligibility.review",
                                   "Project, Documents, external volume, or ordinary user folders "
                                   "require review."),
            flags);
    case Outcome::safeishFolder:
        break;
    }
    const std::string safeish =
        lookup.localizedString("duplicate_folder_review.eligibility.safeish",
                               "Safe-ish folder candidate. Keep at least one folder copy.");
    // The only outcome that is selectable, and the only one whose risk reason differs from its
    // eligibility text, so it is built by hand.
    return {Risk::safeish,
            lookup.localizedString(
                "duplicate_folder_review.risk_reason.safeish",
                "Downloads, temp, or export-like location without high-risk markers."),
            FolderEligibility{FolderEligibility::Kind::selectable, "safeish_folder", safeish},
            flags, safeish};
}

} // namespace

DuplicateFolderReviewRiskClassifier::Classification DuplicateFolderReviewRiskClassifier::classify(
    std::string_view path, DuplicateFolderOverlapKind overlapKind, LocalizationLookup& lookup,
    const DuplicateReviewPathClassifier::ExternalVolumeNaming& volumes) {
    const std::string standardized = standardizedFolderPath(path);
    // Filled by position with plain bools, so a changed order would compile and mix up the flags.
    // All are worked out before the outcome is known, and even a blocked folder carries them in
    // its result.
    const DuplicateFolderReviewMemberFlags flags{
        isLibraryPath(standardized),   isPackagePath(standardized),
        isCloudLocation(standardized), isExternalVolume(standardized, volumes),
        isProjectFolder(standardized), isTempOrExport(standardized)};
    return classification(outcomeOf(standardized, flags, overlapKind), flags, lookup);
}

// "Group Containers" is a different component from "Containers" and so has its own test, which
// ignores case and needs a slash on both sides. The component tests are case-sensitive.
bool DuplicateFolderReviewRiskClassifier::isLibraryPath(std::string_view path) {
    return path == "/Library" || path.starts_with("/Library/") || hasComponent(path, "Library") ||
           hasComponent(path, "Containers") || containsIgnoringCase(path, "/Group Containers/");
}

// Tests each component, not just the last, so a folder inside a package such as
// "/Applications/Foo.app/Contents" counts too.
bool DuplicateFolderReviewRiskClassifier::isPackagePath(std::string_view path) {
    for (const std::string_view component : components(path))
        if (packageExtensions().contains(lowercasedExtension(component)))
            return true;
    return false;
}

bool DuplicateFolderReviewRiskClassifier::isCloudLocation(std::string_view path) {
    return isCloudSyncedPath(path);
}

// The naming function is supplied by the caller; any value it returns marks the path as external,
// whatever the name.
bool DuplicateFolderReviewRiskClassifier::isExternalVolume(
    std::string_view path, const DuplicateReviewPathClassifier::ExternalVolumeNaming& volumes) {
    return volumes(path).has_value();
}

// Tries the fixed marker names first, each a single lstat, and lists the folder only if none is
// found. Parent folders are not searched, so a subfolder of a project is not flagged on their
// account.
bool DuplicateFolderReviewRiskClassifier::isProjectFolder(std::string_view path) {
    if (path.empty())
        return false;
    for (const std::string_view marker : projectMarkerNames)
        if (itemExists(joinedPath(path, marker)))
            return true;
    return holdsProjectFile(path);
}

// A match at any depth is enough: "/Users/x/Downloads/a/b" qualifies through its third-last
// component.
bool DuplicateFolderReviewRiskClassifier::isTempOrExport(std::string_view path) {
    for (const std::string_view component : components(path))
        if (tempOrExportComponents().contains(unicode::lowercased(component)))
            return true;
    const std::string lowered = unicode::lowercased(path);
    return lowered.starts_with("/tmp/") || lowered.starts_with("/private/tmp/");
}

} // namespace kelvane
