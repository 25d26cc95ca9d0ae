#pragma once

#include "ActionsEngine/TrashRecycler.h"
#include "Support/Paths.h"
#include "TestSupport/TemporaryFolder.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kelvane::testing {

/// Whether anything, a dangling link included, is at `path`.
inline bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

/// A trash in a fixture folder: items are renamed into `files/` (a link as itself) beside an
/// `info/<name>.trashinfo`, unless a failure was set for their path.
class FolderTrash : public TrashRecycler {
public:
    explicit FolderTrash(std::string folder) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_ + "/files");
        std::filesystem::create_directories(folder_ + "/info");
    }

    void failWith(const std::string& path, int errorNumber) { failures_[path] = errorNumber; }

    TrashRecycleOutcome moveToTrash(const std::string& path) override {
        calls.push_back(path);
        if (const auto failure = failures_.find(path); failure != failures_.end())
            return {PlatformError::fromErrno(failure->second, path), std::nullopt};
        const std::string name(lastPathComponent(path));
        const std::string trashedPath = folder_ + "/files/" + name;
        if (std::rename(path.c_str(), trashedPath.c_str()) != 0)
            return {PlatformError::fromErrno(errno, path), std::nullopt};
        writeRawFile(folder_ + "/info/" + name + ".trashinfo", "[Trash Info]\nPath=" + path + "\n");
        return {std::nullopt, trashedPath};
    }

    std::optional<std::string> trashInfoPath(const std::string& trashedPath) const override {
        return folder_ + "/info/" + std::string(lastPathComponent(trashedPath)) + ".trashinfo";
    }

    std::vector<std::string> calls;

private:
    std::string folder_;
    std::map<std::string, int> failures_;
};

/// A workspace recycler that answers what `answer` says (by default: every item renamed into
/// `folder`) and keeps every call.
class FakeWorkspace : public WorkspaceRecycler {
public:
    explicit FakeWorkspace(std::string folder) : folder_(std::move(folder)) {
        std::filesystem::create_directories(folder_);
    }

    Report recycle(const std::vector<std::string>& paths) override {
        calls.push_back(paths);
        if (answer)
            return answer(paths);
        Report report;
        for (const std::string& path : paths) {
            const std::string trashedPath = folder_ + "/" + std::string(lastPathComponent(path));
            if (std::rename(path.c_str(), trashedPath.c_str()) == 0)
                report.trashedPaths[path] = trashedPath;
        }
        return report;
    }

    std::function<Report(const std::vector<std::string>&)> answer;
    std::vector<std::vector<std::string>> calls;

private:
    std::string folder_;
};

} // namespace kelvane::testing
