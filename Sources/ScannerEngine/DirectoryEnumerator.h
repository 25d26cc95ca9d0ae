#pragma once

#include <dirent.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// A pre-order walk of everything below a directory, the directory itself left out, in the
/// order the system lists each directory. Symbolic links are returned, never followed. Each
/// directory is read whole when the walk enters it, so no descriptor stays open between calls
/// and depth costs no descriptors. Used by one thread.
class DirectoryEnumerator {
public:
    struct Item {
        std::string path;
        /// From the entry's type, or from a status call that does not follow a symbolic link
        /// where the file system gives no type. A symbolic link is never a directory here.
        bool isDirectory = false;
    };

    /// Receives the path of a directory that could not be opened or read whole, and the
    /// system's error number; the walk goes on without (the rest of) it.
    using ErrorHandler = std::function<void(const std::string& path, int errorNumber)>;

    /// None when `root` cannot be opened as a directory (a symbolic link is not followed); that
    /// is not reported to `onError`.
    static std::optional<DirectoryEnumerator> open(const std::string& root, ErrorHandler onError);

    /// The next item, none at the end. Enters the directory returned last unless its
    /// descendants were skipped.
    std::optional<Item> next();
    /// Keeps the walk out of the directory `next` returned last.
    void skipDescendants() { pendingDirectory_.reset(); }
    /// The device of the directory that holds the item `next` returned last.
    std::uint64_t containingDevice() const { return containingDevice_; }

private:
    struct Entry {
        std::string name;
        unsigned char type = DT_UNKNOWN;
    };
    struct Listing {
        std::string path;
        std::uint64_t device = 0;
        std::vector<Entry> entries;
        std::size_t position = 0;
    };

    explicit DirectoryEnumerator(ErrorHandler onError) : onError_(std::move(onError)) {}

    /// Reads `path` and pushes its listing; the error number when it could not be opened, else
    /// 0. A failed read part-way is reported to the handler and keeps what was read.
    int enter(const std::string& path);

    ErrorHandler onError_;
    std::vector<Listing> stack_;
    std::optional<std::string> pendingDirectory_;
    std::uint64_t containingDevice_ = 0;
};

} // namespace kelvane
