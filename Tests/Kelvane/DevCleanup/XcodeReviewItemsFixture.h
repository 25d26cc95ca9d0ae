#pragma once

#include "Kelvane/Core/Records/DevProfileGuidedReviewItem.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kelvane::testing {

/// A temporary folder to build review fixtures in: folders, files of a given size, symbolic
/// links, property lists and modification dates.
class ReviewFixture {
public:
    std::string path(const std::string& relative) const { return root_ + "/" + relative; }

    std::string folder(const std::string& relative) const {
        std::filesystem::create_directories(path(relative));
        return path(relative);
    }

    std::string file(const std::string& relative, std::size_t bytes = 0) const {
        std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
        writeRawFile(path(relative), std::string(bytes, 'x'));
        return path(relative);
    }

    std::string link(const std::string& relative, const std::string& target) const {
        std::filesystem::create_directories(std::filesystem::path(path(relative)).parent_path());
        std::filesystem::create_symlink(target, path(relative));
        return path(relative);
    }

    /// An XML property list whose top-level dictionary holds `entries` (its inner XML).
    std::string plist(const std::string& relative, const std::string& entries) const {
        return text(relative, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                              "<plist version=\"1.0\"><dict>" +
                                  entries + "</dict></plist>\n");
    }

    std::string text(const std::string& relative, const std::string& content) const {
        const std::string written = file(relative);
        writeRawFile(written, content);
        return written;
    }

    /// Sets the modification time, in seconds since 1970.
    void modified(const std::string& relative, long secondsSince1970) const {
        const timespec times[2] = {{secondsSince1970, 0}, {secondsSince1970, 0}};
        ::utimensat(AT_FDCWD, path(relative).c_str(), times, AT_SYMLINK_NOFOLLOW);
    }

private:
    TemporaryFolder temporary_{"kelvane-review"};
    std::string root_ = temporary_.path();
};

/// The blocks the file at `path` holds on disk, the measure of every size a review shows; -1
/// when it cannot be read.
inline std::int64_t onDisk(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? static_cast<std::int64_t>(info.st_blocks) * 512 : -1;
}

inline std::vector<std::string> titles(const std::vector<DevProfileGuidedReviewItem>& items) {
    std::vector<std::string> result;
    for (const auto& item : items)
        result.push_back(item.title);
    return result;
}

} // namespace kelvane::testing
