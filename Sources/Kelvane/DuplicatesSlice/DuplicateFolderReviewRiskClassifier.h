#pragma once

#include "DuplicateEngine/DuplicateFolderRecords.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewGroupPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewPathClassifier.h"

#include <string>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// Decides, for one member folder of a confirmed duplicate group, how risky removing it would
/// be, whether it may be selected, which markers its path carries and which texts explain that.
/// It looks only at the path and at the file system there, never at the other members. Every
/// call costs one lstat, one stat, at most five marker checks and at most one listing.
class DuplicateFolderReviewRiskClassifier {
public:
    DuplicateFolderReviewRiskClassifier() = delete;

    struct Classification {
        DuplicateFolderRisk risk = DuplicateFolderRisk::review;
        std::string reason;
        DuplicateFolderReviewMemberSelectionEligibility eligibility;
        DuplicateFolderReviewMemberFlags flags;
        std::string recommendation;

        friend bool operator==(const Classification&, const Classification&) = default;
    };

    /// Never fails: a folder that cannot be examined (gone, not a folder, a symbolic link at the
    /// moment of the check) is blocked. The flags are computed from the path in every outcome.
    static Classification
    classify(std::string_view path, DuplicateFolderOverlapKind overlapKind,
             LocalizationLookup& lookup,
             const DuplicateReviewPathClassifier::ExternalVolumeNaming& volumes =
                 DuplicateReviewPathClassifier::currentExternalVolumeNaming());

    // Predicates on a standardised folder path. Component tests are case-sensitive on purpose:
    // these are macOS locations, named as the system writes them.

    /// "/Library", anything below it, a "Library" or "Containers" component, or "/Group
    /// Containers/" in any letter case.
    static bool isLibraryPath(std::string_view path);
    /// Some component (the folder itself included) has a bundle extension, in any letter case.
    static bool isPackagePath(std::string_view path);
    /// Inside a cloud-synced folder, in any letter case.
    static bool isCloudLocation(std::string_view path);
    /// On a volume `volumes` names: one mounted under /media, /run/media/<user> or /mnt.
    static bool
    isExternalVolume(std::string_view path,
                     const DuplicateReviewPathClassifier::ExternalVolumeNaming& volumes =
                         DuplicateReviewPathClassifier::currentExternalVolumeNaming());
    /// The folder itself holds a project marker (".git", "package.json", …) or a child whose
    /// extension names a project file; a folder that cannot be listed is not a project.
    static bool isProjectFolder(std::string_view path);
    /// A Downloads, tmp, temp, TemporaryItems or export(s) component in any letter case, or a
    /// path below /tmp or /private/tmp.
    static bool isTempOrExport(std::string_view path);
};

} // namespace kelvane
