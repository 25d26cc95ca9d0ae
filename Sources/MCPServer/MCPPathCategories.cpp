/*
 * Sorts paths into a few coarse labels by their text, then derives a risk word from the label.
 * generalizedCategory standardises and lowercases the path once and tries its rules in a fixed
 * order, the first match winning; riskForCategory takes the label it returns. rootVolumeName
 * stands apart and names a scan root's volume through the lookup passed in.
 */
#include "MCPServer/MCPPathCategories.h"

#include "IndexStore/ExtensionKey.h"
#include "MCPServer/MCPPathPolicy.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <array>

namespace kelvane {
namespace {

// The entries of this list and the two below must be lowercase, since they are compared with a
// lowercased path.
constexpr std::array<std::string_view, 11> mediaExtensions{
    ".mp4", ".mov", ".mkv", ".jpg", ".jpeg", ".png", ".heic", ".mp3", ".wav", ".aiff", ".flac"};
constexpr std::array<std::string_view, 5> developerMarkers{"/library/developer/", "/.npm",
                                                           "/.gradle", "/.cargo", "/xcode/"};
constexpr std::array<std::string_view, 5> systemPrefixes{"/system/", "/private/", "/usr/", "/bin/",
                                                         "/sbin/"};

bool containsAny(std::string_view text, const auto& needles) {
    return std::ranges::any_of(
        needles, [text](std::string_view needle) { return text.find(needle) != text.npos; });
}

bool startsWithAny(std::string_view text, const auto& prefixes) {
    return std::ranges::any_of(
        prefixes, [text](std::string_view prefix) { return text.starts_with(prefix); });
}

} // namespace

// The order settles paths that fit several rules: "/Applications/Xcode/x" also holds the marker
// "/xcode/" but is Apps, and a media file under "/usr/" is Media, not System.
std::string generalizedCategory(std::string_view path, std::optional<FileNodeKind> kind) {
    const std::string lowered = unicode::lowercased(mcpStandardizedPath(path));
    // The suffix catches the bundle's own path; a file inside it counts as Apps through an
    // applications folder above it.
    if (lowered.ends_with(".app") || lowered.find("/applications/") != std::string::npos)
        return "Apps";
    if (containsAny(lowered, developerMarkers))
        return "Dev";
    const std::string extension = extensionKey(lowered, kind.value_or(FileNodeKind::file));
    if (std::ranges::find(mediaExtensions, extension) != mediaExtensions.end())
        return "Media";
    // The root needs its own test because each prefix is longer than "/".
    if (lowered == "/" || startsWithAny(lowered, systemPrefixes))
        return "System";
    return "Other";
}

std::string_view riskForCategory(std::string_view category) {
    if (category == "System" || category == "Dev")
        return "caution";
    if (category == "Apps")
        return "unknown";
    return "safe";
}

std::string rootVolumeName(std::string_view rootPath,
                           const ExternalVolumeLocating& externalVolumeMountPoint) {
    const std::optional<std::string> mountPoint =
        externalVolumeMountPoint(mcpStandardizedPath(rootPath));
    if (!mountPoint)
        return "System Volume";
    return std::string(lastPathComponent(*mountPoint));
}

} // namespace kelvane
