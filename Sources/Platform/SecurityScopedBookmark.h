#pragma once

#include "Support/KelvaneError.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// A bookmark could not be created or resolved.
class BookmarkError : public KelvaneError {
public:
    enum class Reason { folderNotFound, malformedBookmark };

    BookmarkError(Reason reason, const std::string& message)
        : KelvaneError(message), reason_(reason) {}

    Reason reason() const { return reason_; }
    std::string typeName() const override { return "BookmarkError"; }

private:
    Reason reason_;
};

struct SecurityScopedBookmarkResolution {
    /// The folder the bookmark leads to, standardised.
    std::string url;
    /// The bookmark still resolved but should be created afresh: the folder at its path is no
    /// longer the one it was made for.
    bool isStale;
};

/// Persistent tokens for folders the user chose. This system is not sandboxed, so a bookmark is
/// an opaque blob of the folder's path with its device and inode, which tell whether the folder
/// at that path is still the same one. Access needs no starting or stopping.
namespace SecurityScopedBookmark {

/// Throws BookmarkError (folderNotFound) when nothing exists at `path`.
std::vector<std::uint8_t> create(std::string_view path);

/// The bookmark's path, stale when the folder there was replaced or moved away and another put
/// in its place. Throws BookmarkError when nothing exists at the path any more (folderNotFound)
/// or the bytes are not a bookmark (malformedBookmark).
SecurityScopedBookmarkResolution resolve(const std::vector<std::uint8_t>& bookmark);

/// Always succeeds: nothing is sandboxed here.
inline bool startAccessing(std::string_view) {
    return true;
}
inline void stopAccessing(std::string_view) {}

} // namespace SecurityScopedBookmark
} // namespace kelvane
