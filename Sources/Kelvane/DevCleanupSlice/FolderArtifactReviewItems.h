#pragma once

#include "DevProfiles/DevProfileID.h"
#include "Kelvane/Core/Records/DevProfileGuidedReviewItem.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;

// The review items of developer-tool folders that have no tool of their own to ask. Each takes
// a profile's existing paths, standardises them and measures every item with `pathByteSize`.
// Hidden entries and symbolic links never become items, and a root that cannot be listed adds
// nothing. Nothing is cached; any thread may call them at once.

/// Android virtual devices: one item per device (its ".avd" folder and ".ini" file together,
/// paired within one root), one per other entry. Larger first, then by title.
std::vector<DevProfileGuidedReviewItem>
androidEmulatorReviewItems(const std::vector<std::string>& paths);

/// Cargo caches: one item per entry directly in each root, roots in the given order and entries
/// by name. An entry is titled by its name, with the root's title from `folderTitles` (keyed by
/// the root's name) before it when the table has one: "Crate Cache · crates.io-1".
std::vector<DevProfileGuidedReviewItem>
cargoReviewItems(const std::vector<std::string>& paths,
                 const std::map<std::string, std::string>& folderTitles);

/// The titles `cargoReviewItems` gives the roots of a Cargo profile ("cache" → "Crate Cache"), in
/// the interface language of `lookup`; empty for another profile.
std::map<std::string, std::string> cargoFolderTitles(DevProfileID profile,
                                                     LocalizationLookup& lookup);

/// The title of the folder item at `path` of the Cargo, CocoaPods or Carthage profile `profile`
/// in the interface language of `lookup`, as its review item was titled in the language of its
/// preflight; none for the other profiles, whose items keep the names they have on disk.
std::optional<std::string> folderArtifactTitle(DevProfileID profile, const std::string& path,
                                               LocalizationLookup& lookup);

/// CocoaPods: one item per path ("CocoaPods Cache", "Spec Repositories"). Larger first.
std::vector<DevProfileGuidedReviewItem> cocoaPodsReviewItems(const std::vector<std::string>& paths,
                                                             LocalizationLookup& lookup);

/// Carthage: one item per path ("Carthage Cache", "Carthage Build"). Larger first.
std::vector<DevProfileGuidedReviewItem> carthageReviewItems(const std::vector<std::string>& paths,
                                                            LocalizationLookup& lookup);

/// Whether paths exist, can be read and can be deleted by this user.
struct FilesystemPreflightCheck {
    /// Existing and deletable.
    std::int64_t accessibleCount = 0;
    std::vector<std::string> missingPaths;
    std::vector<std::string> unreadablePaths;
    /// Existing but not deletable.
    std::vector<std::string> blockedPaths;

    friend bool operator==(const FilesystemPreflightCheck&,
                           const FilesystemPreflightCheck&) = default;
};

/// How the file-system check judges one path; replaced in tests, which may run as root.
class PathAccessJudge {
public:
    virtual ~PathAccessJudge() = default;
    /// Something exists there (a link is followed, so a dangling one does not).
    virtual bool exists(const std::string& path) const;
    virtual bool isReadable(const std::string& path) const;
    /// The user may remove it from its folder: the folder is writable and searchable, and a
    /// sticky folder also belongs to the user, or the item does.
    virtual bool isDeletable(const std::string& path) const;
};

/// Sorts the standardised `paths`, in order, into missing, unreadable and not deletable ones.
/// An existing path counts as accessible when it is deletable, whether or not it is readable.
FilesystemPreflightCheck filesystemPreflightCheck(const std::vector<std::string>& paths,
                                                  const PathAccessJudge& judge = PathAccessJudge());

} // namespace kelvane
