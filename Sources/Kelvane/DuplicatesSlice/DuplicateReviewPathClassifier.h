#pragma once

#include "DuplicateEngine/DuplicateCloudProviderState.h"
#include "DuplicateEngine/DuplicateFileRecord.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupMemberPreview.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewVocabulary.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// True when the path contains, ignoring case, one of the cloud-sync folder fragments
/// ("/Library/Mobile Documents/", "/iCloud Drive/", "/Dropbox/", "/Google Drive/",
/// "/GoogleDrive/", "/OneDrive/", "/Box/", "/Creative Cloud Files/").
bool isCloudSyncedPath(std::string_view path);

/// Decides what one member of an exact-file group is before it may be selected for removal:
/// where it lies, whether a cloud provider or a package holds it, whether removing it really frees
/// space, and what the user is told. Pure functions, safe on any thread.
namespace DuplicateReviewPathClassifier {

/// The name of the external volume a path lies on; none on the system volume.
using ExternalVolumeNaming = std::function<std::optional<std::string>(std::string_view path)>;
/// The naming by this process's mount table now: a path whose mount point lies under /media,
/// /run/media/<user> or /mnt is on the volume named after that mount point.
const ExternalVolumeNaming& currentExternalVolumeNaming();

struct Classification {
    DuplicateReviewRisk risk = DuplicateReviewRisk::review;
    /// The localised risk reason shown with the member.
    std::string reason;
    DuplicateReviewMemberSelectionEligibility eligibility;
    /// The same text as the eligibility's explanation.
    std::string recommendation;

    friend bool operator==(const Classification&, const Classification&) = default;
};

/// The lower-case extensions that mark a package ("app", "bundle", "photoslibrary", …).
const std::set<std::string, std::less<>>& packageExtensions();

/// The facts of a member: `standardizedPath` is the member's path, `record` the engine's record
/// and `sameFileIdentityAliasCount` how many other paths are the same file. A record without a
/// provider state gets the one guessed from the path.
DuplicateReviewMemberFlags memberFlags(const std::string& standardizedPath,
                                       const DuplicateFileRecord& record,
                                       std::int64_t sameFileIdentityAliasCount,
                                       LocalizationLookup& lookup);

/// Package, cloud, a path on an external volume, then a "Downloads", "Pictures" or "Documents"
/// component at any depth (case-sensitive), else local; unknown for an empty path.
DuplicateReviewLocationCategory
locationCategory(std::string_view path, const DuplicateReviewMemberFlags& flags,
                 const ExternalVolumeNaming& volumes = currentExternalVolumeNaming());

/// Symlink, then same-file aliases, then package, then ordinary, else cloud: the first rule that
/// holds decides.
Classification classify(const DuplicateReviewMemberFlags& flags,
                        DuplicateReviewLocationCategory category, LocalizationLookup& lookup);

/// The risk reason of a cloud copy, by its locality, naming its provider ("Cloud-synced" when
/// the flags name none).
std::string cloudRiskReason(const DuplicateReviewMemberFlags& flags, LocalizationLookup& lookup);

/// Where a member lies: the category's title, "External: <volume>", or the cloud
/// provider's name.
std::string sourceHint(std::string_view path, DuplicateReviewLocationCategory category,
                       const DuplicateReviewMemberFlags& flags, LocalizationLookup& lookup,
                       const ExternalVolumeNaming& volumes = currentExternalVolumeNaming());

/// A provider-managed state of unknown locality when the path lies in a provider's folder; none
/// otherwise.
std::optional<DuplicateCloudProviderState> pathHeuristicProviderState(std::string_view path,
                                                                      LocalizationLookup& lookup);

/// True when some component's extension, lower-cased, is a package extension.
bool isPackagePath(std::string_view path);

/// The advice shown for a whole group: uncertain savings, cloud copies, package copies, or the
/// default, whichever comes first.
std::string groupRecommendation(const std::vector<DuplicateReviewGroupMemberPreview>& members,
                                LocalizationLookup& lookup);

} // namespace DuplicateReviewPathClassifier

} // namespace kelvane
