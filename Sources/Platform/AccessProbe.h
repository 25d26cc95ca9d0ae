#pragma once

#include <string>

namespace kelvane {

enum class FolderAccess {
    readable,
    /// The system refused (EACCES or EPERM): access must be granted.
    blocked,
    missing,
    /// Another failure, such as a file where a folder was expected.
    unreadable,
};

/// Whether a folder can be read, judged by trying: the folder is opened and its first entries
/// read. Stands in wherever the system asks whether it has access to a folder, Full Disk Access
/// included.
class AccessProbe {
public:
    virtual ~AccessProbe() = default;
    virtual FolderAccess folderAccess(const std::string& path) const;

    bool canRead(const std::string& path) const {
        return folderAccess(path) == FolderAccess::readable;
    }
};

} // namespace kelvane
