/*
 * Walks a directory tree depth-first over an explicit stack of listings, each read whole before
 * its stream closes. A call to next() returns one entry and only remembers it if it is a
 * directory; the following call enters it, so the caller can skip it in between. A root that
 * cannot be opened yields no enumerator, while later failures go to the handler.
 */
#include "ScannerEngine/DirectoryEnumerator.h"

#include "ScannerEngine/DirectoryReader.h"
#include "Support/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace kelvane {
namespace {

struct DirectoryStreamCloser {
    void operator()(DIR* stream) const { ::closedir(stream); }
};
using DirectoryStream = std::unique_ptr<DIR, DirectoryStreamCloser>;

bool isDirectory(const std::string& path, unsigned char type) {
    // The status call is spent only where the type is unknown; if it fails, the entry is still
    // returned, but not as a directory.
    if (type != DT_UNKNOWN)
        return type == DT_DIR;
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

std::optional<DirectoryEnumerator> DirectoryEnumerator::open(const std::string& root,
                                                             ErrorHandler onError) {
    DirectoryEnumerator enumerator(std::move(onError));
    if (enumerator.enter(root) != 0)
        return std::nullopt;
    return enumerator;
}

int DirectoryEnumerator::enter(const std::string& path) {
    // O_NOFOLLOW: a directory swapped for a symbolic link after it was listed is not followed.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return errno;
    // From here the stream owns the descriptor and closes it on return; only a failed fdopendir
    // leaves it to be closed by hand.
    const DirectoryStream stream(::fdopendir(descriptor));
    if (!stream) {
        const int error = errno;
        ::close(descriptor);
        return error;
    }
    Listing listing{path, 0, {}, 0};
    struct stat status {};
    if (::fstat(descriptor, &status) == 0)
        listing.device = static_cast<std::uint64_t>(status.st_dev);
    while (true) {
        // A null from readdir means either the end or a failure, and only an errno cleared
        // beforehand tells them apart.
        errno = 0;
        const dirent* entry = ::readdir(stream.get());
        if (entry == nullptr) {
            if (errno != 0)
                onError_(path, errno);
            break;
        }
        if (!isDotOrDotDot(entry->d_name))
            listing.entries.push_back({entry->d_name, entry->d_type});
    }
    stack_.push_back(std::move(listing));
    return 0;
}

std::optional<DirectoryEnumerator::Item> DirectoryEnumerator::next() {
    if (pendingDirectory_) {
        const std::string directory = std::move(*pendingDirectory_);
        // A moved-from optional still holds a value, so without the reset the next call would
        // enter a directory again.
        pendingDirectory_.reset();
        if (const int error = enter(directory); error != 0)
            onError_(directory, error);
    }
    while (!stack_.empty()) {
        Listing& listing = stack_.back();
        // A listing of 2 entries is dropped at position 2, and its parent resumes where it
        // stopped.
        if (listing.position == listing.entries.size()) {
            stack_.pop_back();
            continue;
        }
        const Entry& entry = listing.entries[listing.position++];
        Item item{joinedPath(listing.path, entry.name), false};
        item.isDirectory = isDirectory(item.path, entry.type);
        if (item.isDirectory)
            pendingDirectory_ = item.path;
        containingDevice_ = listing.device;
        return item;
    }
    return std::nullopt;
}

} // namespace kelvane
