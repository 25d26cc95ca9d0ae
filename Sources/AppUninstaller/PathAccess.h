#pragma once

#include "DevProfiles/PermissionAccessStatus.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// What a later removal of one path would meet, judged by this process's permissions.
struct PathAccessEvaluation {
    PermissionAccessStatus status = PermissionAccessStatus::missing;
    bool isReadable = false;
    bool isDeletable = false;
    bool isParentWritable = false;
    /// Why the path is blocked; none when accessible or missing.
    std::optional<std::string> reason;

    friend bool operator==(const PathAccessEvaluation&, const PathAccessEvaluation&) = default;
};

/// Judges one path; replaced in tests, which run as root and so cannot see a refusal.
using PathAccessEvaluator = std::function<PathAccessEvaluation(const std::string& path)>;

/// Missing when nothing exists at `path` (a final link followed). Readable: a folder that opens
/// for reading, else read permission. Deletable as unlink(2) judges it: the parent folder is
/// writable and searchable and, when it is sticky, this process owns the item or the folder (or
/// is root). Blocked, with its reason, when the parent is not writable, else when the item is not
/// deletable, else when it is not readable; accessible otherwise.
PathAccessEvaluation evaluateAccessStatus(const std::string& path);

/// The reasons of a blocked path, as the user reads them.
namespace AccessReason {
inline constexpr std::string_view parentNotWritable =
    "Parent directory is not writable for this process.";
inline constexpr std::string_view notDeletable =
    "Not removable with current permissions (write/delete access is missing).";
inline constexpr std::string_view notReadable = "Path is not readable with current permissions.";
inline constexpr std::string_view systemProtected =
    "System application protected by the system. Cannot be removed.";
} // namespace AccessReason

/// Whether the system protects the item: its standardised path begins with "/System/", or it
/// (a final link followed) carries the immutable attribute. False when it cannot be examined.
bool isSIPProtectedPath(const std::string& path);

} // namespace kelvane
