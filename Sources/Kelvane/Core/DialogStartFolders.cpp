/*
 * Resolves the start folder of a dialog afresh on each call and stores a chosen one under a key
 * made of the shared prefix and the kind. Storing and reading both test the folder on disk.
 */
#include "Kelvane/Core/DialogStartFolders.h"

#include "Support/Settings.h"

#include <sys/stat.h>

namespace kelvane {
namespace {

bool isFolder(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so a link to a folder passes too.
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string defaultsKey(std::string_view kind) {
    return std::string(DialogStartFolders::defaultsKeyPrefix) + std::string(kind);
}

} // namespace

DialogStartFolders::DialogStartFolders(std::shared_ptr<Settings> settings, std::string home)
    : settings_(std::move(settings)), home_(std::move(home)) {}

std::string DialogStartFolders::startFolder(std::string_view kind) const {
    if (settings_)
        if (const std::optional<std::string> last = settings_->stringForKey(defaultsKey(kind));
            last && isFolder(*last))
            return *last;
    if (std::string documents = home_ + "/Documents"; isFolder(documents))
        return documents;
    // Returned without the disk test that the two earlier choices undergo.
    return home_;
}

void DialogStartFolders::remember(std::string_view kind, const std::string& folder) {
    if (settings_ && isFolder(folder))
        settings_->setString(defaultsKey(kind), folder);
}

} // namespace kelvane
