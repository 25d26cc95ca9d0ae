/*
 * Turns a folder's path into a storable blob and back, using device and inode to notice that the
 * path now leads to something else. create writes the marker and then a JSON object; resolve
 * expects the same layout, looks at the recorded path again and compares identities. A path that
 * cannot be examined and bytes that cannot be read back end in different BookmarkError reasons.
 */
#include "Platform/SecurityScopedBookmark.h"

#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/Paths.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace kelvane::SecurityScopedBookmark {
namespace {

// The blob is a small JSON object behind a fixed marker; readers only need the marker to
// tell a bookmark from other bytes.
constexpr std::string_view marker = "kelvane-bookmark-1\n";

struct FileIdentity {
    std::uint64_t device;
    std::uint64_t inode;
};

// stat follows symbolic links, so the identity is that of the link's target. `error` is written
// only on failure.
std::optional<FileIdentity> identityOf(const std::string& path, int& error) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        error = errno;
        return std::nullopt;
    }
    return FileIdentity{status.st_dev, status.st_ino};
}

[[noreturn]] void throwNotFound(const std::string& path, int error) {
    throw BookmarkError(
        BookmarkError::Reason::folderNotFound,
        fmt::format("The folder \"{}\" cannot be found: {}.", path, std::strerror(error)));
}

[[noreturn]] void throwMalformed() {
    throw BookmarkError(BookmarkError::Reason::malformedBookmark,
                        "The saved folder access is damaged and must be granted again.");
}

} // namespace

std::vector<std::uint8_t> create(std::string_view path) {
    // The identity is taken from the standardised path, the same one that is stored and looked up
    // later.
    const std::string standardized = standardizedFilePath(path);
    int error = 0;
    const auto identity = identityOf(standardized, error);
    if (!identity)
        throwNotFound(standardized, error);
    JsonWriter writer;
    writer.beginObject();
    writer.member("path", standardized);
    // Device and inode are written as text: they are unsigned 64-bit values.
    writer.member("device", std::to_string(identity->device));
    writer.member("inode", std::to_string(identity->inode));
    writer.endObject();
    std::string blob(marker);
    blob += writer.text();
    return {blob.begin(), blob.end()};
}

SecurityScopedBookmarkResolution resolve(const std::vector<std::uint8_t>& bookmark) {
    const std::string_view bytes(reinterpret_cast<const char*>(bookmark.data()), bookmark.size());
    // This also refuses an empty blob, and it guarantees that the substr below starts within the
    // bytes.
    if (!bytes.starts_with(marker))
        throwMalformed();
    std::string path;
    FileIdentity recorded{};
    try {
        const auto document = parseJson(bytes.substr(marker.size()));
        const JsonValue root(document, {});
        const JsonObject object = root.object();
        path = object.required<std::string>("path");
        recorded.device = std::stoull(object.required<std::string>("device"));
        recorded.inode = std::stoull(object.required<std::string>("inode"));
    } catch (const JsonDecodingError&) {
        throwMalformed();
    } catch (const std::logic_error&) {
        // stoull throws invalid_argument for text without a number and out_of_range for one too
        // large; both derive from logic_error.
        throwMalformed();
    }
    int error = 0;
    const auto current = identityOf(path, error);
    if (!current)
        throwNotFound(path, error);
    // Both numbers must match, as inodes are unique only within a device. Recorded device 5 and
    // inode 42 against a current 5 and 77 gives a stale result that still carries the path.
    const bool isSameFolder =
        current->device == recorded.device && current->inode == recorded.inode;
    return {path, !isSameFolder};
}

} // namespace kelvane::SecurityScopedBookmark
